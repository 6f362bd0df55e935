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
    ${CMAKE_CURRENT_LIST_DIR}/shell/ShellRenderer.cpp)
