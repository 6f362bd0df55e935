# The main view's drawing: its painters and their rules, the SCREEN painter, frame pacing and the grain, pop-ins
# and keyboard, the main knobs, peel mode and the controller picture.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MainViewPaintTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenPainterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainViewEffectsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ViewEffectsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KnobLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PeelModeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ControllerPictureTest.cpp)

# The SCREEN inside the main view, pictures for review: screen_painter_gallery <folder> [language]
add_executable(screen_painter_gallery ${CMAKE_CURRENT_LIST_DIR}/ScreenPainterGallery.cpp)
glimmerknoll_link_shared_code(screen_painter_gallery)
target_include_directories(screen_painter_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# Pictures of the main knobs and the shell zones: knob_gallery <folder> [language]
add_executable(knob_gallery ${CMAKE_CURRENT_LIST_DIR}/KnobGallery.cpp)
glimmerknoll_link_shared_code(knob_gallery)
target_include_directories(knob_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)
