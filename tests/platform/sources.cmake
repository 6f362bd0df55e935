target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PlatformTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HardwareReadingsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InterruptTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TerminateSignalTest.cpp)
