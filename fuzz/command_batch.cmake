suite_add_fuzzer(command_batch SOURCES ${CMAKE_CURRENT_LIST_DIR}/command_batch.cpp LIBS command_core)
