# Sources of this folder are added to the shared code here.
include(${CMAKE_CURRENT_LIST_DIR}/hooks.cmake)

target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DarkWindowLook.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DrawingHelpers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FastBlend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FastResample.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FitText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Fonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HintLines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InvisibleWindowLook.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LayerCache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Logo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSLook.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSLookButtons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSLookText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSLookTiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSWheelSlider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeTables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowRenderer.cpp)

# The logo picture and the app icon drawing, compiled into the program.
juce_add_binary_data(glimmerknoll_look_art
    HEADER_NAME GlimmerknollArt.h
    NAMESPACE GlimmerknollArt
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/art/logo.png
        ${CMAKE_CURRENT_LIST_DIR}/art/app-icon.svg)
set_target_properties(glimmerknoll_look_art PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(GLIMMERKNOLL PRIVATE glimmerknoll_look_art)

# Draws the logo and writes art/logo.png (run by hand when the artwork changes).
add_executable(look_logo_art EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/art/LogoArt.cpp)
glimmerknoll_link_shared_code(look_logo_art)
