# The pad and keyboard maps and button names by pad family.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PadButtonMap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ButtonNames.cpp)

# The pad map panel, the controls reference card and the pad-driven preset browser.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PadMapPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ControlsScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSPresetScreen.cpp)

# The FILTER layer (its rules and the main view's side) and the stick hints.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FilterMoments.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewFilter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickHints.cpp)

# The on-screen keyboard, the controller profiles panel and the profile pictures.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QSKeyboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProfilePanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProfileAvatar.cpp)
