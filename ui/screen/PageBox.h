#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "ui/look/LookState.h"

/** A scrolling page under the tab strip (FLIP, SYSTEM): dark backdrop, faint scan lines, its content through onPaint,
    wheel scrolling within the content and a detent click per scrolled step. A drag on the bare page moves the
    content with the pointer; a drag on the scroll bar moves its thumb. */
class PageBox : public juce::Component
{
public:
    explicit PageBox (const LookRecord* record) : lookRecord (record) {}
    ~PageBox() override;

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** The scroll bar's track along the right edge, and its thumb for the shown offset (empty when nothing scrolls). */
    juce::Rectangle<float> scrollTrack() const;
    juce::Rectangle<float> scrollThumb() const;

    /** The scroll offset of the last detent click, shared by every page box. */
    static float lastDetentOffset;

    std::function<void (juce::Graphics&)> onPaint;
    float scrollOffset = 0.0f;
    float scrollTarget = 0.0f;
    float contentHeight = 0.0f;
    const LookRecord* lookRecord;

private:
    float dragStartTarget = 0.0f;
    bool draggingBar = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageBox)
};
