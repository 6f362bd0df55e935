target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HapticAnalyzer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RumbleConfig.cpp)
