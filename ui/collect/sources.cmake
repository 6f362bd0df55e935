# The stickers (stickers/), the skin search (search/), the challenges (challenges/) and the button-set locker
# (buttons/), each listed by its own folder.
include(${CMAKE_CURRENT_LIST_DIR}/stickers/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/search/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/challenges/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/buttons/sources.cmake)
