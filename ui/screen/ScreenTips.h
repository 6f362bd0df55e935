#pragma once

#include <cstddef>
#include <vector>

/** The mascot's 1000 screen lines (English, plain ASCII) and their categories: '0' usage tips, '1' pointers to a
    control, '2' encouragement, '3' nostalgia, '4' reactions to the music. Callers translate a line with translateTip. */
extern const char* const* const tipTable;
extern const char* const tipCategories;
constexpr int tipTableSize = 1000;

/** The indices of the lines that count as tips (categories '0' and '1'), ascending; built once. */
const std::vector<int>& tipIndexList();

/** The tip for any number n, negative ones included (n wraps around the tip list). Never null. */
const char* pickTip (int n) noexcept;

/** The line speaks of a game pad in the user's hands ("... on a controller"): not for a user without one. */
bool tipNeedsController (const char* line) noexcept;
