# Tests of the DSP building blocks.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BiquadSectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BlockQuantiserTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BlockRobustnessTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CodecVoiceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConsoleReverbTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DynamicsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EqBankTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EraTablesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FastMathTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FilterLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlideTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OctaveTapTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StereoOversamplerTest.cpp)
