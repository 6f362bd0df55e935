# The plug-in target: its shared-code static library holds all of the system's code and JUCE,
# so the VST3, the standalone program, the tests and the benchmarks compile JUCE once.
# The version hosts are told; the editor, the update check and the service requests show and send the same one.
juce_add_plugin(GLIMMERKNOLL
    VERSION 3.08
    PRODUCT_NAME "GLIMMERKNOLL"
    COMPANY_NAME "Quorv"
    BUNDLE_ID "com.quorv.glimmerknoll"
    PLUGIN_MANUFACTURER_CODE Qurv
    PLUGIN_CODE Glmk
    FORMATS VST3 Standalone
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    NEEDS_CURL TRUE
    NEEDS_WEB_BROWSER FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE
    VST3_CATEGORIES Fx Distortion)

target_compile_features(GLIMMERKNOLL PUBLIC cxx_std_17)

target_compile_definitions(GLIMMERKNOLL
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=1
        JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
        JUCE_USE_MP3AUDIOFORMAT=1
        JUCE_USE_FLAC=1
        JUCE_USE_OGGVORBIS=1
        JUCE_INCLUDE_FLAC_CODE=0
        JUCE_INCLUDE_OGGVORBIS_CODE=0
        JUCE_INCLUDE_PNGLIB_CODE=0
        JUCE_INCLUDE_JPEGLIB_CODE=0
        JUCE_INCLUDE_ZLIB_CODE=0
        JUCE_PLUGINHOST_VST3=1
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_MODAL_LOOPS_PERMITTED=0)

target_include_directories(GLIMMERKNOLL PUBLIC ${CMAKE_SOURCE_DIR})

target_link_libraries(GLIMMERKNOLL
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_audio_formats
        juce::juce_audio_devices
        juce::juce_dsp
        juce::juce_gui_extra
        juce::juce_cryptography
    PUBLIC
        PkgConfig::GK_CODECS
        PkgConfig::GK_CURL
        Threads::Threads
        ${CMAKE_DL_LIBS}
        juce::juce_recommended_config_flags)

target_link_libraries(GLIMMERKNOLL PRIVATE juce::juce_recommended_warning_flags)

if(WIN32)
    # Windows' own DLLs only: the C and C++ runtimes and the threads library go into each program. The largest
    # units have more sections than a plain COFF object holds.
    target_compile_options(GLIMMERKNOLL PUBLIC -Wa,-mbig-obj)
    target_link_options(GLIMMERKNOLL PUBLIC -static)
    # GCC's interprocedural register allocation lets a caller keep a 256-bit value in ymm6..ymm15 across a call
    # into the same unit, counting on the callee to keep it; Windows' calling convention keeps only the low 128
    # bits of those registers, and a callee that runs AVX code loses the upper half. The AVX2 paths then compute
    # with half a vector of garbage (the era colour stage's speaker did).
    target_compile_options(GLIMMERKNOLL PUBLIC -fno-ipa-ra)
    include(${CMAKE_CURRENT_LIST_DIR}/PrecompiledHeaders.cmake)
    glimmerknoll_precompile_framework(GLIMMERKNOLL)
    glimmerknoll_skip_precompiled_framework_sources(GLIMMERKNOLL)
endif()

# Targets that link the shared code (tests, benchmarks) see it with the same JUCE configuration.
function(glimmerknoll_link_shared_code target)
    target_link_libraries(${target} PRIVATE GLIMMERKNOLL)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:GLIMMERKNOLL,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:GLIMMERKNOLL,COMPILE_DEFINITIONS>)
endfunction()
