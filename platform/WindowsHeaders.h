#pragma once

// windows.h as every Windows file here takes it: without the rarely used parts, and without the min and max
// macros that would break std::min and std::max.
#ifndef NOMINMAX
 #define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
 #define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
