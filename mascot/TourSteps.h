#pragma once

#include <vector>

/** One step of the guided tour: what it points at (empty for nothing), its English line, the mascot's mood and the
    picture 1..14 drawn beside the text. */
struct TourStep
{
    const char* target;
    const char* text;
    int mood;
    int action;
};

/** The eleven steps of the tour, in order; built once. */
const std::vector<TourStep>& tourSteps();
