/*
 * Looks up creature rows, pulling an out-of-range index to the nearest end.
 */
#include "skins/art/CreatureTable.h"

const Creature& creatureAt (int index) noexcept
{
    return creatureTable[index < 0 ? 0 : (index > creatureCount - 1 ? creatureCount - 1 : index)];
}
