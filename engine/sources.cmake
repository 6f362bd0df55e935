target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PluginProcessor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Parameters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FactoryPresets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlipSchedule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChainStandIn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StateStandIn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UiSound.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaRecorder.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/dsp/sources.cmake)
