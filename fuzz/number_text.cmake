suite_add_fuzzer(number_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/number_text.cpp LIBS quillet_ui)
