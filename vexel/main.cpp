/*
 * Returns the exit code of the start checks if they give one, and otherwise runs the program with
 * the same arguments.
 */
#include "platform/gui/StartChecks.h"
#include "vexel/ui/VexelApp.h"

int main(int argc, char** argv) {
  if (const auto done = gui::CheckProgramStart(argc, argv,
                                               "Aufruf: vexel [DATEI ...]\n"
                                               "Zeigt Dateien als Hex- und Zeichenansicht, sucht und \xC3\xA4ndert Bytes."))
    return *done;
  return vexel::RunVexel(argc, argv);
}
