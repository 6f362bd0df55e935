#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

#include "ui/look/LookState.h"

class NewProjectAudioProcessor;

/** The transparent layer over the SCREEN: the SAVE tab and its picker of the eight save slots (a click on a card
    saves at once, a click elsewhere cancels, a confirmation closes the picker after 1.1 s), the two read-out tags
    at the bottom and the PROFILE toast. Message thread only. */
class ScreenOverlay : public juce::Component
{
public:
    ScreenOverlay (NewProjectAudioProcessor& p, const LookRecord* record);
    ~ScreenOverlay() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;

    /** Opens the picker with its three-note chime. */
    void openPicker();
    /** Cancels the open picker with its low note; nothing when it is closed. */
    void closePicker();
    /** One UI tick of dt seconds: toast, open and confirmation clocks; repaints while something moves. */
    void tick (float dt);
    /** The picker card 0..7 under a point (overlay coordinates), -1 when none. */
    int slotAt (juce::Point<float> p) const noexcept;
    /** The cell of card 0..7 in an overlay of the current size. */
    juce::Rectangle<float> cellBounds (int slot) const noexcept;
    /** The SAVE tab's clickable box. */
    juce::Rectangle<float> saveTabBounds() const noexcept;
    /** The picker's title as drawn (English). */
    juce::String titleText() const;
    bool isPickerOpen() const noexcept { return isOpen; }

    std::function<void (int note, float level, float delaySeconds)> onSound;
    std::function<void (int slot, bool overwrote)> onSaved;
    /** The picker's save of a slot failed; the picker stays open and unchanged. */
    std::function<void (int slot)> onSaveFailed;
    bool showSaveButton = true;
    std::array<juce::String, 2> tagTexts;
    std::array<float, 2> tagLevels {};
    NewProjectAudioProcessor* processor;
    const LookRecord* lookRecord;
    int profileNumber = 1;
    int hoverSlot = -1;
    int pickedSlot = -1;
    float profileToastTime = 0.0f;
    float openTime = 0.0f;
    float savedTime = 0.0f;
    bool isOpen = false;
    bool overwrote = false;
    bool wasAnimating = false;

private:
    void sound (int note, float level, float delay);
    void drawSlotCard (juce::Graphics& g, juce::Rectangle<float> card, bool used, bool highlighted, int number, float glow) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScreenOverlay)
};
