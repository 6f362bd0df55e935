#pragma once

#include <juce_graphics/juce_graphics.h>

// The numbers and texts the world's gags show, as functions of their clocks, so every painter and test reads the
// same values.
namespace worldgags
{
/** The deleting dialog's bar, 0..1, d seconds after it opened: it runs, stalls a hair below half, then fills by 5.2 s. */
float deletingProgress (float d) noexcept;
/** The bar's percentage text, "0%" .. "100%". */
juce::String deletingPercent (float progress);
/** The name under the bar ("beat_idea_42" .. "ALL OF IT"). */
juce::String deletingName (float progress);
/** The advert's badge, "AD  0:11" counting down to "AD  0:01", a seconds in. */
juce::String advertBadge (float a);
/** The advert's skip box: "SKIP AD IN 5" .. "SKIP AD IN 1", then "SKIP AD IN 99" from 8 s. */
juce::String advertSkip (float a);
/** The clipping banner's level, "+6.0 dB" .. "+9.0 dB". */
juce::String clippingLevel (float t);
/** The fatal error's second line counts with the event's clock, 37 a second, and stops at 99. */
int crashDumpCount (float t) noexcept;
/** The giant mascot's square at opacity s, t seconds into the event: 82 % of 560 at the start, all of it from 9 s. */
juce::Rectangle<float> giantStarzyBox (float s, float t) noexcept;

// The virus pop-up, by its phase (1 comes in .. 5 deleted) and the phase's clock.

/** The trash can's lid, 0 shut .. 1 open: it opens over 0.4 s of the carry and shuts over 0.25 s from 2.3 s. */
float trashLid (int phase, float clock) noexcept;
/** How far the can has popped after the deletion, 0..1 (0.75 s to 1.3 s); the can is gone from 0.35. */
float trashPop (int phase, float clock) noexcept;
/** Whether the creature is drawn, and its nominal height: 150, shrinking to 30 as it drops into the can. */
bool virusShown (int phase, float clock) noexcept;
float virusSize (int phase, float clock) noexcept;
/** The creature's speech bubble for a line w px wide in bold 21: two lines and at most 390 wide past 350 px,
    kept 8 px inside the view. */
juce::Rectangle<float> virusBubble (float w, juce::Point<float> feet, float size) noexcept;
/** The deletion notice's opacity, c seconds in (in over 0.25 s, out over the last 0.33 of its 3 s). */
float virusNoticeOpacity (float c) noexcept;
} // namespace worldgags
