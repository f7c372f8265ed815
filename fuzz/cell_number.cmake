suite_add_fuzzer(cell_number SOURCES ${CMAKE_CURRENT_LIST_DIR}/cell_number.cpp LIBS quillet_ui)
