# The built-in radio (radio/) and the music player with the MEDIA page (player/).
include(${CMAKE_CURRENT_LIST_DIR}/radio/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/player/sources.cmake)
