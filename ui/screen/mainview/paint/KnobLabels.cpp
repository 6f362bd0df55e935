// The knob layer of the drawn controller: the eight knob names, the two stick MIX labels and their value pills.

#include "ui/editor/QSMainView.h"

#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/pad/PadGeometry.h"

namespace
{
constexpr juce::uint32 darkInk = 0xff0e1014, lightInk = 0xfff4f6fa;

const juce::Point<float> stickMixAnchors[2] = { { 345.0f, 405.0f }, { 975.0f, 405.0f } };
}

void QSMainView::paintKnobLabels (juce::Graphics& g)
{
    const float scale = std::max (0.25f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto lookKey = textLookKey();

    for (int k = 0; k < 8; ++k)
    {
        const auto c = knobCentre (k);
        const auto box = juce::Rectangle<float> (c.x - 38.0f, c.y - 75.0f, 92.0f, 18.0f);
        const auto area = box.expanded (5.0f);
        if (! g.clipRegionIntersects (area.getSmallestIntegerContainer()))
            continue;
        const juce::uint32 colour = LookState::brightShell ? darkInk : lightInk;
        const auto& name = knobNames[k];
        const auto key = mixKey (mixKey (mixKey (lookKey, k), colour), (long long) name.hashCode64());
        knobLabelCaches[(size_t) k].draw (g, area, key, scale, [&] (juce::Graphics& lg)
        {
            lg.setFont (displayFont (10.5f));
            lg.setColour (juce::Colour (colour));
            drawFitText (lg, name, roundBoxToEven (box), juce::Justification::centredLeft);
        });
    }

    for (int s = 0; s < 2; ++s)
    {
        const float h = stickMixStrength (overlayState.stickMixReveal[(size_t) s]);
        const auto anchor = stickMixAnchors[s];
        auto& knob = stickMixKnobs[(size_t) s];

        if (h < 1.0f)
        {
            const juce::Rectangle<float> box (anchor.x - 40.0f, anchor.y - 44.0f, 80.0f, 16.0f);
            const auto area = box.expanded (5.0f);
            if (g.clipRegionIntersects (area.getSmallestIntegerContainer()))
            {
                const auto base = knob.isMouseOverOrDragging() ? juce::Colour (lookRecord.skinColour).brighter (0.4f)
                                                               : juce::Colour (LookState::brightShell ? darkInk : lightInk);
                const auto colour = base.withAlpha ((juce::uint8) std::min (255, juce::roundToInt (base.getAlpha() * (1.0f - h))));
                const auto key = mixKey (mixKey (lookKey, 8 + s), colour.getARGB());
                knobLabelCaches[(size_t) (8 + s)].draw (g, area, key, scale, [&] (juce::Graphics& lg)
                {
                    lg.setFont (displayFont (10.0f));
                    lg.setColour (colour);
                    drawFitText (lg, "MIX", roundBoxToEven (box), juce::Justification::centred);
                });
            }
        }

        if (h > 0.0f)
        {
            const int x0 = juce::roundToInt (anchor.x - 44.0f), y0 = juce::roundToInt (anchor.y - 51.0f);
            if (! g.clipRegionIntersects ({ x0 - 4, y0 - 4, 96, 35 }))
                continue;
            const juce::Rectangle<float> pill ((float) x0 + 2.0f, (float) y0 + 2.0f, 84.0f, 23.0f);
            g.setColour (withAlphaFraction (juce::Colours::black, 0.4f * h));
            g.fillRoundedRectangle (pill.translated (1.0f, 2.0f), 11.5f);
            g.setColour (withAlphaFraction (juce::Colour (0xff0b0d14u), 0.96f * h));
            g.fillRoundedRectangle (pill, 11.5f);
            g.setColour (withAlphaFraction (juce::Colour (lookRecord.skinColour), h));
            g.drawRoundedRectangle (pill, 11.5f, 1.6f);
            // Fitting the text is the costly part: it is a picture per text and strength, the shapes are drawn.
            const auto text = stickMixPillText (knob.getValue());
            const auto ink = withAlphaFraction (juce::Colours::white, h);
            const auto key = mixKey (mixKey (mixKey (lookKey, 10 + s), ink.getARGB()), (long long) text.hashCode64());
            mixPillCaches[(size_t) s].draw (g, pill.expanded (3.0f), key, scale, [&] (juce::Graphics& lg)
            {
                lg.setColour (ink);
                lg.setFont (displayFont (14.0f));
                drawFitText (lg, text, pill, juce::Justification::centred);
            });
        }
    }
}
