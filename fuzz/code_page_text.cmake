suite_add_fuzzer(code_page_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/code_page_text.cpp LIBS quillet_engine)
