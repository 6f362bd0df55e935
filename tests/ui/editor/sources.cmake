# Test sources of this folder are added here.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/EditorShellTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainViewConstructionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TempoTrackerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainViewTickTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainViewActionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HardwareTierTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainViewEffectsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GuideWaveTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ViewEffectsTest.cpp)

# Pictures of the editor for review: editor_gallery <folder> [language]
add_executable(editor_gallery ${CMAKE_CURRENT_LIST_DIR}/EditorGallery.cpp)
glimmerknoll_link_shared_code(editor_gallery)
target_include_directories(editor_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)
