# The Windows build's smoke test, run under Wine: the framework's VST3 host loads the built bundle (the same host
# test as on Linux), the standalone program starts and quits, and the chain dump's output is compared with the
# Linux build's. GoogleTest comes from Debian's own sources (libgtest-dev), built for Windows here.
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

find_program(GK_WINE wine REQUIRED)
# Every Windows program runs in the build folder's own Wine prefix, made on first use.
set(GK_WINE_RUN "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${CMAKE_BINARY_DIR}/wine")

# Wine reaches the build machine's files through drive Z:. On Windows the framework's host (7.0.5) opens the
# module inside the bundle, not the bundle folder that hosts are given.
set(gk_vst3_bundle "$<GENEX_EVAL:$<TARGET_PROPERTY:GLIMMERKNOLL_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
set(gk_vst3_bundle "${gk_vst3_bundle}/Contents/x86_64-win/GLIMMERKNOLL.vst3")
set(gk_standalone "$<GENEX_EVAL:$<TARGET_PROPERTY:GLIMMERKNOLL_Standalone,JUCE_PLUGIN_ARTEFACT_FILE>>")

add_executable(glimmerknoll_windows_smoke
    ${CMAKE_CURRENT_LIST_DIR}/SmokeMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StandaloneStartTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlatformWindowsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/host/Vst3HostTest.cpp)
glimmerknoll_link_shared_code(glimmerknoll_windows_smoke)
target_link_libraries(glimmerknoll_windows_smoke PRIVATE GTest::gtest)
target_include_directories(glimmerknoll_windows_smoke PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_compile_definitions(glimmerknoll_windows_smoke PRIVATE
    GLIMMERKNOLL_VST3_BUNDLE="Z:${gk_vst3_bundle}"
    GLIMMERKNOLL_STANDALONE="Z:${gk_standalone}")
add_dependencies(glimmerknoll_windows_smoke GLIMMERKNOLL_VST3 GLIMMERKNOLL_Standalone)
set_target_properties(glimmerknoll_windows_smoke PROPERTIES CROSSCOMPILING_EMULATOR "${GK_WINE_RUN}")
add_test(NAME glimmerknoll_windows_smoke COMMAND glimmerknoll_windows_smoke)
set_tests_properties(glimmerknoll_windows_smoke PROPERTIES TIMEOUT 900)

# The chain's output under Wine against the Linux build's (a path to its glimmerknoll_chain_dump).
set(GLIMMERKNOLL_LINUX_CHAIN_DUMP "" CACHE FILEPATH "the Linux build's glimmerknoll_chain_dump, the comparison's reference")
if(GLIMMERKNOLL_LINUX_CHAIN_DUMP)
    add_test(NAME glimmerknoll_windows_chain
        COMMAND ${CMAKE_COMMAND}
            -DLINUX_DUMP=${GLIMMERKNOLL_LINUX_CHAIN_DUMP}
            -DWINDOWS_DUMP=$<TARGET_FILE:glimmerknoll_chain_dump>
            "-DWINE_RUN=${GK_WINE_RUN}"
            -DOUT=${CMAKE_BINARY_DIR}/chain-dumps
            -P ${CMAKE_CURRENT_LIST_DIR}/ChainCompare.cmake)
    set_tests_properties(glimmerknoll_windows_chain PROPERTIES TIMEOUT 1800)
endif()
