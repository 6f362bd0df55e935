target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MediaPageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicPlayerInputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicPlayerLibraryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicPlayerTransportTest.cpp)

# Pictures of the player bar, the library and the MEDIA page for review: media_gallery <folder> [language 0..7]
add_executable(media_gallery ${CMAKE_CURRENT_LIST_DIR}/MediaGallery.cpp)
glimmerknoll_link_shared_code(media_gallery)
target_include_directories(media_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)
