# The challenges with their counters and rewards, and their panel.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Challenges.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChallengesPanel.cpp)
