# Record search, jumps to records and fields, and the record and file commands of a browse
# window. Included from CMakeLists.txt.
target_sources(quillet_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RecordMatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoToFieldDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BrowseCommands.cpp
)
target_link_libraries(quillet_ui PUBLIC common quillet_engine platform_gui_dialogs)

suite_add_tests(quillet_commands_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/TableFixture.cpp
    ${PROJECT_SOURCE_DIR}/platform/testing/LeakSuppressions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RecordMatchTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RecordSearchTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SearchDialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/GoToCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RecordCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PackSaveAsInteropTest.cpp
  LIBS quillet_ui platform_testing)
target_compile_definitions(quillet_commands_tests PRIVATE
  COMMANDS_TESTS_DIR="${CMAKE_CURRENT_LIST_DIR}/tests"
  ENGINE_TESTS_DIR="${PROJECT_SOURCE_DIR}/quillet/engine/tests")
