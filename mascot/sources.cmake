target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BuddyBubble.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BuddyTour.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TourSteps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HatNames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarBuddy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarzyDrawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarzyHats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarzyWheel.cpp)
