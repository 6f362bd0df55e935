# The drawn shell's named zones, the open spots for stickers and where a sticker may be placed.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ShellZones.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OpenShellSpots.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerPlacement.cpp)
