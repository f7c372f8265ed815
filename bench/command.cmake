add_executable(bench_command ${CMAKE_CURRENT_LIST_DIR}/command.cpp)
target_link_libraries(bench_command PRIVATE command_core platform_gui benchmark::benchmark)
