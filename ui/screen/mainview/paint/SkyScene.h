#pragma once

#include <juce_graphics/juce_graphics.h>

/** The two pictures the sky scene keeps: the comet streak (made once) and the sign body (made per skin colour). */
struct SkyPictures
{
    juce::Image comet;
    juce::Image sign;
    juce::uint32 signColour = 0;
    int signBuilds = 0;
};

/** The band above the controller: sixty twinkling stars, a shooting star every seven seconds and a sign on a
    string tied to the controller's top. A pure function of the time and skin colour besides the pictures.
    Draws in the 1320 x 990 frame; nothing when the clip misses the band above y 170. */
void paintSkyScene (juce::Graphics& g, float t, juce::uint32 skinColour, SkyPictures& pictures);

/** Where the sign hangs at time t: its centre and tilt in radians. */
juce::Point<float> skySignCentre (float t) noexcept;
float skySignTilt (float t) noexcept;

/** The start of the shooting star of period k (a seven-second slot). */
juce::Point<float> skyCometStart (int period);
