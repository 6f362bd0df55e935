# The pad and keyboard maps and button names.
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PadMapsTest.cpp)
# The on-screen keyboard.
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QSKeyboardTest.cpp)

# The controller profiles panel and its pictures; the pad screens' pictures for review:
# pad_screens_gallery <folder> [language]
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ProfilePanelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PadMapPanelTest.cpp)
add_executable(pad_screens_gallery ${CMAKE_CURRENT_LIST_DIR}/PadScreensGallery.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardGallery.cpp)
glimmerknoll_link_shared_code(pad_screens_gallery)
target_include_directories(pad_screens_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# The controls reference card and the preset browser.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ControlsScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PresetScreenTest.cpp)
