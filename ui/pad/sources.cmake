# The controller view and its shell pictures.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PadGeometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSPad.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSPadInput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSPadPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/motion/SkinMotion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/motion/SkinMotionTracks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/motion/SkinMotionTrackPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pictures/SkinBaker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pictures/SkinPictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/platform/CacheFolders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/relief/FlatPadPicture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/relief/ReliefMesh.cpp
    ${CMAKE_CURRENT_LIST_DIR}/relief/ReliefRenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell/ShellFinishArt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell/ShellLayers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell/ShellRenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell/ShellPattern.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell/DragonPattern.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell/InkFlashPattern.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell/AnimalPrints.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell/ShellWear.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSPadButtons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSPadGlows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSPadLabels.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSPadSticks.cpp)
