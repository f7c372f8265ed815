suite_add_fuzzer(startel_command_line SOURCES ${CMAKE_CURRENT_LIST_DIR}/startel_command_line.cpp LIBS startel_core)
