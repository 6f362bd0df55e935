# Sanitizer builds, each in a build folder of its own (scripts/sanitize.sh):
#   address  AddressSanitizer with LeakSanitizer, and UndefinedBehaviorSanitizer that stops at the first report
#   thread   ThreadSanitizer
# Set before any target, so that JUCE, the system's code, the tests and the programs are all instrumented.
set(GLIMMERKNOLL_SANITIZE "" CACHE STRING "Sanitizers to build with: address, thread or empty for none")
set_property(CACHE GLIMMERKNOLL_SANITIZE PROPERTY STRINGS "" address thread)

if(GLIMMERKNOLL_SANITIZE STREQUAL "address")
    set(GK_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
elseif(GLIMMERKNOLL_SANITIZE STREQUAL "thread")
    set(GK_SANITIZE_FLAGS -fsanitize=thread)
elseif(NOT GLIMMERKNOLL_SANITIZE STREQUAL "")
    message(FATAL_ERROR "GLIMMERKNOLL_SANITIZE must be address, thread or empty, not '${GLIMMERKNOLL_SANITIZE}'")
endif()

if(GK_SANITIZE_FLAGS)
    # Frame pointers and line tables keep the reports' stacks readable at full optimisation.
    add_compile_options(${GK_SANITIZE_FLAGS} -fno-omit-frame-pointer -g1)
    add_link_options(${GK_SANITIZE_FLAGS})
    message(STATUS "GLIMMERKNOLL: sanitizer build (${GLIMMERKNOLL_SANITIZE})")
endif()

# Settings for code that is not ours, made once the root folder has created its targets.
function(glimmerknoll_sanitize_foreign_code)
    if(GLIMMERKNOLL_SANITIZE STREQUAL "address")
        # JUCE's FLAC reader shifts negative samples left: there that check reports and carries on, so that
        # tests/sanitizers/ubsan.supp can hold it (halt_on_error stops at every other report).
        set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_formats/juce_audio_formats.cpp"
            TARGET_DIRECTORY GLIMMERKNOLL PROPERTIES COMPILE_OPTIONS -fsanitize-recover=shift-base)
        # JUCE opens libX11 at run time and closes it at exit: unloaded, the library's own globals, which still
        # point at what it keeps for the life of the process, are gone before the leak check, and what they held
        # would be reported. Linked, the library stays loaded and what it keeps stays reachable.
        target_link_libraries(GLIMMERKNOLL_Standalone PRIVATE -Wl,--no-as-needed X11 -Wl,--as-needed)
    endif()
endfunction()

if(GK_SANITIZE_FLAGS)
    cmake_language(DEFER CALL glimmerknoll_sanitize_foreign_code)
endif()
