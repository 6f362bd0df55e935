target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DevButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DevPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpOverlay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpOverlayCatalogue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpOverlayGuide.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpOverlayGuideFigures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpOverlayInput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpOverlayLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpOverlayPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpOverlayReactions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpOverlayRows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpOverlaySearch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSPadReadings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSRumbleMeters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WrappedText.cpp)
