add_executable(bench_quillet_large ${CMAKE_CURRENT_LIST_DIR}/quillet_large.cpp)
target_link_libraries(bench_quillet_large PRIVATE quillet_ui benchmark::benchmark)
