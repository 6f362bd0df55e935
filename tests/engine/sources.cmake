target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorShellTest.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/dsp/sources.cmake)
