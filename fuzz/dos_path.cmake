suite_add_fuzzer(dos_path SOURCES ${CMAKE_CURRENT_LIST_DIR}/dos_path.cpp LIBS platform_dos)
