/*
 * Runs the remapping screen: it draws the two pages, moves a selected row and changes the binding
 * on it. Mouse, wheel, keys and pad codes all end in the same few methods, setPage, handlePadInput
 * and stepBinding, which work on page, selectedRow and capturing. An action changes at once, while
 * a key takes two steps: capturing is switched on, and the next keyPressed supplies the key. Each
 * finished change goes through serializePadMap, which saves and notifies.
 */
#include "input/screens/PadMapPanel.h"

#include "input/screens/ButtonNames.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

namespace
{
// Indexed by row, not by bit: rows 0 to 10 equal their bits, and from row 11, A (BOTTOM), the bit
// is one higher.
const char* const buttonRowNames[PadMapPanel::controllerRows] {
    "D-PAD UP", "D-PAD DOWN", "D-PAD LEFT", "D-PAD RIGHT", "OPTIONS / START", "SHARE / BACK", "LEFT STICK CLICK",
    "RIGHT STICK CLICK", "L1", "R1", "HOME", "A (BOTTOM)", "B (RIGHT)", "X (LEFT)", "Y (TOP)", "L2 TRIGGER",
    "R2 TRIGGER"
};

bool noModifiers (const juce::KeyPress& key)
{
    const auto m = key.getModifiers();
    return ! m.isShiftDown() && ! m.isCtrlDown() && ! m.isAltDown();
}

int foldCase (int code) noexcept
{
    return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
}

void fitText (juce::Graphics& g, const juce::String& english, juce::Rectangle<float> box, juce::Justification j)
{
    drawFitText (g, english, box, j);
}
}

PadMapPanel::PadMapPanel (AppSettings& s, PadButtonMap& p, KeyboardMap& k) : settings (s), padMap (p), keyMap (k)
{
    // Without this the component would not take the focus, and keyPressed could not receive the
    // key being captured.
    setWantsKeyboardFocus (true);
    setVisible (false);
}

void PadMapPanel::setPage (int newPage)
{
    page = juce::jlimit (0, 1, newPage);
    // The row must go back to a valid one, since the pages differ in length: row 28 of KEYBOARD
    // would be bit 29 on CONTROLLER, past the end of the action array.
    selectedRow = 0;
    capturing = false;
    repaint();
}

void PadMapPanel::open (int newPage)
{
    setPage (newPage);
    setVisible (true);
    toFront (false);
    // JUCE can give the focus only to a component that is really on screen, and a visible panel
    // inside a hidden parent is not.
    if (isShowing())
        grabKeyboardFocus();
    repaint();
}

void PadMapPanel::close()
{
    // A capture left on would swallow the first key pressed after the panel is shown again without
    // a page change.
    capturing = false;
    setVisible (false);
    if (onClose)
        onClose();
}

void PadMapPanel::serializePadMap()
{
    // Both maps are written whichever page was edited, and the settings are saved before onChange
    // runs, so the listener finds them up to date.
    settings.padMap = padMap.toString();
    settings.keyMap = keyMap.toString();
    settings.save();
    if (onChange)
        onChange();
    repaint();
}

void PadMapPanel::stepBinding (int direction)
{
    // A key cannot be stepped through, so the direction is ignored here and keyPressed completes
    // the change.
    if (page == 1)
    {
        capturing = true;
        repaint();
        return;
    }
    const int bit = bitForRow (selectedRow);
    int c = padMap.actionFor (bit);
    // Walks round the codes until one is allowed for this button. From 22 upwards, L1 skips 23 to
    // 26 and lands on 27, while L2 skips just 23 and lands on 24. Code 0 is allowed everywhere, so
    // a full turn always finds one.
    for (int tries = 0; tries < PadActions::count; ++tries)
    {
        // Adding the count keeps the remainder from going negative: from 0, a step of -1 gives 37
        // % 38 = 37.
        c = (c + direction + PadActions::count) % PadActions::count;
        const bool analogOnly = c == PadActions::performMix || c == PadActions::moodMix || c == PadActions::knobMix;
        // The old VIBE code is never offered again; the analog mixes only sit on the triggers.
        if (c != PadActions::vibeOld && (bit == 16 || bit == 17 || ! analogOnly))
            break;
    }
    padMap.actions[(size_t) bit] = c;
    serializePadMap();
}

void PadMapPanel::findButton (int bit)
{
    // The D-pad bits 0 to 3 do not select their rows; bit 11 has no row and bit 18 cannot be
    // remapped.
    if (page != 0 || bit < 4 || bit > 17 || bit == 11)
        return;
    // The inverse of bitForRow: bit 12 is row 11 and bit 17 is row 16.
    selectedRow = bit < 11 ? bit : bit - 1;
    repaint();
}

void PadMapPanel::handlePadInput (int code)
{
    const int n = rowCount();
    switch (code)
    {
        case 6:
        // With two pages, 1 - page is the other one, so both codes do the same.
        case 7: setPage (1 - page); break;
        case 0: selectedRow = (selectedRow - 1 + n) % n; break;
        case 1: selectedRow = (selectedRow + 1) % n; break;
        case 2:
            if (page == 0)
                stepBinding (-1);
            break;
        case 3:
        case 4:
            // Code 3 steps forward on CONTROLLER, where code 4 does nothing; on KEYBOARD both
            // start a capture.
            if (page == 0 && code == 3)
                stepBinding (1);
            else if (page == 1)
            {
                capturing = true;
            }
            break;
        default: break;
    }
    repaint();
}

bool PadMapPanel::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    if (capturing)
    {
        // Any key ends the capture, even a cancelling one. Escape cancels only without modifiers,
        // so Shift + Escape binds Escape, whereas F12 cancels with any modifiers and can never be
        // bound here.
        capturing = false;
        const bool cancel = (code == juce::KeyPress::escapeKey && noModifiers (key)) || code == juce::KeyPress::F12Key;
        if (! cancel && code != 0)
        {
            // Letters are compared and stored in upper case, so 'm' (109) and 'M' (77) count as
            // one key. Modifiers are not kept.
            const int wanted = foldCase (code);
            // One key is never bound twice: every other slot holding it lets it go.
            for (int s = 0; s < KeyboardMap::slots; ++s)
                if (s != selectedRow && foldCase (keyMap.keyCodeFor (s)) == wanted)
                    keyMap.setKeyCode (s, 0);
            keyMap.setKeyCode (selectedRow, wanted);
            serializePadMap();
        }
        repaint();
        return true;
    }

    const bool plain = noModifiers (key);
    if (plain && code == juce::KeyPress::escapeKey)
        close();
    else if (plain && code == juce::KeyPress::tabKey)
        setPage (1 - page);
    else if (plain && code == juce::KeyPress::upKey)
        handlePadInput (0);
    else if (plain && code == juce::KeyPress::downKey)
        handlePadInput (1);
    else if (page == 1 && plain && (code == juce::KeyPress::returnKey || code == juce::KeyPress::spaceKey))
    {
        capturing = true;
        repaint();
    }
    else if (page == 0 && plain && code == juce::KeyPress::leftKey)
        stepBinding (-1);
    else if (page == 0 && plain && (code == juce::KeyPress::rightKey || code == juce::KeyPress::returnKey))
        stepBinding (1);
    // Every key is reported as used, including those that did nothing, so none reaches the
    // components behind the panel while it has the focus.
    return true;
}

juce::Rectangle<float> PadMapPanel::card() const
{
    // The halving is done in integers so that the card sits on whole pixels: a width of 1281 gives
    // 661 / 2 = 330.
    return { (float) ((getWidth() - 620) / 2), (float) ((getHeight() - 780) / 2), 620.0f, 780.0f };
}

juce::Rectangle<float> PadMapPanel::tabBounds (int i) const
{
    const auto c = card();
    // The two tabs and the 12 px between them take 380 px, which leaves 120 px on either side of
    // the 620 px card.
    return { c.getX() + 120.0f + 196.0f * (float) i, c.getY() + 14.0f, 184.0f, 32.0f };
}

juce::Rectangle<float> PadMapPanel::resetBounds() const
{
    return { card().getX() + 20.0f, card().getY() + 736.0f, 130.0f, 30.0f };
}

juce::Rectangle<float> PadMapPanel::doneBounds() const
{
    return { card().getX() + 470.0f, card().getY() + 736.0f, 130.0f, 30.0f };
}

juce::Rectangle<float> PadMapPanel::rowBounds (int i) const
{
    // 29 key rows at 24 px would run under RESET and DONE; they keep 22 px so the last row ends above them.
    const float h = page == 0 ? 28.0f : 22.0f;
    // The last key row ends at 82 + 28 * 22 + 20 = 718, above the buttons at 736; at 24 px it
    // would end at 776. The 2 px taken off each row form a gap that does not react to clicks.
    return { card().getX() + 20.0f, card().getY() + 82.0f + (float) i * h, 580.0f, h - 2.0f };
}

void PadMapPanel::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.position;
    for (int i = 0; i < 2; ++i)
        if (tabBounds (i).contains (p))
        {
            setPage (i);
            return;
        }
    if (resetBounds().contains (p))
    {
        // Only the visible page's map goes back to its defaults; the other keeps its bindings.
        if (page == 0)
            padMap.setDefaults();
        else
            keyMap.setDefaults();
        capturing = false;
        serializePadMap();
        return;
    }
    // A click beside the card closes the panel just as DONE does. Changes are already saved by
    // then, so nothing is lost or undone.
    if (doneBounds().contains (p) || ! card().contains (p))
    {
        close();
        return;
    }
    for (int i = 0; i < rowCount(); ++i)
        if (rowBounds (i).contains (p))
        {
            selectedRow = i;
            // On CONTROLLER the right button steps backwards; on KEYBOARD either button starts a
            // capture, which needs the focus taken below to receive its key.
            stepBinding (e.mods.isRightButtonDown() ? -1 : 1);
            if (isShowing())
                grabKeyboardFocus();
            repaint();
            return;
        }
}

void PadMapPanel::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    handlePadInput (wheel.deltaY > 0.0f ? 0 : 1);
}

juce::String PadMapPanel::keyChipText (int keyCode)
{
    switch (keyCode)
    {
        case 0: return "-";
        case 13: return "ENTER";
        case 32: return "SPACE";
        default: break;
    }
    // JUCE's key constants are variables with a value per platform, not compile-time constants, so
    // they cannot be case labels.
    if (keyCode == juce::KeyPress::leftKey) return "LEFT ARROW";
    if (keyCode == juce::KeyPress::upKey) return "UP ARROW";
    if (keyCode == juce::KeyPress::rightKey) return "RIGHT ARROW";
    if (keyCode == juce::KeyPress::downKey) return "DOWN ARROW";
    if (keyCode == juce::KeyPress::returnKey) return "ENTER";
    return juce::KeyPress (keyCode).getTextDescription().toUpperCase();
}

void PadMapPanel::paint (juce::Graphics& g)
{
    const bool contrast = settings.highContrast;
    const auto accent = juce::Colour (contrast ? 0xffffe600 : 0xff7df9ff);
    const auto changed = juce::Colour (contrast ? 0xffffe600 : 0xffffb347);
    const auto white = juce::Colours::white;

    g.fillAll (juce::Colours::black.withAlpha (0.6f));
    const auto c = card();
    g.setColour (contrast ? juce::Colours::black : juce::Colour (0xf5181b24));
    g.fillRoundedRectangle (c, 16.0f);
    g.setColour (accent.withAlpha (0.6f));
    g.drawRoundedRectangle (c, 16.0f, 2.0f);

    const char* tabs[] = { "CONTROLLER", "KEYBOARD" };
    for (int i = 0; i < 2; ++i)
    {
        const auto t = tabBounds (i);
        g.setColour (i == page ? accent.withAlpha (0.3f) : white.withAlpha (0.06f));
        g.fillRoundedRectangle (t, 16.0f);
        g.setColour (i == page ? accent : white.withAlpha (0.25f));
        g.drawRoundedRectangle (t, 16.0f, 1.4f);
        g.setFont (bodyFont (14.0f, true));
        g.setColour (white);
        fitText (g, tabs[i], t.reduced (10.0f, 0.0f), juce::Justification::centred);
    }

    g.setFont (bodyFont (10.5f, settings.boldText));
    g.setColour (white.withAlpha (contrast ? 1.0f : 0.65f));
    const juce::String hint = page == 0
        ? "press a button to find it  -  LEFT / RIGHT or click = change  -  RIGHT STICK / TAB = keys  -  B / ESC close"
        : capturing ? "PRESS THE NEW KEY  (ESC = cancel)"
                    : "pick one + ENTER / A (or click), then press the new key  -  TAB or L1 / R1 = controller  -  ESC to close";
    fitText (g, hint, { c.getX() + 8.0f, c.getY() + 56.0f, 604.0f, 16.0f }, juce::Justification::centred);

    // Fresh maps hold the defaults, which lets the rows below show a changed binding in its own
    // colour.
    const KeyboardMap defaultKeys;
    const PadButtonMap defaultPad;
    for (int i = 0; i < rowCount(); ++i)
    {
        const auto r = rowBounds (i);
        const bool sel = i == selectedRow;
        g.setColour (sel ? accent.withAlpha (capturing ? 0.45f : 0.25f) : white.withAlpha (i % 2 == 1 ? 0.03f : 0.06f));
        g.fillRoundedRectangle (r, 6.0f);
        g.setFont (bodyFont (12.0f, true));
        if (page == 0)
        {
            const int bit = bitForRow (i);
            // Bits reach 17 at most here, so the shift stays within an int.
            if ((heldMask & (1 << bit)) != 0)
            {
                g.setColour (juce::Colour (0xffffb347));
                g.fillEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre ({ r.getX() + 10.0f, r.getCentreY() }));
            }
            g.setColour (white);
            g.setFont (fontForText (g.getCurrentFont(), localizeButtonNames (::translate (buttonRowNames[i]))));
            drawFitTextPlain (g, localizeButtonNames (::translate (buttonRowNames[i])),
                              juce::Rectangle<float> (r.getX() + 22.0f, r.getY(), 220.0f, r.getHeight()),
                              juce::Justification::centredLeft);
            const int action = padMap.actionFor (bit);
            // The font may have been swapped to suit the button's name, so the usual one is set
            // again for the action.
            g.setFont (bodyFont (12.0f, true));
            g.setColour (action == defaultPad.actionFor (bit) ? white.withAlpha (0.75f) : changed);
            fitText (g, "< " + ::translate (padActionName (action)) + " >",
                     { r.getX() + 250.0f, r.getY(), 322.0f, r.getHeight() }, juce::Justification::centredRight);
        }
        else
        {
            g.setColour (white);
            fitText (g, KeyboardMap::slotName (i), { r.getX() + 22.0f, r.getY(), 260.0f, r.getHeight() },
                     juce::Justification::centredLeft);
            const auto chip = juce::Rectangle<float> (r.getX() + 424.0f, r.getY() + 2.0f, 152.0f, r.getHeight() - 4.0f);
            g.setColour (white.withAlpha (0.08f));
            g.fillRoundedRectangle (chip, 5.0f);
            const int key = keyMap.keyCodeFor (i);
            // Both sides come from keyCodeFor and so use the same numbering. A cleared slot gives
            // 0, which shows as "-" in the changed colour if its default is a key.
            g.setColour (key == defaultKeys.keyCodeFor (i) ? white.withAlpha (0.85f) : changed);
            fitText (g, capturing && sel ? juce::String ("press a key...") : keyChipText (key), chip.reduced (6.0f, 0.0f),
                     juce::Justification::centred);
        }
    }

    for (const auto& [box, label] : { std::pair { resetBounds(), page == 0 ? "RESET BUTTONS" : "RESET KEYS" },
                                      std::pair { doneBounds(), "DONE" } })
    {
        g.setColour (white.withAlpha (0.14f));
        g.fillRoundedRectangle (box, 8.0f);
        g.setColour (white);
        g.setFont (bodyFont (12.0f, true));
        fitText (g, label, box.reduced (6.0f, 0.0f), juce::Justification::centred);
    }
}
