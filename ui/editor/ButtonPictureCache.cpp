/*
 * Looks a picture up by its SkinRef text and, on a miss outside the render gap, runs the caller's
 * render function, crops and tints the result and stores it.
 */
#include "ui/editor/ButtonPictureCache.h"

#include "ui/look/ShutdownHooks.h"
#include "ui/pad/pictures/SkinPictures.h"

ButtonPictureCache& ButtonPictureCache::shared()
{
    static ButtonPictureCache cache;
    static const bool hooked = [] { addShutdownHook ([] { cache.clear(); }); return true; }();
    juce::ignoreUnused (hooked);
    return cache;
}

void ButtonPictureCache::clear()
{
    pictures.clear();
    lastRenderMs = -1.0e12;
}

juce::Image ButtonPictureCache::pictureFor (const juce::String& skinRef, double nowMs, const std::function<juce::Image()>& render)
{
    if (const auto hit = pictures.find (skinRef); hit != pictures.end())
        return hit->second;
    if (nowMs - lastRenderMs < renderGapMs || ! render)
        return {};
    // Stamped before rendering, so a null result, which is not stored, also waits out the gap
    // before the next try.
    lastRenderMs = nowMs;

    const auto whole = render();
    if (whole.isNull())
        return {};
    const int w = whole.getWidth(), h = whole.getHeight();
    // Integer arithmetic: a 600 by 400 picture is cut to 400 by 160 at (100, 120).
    const auto middle = duotonePicture (whole.getClippedImage ({ w / 6, 3 * h / 10, 2 * w / 3, 2 * h / 5 }), skinTintColour (skinRef));

    // Emptied when already full, so it never holds more than 80.
    if ((int) pictures.size() >= maxPictures)
        pictures.clear();
    pictures[skinRef] = middle;
    return middle;
}
