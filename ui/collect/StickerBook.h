#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "settings/AppSettings.h"
#include "ui/look/LookState.h"

/** Stand-in for the sticker book until its issue lands: a hidden child that paints nothing and lets clicks
    through. */
class StickerBook : public juce::Component
{
public:
    std::function<void (std::int32_t sticker, juce::Point<float> point)> onDragMove;
    std::function<void()> onDrop;
    std::function<void()> onDragCancel;
    std::function<void (std::int32_t sticker)> onStick;
    std::function<void()> onPeelMode;
    std::function<void()> onCursorChanged;

    StickerBook (AppSettings& s, const LookRecord* record) : settings (s), lookRecord (record)
    {
        setInterceptsMouseClicks (false, false);
    }

    /** The stand-in never opens. */
    void close() { setVisible (false); }

private:
    AppSettings& settings;
    const LookRecord* lookRecord;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StickerBook)
};
