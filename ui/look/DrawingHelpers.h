#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// Small drawing tools shared by the painters of every screen. Message thread only.

/** Keeps a platform-native copy of the last picture it was given, so a painter does not convert the
    same picture on every paint. */
class NativeImageCache
{
public:
    /** The native copy of the source; converted again only when a different picture object comes. */
    const juce::Image& get (const juce::Image& source);

    ~NativeImageCache();

private:
    juce::Image source, copy;
};

/** The cached 64 x 64 soft round dot of the colour's RGB and kind (kind 1 falls off linearly, others
    quadratically). The cache holds at most 48 sprites and drops the oldest first. */
const juce::Image& softDotSprite (juce::uint32 argb, int kind);

/** Draws a soft round dot of the radius centred on (x, y), at the colour's alpha. */
void drawSoftDot (juce::Graphics& g, float x, float y, float radius, juce::uint32 argb, int kind);

/** The process-wide callback that stepped scrolling calls with +1 or -1 on each detent; the main view
    installs it and empties it when it goes. */
std::function<void (int)>& detentCallback();

/** Moves a shown scroll value toward its target in whole steps and reports one detent per call that moves.
    Differences above 900 jump silently; differences below one step do nothing. */
void followWithDetents (float& shown, float target, float step);

/** The colour of a level meter at a level 0..1: dark base, base at 0.55, light, hot, white at 1. */
juce::uint32 levelRampColour (float level, juce::uint32 base);

/** A closed five-pointed star; rotation 0 points the first tip straight up (angles in radians). */
juce::Path starPath (float cx, float cy, float outerRadius, float innerRadius, float rotation);

/** The animated flame star: five layered stars that flicker with the time in seconds. */
void drawFlameStar (juce::Graphics& g, juce::Point<float> centre, float size, float time, juce::uint32 argb);

/** Builds the four 192 x 192 film-grain pictures (the same on every run). */
std::vector<juce::Image> makeGrainTextures();

/** One of the four grain pictures: frame & 3; built on first use. */
const juce::Image& grainTexture (int frame);

/** The 32 x 32 picture of a drawn cursor style (2 star, 3 pixel arrow, 4 and more target dot);
    invalid for the system cursors (style 1 or less). */
juce::Image cursorImage (int style, juce::uint32 argb);

/** The mouse cursor of the "cursorStyle" setting in the colour. */
juce::MouseCursor makeCursor (int style, juce::uint32 argb);

/** A button-like panel face with a soft drop shadow (not pressed) or an inner shadow (pressed);
    depth scales the shadow. */
void drawRaisedPanel (juce::Graphics& g, juce::Rectangle<float> box, float corner, juce::uint32 argb,
                      bool pressed, float depth);
