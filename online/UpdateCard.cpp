/*
 * Draws a modal card over the view and reports the user's choice through callbacks. show() picks
 * one of two forms by whatsNew, sets the labels and the countdown, and takes the keyboard focus;
 * buttons, Escape and a click beside the card all end in hide(). While the countdown runs, the
 * timer keeps LATER locked and the last two ways out do nothing. hide() runs onClose first, and
 * onUpdate or onLater follows only in the update form.
 */
#include "online/UpdateCard.h"

#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"

namespace
{
constexpr int cardWidth = 560, cardHeight = 320;
const juce::Colour accent { 0xff3fe0b0 };

juce::Rectangle<float> rounded (float x, float y, float w, float h)
{
    return { (float) juce::roundToInt (x), (float) juce::roundToInt (y), (float) juce::roundToInt (w),
             (float) juce::roundToInt (h) };
}
}

UpdateCard::UpdateCard()
{
    // Starting hidden means hide() does nothing until show() has run.
    setVisible (false);
    setWantsKeyboardFocus (true);
    nowButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff2f6bf0));
    nowButton.setColour (juce::TextButton::textColourOffId, juce::Colour (LookState::themeLight));
    nowButton.setColour (juce::TextButton::textColourOnId, juce::Colour (LookState::themeLight));
    nowButton.setButtonText ("UPDATE NOW");
    laterButton.setButtonText ("LATER");
    addAndMakeVisible (nowButton);
    addAndMakeVisible (laterButton);
    nowButton.onClick = [this] { buttonPressed (true); };
    laterButton.onClick = [this] { buttonPressed (false); };
}

UpdateCard::~UpdateCard()
{
    stopTimer();
}

void UpdateCard::buttonPressed (bool now)
{
    // Copied first because hide() runs onClose, and a handler that calls show() again would change
    // whatsNew.
    const bool releaseNotes = whatsNew;
    hide();

    if (! releaseNotes)
    {
        if (now && onUpdate != nullptr)
            onUpdate();
        else if (! now && onLater != nullptr)
            onLater();
    }
}

void UpdateCard::show (bool releaseNotesForm, const juce::String& versionText, const juce::String& notesText,
                       int seconds)
{
    whatsNew = releaseNotesForm;
    version = versionText;
    notes = notesText.trim();
    // Release notes have no countdown, so they can be closed at once.
    countdown = whatsNew ? 0 : juce::jmax (0, seconds);
    nowButton.setButtonText (::translate (whatsNew ? "OK" : "UPDATE NOW"));
    refreshLaterButton();

    if (countdown > 0)
        startTimer (1000);

    laterButton.setVisible (! whatsNew);
    setVisible (true);
    toFront (false);
    // Called by hand because the two forms place the buttons differently while the component's
    // size stays the same.
    resized();
    repaint();
    grabKeyboardFocus();

    if (onSound != nullptr)
        onSound (79);
}

void UpdateCard::hide()
{
    // Makes onClose run once per showing, even if hide() is called again.
    if (! isVisible())
        return;

    stopTimer();
    setVisible (false);

    if (onClose != nullptr)
        onClose();
}

void UpdateCard::refreshLaterButton()
{
    // From 5 seconds the label runs from "LATER (5)" down to "LATER (1)", then becomes a plain
    // "LATER" that can be pressed. UPDATE NOW is not locked meanwhile.
    laterButton.setEnabled (countdown <= 0);
    auto text = ::translate ("LATER");

    if (countdown > 0)
        text << " (" << countdown << ")";

    laterButton.setButtonText (text);
}

void UpdateCard::timerCallback()
{
    countdown -= 1;

    if (countdown <= 0)
    {
        countdown = 0;
        stopTimer();
    }

    refreshLaterButton();
}

juce::Rectangle<int> UpdateCard::cardBounds() const
{
    // In a view of 800 x 600 the card's corner is at 120, 140.
    return { (getWidth() - cardWidth) / 2, (getHeight() - cardHeight) / 2, cardWidth, cardHeight };
}

void UpdateCard::resized()
{
    const auto card = cardBounds();
    const int top = card.getY() + 256;
    // For a card at x = 120 this is 475.6, rounded to 476. UPDATE NOW then ends at 460, 16 pixels
    // before LATER, and LATER ends 28 pixels from the card's right edge, matching the left margin.
    const int laterX = juce::roundToInt ((float) card.getX() + 355.6f);

    if (whatsNew)
    {
        // OK takes the place of LATER, which show() has hidden in this form.
        nowButton.setBounds (laterX, top, 176, 38);
    }
    else
    {
        nowButton.setBounds (card.getX() + 28, top, 312, 38);
        laterButton.setBounds (laterX, top, 176, 38);
    }
}

void UpdateCard::mouseDown (const juce::MouseEvent& e)
{
    if (countdown >= 1 || cardBounds().contains (e.getPosition()))
        return;

    // A click beside the card means LATER.
    const bool later = ! whatsNew && onLater != nullptr;
    // The choice above is made before this call for the same reason as in buttonPressed(): onClose
    // may change the card's state.
    hide();

    if (later)
        onLater();
}

bool UpdateCard::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();

    if (key.getKeyCode() != juce::KeyPress::escapeKey || mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    // Escape is consumed while the countdown runs, so the card stays open and the key does not act
    // on anything behind it.
    if (countdown >= 1)
        return true;

    const bool releaseNotes = whatsNew;
    hide();

    if (! releaseNotes && onLater != nullptr)
        onLater();

    return true;
}

juce::String UpdateCard::notesShown (const juce::String& text)
{
    auto shown = text.trim();

    if (shown.startsWithIgnoreCase ("GLIMMERKNOLL"))
    {
        // In "GLIMMERKNOLL 3.08 - NEW SOUNDS" the dash is found at 17 and the text from 20 on is
        // kept, "NEW SOUNDS". A first " - " beyond 29 is taken as part of the notes, and nothing
        // is cut.
        const int dash = shown.indexOf (" - ");

        if (dash >= 1 && dash <= 29)
            shown = shown.substring (dash + 3);
    }

    return shown.isEmpty() ? juce::String ("FIXES + IMPROVEMENTS") : shown;
}

void UpdateCard::paint (juce::Graphics& g)
{
    const auto light = juce::Colour (LookState::themeLight);
    g.fillAll (juce::Colour (LookState::themeDark).withAlpha ((juce::uint8) 0x8c));

    const auto card = cardBounds().toFloat();
    g.setColour (juce::Colour (0xfa141824));
    g.fillRoundedRectangle (card, 18.0f);
    g.setColour (juce::Colour (0x993fe0b0));
    g.drawRoundedRectangle (card, 18.0f, 1.5f);

    // Offsets from the card's top are stacked without overlap: title 22 to 38, headline 44 to 74,
    // notes 84 to 204, footer 234 to 250, then the buttons that resized() puts at 256. Changing
    // one height means checking the next offset.
    const float x = card.getX() + 28.0f, top = card.getY();
    const juce::String title (whatsNew ? "UPDATED" : "SYSTEM UPDATE");
    g.setColour (accent);
    g.setFont (fontForText (bodyFont (11.0f, true), ::translate (title)));
    drawFitText (g, title, rounded (x, top + 22.0f, 504.0f, 16.0f), juce::Justification::centredLeft);

    const auto headline = ::translateArgs (whatsNew ? "WHAT'S NEW IN %1" : "GLIMMERKNOLL %1 IS OUT", version, {});
    g.setColour (light);
    g.setFont (fontForText (displayFont (18.0f), headline));
    g.drawFittedText (headline, rounded (x, top + 44.0f, 504.0f, 30.0f).toNearestInt(),
                      juce::Justification::centredLeft, 1, 0.75f);

    auto body = notesShown (notes);

    // Only the stock line is translated; other notes are drawn in the language they came in. The
    // comparison needs the exact text that notesShown() returns for empty notes.
    if (body == "FIXES + IMPROVEMENTS")
        body = ::translate (body);

    g.setColour (juce::Colour (0xffd4dbea));
    g.setFont (fontForText (bodyFont (13.0f, true), body));
    // Long notes wrap to at most seven lines and may be squeezed to 85 % of their width to fit the
    // box.
    g.drawFittedText (body, rounded (x, top + 84.0f, 504.0f, 120.0f).toNearestInt(), juce::Justification::topLeft, 7,
                      0.85f);

    if (! whatsNew && drawsInstallerFooter)
    {
        const juce::String footer ("FREE - SAVE YOUR PROJECT FIRST, THE INSTALLER CLOSES GLIMMERKNOLL");
        g.setColour (light.withAlpha ((juce::uint8) 0x99));
        g.setFont (fontForText (bodyFont (11.0f, true), ::translate (footer)));
        drawFitText (g, footer, rounded (x, top + 234.0f, 504.0f, 16.0f), juce::Justification::centredLeft);
    }
}
