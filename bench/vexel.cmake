add_executable(bench_vexel ${CMAKE_CURRENT_LIST_DIR}/vexel.cpp)
target_link_libraries(bench_vexel PRIVATE vexel_ui platform_testing benchmark::benchmark)
