#include "command/ui/CommandApp.h"

int main(int argc, char** argv) { return command::RunCommand(argc, argv); }
