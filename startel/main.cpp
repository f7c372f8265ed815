/*
 * Lets the start check answer first and runs Startel only if that returns no exit code.
 */
#include "platform/gui/StartChecks.h"
#include "startel/ui/StartelApp.h"

int main(int argc, char** argv) {
  // The literal is split after \xB6 because the hex escape would otherwise swallow the following
  // ff.
  if (const auto done = gui::CheckProgramStart(argc, argv,
                                               "Aufruf: startel\n"
                                               "Startet Programme und \xC3\xB6" "ffnet Dokumente aus einer Dateiliste; "
                                               "die Befehlszeile wird nicht ausgewertet."))
    return *done;
  return startel::RunStartel(argc, argv);
}
