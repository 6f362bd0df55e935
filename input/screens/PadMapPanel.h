#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "settings/AppSettings.h"
#include "input/screens/PadButtonMap.h"

/** The remapping screen: CONTROLLER (17 button rows, each with its action) and KEYBOARD (29 function rows, each
    with its key). Edits the main view's maps in place and saves both after every change. Driven by the mouse, keys
    and pad codes; hidden until the main view opens it. */
class PadMapPanel : public juce::Component
{
public:
    std::function<void()> onChange;
    std::function<void()> onClose;

    PadMapPanel (AppSettings& s, PadButtonMap& p, KeyboardMap& k);

    static constexpr int controllerRows = 17;
    int selectedRow = 0;
    int page = 0;            ///< 0 CONTROLLER, 1 KEYBOARD
    bool capturing = false;  ///< waiting for the new key of the selected KEYBOARD row
    int heldMask = 0;        ///< the pad buttons held now, written by the main view every frame

    /** The button bit a CONTROLLER row stands for (bit 11 has no button, bit 18 is fixed). */
    static int bitForRow (int row) noexcept { return row < 11 ? row : row + 1; }
    int rowCount() const noexcept { return page == 0 ? controllerRows : KeyboardMap::slots; }

    void setPage (int newPage);
    /** Shows the page, in front, with the keyboard focus. */
    void open (int newPage);
    void close();
    /** 0 up, 1 down, 2 / 3 step the action (CONTROLLER), 3 / 4 capture (KEYBOARD), 6 / 7 switch page. */
    void handlePadInput (int code);
    /** A pressed pad button on the CONTROLLER page selects its own row, so pressing a button finds it. */
    void findButton (int bit);
    /** Steps the selected row's action by +1 or -1 (skipping the old VIBE code and, off L2 and R2, the analog
        mixes); on KEYBOARD it starts capturing. */
    void stepBinding (int direction);
    /** Writes both maps into the settings, saves and reports the change. */
    void serializePadMap();
    /** The text the KEYBOARD row's chip shows for a key code as JUCE delivers it. */
    static juce::String keyChipText (int keyCode);

    juce::Rectangle<float> card() const;
    juce::Rectangle<float> tabBounds (int i) const;
    juce::Rectangle<float> resetBounds() const;
    juce::Rectangle<float> doneBounds() const;
    juce::Rectangle<float> rowBounds (int i) const;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    AppSettings& settings;
    PadButtonMap& padMap;
    KeyboardMap& keyMap;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PadMapPanel)
};
