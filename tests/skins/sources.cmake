target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ArtGeometryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CreatureBodyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CreatureCoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CreatureHeadsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CreatureTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SignatureFinishTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinModelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinRollTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinSearchTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickShapesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LegendaryTest.cpp)

# Pictures of the skin model for review: skins_gallery <output folder>
add_executable(skins_gallery ${CMAKE_CURRENT_LIST_DIR}/SkinsGallery.cpp ${CMAKE_CURRENT_LIST_DIR}/locker/LockerGallery.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/LockerStatesGallery.cpp)
glimmerknoll_link_shared_code(skins_gallery)
target_include_directories(skins_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# The skin locker: roll clock, model, reveal, odds page, card pictures and the star dust meter.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/locker/CardPicturesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/OddsPageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/LockerInputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/LockerModelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/LockerPaintTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/LockerRollTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/RollClockTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/RollRevealTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/SkinRefTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/StarDustMeterTest.cpp)
