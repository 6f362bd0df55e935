target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PadRecordsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickShapingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PadEngineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PadClientsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VirtualPadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SdlBindingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FallbackReadersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HidTouchTest.cpp)

# Rumble analysis and output, rumble configuration, the pad and keyboard maps and button names.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RumbleConfigTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PadMapsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HapticAnalyzerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RumbleOutputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HapticsSyncTest.cpp)

# Pad menu navigation.
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/menus/PadNavigationTest.cpp)
