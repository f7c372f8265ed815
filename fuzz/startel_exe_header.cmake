suite_add_fuzzer(startel_exe_header SOURCES ${CMAKE_CURRENT_LIST_DIR}/startel_exe_header.cpp LIBS startel_core)
