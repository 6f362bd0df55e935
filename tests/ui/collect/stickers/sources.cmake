# Sticker ids, art and painting, the shell's sticker layer and the sticker book.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/StickerIdTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerArtTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerPaintTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerBookTest.cpp)
