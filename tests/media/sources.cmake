# Test sources of this folder are added here.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MediaPageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicPlayerInputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicPlayerLibraryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicPlayerTransportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RadioComposerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RadioSynthTest.cpp)

# WAVs of the built-in songs for listening: radio_render <folder> [seconds] [rate] [song ...]
add_executable(radio_render ${CMAKE_CURRENT_LIST_DIR}/RadioRender.cpp)
glimmerknoll_link_shared_code(radio_render)

# Pictures of the player bar, the library and the MEDIA page for review: media_gallery <folder> [language 0..7]
add_executable(media_gallery ${CMAKE_CURRENT_LIST_DIR}/MediaGallery.cpp)
glimmerknoll_link_shared_code(media_gallery)
target_include_directories(media_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)
