target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorShellTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FactoryPresetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlipScheduleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UiSoundTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaTransportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaRecorderTest.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/dsp/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/host/sources.cmake)
