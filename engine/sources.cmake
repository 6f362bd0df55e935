target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PluginProcessor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Parameters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FactoryPresets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlipSchedule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Prepare.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessBlock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MotionLoop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SticksMoods.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConverterStage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToneMemoryStage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VerbStage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EraColourStage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OutputStage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartupChime.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveSlots.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EraVibe.cpp
<<<<<<< HEAD
    ${CMAKE_CURRENT_LIST_DIR}/UiSoundStandIn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaRecorderStandIn.cpp)
=======
    ${CMAKE_CURRENT_LIST_DIR}/UiSound.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaRecorder.cpp)
>>>>>>> media
include(${CMAKE_CURRENT_LIST_DIR}/dsp/sources.cmake)
