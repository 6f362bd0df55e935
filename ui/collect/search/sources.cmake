# The tag index, the skin search engine and its panel.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SkinTags.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BlockedSearchWords.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSSkinSearchEngine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSSkinSearchPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSSkinSearchPanelPaint.cpp)
