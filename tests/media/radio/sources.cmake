target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RadioComposerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RadioSynthTest.cpp)

# WAVs of the built-in songs for listening: radio_render <folder> [seconds] [rate] [song ...]
add_executable(radio_render ${CMAKE_CURRENT_LIST_DIR}/RadioRender.cpp)
glimmerknoll_link_shared_code(radio_render)
