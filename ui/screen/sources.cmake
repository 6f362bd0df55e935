# Sources of this folder are added to the shared code here.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ScreenAnalyser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpectrumTransform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenVisuals.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OutlineGlow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views/AnalyserPanels.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views/FerroView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views/StrokeKit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views/ScopeAndSpectrumViews.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views/LevelAndHistoryViews.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views/WaterfallPlot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views/WaveformPlot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenSurface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenOverlay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DragChip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FXOverlay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BootScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenTips.cpp)

# The main view's drawing (QSMainView member files and their painters).
include(${CMAKE_CURRENT_LIST_DIR}/mainview/sources.cmake)

# The shell's zones, open spots and sticker placement.
include(${CMAKE_CURRENT_LIST_DIR}/shell/sources.cmake)
