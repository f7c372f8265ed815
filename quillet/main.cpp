/*
 * Runs the start checks on the command line, returns their exit code if they yield one, and
 * otherwise starts Quillet.
 */
#include "platform/gui/StartChecks.h"
#include "quillet/ui/QuilletApp.h"

int main(int argc, char** argv) {
  if (const auto done = gui::CheckProgramStart(argc, argv,
                                               "Aufruf: quillet [TABELLE[.DBF] ...]\n"
                                               "Zeigt dBase-III+-Tabellen und bearbeitet sie, jede in ihrem Fenster."))
    return *done;
  return quillet::RunQuillet(argc, argv);
}
