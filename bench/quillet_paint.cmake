if(TARGET quillet_ui)
  add_executable(bench_quillet_paint ${CMAKE_CURRENT_LIST_DIR}/quillet_paint.cpp)
  target_link_libraries(bench_quillet_paint PRIVATE quillet_ui platform_testing benchmark::benchmark)
endif()
