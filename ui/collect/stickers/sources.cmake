# Sticker ids, outlines, designs and remixes, the facts the preview card shows, the shell's sticker layer (the
# drawn controller's side) and the sticker book.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/StickerId.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerArt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerDesigns.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerOutline.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerRemix.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerFacts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerLayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerLayerPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerBook.cpp)
