# The pad menus' rules: navigation, toggle menu, knob zones, touchpad lock, and the controller profiles' list.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PadNavigation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToggleMenuModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KnobZonesModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TouchpadLockModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ControllerProfiles.cpp)

# The main view's side (one class over several files by concern): pad actions, menu navigation, the pad menus,
# the profiles' operations, and the pad menus' painters.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPadActions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPadNav.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewPadMenus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewProfiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PadMenus.cpp)
