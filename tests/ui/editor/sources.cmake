# Test sources of this folder are added here.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/EditorShellTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainViewConstructionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TempoTrackerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainViewTickTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainViewActionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowModesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainViewPadFeedTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SystemPageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HardwareTierTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GuideWaveTest.cpp)
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainViewKeysTest.cpp)
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainViewPlayerTest.cpp)
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ControllerFrameTest.cpp)
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainViewGuideTest.cpp)
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainViewControlsTableTest.cpp)

# Pictures of the editor for review: editor_gallery <folder> [language]
add_executable(editor_gallery ${CMAKE_CURRENT_LIST_DIR}/EditorGallery.cpp)
glimmerknoll_link_shared_code(editor_gallery)
target_include_directories(editor_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# Screenshots of the window modes and the pop-out window: window_gallery <folder> (on an X server of 1600 x 1200)
add_executable(window_gallery ${CMAKE_CURRENT_LIST_DIR}/WindowGallery.cpp ${CMAKE_SOURCE_DIR}/tests/support/TestXWindows.cpp)
glimmerknoll_link_shared_code(window_gallery)
target_include_directories(window_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# Pictures of the PAD tab's stick preview: pad_tab_gallery <folder> [language]
add_executable(pad_tab_gallery ${CMAKE_CURRENT_LIST_DIR}/PadTabGallery.cpp)
glimmerknoll_link_shared_code(pad_tab_gallery)
target_include_directories(pad_tab_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# The FLIP page's stepper and timeline.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QSStepperTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSFlipTimelineTest.cpp)

# Pictures of the SYSTEM page's sound editors: system_gallery <folder> [language]
add_executable(system_gallery ${CMAKE_CURRENT_LIST_DIR}/SystemGallery.cpp)
glimmerknoll_link_shared_code(system_gallery)
target_include_directories(system_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# Pictures of the language picker, tour steps, hints, a tip and the stick demo: guide_gallery <folder> [language]
add_executable(guide_gallery ${CMAKE_CURRENT_LIST_DIR}/GuideGallery.cpp)
glimmerknoll_link_shared_code(guide_gallery)
target_include_directories(guide_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PadPanelsRouteTest.cpp)
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainViewTickStepsTest.cpp)
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/XEventQueueTest.cpp)
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainViewQuitTest.cpp)
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PadScreensViewTest.cpp)
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainViewOverlayTest.cpp)
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OverlayPadRouteTest.cpp)
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainViewLockerSourcesTest.cpp)
