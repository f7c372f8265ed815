suite_add_fuzzer(shorten_path SOURCES ${CMAKE_CURRENT_LIST_DIR}/shorten_path.cpp LIBS platform_gui_dialogs)
