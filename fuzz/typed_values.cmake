suite_add_fuzzer(typed_values SOURCES ${CMAKE_CURRENT_LIST_DIR}/typed_values.cpp LIBS quillet_ui)
