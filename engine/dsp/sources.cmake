# DSP building blocks.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BiquadSection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BlockQuantiser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CodecVoice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Compressor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConsoleReverb.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EqBank.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EraTables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FilterLayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlideFilter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlideShifter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Limiter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OctaveTap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StereoOversampler.cpp)
