add_executable(bench_quillet_ui ${CMAKE_CURRENT_LIST_DIR}/quillet_ui.cpp)
target_link_libraries(bench_quillet_ui PRIVATE quillet_ui platform_testing benchmark::benchmark)
