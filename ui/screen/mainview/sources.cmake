# The main view's drawing (one class over several files by concern): the SCREEN painter and its part of the tick,
# the paint entry points, frame pacing with the grain, pop-ins and the keyboard's place, hints and tips, the main
# knobs and shell zones, stickers on the shell, peel mode, challenges and star dust, the controller picture and
# the SYSTEM page's layout and painter.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewScreenTick.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewEffects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ViewEffects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewHints.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewKnobs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewStickers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPeel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewChallenges.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPicture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewSystemPage.cpp)

# The painters and their pure rules: ground and sky, knob labels, the overlays, the screen text panels, the
# sticker preview card, era colours and the tick's painting duties.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/paint/EraColours.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paint/PaintRules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paint/SkyScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paint/ViewGround.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paint/KnobLabels.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paint/Overlays.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paint/ScreenPanels.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paint/PaintTick.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paint/StickerPreviewCard.cpp)
