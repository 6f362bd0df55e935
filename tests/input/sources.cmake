target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PadRecordsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickShapingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PadEngineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PadClientsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VirtualPadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SdlBindingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FallbackReadersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HidTouchTest.cpp)

# Rumble analysis and output, rumble configuration.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RumbleConfigTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HapticAnalyzerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RumbleOutputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HapticsSyncTest.cpp)

# The pad menus (menus/) and the pad-driven screens (screens/).
include(${CMAKE_CURRENT_LIST_DIR}/menus/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/sources.cmake)
