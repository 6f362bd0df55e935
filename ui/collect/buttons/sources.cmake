# The button-set locker and its painting.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QSButtonsPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSButtonsPanelPaint.cpp)
