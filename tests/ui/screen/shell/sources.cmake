# The shell's zones, its open spots and sticker placement.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ShellZonesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OpenShellSpotsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerPlacementTest.cpp)
