target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorShellTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FactoryPresetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlipScheduleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChainLatencyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConverterStageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OutputSafetyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EraSweepTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BusLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OutputStageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChainLifecycleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SticksMoodsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartupChimeTest.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/dsp/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/host/sources.cmake)
