target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BuddyTourTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MascotLogicTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarBuddyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarBuddyPaintTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BuddyBubbleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GagArtTest.cpp)

# Pictures of STARZY, his hats and the preview card for review: mascot_gallery <folder> [language]
add_executable(mascot_gallery ${CMAKE_CURRENT_LIST_DIR}/MascotGallery.cpp ${CMAKE_SOURCE_DIR}/tests/support/OverlayHost.cpp)
glimmerknoll_link_shared_code(mascot_gallery)
target_include_directories(mascot_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# Frame sequences of STARZY as the companion for review: companion_gallery <folder> [language]
add_executable(companion_gallery ${CMAKE_CURRENT_LIST_DIR}/CompanionGallery.cpp ${CMAKE_SOURCE_DIR}/tests/support/OverlayHost.cpp)
glimmerknoll_link_shared_code(companion_gallery)
target_include_directories(companion_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# Pictures of the virus gag's creature, trash can and pointer for review: gag_gallery <folder>
add_executable(gag_gallery ${CMAKE_CURRENT_LIST_DIR}/GagGallery.cpp)
glimmerknoll_link_shared_code(gag_gallery)
target_include_directories(gag_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# The world layer and the gyro glide (world/).
include(${CMAKE_CURRENT_LIST_DIR}/world/sources.cmake)
