# The suite on Windows, run under Wine. Test files that need Linux itself stay out, each for its reason:
set(gk_linux_only
    # they test the Linux bodies of the platform layer (XDG folders, inodes, links, signals) and the Linux SDL
    # loader; the Windows bodies have their own tests in the smoke test
    platform/PlatformTest.cpp
    platform/InterruptTest.cpp
    platform/TerminateSignalTest.cpp
    input/SdlBindingTest.cpp
    # they speak to the X server themselves (window shapes, owners, the event queue)
    support/TestXWindows.cpp
    ui/editor/WindowModesTest.cpp
    ui/editor/PadPanelsRouteTest.cpp
    ui/editor/XEventQueueTest.cpp
    # they attach SDL's virtual joysticks, which need the real SDL library (the Windows build has its headers only)
    support/VirtualPad.cpp
    input/VirtualPadTest.cpp
    input/PadEngineTest.cpp
    input/PadClientsTest.cpp
    input/RumbleOutputTest.cpp
    ui/editor/ControllerFrameTest.cpp)
# the journeys run on Linux only (see below): none of them is built here either
file(GLOB gk_journeys RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/journey/*.cpp)
list(APPEND gk_linux_only ${gk_journeys})

glimmerknoll_precompile_framework(glimmerknoll_tests <gtest/gtest.h>)
# It asks the maths header for M_PI before anything includes it.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/ui/editor/TempoTrackerTest.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON)

foreach(gk_target glimmerknoll_tests glimmerknoll_rt_tests)
    get_target_property(gk_sources ${gk_target} SOURCES)
    foreach(gk_file ${gk_linux_only})
        list(REMOVE_ITEM gk_sources ${CMAKE_CURRENT_SOURCE_DIR}/${gk_file})
    endforeach()
    set_property(TARGET ${gk_target} PROPERTY SOURCES ${gk_sources})
    set_target_properties(${gk_target} PROPERTIES CROSSCOMPILING_EMULATOR "${GK_WINE_RUN}")
endforeach()

# The suite runs in a few shards side by side, each in a Wine prefix made anew from one template: the user's
# folders come from the profile, so a prefix is to a Windows run what the private home is to a Linux one. A shard
# runs its tests in one process; a test that checks the state a process starts with gets a process of its own.
# The journeys stay on Linux: they drive real windows through the keyboard focus, which other windows of the shared
# X server take from them under Wine, and each takes Wine 10 to 40 s.
set(GLIMMERKNOLL_WINE_SHARDS 2 CACHE STRING "how many Wine processes share the suite")
set(gk_wine_template ${CMAKE_BINARY_DIR}/wine-suite/template)
set(gk_own_process LookState.StartValues)
set(gk_wine_runs)
math(EXPR gk_last "${GLIMMERKNOLL_WINE_SHARDS} - 1")
foreach(gk_shard RANGE ${gk_last})
    list(APPEND gk_wine_runs "glimmerknoll_tests|${gk_shard}|${GLIMMERKNOLL_WINE_SHARDS}|-${gk_own_process}")
endforeach()
list(APPEND gk_wine_runs "glimmerknoll_tests|own|1|${gk_own_process}" "glimmerknoll_rt_tests|0|1|*")
foreach(gk_run ${gk_wine_runs})
    string(REPLACE "|" ";" gk_run "${gk_run}")
    list(GET gk_run 0 gk_target)
    list(GET gk_run 1 gk_shard)
    list(GET gk_run 2 gk_shards)
    list(GET gk_run 3 gk_filter)
    set(gk_name ${gk_target}_wine_${gk_shard})
    add_test(NAME ${gk_name}
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine-run.sh --fresh-from ${gk_wine_template}
                ${CMAKE_BINARY_DIR}/wine-suite/${gk_name} $<TARGET_FILE:${gk_target}> --gtest_filter=${gk_filter})
    set(gk_environment "GTEST_TOTAL_SHARDS=${gk_shards}")
    if(gk_shard MATCHES "^[0-9]+$")
        list(APPEND gk_environment "GTEST_SHARD_INDEX=${gk_shard}")
    else()
        list(APPEND gk_environment "GTEST_SHARD_INDEX=0")
    endif()
    set_tests_properties(${gk_name} PROPERTIES ENVIRONMENT "${gk_environment}")
endforeach()
