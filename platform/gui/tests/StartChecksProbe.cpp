// A program as every program of the suite starts: the start checks, then the application.
#include "platform/gui/Application.h"
#include "platform/gui/StartChecks.h"

int main(int argc, char** argv) {
  if (const auto done = gui::CheckProgramStart(argc, argv, "Aufruf: probe [DATEI ...]")) return *done;
  gui::Application app("Probe", argc, argv);
  return 0;
}
