#include "ui/pad/shell/ShellLayers.h"

// Stand-ins: the rolled-shell pattern, surface, material, scratch and wear layers draw nothing yet, so a
// rolled shell shows its base body with its trims. Their own painters replace these in place.

void paintShellPattern (juce::Graphics&, juce::Random&, const ShellPalette&, int, float) {}
void paintSurfaceFinish (juce::Graphics&, int, const ShellPalette&) {}
void paintSkinMaterial (juce::Graphics&, int, const ShellPalette&) {}
void paintScratchMarks (juce::Graphics&, std::int32_t) {}
void paintShellWear (juce::Graphics&, int, juce::Colour) {}
