# Sources of this folder are added to the shared code here.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/StickerLayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerLayerPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerBook.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stickers/StickerId.cpp)
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ShellZones.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OpenShellSpots.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerPlacement.cpp)
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/stickers/StickerArt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stickers/StickerDesigns.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stickers/StickerOutline.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stickers/StickerRemix.cpp)
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Challenges.cpp)
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/stickers/StickerFacts.cpp)
# The tag index, the skin search engine and its panel.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/search/SkinTags.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search/BlockedSearchWords.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search/QSSkinSearchEngine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search/QSSkinSearchPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search/QSSkinSearchPanelPaint.cpp)
# The challenges panel and the button-set locker.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ChallengesPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSButtonsPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSButtonsPanelPaint.cpp)
