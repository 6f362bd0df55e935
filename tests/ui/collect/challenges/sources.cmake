# The challenges' counters and rewards, and their panel.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ChallengeRewardsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChallengesPanelTest.cpp)
