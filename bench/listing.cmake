add_executable(bench_listing ${CMAKE_CURRENT_LIST_DIR}/listing.cpp)
target_link_libraries(bench_listing PRIVATE platform_gui_dialogs benchmark::benchmark)
