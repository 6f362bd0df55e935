# Journeys: the real editor in a window, used through the pointer and the keys. Journey.h is the fixture.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Journey.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SystemPageJourney.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenCornerJourney.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeysJourney.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookJourney.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LayersJourney.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CollectionJourney.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PadJourney.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MixJourney.cpp)
