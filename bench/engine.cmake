add_executable(bench_engine engine.cpp)
target_link_libraries(bench_engine PRIVATE quillet_engine benchmark::benchmark)
