# Test sources of this folder are added here.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FlatPadPictureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PadGeometryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSPadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReliefMeshTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReliefRendererTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellPaintTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinMotionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinBakerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinPicturesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellArtTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PadLiveLayersTest.cpp)

# Pictures of the controller view for review: pad_gallery <output folder>
add_executable(pad_gallery ${CMAKE_CURRENT_LIST_DIR}/PadGallery.cpp)
glimmerknoll_link_shared_code(pad_gallery)
target_include_directories(pad_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# Relief pictures and skin motion frames for review: motion_gallery <output folder>
add_executable(motion_gallery ${CMAKE_CURRENT_LIST_DIR}/MotionGallery.cpp)
glimmerknoll_link_shared_code(motion_gallery)
target_include_directories(motion_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)
