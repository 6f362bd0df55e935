target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RecordingContext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Signals.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpsFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScriptedTransport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeSdl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VirtualPad.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestXWindows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OverlayHost.cpp)
target_compile_definitions(glimmerknoll_tests PRIVATE
    GLIMMERKNOLL_HTTPS_FIXTURE_SCRIPT="${CMAKE_SOURCE_DIR}/tests/online/https_fixture.py")
target_sources(glimmerknoll_rt_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TestEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Signals.cpp)
