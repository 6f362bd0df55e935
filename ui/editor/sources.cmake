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
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPadFeed.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewUpdates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewFeedback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSStepper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSFlipTimeline.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSEqView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSCompMeter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewEqPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HardwareTier.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GuideWave.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/platform/sources.cmake)

# The rumble settings hand-over and the PAD tab's live readings.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewHaptics.cpp)
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPadReadings.cpp)

# The guide, cards and the settings overlay's main-view side.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewGuide.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewCards.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewOverlay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewButtonSets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ButtonPictureCache.cpp)
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPlayActions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPresets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewStickerBook.cpp)
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewTickSteps.cpp)
target_sources(GLIMMERKNOLL PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPages.cpp)
target_sources(GLIMMERKNOLL PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QSMainViewSystemSwitches.cpp)

target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPadRouting.cpp)
# The pad on the on-screen keyboard, the profile panel and the pad map panel.
target_sources(GLIMMERKNOLL PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPadPanels.cpp)
