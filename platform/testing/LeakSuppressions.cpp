// Compiled into GUI test programs: fontconfig keeps its caches for the life of the process,
// which the leak checker would report at exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libQt6Gui\nleak:libQt6Core\n";
}
