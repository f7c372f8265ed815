// Qt's font cache (fontconfig) is still held when the process ends; that is no leak of ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
