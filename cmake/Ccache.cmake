# Reuse compiled objects across clean builds and checkouts (JUCE is the bulk of the build).
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(gk_ccache_sloppiness time_macros,include_file_mtime,include_file_ctime)
    # The Windows build's files use precompiled framework headers (PrecompiledHeaders.cmake).
    if(WIN32)
        set(gk_ccache_sloppiness pch_defines,${gk_ccache_sloppiness})
    endif()
    set(CMAKE_C_COMPILER_LAUNCHER "${CMAKE_COMMAND};-E;env;CCACHE_BASEDIR=${CMAKE_SOURCE_DIR};CCACHE_SLOPPINESS=${gk_ccache_sloppiness};${CCACHE_PROGRAM}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_C_COMPILER_LAUNCHER}")
endif()
