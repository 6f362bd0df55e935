# The mascot's world on the main view (one class over several files by concern): the world layer's events, state
# and tick, the scene, the gags and the virus pop-up painted over the view, and the gyro glide with its dial.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewWorld.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorldScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorldGags.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VirusScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSMainViewGlide.cpp)
