# The Windows cross build parses the framework's headers once per target instead of once per file: with MinGW they
# are more than half of a file's compile time. Only the framework's core, audio and window modules and GoogleTest go
# in: a change of one of our headers still rebuilds just the files that include it, and the DSP module's SIMD
# overloads stay out of files that never asked for them. (ccache keeps such compiles, see Ccache.cmake.)
set(gk_framework_headers
    <juce_audio_utils/juce_audio_utils.h>
    <juce_gui_extra/juce_gui_extra.h>)

# target [extra headers...]
function(glimmerknoll_precompile_framework target)
    set(headers ${gk_framework_headers} ${ARGN})
    list(TRANSFORM headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
    list(TRANSFORM headers APPEND ">")
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# The framework's own sources set their modules up with macros of their own before its headers: they compile
# without the precompiled ones.
function(glimmerknoll_skip_precompiled_framework_sources target)
    file(GLOB_RECURSE framework_sources ${JUCE_MODULES_DIR}/juce_*.cpp ${JUCE_MODULES_DIR}/juce_*.c)
    set_source_files_properties(${framework_sources} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
