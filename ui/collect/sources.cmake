# Sources of this folder are added to the shared code here.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ShellZones.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OpenShellSpots.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerPlacement.cpp)
# The button-set locker.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QSButtonsPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSButtonsPanelPaint.cpp)

# The stickers (stickers/), the skin search (search/) and the challenges (challenges/).
include(${CMAKE_CURRENT_LIST_DIR}/stickers/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/search/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/challenges/sources.cmake)
