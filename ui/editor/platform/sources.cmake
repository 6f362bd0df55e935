# Native window services: Windows' own on Windows; X11 with SHAPE where the libraries are there; else a layer that
# refuses quietly.
if(WIN32)
    target_sources(GLIMMERKNOLL PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QSWindowWin32.cpp)
    target_link_libraries(GLIMMERKNOLL PUBLIC gdi32 user32)
else()
    target_sources(GLIMMERKNOLL PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QSWindowKeys.cpp)
    if(GK_X11_FOUND)
        target_sources(GLIMMERKNOLL PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QSWindowX11.cpp)
        target_link_libraries(GLIMMERKNOLL PUBLIC PkgConfig::GK_X11)
    else()
        target_sources(GLIMMERKNOLL PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QSWindowNone.cpp)
    endif()
endif()
