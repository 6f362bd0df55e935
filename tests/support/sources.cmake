target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RecordingContext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Signals.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeSdl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VirtualPad.cpp)
target_sources(glimmerknoll_rt_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TestEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Signals.cpp)
