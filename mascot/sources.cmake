target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Babble.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BuddyBubble.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BuddyTour.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BuddyTourFigures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GagProps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaidLines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TourSteps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarBuddy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarBuddyMotion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarBuddyPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarBuddyProps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarBuddyVisits.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarBuddyWorld.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarzyDrawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarzyHats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarzyWheel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Typewriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VirusCreature.cpp)

# The world layer and the gyro glide (world/).
include(${CMAKE_CURRENT_LIST_DIR}/world/sources.cmake)
