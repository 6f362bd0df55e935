#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

#include "support/SamePixels.h"

// Off-screen rendering helpers for the look kit's picture tests.
namespace looktest
{
inline juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& painter)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    painter (g);
    return image;
}

/** Paints a component (and its children) into a picture of its size. */
inline juce::Image renderComponent (juce::Component& component)
{
    return render (component.getWidth(), component.getHeight(), [&] (juce::Graphics& g) { component.paintEntireComponent (g, true); });
}

using testenv::samePixels;

/** Number of pixels whose alpha is at least minAlpha. */
inline int visiblePixels (const juce::Image& image, int minAlpha = 1)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() >= minAlpha)
                ++count;

    return count;
}

/** The bounds of every pixel with some alpha (empty when nothing is drawn). */
inline juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }

    if (right < 0)
        return {};

    return juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

/** The largest alpha found in the picture. */
inline int maxAlpha (const juce::Image& image)
{
    int best = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            best = juce::jmax (best, (int) image.getPixelAt (x, y).getAlpha());

    return best;
}
}
