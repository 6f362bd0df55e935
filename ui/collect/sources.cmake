# Sources of this folder are added to the shared code here.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ShellZones.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OpenShellSpots.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerPlacement.cpp)

# The stickers (stickers/), the skin search (search/), the challenges (challenges/) and the button-set locker
# (buttons/).
include(${CMAKE_CURRENT_LIST_DIR}/stickers/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/search/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/challenges/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/buttons/sources.cmake)
