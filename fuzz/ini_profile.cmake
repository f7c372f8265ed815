suite_add_fuzzer(ini_profile SOURCES ${CMAKE_CURRENT_LIST_DIR}/ini_profile.cpp LIBS platform_system)
