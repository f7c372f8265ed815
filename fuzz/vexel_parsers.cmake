suite_add_fuzzer(vexel_parsers SOURCES ${CMAKE_CURRENT_LIST_DIR}/vexel_parsers.cpp LIBS vexel_core)
