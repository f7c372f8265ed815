suite_add_fuzzer(engine_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_model.cpp LIBS quillet_engine)
