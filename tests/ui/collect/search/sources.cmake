# The tag index, the skin search engine, its panel and the blocked search words.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SkinTagsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BlockedSearchWordsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinSearchEngineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinSearchPanelTest.cpp)
# The skin search panel's pictures in the sticker gallery.
target_sources(sticker_gallery PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SearchPanelGallery.cpp)
