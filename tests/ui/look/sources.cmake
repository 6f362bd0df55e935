# Test sources of this folder are added here.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DrawingHelpersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FitTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FontsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HintLinesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LayerCacheTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogoTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSLookTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeTablesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowRendererTest.cpp)

# A picture of the whole kit for review: look_gallery <output.png> [language]
add_executable(look_gallery ${CMAKE_CURRENT_LIST_DIR}/LookGallery.cpp)
glimmerknoll_link_shared_code(look_gallery)
target_include_directories(look_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)
