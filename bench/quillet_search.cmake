add_executable(bench_quillet_search ${CMAKE_CURRENT_LIST_DIR}/quillet_search.cpp)
target_link_libraries(bench_quillet_search PRIVATE quillet_ui benchmark::benchmark)
