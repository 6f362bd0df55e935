/*
 * Holds the hats' names in index order, with a lookup that clamps: -3 gives "NO HAT" and 40 gives
 * the last name, "NUISANT BONNET".
 */
#include "mascot/HatNames.h"

const char* const hatNames[hatCount] = {
    "NO HAT", "COZY BEANIE", "ROYAL CROWN", "FRESH SNAPBACK", "DAPPER TOP HAT", "MYSTIC WIZARD HAT", "WILD PARTY HAT",
    "LOUD HEADPHONES", "HOLY HALO", "DUSTY COWBOY HAT", "LAZY BUCKET HAT", "SPICY CHEF HAT", "FEARLESS VIKING HELMET",
    "SNEAKY PIRATE HAT", "ARTSY BERET", "GOOFY PROPELLER CAP", "CHEEKY DEVIL HORNS", "NUISANT BONNET" };

const char* hatName (int hat) noexcept
{
    return hatNames[hat < 0 ? 0 : (hat >= hatCount ? hatCount - 1 : hat)];
}
