#pragma once

#include "settings/AppSettings.h"

/** Keeps the worn reward hat of a user who has no challenge progress yet (no minutes counted, nothing done), so that
    a hat picked before the challenges existed is not taken away. Called once when a main view is built. */
void keepWornHat (AppSettings& settings);
