suite_add_fuzzer(table_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_file.cpp LIBS quillet_engine)
