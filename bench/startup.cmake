# Start-up to a shown window: `command` beside a bare Qt window, timed on an X display.
# The bare window is built in platform/gui/demo, the one place that includes Qt.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(BENCH_XCB QUIET IMPORTED_TARGET xcb xcb-damage)
  if(BENCH_XCB_FOUND)
    add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/startup.cpp)
    target_link_libraries(bench_startup PRIVATE PkgConfig::BENCH_XCB benchmark::benchmark)
    target_compile_definitions(bench_startup PRIVATE
      COMMAND_PROGRAM="$<TARGET_FILE:command>" BARE_WINDOW_PROGRAM="$<TARGET_FILE:bench_bare_window>")
    add_dependencies(bench_startup command bench_bare_window)
  endif()
endif()
