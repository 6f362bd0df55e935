#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "ui/look/LayerCache.h"
#include "ui/look/LookState.h"

/** The SCREEN / SYSTEM / MEDIA tab strip over the SCREEN, with the L1 / R1 chips while the touchpad lock is on and
    the era badge at its right end. */
class PageTabs : public juce::Component
{
public:
    explicit PageTabs (const LookRecord* record);
    ~PageTabs() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    static constexpr int numTabs = 3;
    static constexpr int pageNumbers[numTabs] { 0, 2, 3 };
    static constexpr float tabWidth = 76.0f, tabPitch = 80.0f;

    /** The box of tab 0..2 in a strip of the given height. */
    juce::Rectangle<float> tabBox (int tab, float height) const noexcept;
    /** The tab under a point, -1 in a gap or outside. */
    int tabAt (juce::Point<float> p) const noexcept;

    int currentPage = 0;
    std::function<void (int page)> onPageChosen;
    juce::String badgeText;
    float rightMargin = 70.0f;
    bool shoulderHints = false;
    const LookRecord* lookRecord;

private:
    /** The strip as drawn: its outlined text costs more than anything else in a frame, so it is kept. */
    LayerCache picture;
    void paintStrip (juce::Graphics&, int hovered);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageTabs)
};
