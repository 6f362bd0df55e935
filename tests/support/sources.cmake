target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RecordingContext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Signals.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpsFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScriptedTransport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeSdl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VirtualPad.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettleWindows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestXWindows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OverlayHost.cpp)
target_compile_definitions(glimmerknoll_tests PRIVATE
    GLIMMERKNOLL_HTTPS_FIXTURE_SCRIPT="${CMAKE_SOURCE_DIR}/tests/online/https_fixture.py")
# The sound configuration every test program and the programs it starts run with.
set(GLIMMERKNOLL_TEST_ALSA_CONFIG "${CMAKE_CURRENT_LIST_DIR}/alsa-no-devices.conf")
foreach(test_target glimmerknoll_tests glimmerknoll_rt_tests)
    target_compile_definitions(${test_target} PRIVATE GLIMMERKNOLL_TEST_ALSA_CONFIG="${GLIMMERKNOLL_TEST_ALSA_CONFIG}")
endforeach()
target_sources(glimmerknoll_rt_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TestEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Signals.cpp)
