# Test sources of this folder are added here.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ScreenAnalyserTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenVisualsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenViewsTest.cpp)

# Pictures of the 16 views, the palettes and the panels for review: screen_gallery <output folder> [palette]
add_executable(screen_gallery ${CMAKE_CURRENT_LIST_DIR}/ScreenGallery.cpp)
glimmerknoll_link_shared_code(screen_gallery)

# The analyser's no-allocation check needs the binary that counts allocations.
target_sources(glimmerknoll_rt_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ScreenAnalyserAllocationTest.cpp)

# The SCREEN's surface, tabs, page boxes, save-slot picker and recording chip.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ScreenSurfaceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenOverlayTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DragChipTest.cpp)
