target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorShellTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AlignmentRingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FactoryPresetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlipScheduleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UiSoundTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaTransportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaRecorderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChainLatencyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConverterStageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OutputSafetyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EraSweepTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BusLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OutputStageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChainLifecycleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SticksMoodsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartupChimeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginStateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveSlotsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EraVibeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToneMemoryStageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EraColourStageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VerbStageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WidePathsTest.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/dsp/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/host/sources.cmake)
# The chain's output for a few settings, as it sounded before the speed work: the reference the sound stays at.
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ChainAccuracyTest.cpp)
target_compile_definitions(glimmerknoll_tests PRIVATE GLIMMERKNOLL_CHAIN_REFERENCE_DIR="${CMAKE_CURRENT_LIST_DIR}/data/chain")
