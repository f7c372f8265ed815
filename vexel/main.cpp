#include "vexel/ui/VexelApp.h"

int main(int argc, char** argv) { return vexel::RunVexel(argc, argv); }
