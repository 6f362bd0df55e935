#pragma once

#include "settings/AppSettings.h"

/** Keeps the worn hat only while its challenge is done. Stand-in until the challenges land: changes nothing. */
inline void keepWornHat (AppSettings&) {}
