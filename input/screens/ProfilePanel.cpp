/*
 * Shows the controller profiles held in a shared AppSettings and lets mouse, keyboard and pad
 * change them. The layout functions all measure from contentBox, and paint and mouseDown use the
 * same rectangles, so a changed position moves picture and click area together. Selecting, adding
 * and deleting go out through callbacks; picture changes are written to the settings and saved
 * here, and so are names when onNameChanged is unbound. After a callback the panel reads the
 * settings again, so the owner must have updated them before it returns. Becoming visible
 * refreshes the cursor and the name box.
 */
#include "input/screens/ProfilePanel.h"

#include "input/menus/ControllerProfiles.h"
#include "input/screens/ProfileAvatar.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"

namespace
{
constexpr juce::uint32 labelColour = 0xff8a91a2;
constexpr juce::uint32 glowColour = 0xff7df9ff;

// Read from LookState at each call instead of being kept here.
juce::Colour first() { return juce::Colour (LookState::themeLight); }
juce::Colour second() { return juce::Colour (LookState::themeDark); }

// The name box takes printable characters only, at most 16 in all (typed or pasted).
struct NameFilter : juce::TextEditor::InputFilter
{
    juce::String filterNewText (juce::TextEditor& editor, const juce::String& newInput) override
    {
        // Selected text is about to be replaced, so its length counts as free room. With 14
        // characters of which 3 are selected, room is 16 - (14 - 3) = 5. In a full box with no
        // selection room is 0 and the loop takes nothing.
        const int room = profiles::nameLength
                         - (editor.getTotalNumChars() - editor.getHighlightedRegion().getLength());
        juce::String kept;
        for (auto p = newInput.getCharPointer(); ! p.isEmpty() && kept.length() < room; ++p)
        {
            const auto c = *p;
            // Skips control characters, DEL with the range up to 0x9f, and the Unicode line and
            // paragraph separators. Skipped characters use up no room, so a paste with line breaks
            // still fills the box with the printable ones.
            if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029)
                continue;
            kept += juce::String::charToString (c);
        }
        return kept;
    }
};

// The name box draws what it holds: a name in Japanese or Korean needs the CJK face, as the card uses.
void fitNameFont (juce::TextEditor& editor)
{
    const auto font = fontForText (bodyFont (15.0f, true), editor.getText());
    // setFont covers text typed from now on, and applyFontToAllText restyles what is already in
    // the box; both are needed when a typed character changes the face.
    editor.setFont (font);
    editor.applyFontToAllText (font, true);
}

void drawLabel (juce::Graphics& g, const juce::String& english, juce::Rectangle<float> box)
{
    g.setFont (bodyFont (11.0f, true));
    g.setColour (juce::Colour (labelColour));
    drawFitText (g, english, box, juce::Justification::centredLeft);
}
}

ProfilePanel::ProfilePanel (AppSettings& s) : settings (s)
{
    setWantsKeyboardFocus (true);
    nameEditor.setFont (bodyFont (15.0f, true));
    nameEditor.setJustification (juce::Justification::centredLeft);
    // The true hands ownership of the filter to the editor, which deletes it.
    nameEditor.setInputFilter (new NameFilter(), true);
    nameEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff10131b));
    nameEditor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff2c3242));
    nameEditor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (glowColour).withAlpha (0.6f));
    nameEditor.setColour (juce::TextEditor::textColourId, first());
    nameEditor.onTextChange = [this] { nameTyped(); };
    // Added hidden; layoutNameEditor makes it visible once it has a place and a text.
    addChildComponent (nameEditor);
}

int ProfilePanel::cardCount() const
{
    // Profiles take the indices 0 to n - 1, and the NEW card, when there is one, takes index n.
    // Three profiles give 4 cards, and a full list gives no extra card. An empty list still gives
    // 1, so the pad cursor has a card to stand on.
    const int n = (int) settings.profiles.size();
    return n < profiles::maxProfiles ? n + 1 : profiles::maxProfiles;
}

juce::Rectangle<float> ProfilePanel::contentBox() const
{
    // A fixed size, centred and not scaled: in a 1280 x 720 panel the box starts at (250, 60). In
    // a panel smaller than the box the origin turns negative and the edges are cut off.
    return juce::Rectangle<float> (780.0f, 600.0f).withCentre (getLocalBounds().toFloat().getCentre());
}

juce::Rectangle<float> ProfilePanel::cardBounds (int i) const
{
    const auto o = contentBox().getPosition();
    // Four cards to a row; the steps of 184 and 142 are the card size plus a gap of 12. Card 5 is
    // column 1 of row 1, so it starts at (24 + 184, 70 + 142) = (208, 212) from the box origin.
    return { o.x + 24.0f + 184.0f * (float) (i % 4), o.y + 70.0f + 142.0f * (float) (i / 4), 172.0f, 130.0f };
}

juce::Rectangle<float> ProfilePanel::pictureBounds (int i) const
{
    const auto o = contentBox().getPosition();
    // Ten pictures to a row, with gaps of 11 across and 8 down. Picture 13 is column 3 of row 1
    // and starts at (24 + 219, 408 + 70) = (243, 478) from the box origin.
    return { o.x + 24.0f + 73.0f * (float) (i % 10), o.y + 408.0f + 70.0f * (float) (i / 10), 62.0f, 62.0f };
}

juce::Rectangle<float> ProfilePanel::deleteBounds() const
{
    const auto o = contentBox().getPosition();
    return { o.x + 490.0f, o.y + 360.0f, 120.0f, 30.0f };
}

juce::Rectangle<float> ProfilePanel::doneBounds() const
{
    const auto o = contentBox().getPosition();
    return { o.x + 620.0f, o.y + 360.0f, 136.0f, 30.0f };
}

juce::Rectangle<int> ProfilePanel::nameBounds() const
{
    const auto o = contentBox().getPosition();
    return juce::Rectangle<float> (o.x + 24.0f, o.y + 360.0f, 300.0f, 30.0f).toNearestInt();
}

void ProfilePanel::layoutNameEditor()
{
    nameEditor.setBounds (nameBounds());
    const int a = profiles::validActive (settings);
    // A notification here would run nameTyped and store or report a name nobody typed. Without a
    // valid active profile the box is emptied. The font is fitted afterwards because it depends on
    // the new text.
    nameEditor.setText (a >= 0 ? settings.profiles[(size_t) a].name : juce::String(), juce::dontSendNotification);
    fitNameFont (nameEditor);
    nameEditor.setVisible (true);
}

void ProfilePanel::openCard (int index)
{
    // The index just past the last profile is the NEW card. The size is compared before any
    // callback runs, since onNew may change it.
    if (index == (int) settings.profiles.size())
    {
        if (onNew)
            onNew();
    }
    else if (onSelect)
        onSelect (index);
    // Read after the callback, which may have changed the active profile. If no callback is bound,
    // the cursor goes back to the profile that was active already.
    selected = juce::jmax (0, settings.activeProfile);
    layoutNameEditor();
    repaint();
}

void ProfilePanel::close()
{
    nameEditor.setVisible (false);
    setVisible (false);
    if (onClose)
        onClose();
}

void ProfilePanel::handlePadInput (int code)
{
    const int n = cardCount();
    switch (code)
    {
        // Closing and opening return early because they need no further repaint: one hides the
        // panel, the other repaints itself.
        case 5: close(); return;
        case 4: openCard (selected); return;
        // The remainder of a negative number is negative in C++, hence the added n: with 4 cards,
        // left from card 0 gives (-1 + 4) % 4 = 3. Moving only shifts the cursor; a profile is
        // chosen by code 4.
        case 2: selected = ((selected - 1) % n + n) % n; break;
        case 3: selected = (selected + 1) % n; break;
        case 0:
        case 1:
            // Saves only when the step returns true.
            if (profiles::stepActiveIcon (settings, code == 0 ? -1 : 1))
                settings.save();
            break;
        default: break;
    }
    repaint();
}

void ProfilePanel::nameTyped()
{
    // The font is refitted first, as the new text may need another face. With a receiver bound,
    // storing the name is left to it. Otherwise a name that is empty after cleanName is not
    // stored, so a player can clear the box to retype while the old name stays in the settings.
    const auto text = nameEditor.getText();
    fitNameFont (nameEditor);
    if (onNameChanged)
    {
        onNameChanged (text);
    }
    else if (const int a = profiles::validActive (settings); a >= 0)
    {
        const auto name = profiles::cleanName (text);
        if (name.isNotEmpty())
        {
            settings.profiles[(size_t) a].name = name;
            settings.save();
        }
    }
    repaint();
}

void ProfilePanel::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.position;
    // A click on the dimmed surround counts as DONE.
    if (! contentBox().contains (p) || doneBounds().contains (p))
    {
        close();
        return;
    }
    if (deleteBounds().contains (p))
    {
        // With fewer than two profiles the button is not drawn, and a click on its place does
        // nothing and goes no further.
        if (showsDelete())
        {
            if (onDelete)
                onDelete (settings.activeProfile);
            // After a deletion another profile may be the active one, so the name box is filled
            // again.
            layoutNameEditor();
            repaint();
        }
        return;
    }
    for (int i = 0; i < cardCount(); ++i)
        if (cardBounds (i).contains (p))
        {
            // The return must follow at once: openCard can add a profile through onNew, which
            // would change cardCount under the loop.
            openCard (i);
            return;
        }
    for (int i = 0; i < profiles::pictureCount; ++i)
        if (pictureBounds (i).contains (p))
        {
            // validActive gives a negative value when there is no usable active profile; the click
            // is then used up without a change.
            if (const int a = profiles::validActive (settings); a >= 0)
            {
                settings.profiles[(size_t) a].icon = i;
                settings.save();
                repaint();
            }
            return;
        }
}

void ProfilePanel::mouseMove (const juce::MouseEvent& e)
{
    // Only the position is kept; paint works out from it which card, picture or button is under
    // the mouse.
    mouse = e.position;
    repaint();
}

void ProfilePanel::mouseExit (const juce::MouseEvent&)
{
    // A point far outside every rectangle, so nothing stays lit.
    mouse = { -1.0e6f, -1.0e6f };
    repaint();
}

bool ProfilePanel::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Escape with Shift, Ctrl or Alt held is left to other handlers, as is any other key.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown())
    {
        close();
        return true;
    }
    return false;
}

void ProfilePanel::resized()
{
    // The test matters because layoutNameEditor shows the name box, which should stay hidden after
    // close.
    if (isVisible())
        layoutNameEditor();
}

void ProfilePanel::visibilityChanged()
{
    if (isVisible())
    {
        // A stored index out of range is pulled onto an existing card: -1 becomes 0, and 9 with
        // four cards becomes 3.
        selected = juce::jmax (0, juce::jmin (settings.activeProfile, cardCount() - 1));
        layoutNameEditor();
    }
}

void ProfilePanel::paintButton (juce::Graphics& g, juce::Rectangle<float> r, juce::uint32 base,
                                const juce::String& label) const
{
    const auto c = juce::Colour (base);
    // The share of each channel's distance to white that is kept, so the smaller value under the
    // mouse is brighter. A channel of 47 becomes 255 - 208 / 1.2 = 82 at rest and 255 - 208 / 1.4
    // = 106 under the mouse. The lower edge of the gradient is 47 x 0.769 = 36 in both cases.
    const float f = r.contains (mouse) ? 1.0f / 1.4f : 1.0f / 1.2f;
    auto lighten = [f] (juce::uint8 v) { return (juce::uint8) juce::roundToInt (255.0f - (255.0f - (float) v) * f); };
    const auto top = juce::Colour (lighten (c.getRed()), lighten (c.getGreen()), lighten (c.getBlue()));
    const auto bottom = juce::Colour ((juce::uint8) juce::roundToInt (c.getRed() * 0.769f),
                                      (juce::uint8) juce::roundToInt (c.getGreen() * 0.769f),
                                      (juce::uint8) juce::roundToInt (c.getBlue() * 0.769f));
    g.setGradientFill (juce::ColourGradient (top, r.getX(), r.getY(), bottom, r.getX(), r.getBottom(), false));
    g.fillRoundedRectangle (r, 15.0f);
    g.setFont (displayFont (10.0f));
    g.setColour (first());
    drawFitText (g, label, r.reduced (8.0f, 0.0f), juce::Justification::centred);
}

void ProfilePanel::paint (juce::Graphics& g)
{
    // A dark panel: its text keeps the dark halo under a bright worn shell.
    const LookState::ScopedDarkBadge onDarkPanel (1);
    g.fillAll (second().withAlpha (0.62f));
    const auto box = contentBox();
    const auto o = box.getPosition();
    g.setColour (juce::Colour (0xfa141824));
    g.fillRoundedRectangle (box, 18.0f);
    g.setColour (juce::Colour (glowColour).withAlpha (0.5f));
    g.drawRoundedRectangle (box, 18.0f, 1.5f);

    g.setFont (displayFont (17.0f));
    g.setColour (first());
    drawFitText (g, "CONTROLLER PROFILES", juce::Rectangle<float> (o.x + 24.0f, o.y + 18.0f, 500.0f, 30.0f),
                 juce::Justification::centredLeft);
    drawLabel (g, "each profile keeps its own skin, sticks + stickers", { o.x + 24.0f, o.y + 46.0f, 500.0f, 16.0f });
    drawLabel (g, "NAME", { o.x + 24.0f, o.y + 340.0f, 200.0f, 16.0f });
    drawLabel (g, "PROFILE PICTURE", { o.x + 24.0f, o.y + 390.0f, 300.0f, 16.0f });

    // Negative when there is no valid active profile; then no card is marked and no picture gets a
    // ring.
    const int active = profiles::validActive (settings);
    const int count = (int) settings.profiles.size();
    for (int i = 0; i < cardCount(); ++i)
    {
        const auto r = cardBounds (i);
        const bool lit = r.contains (mouse) || i == selected;
        const bool isActive = i == active;
        // The active look wins over the lit one, so moving the cursor or mouse onto the active
        // card does not change its fill or border.
        g.setColour (juce::Colour (isActive ? 0xff1f2a3c : lit ? 0xff1b2130 : 0xff12151e));
        g.fillRoundedRectangle (r, 12.0f);
        if (isActive)
        {
            g.setColour (juce::Colour (glowColour));
            g.drawRoundedRectangle (r, 12.0f, 2.0f);
        }
        else
        {
            g.setColour (first().withAlpha (lit ? 0.4f : 0.12f));
            g.drawRoundedRectangle (r, 12.0f, 1.0f);
        }

        if (i < count)
        {
            const auto& p = settings.profiles[(size_t) i];
            drawProfileAvatar (g, juce::Rectangle<float> (68.0f, 68.0f).withCentre ({ r.getCentreX(), r.getY() + 12.0f + 34.0f }),
                               p.icon);
            // Names are the player's own: drawn as stored, never translated.
            const auto font = bodyFont (13.0f, true);
            g.setFont (fontForText (font, p.name));
            g.setColour (first());
            // One line, squeezed to no less than 0.8 of its width; a name that is still too long
            // is shortened with an ellipsis.
            g.drawFittedText (p.name, juce::Rectangle<float> (r.getX() + 8.0f, r.getY() + 84.0f, 156.0f, 20.0f).toNearestInt(),
                              juce::Justification::centred, 1, 0.8f);
            if (isActive)
            {
                const auto badge = juce::Rectangle<float> (60.0f, 15.0f).withCentre ({ r.getCentreX(), r.getBottom() - 22.0f });
                g.setColour (juce::Colour (0xff3fe0b0));
                g.fillRoundedRectangle (badge, 7.5f);
                g.setFont (bodyFont (9.0f, true).withExtraKerningFactor (0.03f));
                g.setColour (second());
                drawFitText (g, "ACTIVE", badge.reduced (3.0f, 0.0f), juce::Justification::centred);
            }
        }
        else
        {
            // The cast selects the 0..255 form of withAlpha, beside the 0..1 float form used
            // elsewhere here.
            g.setColour (first().withAlpha ((juce::uint8) 0x80));
            g.setFont (displayFont (26.0f));
            g.drawText ("+", r.withHeight (100.0f), juce::Justification::centred);
            g.setFont (bodyFont (11.0f, true));
            drawFitText (g, "NEW PROFILE", r.withTrimmedTop (r.getHeight() - 34.0f).reduced (6.0f, 0.0f),
                         juce::Justification::centred);
        }
    }

    for (int i = 0; i < profiles::pictureCount; ++i)
    {
        const auto r = pictureBounds (i);
        // Pictures rest at 56 pixels and grow to the full 62 under the mouse. The hover test uses
        // the full rectangle in both states, so a picture does not flicker at its edge.
        drawProfileAvatar (g, r.contains (mouse) ? r : r.reduced (3.0f), i);
        // The sign is tested before active is used as an index. The ring reaches 2 pixels past the
        // picture, which the gaps between pictures leave room for.
        if (active >= 0 && settings.profiles[(size_t) active].icon == i)
        {
            g.setColour (juce::Colour (glowColour));
            g.drawRoundedRectangle (r.expanded (2.0f), 14.0f, 2.5f);
        }
    }

    // The same condition guards the click in mouseDown, so the two must change together.
    if (showsDelete())
        paintButton (g, deleteBounds(), 0xffc0303f, "DELETE");
    paintButton (g, doneBounds(), 0xff2f6fe8, "DONE");
}
