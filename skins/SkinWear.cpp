/*
 * Reports a constant wear level of 0, the bottom of the scale.
 */
#include "skins/SkinWear.h"

std::int32_t skinWearLevel()
{
    return 0;
}
