# Record search, jumps to records and fields, and the record and file commands of a browse
# window. Included from CMakeLists.txt.
target_sources(quillet_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RecordMatch.cpp
)

suite_add_tests(quillet_commands_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/RecordMatchTest.cpp
  LIBS quillet_ui)
