# The world layer's events and tick, its scene, gags and virus painters, and the gyro glide.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MainViewWorldTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorldPaintTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GyroGlideTest.cpp)
