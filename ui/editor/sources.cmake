# The editor and the main view (one class over several files by concern).
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PluginEditor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditorWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSFrameKeys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainViewHelpers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewTick.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TempoTracker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewServices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewControls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewActions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewKeys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPlayCallbacks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPanelCallbacks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paint/EraColours.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HardwareTier.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewEffects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GuideWave.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ViewEffects.cpp)
