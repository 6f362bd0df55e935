#pragma once

#include "skins/art/BodyPath.h"
#include "skins/art/CreatureTable.h"
#include "skins/model/SkinRandom.h"

namespace skintest
{
/** The state whose next step yields the given next32 value (the 48-bit step run backwards). */
inline std::uint64_t stateBefore (std::uint32_t next)
{
    std::uint64_t inverse = 1;
    for (int i = 0; i < 6; ++i)
        inverse *= 2 - 0x5DEECE66Dull * inverse; // Newton's step for the inverse modulo 2^64
    return ((((std::uint64_t) next) << 16) - 11ull) * inverse & Random48::stateMask;
}

/** A straight body of n points 6 apart along y = 700 from x = 100, of one width. */
inline BodyPath straightBody (int n, float width)
{
    BodyPath body;
    for (int i = 0; i < n; ++i)
        body.points.push_back ({ 100.0f + 6.0f * (float) i, 700.0f });
    body.normals = centralNormals (body.points);
    body.widths.assign ((size_t) n, width);
    return body;
}

/** The first creature table row matching a predicate, or -1. */
template <typename Predicate>
int firstRow (Predicate predicate)
{
    for (int i = 0; i < creatureCount; ++i)
        if (predicate (creatureTable[i]))
            return i;
    return -1;
}
}
