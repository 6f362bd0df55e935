# The creature table is generated from skins/model/creatures.csv at build time by a small host tool.
glimmerknoll_host_tool(glimmerknoll_creature_gen SOURCES ${CMAKE_CURRENT_LIST_DIR}/model/gen/GenerateCreatures.cpp)

set(GLIMMERKNOLL_CREATURE_TABLE ${CMAKE_BINARY_DIR}/generated/skins/CreatureData.cpp)
add_custom_command(
    OUTPUT ${GLIMMERKNOLL_CREATURE_TABLE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/skins
    COMMAND ${glimmerknoll_creature_gen} ${CMAKE_CURRENT_LIST_DIR}/model/creatures.csv ${GLIMMERKNOLL_CREATURE_TABLE}
    DEPENDS ${glimmerknoll_creature_gen} ${CMAKE_CURRENT_LIST_DIR}/model/creatures.csv
    COMMENT "Building the creature table from skins/model/creatures.csv"
    VERBATIM)

target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/art/BodyPath.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/CreaturePrimitives.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/CreatureTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/PatternPainters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/ScalePrimitives.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/SignatureFinish.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/heads/CreatureEye.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/heads/FurredHeads.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/heads/HeadOperations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/heads/PlatedHeads.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/heads/ScaledHeads.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/heads/StyleAccents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/heads/CrestedHead.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/heads/MantledHead.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/heads/ArmouredHead.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/legendary/LegendaryDispatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/legendary/LegendaryFins.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/legendary/LegendaryBlossoms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/legendary/LegendaryLightning.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/legendary/LegendaryGoldPlates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/legendary/LegendaryNight.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/legendary/LegendaryHood.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/legendary/LegendaryCircuit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/legendary/LegendarySun.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/legendary/LegendaryPlumes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art/legendary/LegendaryClouds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/creature/Appendages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/creature/Backdrop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/creature/BodyFamilies.cpp
    ${CMAKE_CURRENT_LIST_DIR}/creature/BodyRibbon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/creature/BodySurface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/creature/CreaturePainter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/creature/CreatureSkin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/creature/MotionTrack.cpp
    ${CMAKE_CURRENT_LIST_DIR}/creature/OutlineAndRims.cpp
    ${CMAKE_CURRENT_LIST_DIR}/creature/SpikeRows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/creature/Tails.cpp
    ${CMAKE_CURRENT_LIST_DIR}/creature/ScaleCovering.cpp
    ${CMAKE_CURRENT_LIST_DIR}/creature/Markings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/creature/SkinTile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/model/SkinModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/model/SkinNames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/model/SkinColours.cpp
    ${CMAKE_CURRENT_LIST_DIR}/model/SkinRoll.cpp
    ${CMAKE_CURRENT_LIST_DIR}/model/StickShapes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/model/SkinSearch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/OddsPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/OddsPagePaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/RevealPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/RevealStyles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/RollReveal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/SkinActions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/SkinLocker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/SkinLockerBackdrop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/SkinLockerInput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/SkinLockerLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/SkinLockerPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/SkinLockerParticles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/SkinLockerPictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/SkinLockerReplace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/SkinLockerRoll.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/SkinLockerSave.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/SkinLockerStage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/SkinLockerTick.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locker/SkinRef.cpp
    ${GLIMMERKNOLL_CREATURE_TABLE})
# The star dust meter of the SYSTEM page.
target_sources(GLIMMERKNOLL PRIVATE ${CMAKE_CURRENT_LIST_DIR}/locker/StarDustMeter.cpp)
