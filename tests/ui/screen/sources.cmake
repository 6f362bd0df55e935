# Test sources of this folder are added here.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ScreenAnalyserTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpectrumTransformTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenVisualsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OutlineGlowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenViewsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StrokeKitTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StretchedPictureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WaveformPlotTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EffectsTest.cpp)

# Pictures of the 16 views, the palettes and the panels for review: screen_gallery <output folder> [palette]
add_executable(screen_gallery ${CMAKE_CURRENT_LIST_DIR}/ScreenGallery.cpp)
glimmerknoll_link_shared_code(screen_gallery)
target_include_directories(screen_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# The analyser's no-allocation check needs the binary that counts allocations.
target_sources(glimmerknoll_rt_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ScreenAnalyserAllocationTest.cpp)

# The SCREEN's surface, tabs, page boxes, save-slot picker and recording chip.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ScreenSurfaceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenOverlayTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DragChipTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenTipsTest.cpp)

# Pictures of the boot intro and the effect overlay for review: effects_gallery <output folder> [language]
add_executable(effects_gallery ${CMAKE_CURRENT_LIST_DIR}/EffectsGallery.cpp)
glimmerknoll_link_shared_code(effects_gallery)
target_include_directories(effects_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# The main view's drawing.
include(${CMAKE_CURRENT_LIST_DIR}/mainview/sources.cmake)

# The shell's zones, open spots and sticker placement.
include(${CMAKE_CURRENT_LIST_DIR}/shell/sources.cmake)
