suite_add_fuzzer(command_line SOURCES ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp LIBS command_core)
