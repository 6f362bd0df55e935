target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HapticAnalyzer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RumbleConfig.cpp)

# Button names by pad family (stand-in until the game-pad issue).
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ButtonNames.cpp)
