suite_add_fuzzer(table_read SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_read.cpp LIBS quillet_engine)
