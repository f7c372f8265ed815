/*
 * Lets the start checks run first: if they settle the call, their result is the exit code,
 * otherwise RunCommand gets the same arguments and supplies it.
 */
#include "command/ui/CommandApp.h"
#include "platform/gui/StartChecks.h"

int main(int argc, char** argv) {
  if (const auto done = gui::CheckProgramStart(argc, argv,
                                               "Aufruf: command [/C BEFEHLSZEILE | STAPELDATEI [PARAMETER ...]]\n"
                                               "Der DOS-Befehlsinterpreter in einem DOS-Fenster; ohne Parameter "
                                               "die Eingabeaufforderung."))
    return *done;
  return command::RunCommand(argc, argv);
}
