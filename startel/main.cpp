#include "startel/ui/StartelApp.h"

int main(int argc, char** argv) { return startel::RunStartel(argc, argv); }
