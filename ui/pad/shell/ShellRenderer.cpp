#include "ui/pad/QSPad.h"

#include "ui/look/ShutdownHooks.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadGeometry.h"

// Stand-in for the shell renderer: the finish colour inside the outline with its relief light, the
// SCREEN and the stick wells. The shell issue replaces it in place.

namespace
{
const juce::Image& outlineShadowCache()
{
    static juce::Image picture;

    if (! picture.isValid())
    {
        static const bool hooked = [] { addShutdownHook ([] { picture = {}; }); return true; }();
        juce::ignoreUnused (hooked);
        picture = outlineShadow();
    }

    return picture;
}
} // namespace

void QSPad::paintShell (juce::Graphics& g)
{
    const auto& outline = controllerOutline();
    g.setColour (juce::Colour (shellFinishColour (look->finish)));
    g.fillPath (outline);
    g.drawImage (outlineShadowCache(), juce::Rectangle<float> (0.0f, 0.0f, padFrameWidth, padFrameHeight),
                 juce::RectanglePlacement::stretchToFit);

    g.setColour (juce::Colour (0xff07080b));
    g.fillRoundedRectangle (screenRect, 24.0f);

    for (int side = 0; side < 2; ++side)
    {
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.fillPath (speakerStripPath (side, 1));
    }
}
