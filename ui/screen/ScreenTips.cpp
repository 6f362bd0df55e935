/*
 * Picks a tip line for any number, out of the table entries whose category counts as a tip.
 */
#include "ui/screen/ScreenTips.h"

#include "ui/screen/ScreenTipTable.inc"

#include <cstring>

const char* const* const tipTable = tipLines;
const char* const tipCategories = tipCategoryDigits;

const std::vector<int>& tipIndexList()
{
    static const std::vector<int> list = []
    {
        std::vector<int> indices;
        for (int i = 0; i < tipTableSize; ++i)
            if (tipCategories[i] <= '1')
                indices.push_back (i);
        return indices;
    }();
    return list;
}

const char* pickTip (int n) noexcept
{
    const auto& list = tipIndexList();
    const int count = (int) list.size();
    if (count == 0)
        return "try this: twist RATE down for that crunchy low sample rate";
    // The remainder of a negative n is negative in C++, so count is added before the second one:
    // with 5 tips, n = -1 gives index 4.
    const int k = list[(std::size_t) (((n % count) + count) % count)];
    return tipTable[k % tipTableSize];
}

bool tipNeedsController (const char* line) noexcept
{
    return line != nullptr && std::strstr (line, "on a controller") != nullptr;
}
