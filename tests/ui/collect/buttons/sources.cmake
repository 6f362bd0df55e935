# The button-set locker.
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ButtonsPanelTest.cpp)
