/*
 * Runs the picker for saving into a slot, the small tab that opens it, two fading read-outs and a
 * toast. Mouse handlers change the state and report through onSound, onSaved and onSaveFailed;
 * tick advances the clocks, and paint works out the animation from them. The picker is closed,
 * choosing (isOpen with pickedSlot at -1) or confirming (pickedSlot at 0 or above), and tick ends
 * the last state. cellBounds gives the card geometry for both drawing and clicks.
 */
#include "ui/screen/ScreenOverlay.h"

#include "engine/PluginProcessor.h"
#include "engine/SaveSlots.h"
#include "engine/dsp/SeededRandom.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <cmath>

namespace
{
// Each RGB channel 255 - (255 - c) x f.
juce::Colour towardsWhite (juce::Colour c, float f)
{
    // A factor of 1 keeps the channel and 0 gives white; the highlighted card's 1 / 1.3 lifts 42
    // to 91.
    auto up = [f] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) * f); };
    return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()), c.getAlpha());
}

bool slotFileUsed (int slot)
{
    // Looks at the disk on each call, and paint asks again for each card it draws, so a card turns
    // to SAVED as soon as the file exists.
    const auto f = slotFile (slot);
    return f.existsAsFile();
}
} // namespace

ScreenOverlay::ScreenOverlay (NewProjectAudioProcessor& p, const LookRecord* record) : processor (&p), lookRecord (record)
{
    setInterceptsMouseClicks (true, false);
}

ScreenOverlay::~ScreenOverlay() = default;

void ScreenOverlay::sound (int note, float level, float delay)
{
    if (onSound)
        onSound (note, level, delay);
}

// Starts a fresh choice: openTime back at 0 restarts the fade and the staggered cards, and
// clearing pickedSlot returns the title and the clicks to choosing. savedTime is left alone
// because mouseDown resets it on a successful save.
void ScreenOverlay::openPicker()
{
    isOpen = true;
    openTime = 0.0f;
    hoverSlot = pickedSlot = -1;
    for (int i = 0; i < 3; ++i)
        sound (72 + 4 * i, 0.35f, 0.05f * (float) i);
    repaint();
}

void ScreenOverlay::closePicker()
{
    // Without this check a call on a closed picker would still play the low note.
    if (! isOpen)
        return;
    isOpen = false;
    hoverSlot = pickedSlot = -1;
    sound (60, 0.25f, 0.0f);
    repaint();
}

// Two rows of four cards, centred across the width. The 36 is three gaps of 12 px and the 40 a
// margin of 20 px on each side. At 400 x 300 a card is 81 px wide and 93.15 high and x0 is 20, so
// slot 5 (column 1, row 1) starts at (113, 171.15).
juce::Rectangle<float> ScreenOverlay::cellBounds (int slot) const noexcept
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const float cw = juce::jmin ((W - 40.0f - 36.0f) * 0.25f, 84.0f);
    const float ch = juce::jmin ((H - 64.0f - 30.0f - 14.0f) * 0.5f, cw * 1.15f);
    const float x0 = (W - (4.0f * cw + 36.0f)) * 0.5f;
    return { x0 + (float) (slot % 4) * (cw + 12.0f), 64.0f + (float) (slot / 4) * (ch + 14.0f), cw, ch };
}

// Tests the full cells, not the cards as scaled or shaken in paint. The gaps between cards return
// -1, so mouseDown treats a click there as a cancel.
int ScreenOverlay::slotAt (juce::Point<float> p) const noexcept
{
    for (int i = 0; i < numSaveSlots; ++i)
        if (cellBounds (i).contains (p))
            return i;
    return -1;
}

// paint repeats these numbers for its drawing and hover test, so both places must change together.
juce::Rectangle<float> ScreenOverlay::saveTabBounds() const noexcept
{
    return { 8.0f, (float) getHeight() - 30.0f, 28.0f, 24.0f };
}

// While the picker is closed only the tab takes the mouse, and the rest of the overlay lets clicks
// through to what lies behind. While it is open the whole area counts, which is what lets a click
// beside the cards cancel.
bool ScreenOverlay::hitTest (int x, int y)
{
    if (isOpen)
        return true;
    return showSaveButton && saveTabBounds().contains ((float) x, (float) y);
}

void ScreenOverlay::mouseMove (const juce::MouseEvent& e)
{
    if (! isOpen || pickedSlot >= 0)
        return;
    const int i = slotAt (e.position);
    // Sounds once on entering a card, not on each move within it. No repaint is needed, since tick
    // repaints on each tick while the picker is open.
    if (i == hoverSlot)
        return;
    hoverSlot = i;
    if (i >= 0)
        sound (88, 0.12f, 0.0f);
}

void ScreenOverlay::mouseExit (const juce::MouseEvent&)
{
    hoverSlot = -1;
}

void ScreenOverlay::mouseDown (const juce::MouseEvent& e)
{
    if (! isOpen)
    {
        if (showSaveButton && saveTabBounds().contains (e.position))
            openPicker();
        return;
    }
    if (pickedSlot >= 0)
        return;

    const int i = slotAt (e.position);
    if (i < 0)
    {
        closePicker();
        return;
    }

    // Must be read before the save, which fills the slot and would hide that it held something.
    const bool wasUsed = processor->isSlotUsed (i);
    if (! processor->saveSlot (i))
    {
        // The picker stays as it was for another try; the view says why.
        if (onSaveFailed)
            onSaveFailed (i);
        return;
    }
    // Reached only after a successful save. Setting pickedSlot starts the confirmation; tick
    // advances its clock, savedTime, and uses it to close the picker.
    pickedSlot = i;
    savedTime = 0.0f;
    overwrote = wasUsed;
    if (wasUsed)
    {
        processor->playUiNoise (0.9f);
        for (int k = 0; k < 4; ++k)
            sound (84 - 5 * k, 0.4f, 0.04f * (float) k);
        sound (91, 0.5f, 0.3f);
    }
    else
    {
        static constexpr int steps[4] { 0, 4, 7, 12 };
        for (int k = 0; k < 4; ++k)
            sound (72 + steps[k], 0.4f, 0.06f * (float) k);
    }
    if (onSaved)
        onSaved (i, wasUsed);
    repaint();
}

void ScreenOverlay::tick (float dt)
{
    bool animating = false;
    if (profileToastTime > 0.0f)
    {
        profileToastTime = juce::jmax (profileToastTime - dt, 0.0f);
        animating = true;
    }
    if (tagLevels[0] > 0.0f || tagLevels[1] > 0.0f)
        animating = true;
    if (isOpen)
    {
        openTime += dt;
        animating = true;
    }
    if (pickedSlot >= 0)
    {
        savedTime += dt;
        animating = true;
        // Closes without closePicker, so the cancel note stays silent after a save.
        if (savedTime > 1.1f)
        {
            pickedSlot = -1;
            isOpen = false;
        }
    }
    // One extra repaint follows the last moving tick. It wipes the tags: once their levels have
    // dropped to 0 nothing counts as animating, yet the old frame still shows them.
    if (animating || wasAnimating)
        repaint();
    wasAnimating = animating;
}

juce::String ScreenOverlay::titleText() const
{
    if (pickedSlot < 0)
        return "PICK A SAVE SLOT";
    return juce::String (overwrote ? "OVERWRITTEN  -  SLOT " : "SAVED  -  SLOT ") + juce::String (pickedSlot + 1);
}

// Paints from back to front, shadow first and ring last. highlighted changes only the body's top
// colour and the border; used changes the label and the texts.
void ScreenOverlay::drawSlotCard (juce::Graphics& g, juce::Rectangle<float> card, bool used, bool highlighted,
                                  int number, float glow) const
{
    const auto skin = juce::Colour (lookRecord != nullptr ? lookRecord->skinColour : 0xff3d7bffu);
    const auto [x, y, w, h] = std::make_tuple (card.getX(), card.getY(), card.getWidth(), card.getHeight());

    juce::Path path;
    path.addRoundedRectangle (card, 5.0f);
    g.setColour (juce::Colour (0x80000000u));
    g.fillPath (path, juce::AffineTransform::translation (2.0f, 3.0f));

    const auto top = highlighted ? towardsWhite (juce::Colour (0xff2a2e38u), 1.0f / 1.3f) : juce::Colour (0xff2a2e38u);
    g.setGradientFill (juce::ColourGradient (top, 0.0f, y, juce::Colour (0xff101218u), 0.0f, y + h, false));
    g.fillPath (path);

    if (highlighted)
    {
        g.setColour (skin);
        g.strokePath (path, juce::PathStrokeType (2.0f));
    }
    else
    {
        g.setColour (juce::Colour (0xcc000000u));
        g.strokePath (path, juce::PathStrokeType (1.2f));
    }

    const juce::Rectangle<float> label (x + 7.0f, y + 7.0f, juce::jmax (w - 14.0f, 0.0f), juce::jmax (0.42f * h, 0.0f));
    g.setColour (used ? skin.withAlpha ((juce::uint8) 0xd9) : juce::Colour (0xff3a3f4cu));
    g.fillRoundedRectangle (label, 3.0f);

    g.setFont (bodyFont (juce::jmin (0.22f * h, 18.0f), true));
    g.setColour (used ? juce::Colours::black : juce::Colour (0xff8a90a0u));
    drawFitText (g, juce::String (number), label.toNearestInt(), juce::Justification::centred);

    g.setFont (bodyFont (9.0f, true));
    g.setColour (used ? juce::Colours::white : juce::Colour (0xff6c7386u));
    drawFitText (g, used ? "SAVED" : "EMPTY", juce::Rectangle<float> (x, y + 0.55f * h, w, 0.45f * h), juce::Justification::centred);

    g.setColour (juce::Colour (0xb2c8a24au));
    const float pitch = (w - 18.0f) / 5.0f;
    for (int k = 0; k < 5; ++k)
        g.fillRect (juce::Rectangle<float> (x + 9.0f + (float) k * pitch, y + h - 7.0f, pitch - 3.0f, 3.0f));

    if (glow > 0.0f)
    {
        // As glow runs from 1 to 0 the ring spreads from 3 to 13 px outside the card and its alpha
        // falls from 0.6 to 0; at 0.5 it is 8 px out with alpha 0.3.
        const float grow = 10.0f * (1.0f - glow) + 3.0f;
        g.setColour (skin.withAlpha (0.6f * glow));
        g.drawRoundedRectangle (card.expanded (grow), 7.0f, 2.5f);
    }
}

void ScreenOverlay::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto skin = juce::Colour (lookRecord != nullptr ? lookRecord->skinColour : 0xff3d7bffu);
    const auto mouse = getMouseXYRelative().toFloat();
    const bool over = isMouseOver (true);

    if (showSaveButton && ! isOpen)
    {
        const float t = H - 30.0f, y0 = t + 1.5f;
        const bool hovered = over && juce::Rectangle<float> (8.0f, t, 28.0f, 24.0f).contains (mouse);
        juce::Path body;
        body.addRoundedRectangle (13.5f, y0, 17.0f, 21.0f, 2.5f);
        g.setColour (hovered ? skin : juce::Colour (0xffb8bfccu).withAlpha (0.75f));
        g.fillPath (body);
        g.setColour (juce::Colours::black.withAlpha (0.85f));
        g.fillRoundedRectangle (16.5f, y0 + 3.0f, 11.0f, 8.0f, 1.5f);
        for (int k = 0; k < 3; ++k)
            g.fillRect (juce::Rectangle<float> (17.0f + 3.8f * (float) k, y0 + 16.5f, 2.2f, 2.5f));
        if (hovered)
        {
            g.setColour (juce::Colours::white.withAlpha (0.9f));
            g.setFont (bodyFont (8.5f, true));
            drawFitText (g, "SAVE", juce::Rectangle<int> (34, (int) t, 40, 24), juce::Justification::centredLeft);
        }
    }

    if (showSaveButton)
    {
        for (int i = 0; i < 2; ++i)
        {
            const float level = tagLevels[(size_t) i];
            const auto& text = tagTexts[(size_t) i];
            if (level <= 0.0f || text.isEmpty())
                continue;
            const float d = juce::jmin (3.0f * level, 1.0f);
            const auto font = bodyFont (9.0f, true);
            const float th = juce::jmin (font.getHeight() + 5.0f, 16.0f);
            const auto shown = ::translate (text);
            const float tw = fontForText (font, shown).getStringWidthFloat (shown);
            // Capped at 46 % of the width to keep the two tags apart: at 400 px they are at most
            // 184 wide, which leaves 12 px between them beside the 10 px margins.
            const float bw = juce::jmin (tw + 16.0f, 0.46f * W);
            const float y = H - 34.0f - th, x = i == 0 ? 10.0f : W - 10.0f - bw;
            const juce::Rectangle<float> box (x, y, bw, th);
            g.setColour (juce::Colours::black.withAlpha (0.35f * d));
            g.fillRoundedRectangle (box, th * 0.5f);
            g.setColour (skin.withAlpha (0.35f * d));
            g.drawRoundedRectangle (box.reduced (0.5f), th * 0.5f, 1.0f);
            g.setColour (juce::Colours::white.withAlpha (0.7f * d));
            g.setFont (font);
            drawFitText (g, text, juce::Rectangle<float> (x + 8.0f, y + 1.0f, juce::jmax (bw - 16.0f, 0.0f),
                                                          juce::jmax (th - 2.0f, 0.0f)), juce::Justification::centred);
        }
    }

    if (const float c = profileToastTime; c > 0.0f)
    {
        const float d = juce::jmin (c / 0.3f, 1.0f);
        // Lit for two thirds of each 0.24 s and steady for the last 0.9 s: 1.1 s left gives a
        // remainder of 0.14 (lit), 1.0 s gives 0.04 (dim).
        const bool lit = std::fmod (c, 0.24f) > 0.08f || c < 0.9f;
        const juce::Rectangle<float> box (10.0f, 64.0f, 132.0f, 30.0f);
        g.setColour (juce::Colours::black.withAlpha (0.75f * d));
        g.fillRoundedRectangle (box, 6.0f);
        g.setColour (skin.withAlpha ((lit ? 1.0f : 0.35f) * d));
        g.drawRoundedRectangle (box, 6.0f, 1.6f);
        g.setColour (juce::Colours::white.withAlpha ((lit ? 1.0f : 0.4f) * d));
        g.setFont (bodyFont (15.0f, true));
        drawFitText (g, "PROFILE " + juce::String (profileNumber), box, juce::Justification::centred);
    }

    if (! isOpen)
        return;

    const float a = juce::jmin (openTime / 0.2f, 1.0f);
    g.setColour (juce::Colour (0xff050609u).withAlpha (0.92f * a));
    g.fillRect (getLocalBounds());

    g.setFont (bodyFont (15.0f, true));
    if (pickedSlot < 0)
        g.setColour (juce::Colours::white.withAlpha (std::fmod (openTime, 0.5f) < 0.33f ? a : 0.45f * a));
    else
        g.setColour (skin.withAlpha (a));
    drawFitText (g, titleText(), juce::Rectangle<float> (0.0f, 32.0f, W, 24.0f), juce::Justification::centred);

    for (int j = 0; j < numSaveSlots; ++j)
    {
        // Each card starts 0.03 s after the one before and grows for 0.18 s, so card 7 starts at
        // 0.21 s and is full size at 0.39 s.
        float u = (openTime - 0.03f * (float) j) / 0.18f;
        if (u <= 0.0f)
            continue;
        u = juce::jmin (u, 1.0f);
        const float s = 0.7f + 0.3f * u;
        const auto cell = cellBounds (j);
        auto card = cell.withSizeKeepingCentre (s * cell.getWidth(), s * cell.getHeight());
        float glow = 0.0f;
        if (j == pickedSlot)
        {
            glow = juce::jmax (1.0f - savedTime, 0.0f);
            if (overwrote && savedTime < 0.45f)
            {
                // The seed changes 60 times a second, so repaints within the same step show the
                // same shake: card 2 at 0.25 s uses seed 17. The draws below come in a fixed
                // order, and swapping two of them changes the picture.
                Random48 r ((std::uint64_t) (j + (int) std::floor (60.0f * savedTime)));
                auto U = [&r] { return juce::jmin (r.nextFloat(), 0.9999999f); };
                const float dy = (U() - 0.5f) * 6.0f;
                const float dx = (U() - 0.5f) * 10.0f;
                card = card.translated (dx, dy);
                for (int k = 0; k < 6; ++k)
                {
                    g.setColour ((k % 2 == 1 ? juce::Colour (0xffff3d5au) : skin).withAlpha ((juce::uint8) 0xb2));
                    const float bh = U() * 4.0f + 2.0f;
                    const float bw = (U() * 0.7f + 0.3f) * card.getWidth();
                    const float by = card.getY() + U() * card.getHeight();
                    const float bx = card.getX() + (U() - 0.3f) * card.getWidth();
                    g.fillRect (juce::Rectangle<float> (bx, by, bw, bh));
                }
            }
            // The dots have faded out after about 0.71 s, by when their circle has grown from 10
            // to about 74 px.
            const auto dot = towardsWhite (skin, 2.0f / 3.0f).withAlpha (juce::jmax (1.0f - 1.4f * savedTime, 0.0f));
            g.setColour (dot);
            const float radius = 90.0f * savedTime + 10.0f;
            const auto centre = card.getCentre();
            for (int k = 0; k < 14; ++k)
            {
                const float angle = juce::MathConstants<float>::twoPi * (float) k / 14.0f;
                g.fillEllipse (centre.x + std::cos (angle) * radius - 2.0f, centre.y + std::sin (angle) * radius - 2.0f, 4.0f, 4.0f);
            }
        }
        // Drawn after the bars and dots, so the card covers the part of them that lies behind it.
        drawSlotCard (g, card, slotFileUsed (j), j == hoverSlot || j == pickedSlot, j + 1, glow);
    }

    if (pickedSlot < 0)
    {
        g.setColour (juce::Colours::white.withAlpha (0.5f * a));
        g.setFont (bodyFont (9.5f, true));
        drawFitText (g, "a SAVED slot gets overwritten   -   click outside to cancel",
                     juce::Rectangle<float> (0.0f, H - 22.0f, W, 16.0f), juce::Justification::centred);
    }
}
