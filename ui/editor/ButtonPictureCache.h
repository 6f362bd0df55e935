#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>

/** The buttons panel's pictures of button styles, one per SkinRef text: rendered at most once per 35 ms, at most
    80 kept, emptied whole before an 81st is stored. One per process, message thread only; emptied at shutdown. */
class ButtonPictureCache
{
public:
    static ButtonPictureCache& shared();

    /** The picture of a SkinRef: a stored one, else render() cut to its middle and tinted, else (within 35 ms of the
        last render) an empty picture the caller asks for again later. */
    juce::Image pictureFor (const juce::String& skinRef, double nowMs, const std::function<juce::Image()>& render);

    int size() const { return (int) pictures.size(); }
    void clear();

    static constexpr int maxPictures = 80;
    static constexpr double renderGapMs = 35.0;

private:
    std::map<juce::String, juce::Image> pictures;
    double lastRenderMs = -1.0e12;
};
