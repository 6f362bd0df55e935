# Test sources of this folder are added here.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/EditorShellTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainViewConstructionTest.cpp)
