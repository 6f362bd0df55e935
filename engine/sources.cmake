target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PluginProcessor.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/dsp/sources.cmake)
