# Sources of this folder are added to the shared code here.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BuddyBubble.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BuddyTour.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TourSteps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HatNames.cpp)
