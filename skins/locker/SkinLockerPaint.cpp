/*
 * Draws the locker panel from back to front: backdrop or stage, frame, header, one of the four
 * contents, and the message last. Parts that stand still go through drawPanelSprite, which keeps a
 * picture per slot and redraws it only when its key, area or transform changes, so a key has to
 * name everything its drawing depends on. Parts that fade or slide are drawn directly. While a
 * reveal runs, the carousel stage hands its scale, opacity and frozen state to the card through
 * members and resets them afterwards. Texts are measured translated and their widths cached.
 */
#include "skins/locker/SkinLocker.h"

#include <cmath>

#include "skins/locker/SkinRef.h"
#include "skins/model/SkinModel.h"
#include "skins/model/SkinNames.h"
#include "skins/model/SkinRandom.h"
#include "ui/collect/search/SkinTags.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"
#include "ui/look/LookState.h"
#include "ui/look/ThemeTables.h"

// The locker panel: frame, header, the content of its mode (odds page, grid, empty locker or the carousel stage
// with its caption and buttons) and the message on top.

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

juce::uint8 alphaByte (float a)
{
    // Rounds and clamps, so fades that overshoot stay valid: 0.5 gives 128, and anything below 0
    // gives 0.
    return (juce::uint8) juce::jlimit (0, 255, (int) std::lround (255.0f * a));
}

juce::Colour at (juce::Colour c, float a)
{
    return c.withAlpha (alphaByte (a));
}

/** Each channel c to 255 - (255 - c) / (1 + k), truncated, alpha kept. */
juce::Colour brightened (juce::Colour c, float k)
{
    // With k = 0.25 a channel of 100 becomes 255 - 155 / 1.25 = 131, while 255 stays 255. The
    // result can't pass 255 for a k of 0 or more.
    const auto ch = [k] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) / (1.0f + k)); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

juce::Colour scaledChannels (juce::Colour c, float k)
{
    // Meant for k from 0 to 1; a larger product might not fit the byte.
    const auto ch = [k] (juce::uint8 v) { return (juce::uint8) ((float) v * k); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

int nearest (float v)
{
    return (int) std::lround (v);
}

/** True when the word is one whole part of a message whose parts are joined with "  -  ". */
bool hasMessagePart (const juce::String& message, const juce::String& word)
{
    // Separators are put around the message as well, so its first and last parts match too.
    // "BEAST" is found in "BEAST  -  NEW" but not in "BEAST EPIC  -  NEW".
    return ("  -  " + message + "  -  ").contains ("  -  " + word + "  -  ");
}

juce::Rectangle<float> rounded (juce::Rectangle<float> r)
{
    return r.toNearestInt().toFloat();
}

/** The smallest rectangle holding every pixel of a premultiplied picture that is not fully transparent. */
juce::Rectangle<int> paintedBounds (const juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    int left = data.width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < data.height; ++y)
    {
        // Reads whole 32-bit pixels, so the picture must be ARGB. With premultiplied colours a
        // fully transparent pixel is 0 in all four channels, and one comparison is enough.
        const auto* row = reinterpret_cast<const juce::uint32*> (data.getLinePointer (y));
        for (int x = 0; x < data.width; ++x)
            if (row[x] != 0)
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                // Rows run from top to bottom, so the first hit fixes the top and the last one
                // leaves the bottom.
                top = top < 0 ? y : top;
                bottom = y;
            }
    }
    // The right and bottom edges are exclusive, hence the + 1. A picture with nothing painted
    // gives an empty rectangle.
    return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}
} // namespace

//==============================================================================
// Texts.

float HelpOverlay::SkinLocker::measureText (const juce::Font& font, const juce::String& text, int slot)
{
    // Widths hold for one language, text scale and weight; when one of these changes, the whole
    // cache is dropped.
    const int language = currentLanguage.load();
    const float scale = LookState::textScale * LookState::textBoost;
    if (language != textWidthsLanguage || scale != textWidthsScale || LookState::boldText != textWidthsBold)
    {
        textWidths.clear();
        textWidthsLanguage = language;
        textWidthsScale = scale;
        textWidthsBold = LookState::boldText;
    }
    // The font itself is not in the key. The slot number stands for it, so each font a caller
    // measures with needs a slot of its own.
    const auto key = juce::String (slot) + "|" + text;
    if (auto it = textWidths.find (key); it != textWidths.end())
        return it->second;
    juce::GlyphArrangement glyphs;
    // Measures with the font fontForText picks for this text, so the caller should pass the
    // translated text that will be shown.
    glyphs.addLineOfText (fontForText (font, text), text, 0.0f, 0.0f);
    const float width = glyphs.getBoundingBox (0, -1, true).getWidth();
    textWidths.emplace (key, width);
    return width;
}

bool HelpOverlay::SkinLocker::isBigToast (const juce::String& t)
{
    // Tests the untranslated message. Tier words that must stand alone are matched as whole parts,
    // the others anywhere in the text.
    return t.contains ("LEGENDARY") || t.contains ("DARK MATTER") || hasMessagePart (t, "BEAST LEGENDARY")
           || hasMessagePart (t, "BEAST EPIC") || hasMessagePart (t, "BEAST") || hasMessagePart (t, "MYTHIC")
           || hasMessagePart (t, "SIGNATURE");
}

// The first match wins, so the order of the tests decides the colour.
juce::Colour HelpOverlay::SkinLocker::toastColour (const juce::String& t) const
{
    // "NOT SAVED" holds "SAVED", yet it reports a cancel.
    if (t.contains ("NOT SAVED") || t.contains ("DELETE") || t.contains ("FULL"))
        return juce::Colour (0xffe0404f);
    if (t.contains ("EQUIPPED") || t.contains ("SAVED"))
        return juce::Colour (0xff3fe0b0);
    // The beast tiers come before the plain "LEGENDARY" test below, which would otherwise catch
    // "BEAST LEGENDARY" as well.
    if (hasMessagePart (t, "BEAST LEGENDARY"))
        return rarityColour (9);
    if (hasMessagePart (t, "BEAST EPIC"))
        return rarityColour (8);
    if (hasMessagePart (t, "BEAST"))
        return rarityColour (7);
    if (hasMessagePart (t, "SIGNATURE"))
        return juce::Colour (0xffe8282e);
    if (t.contains ("LEGENDARY"))
        return juce::Colour (0xffffd24a);
    if (t.contains ("DARK MATTER"))
        return juce::Colour (0xff9a5cff);
    if (hasMessagePart (t, "MYTHIC"))
        return rarityColour (4);
    return juce::Colour (owner->look->skinColour);
}

juce::String HelpOverlay::SkinLocker::savedCountText() const
{
    const int n = owner->settings->locker.size();
    // A locker holding more than its capacity shows its own count on both sides, so the first
    // number can't exceed the second.
    return juce::String (n) + " / " + juce::String (juce::jmax (n, lockerCapacity)) + " SAVED";
}

juce::String HelpOverlay::SkinLocker::rollButtonText()
{
    if (revealTime >= 0.0f)
        return "ROLLING...";
    const auto wait = owner->msUntilNextRoll();
    // A free roll makes the button ready even while the clock still runs.
    if (wait < 1 || owner->settings->freeRolls > 0)
        return owner->padDriven ? "Y  ROLL NEW" : "ROLL NEW";
    return "ROLL IN " + formatMinutesSeconds (wait);
}

juce::StringArray HelpOverlay::SkinLocker::heroButtonTexts()
{
    const bool pad = owner->padDriven;
    // An unsaved roll gets four buttons, a saved entry three. paintCarouselStage takes both the
    // widths and the colours from this count, so adding a text means changing the colours there
    // too.
    if (unsavedRoll.isNotEmpty())
    {
        const auto wait = owner->msUntilNextRoll();
        const bool ready = wait < 1 || owner->settings->freeRolls > 0;
        return { pad ? "A  SAVE" : "SAVE", pad ? "DOWN  EQUIP" : "EQUIP",
                 ready ? juce::String (pad ? "Y  ROLL AGAIN" : "ROLL AGAIN") : "ROLL IN " + formatMinutesSeconds (wait),
                 pad ? "X  BACK" : "BACK" };
    }
    return { pad ? "A  EQUIP" : "EQUIP", pad ? "RIGHT  NEXT" : "NEXT",
             deleteArmTime > 0.0f ? "X AGAIN = DELETE" : pad ? "X  DELETE" : "DELETE" };
}

juce::String HelpOverlay::SkinLocker::rollClockText (juce::int64 waitMs)
{
    return waitMs <= 0 ? juce::String ("ROLL READY") : "NEXT " + formatMinutesSeconds (waitMs);
}

//==============================================================================
// Buttons.

void HelpOverlay::SkinLocker::paintHeaderButton (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text,
                                                 bool active)
{
    const auto skin = juce::Colour (owner->look->skinColour);
    const bool hovered = r.contains (mousePos);
    // Holds what the drawing uses: text settings, skin colour, words, hover and active state, and
    // the rectangle.
    const auto key = textLookKey() + "|" + juce::String::toHexString ((juce::int64) skin.getARGB()) + "|" + text + "|"
                     + (hovered ? "h" : "n") + (active ? "a" : "n") + "|" + r.toString();
    // The left edge tells the buttons' slots apart. The area is 6 larger on each side, which
    // leaves room for the outline.
    drawPanelSprite (g, "header " + juce::String (r.getX()), key, r.getSmallestIntegerContainer().expanded (6),
                     [r, text, active, hovered, skin] (juce::Graphics& sg)
    {
        const float corner = r.getHeight() * 0.5f;
        const auto top = active ? skin.withAlpha ((juce::uint8) 0x8c) : juce::Colour (hovered ? 0xff343b4e : 0xff1d2230);
        const auto bottom = active ? skin.withAlpha ((juce::uint8) 0x40) : juce::Colour (hovered ? 0xff222838 : 0xff12151e);
        sg.setGradientFill (juce::ColourGradient (top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false));
        sg.fillRoundedRectangle (r, corner);
        sg.setColour (skin.withAlpha ((juce::uint8) (hovered || active ? 0xff : 0x99)));
        sg.drawRoundedRectangle (r, corner, 1.2f);
        sg.setColour (juce::Colours::white);
        sg.setFont (displayFont (9.5f));
        drawFitText (sg, text, r.toNearestInt(), juce::Justification::centred);
    });
}

void HelpOverlay::SkinLocker::paintActionButton (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text,
                                                 juce::Colour colour)
{
    const bool hovered = r.contains (mousePos);
    // Hovering lifts the button, after the hit test, so the lift can't move it out from under the
    // pointer. The key, area and drawing below all use the lifted rectangle.
    if (hovered)
        r = r.translated (0.0f, -1.5f);
    const auto key = textLookKey() + "|" + juce::String::toHexString ((juce::int64) colour.getARGB()) + "|" + text + "|"
                     + (hovered ? "h" : "n") + "|" + r.toString();
    // Taller than wide in its margin, for the shadow that falls 3 below the button.
    drawPanelSprite (g, "action " + juce::String (r.getX()), key, r.getSmallestIntegerContainer().expanded (6, 8),
                     [r, text, hovered, colour] (juce::Graphics& sg)
    {
        const float corner = r.getHeight() * 0.5f;
        sg.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x73));
        sg.fillRoundedRectangle (r.translated (0.0f, 3.0f), corner);
        sg.setGradientFill (juce::ColourGradient (brightened (colour, hovered ? 0.45f : 0.25f), 0.0f, r.getY(),
                                                  scaledChannels (colour, 0.8f), 0.0f, r.getBottom(), false));
        sg.fillRoundedRectangle (r, corner);
        sg.setColour (at (juce::Colours::white, hovered ? 0.6f : 0.2f));
        sg.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (r.getWidth() - 1.0f, 0.0f),
                                 juce::jmax (r.getHeight() - 1.0f, 0.0f), corner, 1.0f);
        sg.setColour (juce::Colours::white);
        sg.setFont (displayFont (10.5f));
        drawFitText (sg, text, r, juce::Justification::centred);
    });
}

juce::String HelpOverlay::SkinLocker::textLookKey()
{
    // The settings that change how text looks. Sprites with text put this in their key; without it
    // they would keep showing the old language, size or contrast after a switch.
    return juce::String (currentLanguage.load()) + "|" + juce::String (LookState::textScale) + "|"
           + juce::String (LookState::textBoost) + (LookState::boldText ? "b" : "n") + (LookState::highContrast ? "h" : "n")
           + (LookState::brightShell ? "s" : "n") + juce::String (LookState::darkBadge);
}

void HelpOverlay::SkinLocker::drawPanelSprite (juce::Graphics& g, const juce::String& slot, const juce::String& key,
                                               juce::Rectangle<int> area, const std::function<void (juce::Graphics&)>& draw)
{
    // Without a usable pixel grid, with sprites turned off or with an empty area, the drawing goes
    // straight into the given context. The callback must therefore work there too and leave no
    // clip or transform behind.
    const auto toDevice = panelSpritesOn && ! area.isEmpty() ? pixelGridTransform (g) : std::nullopt;
    if (! toDevice.has_value())
    {
        draw (g);
        return;
    }
    // The picture covers the area's device pixels and is drawn through the context's own transform moved onto
    // them, so it holds the pixels drawing in place gives; the scale and the part of a pixel the drawing sits off
    // the grid are in that transform.
    const auto device = area.toFloat().transformedBy (*toDevice).getSmallestIntegerContainer();
    const auto made = toDevice->translated ((float) -device.getX(), (float) -device.getY());
    // One picture per slot. Two drawings sharing a slot in the same paint would replace each
    // other's picture every time.
    auto& sprite = panelSprites[slot];
    // The transform is compared too, so moving the panel by part of a pixel or changing the
    // display scale rebuilds the picture without either being in the key.
    if (sprite.key != key || sprite.area != area || sprite.made != made)
    {
        sprite.key = key;
        sprite.area = area;
        sprite.made = made;
        juce::Image full (juce::Image::ARGB, juce::jmax (1, device.getWidth()), juce::jmax (1, device.getHeight()), true,
                          juce::SoftwareImageType());
        {
            // The inner scope ends this context before the pixels are read below.
            juce::Graphics sg (full);
            sg.addTransform (made);
            draw (sg);
        }
        // Only the painted part is kept, and its offset is remembered so that it lands in the same
        // place. A drawing that left nothing visible stores a null picture, which is skipped when
        // drawing.
        const auto used = paintedBounds (full);
        sprite.picture = used.isEmpty() ? juce::Image() : full.getClippedImage (used);
        sprite.at = used.getPosition();
        ++panelSpriteBuilds;
    }
    if (sprite.picture.isValid())
    {
        // Images are drawn with the context's current opacity, so a translucent colour set earlier
        // would fade the sprite.
        g.setOpacity (1.0f);
        blitAtDevicePixel (g, sprite.picture, device.getPosition() + sprite.at, *toDevice);
    }
}

//==============================================================================
// The panel.

void HelpOverlay::SkinLocker::paint (juce::Graphics& g)
{
    // A dark panel: its text keeps the dark halo under a bright worn shell.
    const LookState::ScopedDarkBadge onDarkPanel (1);
    const auto W = (float) getWidth(), H = (float) getHeight();
    const bool pad = owner->padDriven;
    // Fast at first, then slowing: half open gives 1 - 0.125 = 0.875.
    const float e = 1.0f - std::pow (1.0f - openProgress, 3.0f);

    // Pictures are made at the pixel size and in the image type of the last paint.
    pixelScale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    if (pictureImageType == nullptr)
        pictureImageType = std::make_unique<juce::NativeImageType>();

    const auto skin = juce::Colour (owner->look->skinColour);
    const auto bounds = getLocalBounds().toFloat();
    if (gridMode || oddsOpen)
    {
        // The plain backdrop never moves: drawn once per size and pixel scale, then blitted.
        drawPanelSprite (g, "backdrop", bounds.toString(), getLocalBounds(), [W, H, bounds] (juce::Graphics& bg)
        {
            bg.fillAll (juce::Colour (0xff0b0e16));
            juce::Path outline;
            outline.addRoundedRectangle (bounds, 12.0f);
            bg.reduceClipRegion (outline);
            bg.setGradientFill (juce::ColourGradient (juce::Colour (0xff0c1224), W * 0.5f, 0.0f, juce::Colour (0xff04050a),
                                                      W * 0.5f, H, false));
            bg.fillRect (bounds);
        });
    }
    else
    {
        const auto hero = carouselCardBounds (0.0f);
        juce::Path outline;
        outline.addRoundedRectangle (bounds, 12.0f);
        refreshStageLayers (g, bounds, hero);
        {
            // Where the stage goes on as opaque pixels laid down unscaled, these fills would only be covered again.
            juce::Graphics::ScopedSaveState state (g);
            if (const auto toDevice = pixelGridTransform (g))
                excludeDevicePixels (g, stageCoveredArea (g, bounds, 12.0f), *toDevice);
            g.fillAll (juce::Colour (0xff0b0e16));
            g.reduceClipRegion (outline);
            g.setColour (juce::Colour (stageBaseColour));
            g.fillRect (bounds);
        }
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (outline);
        paintStage (g, bounds, hero);
    }

    g.setColour (at (skin, e * 0.6f));
    g.drawRoundedRectangle (bounds.reduced (0.5f), 12.0f, 1.2f);
    // Holds for the rest of the paint: header, content and message stay 3 inside the edge and
    // can't cover the frame just drawn.
    g.reduceClipRegion (bounds.reduced (3.0f).getSmallestIntegerContainer());

    // Title, underlined.
    const auto look = textLookKey();
    const auto skinKey = juce::String::toHexString ((juce::int64) skin.getARGB());
    drawPanelSprite (g, "title", look + "|" + skinKey, { 14, 4, 376, 46 }, [this, skin] (juce::Graphics& sg)
    {
        sg.setFont (displayFont (17.0f));
        const juce::Rectangle<float> titleBox (22.0f, 12.0f, 320.0f, 26.0f);
        // A tinted copy 1.5 lower comes first and serves as the title's shadow.
        sg.setColour (at (skin, 0.35f));
        drawFitText (sg, "SKIN LOCKER", rounded (titleBox.translated (0.0f, 1.5f)), juce::Justification::centredLeft);
        sg.setColour (juce::Colours::white);
        drawFitText (sg, "SKIN LOCKER", titleBox, juce::Justification::centredLeft);
        // The cap keeps the underline inside the sprite's area: at most it runs from 22 to 382,
        // and the area ends at 390.
        const float N = juce::jmin (measureText (displayFont (17.0f), ::translate ("SKIN LOCKER"), 1), 300.0f);
        sg.setGradientFill (juce::ColourGradient (skin, 22.0f, 0.0f, skin.withAlpha ((juce::uint8) 0), N + 82.0f, 0.0f, false));
        sg.fillRect (22.0f, 40.0f, N + 60.0f, 2.0f);
    });

    // Saved count.
    const auto countText = savedCountText();
    // At least 1 wide, so a very narrow panel still gives a valid area.
    drawPanelSprite (g, "count", look + "|" + skinKey + "|" + countText, { 14, 42, juce::jmax (1, getWidth() - 28), 30 },
                     [this, skin, countText] (juce::Graphics& sg)
    {
        const auto countFont = bodyFont (11.0f, true);
        // The pill follows the translated text, with 10 to spare on each side.
        const float B = measureText (countFont, ::translate (countText), 2) + 20.0f;
        sg.setColour (at (skin, 0.18f));
        sg.fillRoundedRectangle (22.0f, 48.0f, B, 18.0f, 9.0f);
        sg.setColour (brightened (skin, 0.5f));
        sg.setFont (countFont);
        drawFitText (sg, countText, juce::Rectangle<int> (22, 48, nearest (B), 18), juce::Justification::centred);
    });

    // Header buttons.
    paintHeaderButton (g, { W - 150.0f, 12.0f, 96.0f, 28.0f },
                       pad ? (gridMode ? "L1/R1 SPIN" : "L1/R1 ALL") : (gridMode ? "SPIN VIEW" : "VIEW ALL"), gridMode);
    // At a width of 720 this button starts at x = 346, just right of the title's box, which ends
    // at 342. On anything narrower the two would soon overlap, so it is left out.
    if (W >= 720.0f)
        paintHeaderButton (g, ratesButtonBounds(), ! pad || gridMode || oddsOpen ? "DROP RATES" : "UP  RATES", oddsOpen);
    // Lit while a reveal is running. It ends at W - 158, which leaves a gap of 8 to the view
    // button at W - 150.
    paintHeaderButton (g, { W - 262.0f, 12.0f, 104.0f, 28.0f }, rollButtonText(), revealTime >= 0.0f);

    const auto cross = closeButtonBounds().reduced (8.0f);
    g.setColour (juce::Colour (0xffb3b9c7));
    g.drawLine (cross.getX(), cross.getY(), cross.getRight(), cross.getBottom(), 2.0f);
    g.drawLine (cross.getRight(), cross.getY(), cross.getX(), cross.getBottom(), 2.0f);

    // The order sets the precedence: the odds page covers the grid, the grid covers the carousel,
    // and the empty notice needs a locker without entries, unsaved roll or running reveal.
    if (oddsOpen)
    {
        const auto page = oddsPageBounds();
        // -1 means no row is marked, as when the mouse is in use and the cursor hasn't been called
        // up.
        const int selected = showsOddsSelection() ? oddsCursor : -1;
        // While the page fades in, each frame looks different, and a sprite would be rebuilt every
        // time for nothing.
        if (oddsFade < 1.0f || page.isEmpty())
        {
            paintOddsPage (g, page, collectionStats, oddsFade, oddsScroll, selected, skin);
        }
        else
        {
            // A shown page stands still until it scrolls, its selection moves or its numbers change.
            const auto key = juce::String (collectionStatsVersion) + "|" + page.toString() + "|" + juce::String (oddsScroll)
                             + "|" + juce::String (selected) + "|" + juce::String::toHexString ((juce::int64) skin.getARGB())
                             + "|" + textLookKey();
            drawPanelSprite (g, "odds page", key, page.getSmallestIntegerContainer(), [this, page, selected, skin] (juce::Graphics& pg)
            {
                // Without sprites this is the panel's own context, so the clip must be undone
                // before the message is painted.
                juce::Graphics::ScopedSaveState clipped (pg);
                pg.reduceClipRegion (page.getSmallestIntegerContainer());
                paintOddsPage (pg, page, collectionStats, 1.0f, oddsScroll, selected, skin);
            });
        }
    }
    else if (gridMode)
    {
        paintGridMode (g);
    }
    else if (owner->settings->locker.isEmpty() && unsavedRoll.isEmpty() && revealTime < 0.0f)
    {
        g.setColour (juce::Colour (0xff9aa1b2));
        g.setFont (bodyFont (14.0f, true));
        drawFitText (g, "EMPTY  -  HIT ROLL NEW UP TOP, THEN SAVE IT", rounded (carouselCardBounds (0.0f)),
                     juce::Justification::centred);
    }
    else
    {
        paintCarouselStage (g);
    }

    // Last, so the message lies on top of whichever content was drawn.
    paintToast (g);
}

void HelpOverlay::SkinLocker::paintGridMode (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto skin = juce::Colour (owner->look->skinColour);
    const bool pad = owner->padDriven;
    // In the order of the sort modes that sortedOrder knows: 0 is the saved order and 3 its
    // reverse. A new mode needs a label here, a width in the layout and a higher clamp.
    static const char* const labels[] { "SAVED ORDER", "RARITY", "RECENTLY EQUIPPED", "NEWEST" };
    for (int i = 0; i < 4; ++i)
    {
        const auto r = sortButtonBounds (i);
        const bool selected = i == owner->settings->lockerSort;
        const bool hovered = r.contains (mousePos);
        g.setColour (selected ? at (skin, 0.35f) : at (juce::Colours::white, hovered ? 0.1f : 0.04f));
        g.fillRoundedRectangle (r, 13.0f);
        g.setColour (selected ? brightened (skin, 0.4f) : at (juce::Colours::white, 0.18f));
        g.drawRoundedRectangle (r, 13.0f, 1.0f);
        g.setColour (selected ? juce::Colours::white : juce::Colour (0xffaab2c4));
        g.setFont (bodyFont (11.0f, true));
        drawFitText (g, labels[i], juce::Rectangle<float> (std::round (r.getX()), r.getY(), std::round (r.getWidth()), r.getHeight()),
                     juce::Justification::centred);
    }
    // Left out while a new skin waits for the entry it replaces; the hint at the bottom then
    // covers that case.
    if (pad && replaceCandidate.isEmpty())
    {
        g.setFont (bodyFont (11.0f, true));
        drawHintLine (g, "L1 / R1 = sort", { sortButtonBounds (3).getRight() + 12.0f, 76.0f, 120.0f, 26.0f },
                      juce::Justification::centredLeft, at (juce::Colours::white, 0.92f));
    }

    paintGrid (g);

    const bool waiting = replaceCandidate.isNotEmpty();
    const char* hint = pad ? (waiting ? "D-PAD pick the one it replaces  -  A choose  -  A confirm  -  B cancel"
                                      : "D-PAD pick  -  A look at it  -  X twice = delete  -  L1 / R1 sort  -  Y back")
                           : (waiting ? "click the skin the new one replaces  -  it's gone once you confirm"
                                      : "click a skin to look at it  -  the bin on a card deletes it  -  scroll for more");
    g.setFont (bodyFont (11.0f, true));
    drawHintLine (g, hint, { 0.0f, H - 30.0f, W, 18.0f }, juce::Justification::centred, juce::Colour (0xff8a91a2));

    // After the cards and the hint, so the dialog lies over both.
    if (waiting)
        paintReplaceDialog (g);
}

void HelpOverlay::SkinLocker::paintCarouselStage (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto hero = carouselCardBounds (0.0f);
    const bool buttons = showsHeroButtons();
    const bool revealing = revealTime >= 0.0f;
    // A reveal or an unsaved roll is shown alone, since neither picture belongs to a place in the
    // carousel.
    const bool single = unsavedRoll.isNotEmpty() || revealing;
    // Anything still in motion is drawn at a lower quality step; the highest is kept for a card at
    // rest.
    const bool moving = dragging || std::abs (carouselTarget - carouselPos) > 0.01f || revealing || poseBlend >= 0.0f;
    const auto& entries = owner->settings->locker;
    const int n = entries.size();
    // A reveal shows revealFromRef, then an unsaved roll takes precedence over the entry in the
    // middle. The result is empty only if the chosen one is, and the card, beams and caption are
    // then skipped.
    const auto shown = revealing ? revealFromRef : unsavedRoll.isNotEmpty() ? unsavedRoll : lockerRefAt (nearest (carouselPos));

    juce::Graphics::ScopedSaveState state (g);
    const auto shake = reveal.isIdle() ? juce::Point<int>() : reveal.shakeOffset();
    // Shakes the stage as a whole. The same offset is taken back further down, before the caption
    // and the buttons.
    if (shake != juce::Point<int>())
        g.addTransform (juce::AffineTransform::translation ((float) shake.x, (float) shake.y));

    paintSpotlight (g, hero, openProgress * 0.4f + 0.6f);
    paintPedestal (g, hero, 1.0f);
    stageRect = hero;
    revealPaintMs = 0.0;

    if (! reveal.isIdle())
    {
        // The time spent behind the card is kept and added to the time in front of it, so
        // lastPaintMs covers the reveal's two passes but not the cards between them.
        const double t0 = juce::Time::getMillisecondCounterHiRes();
        reveal.paintBehind (g, getLocalBounds().toFloat(), hero);
        revealPaintMs = juce::Time::getMillisecondCounterHiRes() - t0;
        heroScale = reveal.pictureScale();
        heroAlpha = reveal.pictureAlpha();
        // At a scale of 0.6 or less the card is frozen in any case. Above that, a charging reveal
        // freezes it only when animations are off, and otherwise it is frozen below 0.95: 0.8 is
        // frozen after charging, 0.97 is not.
        heroFrozen = heroScale <= 0.6f ? true : reveal.isCharging() ? ! owner->settings->animationsActive() : heroScale < 0.95f;
    }

    const auto pose = currentPose();
    if (single)
    {
        if (shown.isNotEmpty())
        {
            const int quality = moving || ! reveal.isIdle() ? 1 : 2;
            // During a reveal the spin comes from the reveal and the card just bobs by 5 up and
            // down; the greeting and idle pose apply to an unsaved roll.
            if (revealing)
                paintCarouselCard (g, shown, hero, revealSpin, 1.0f, quality, true, 0.2f, 0.0f, 5.0f * std::sin (1.3f * clock));
            else
                paintCarouselCard (g, shown, hero, pose.yaw, 1.0f, quality, true, pose.pitch, pose.roll, pose.lift);
        }
    }
    else if (n > 0)
    {
        struct Card
        {
            int i;
            float d;
        };
        std::array<Card, 6> cards {};
        std::array<int, 6> taken {};
        int count = 0;
        const int base = nearest (carouselPos);
        // Nearest first, so in a small locker the places next to the middle are filled before
        // those further out. The six offsets match the size of both arrays.
        for (const int o : { 0, 1, -1, 2, -2, 3 })
        {
            if (count >= n)
                break;
            const int i = base + o;
            const float d = (float) i - carouselPos;
            const int w = wrapIndex (i);
            // Drops places out of view and entries already placed. With two entries at position 0,
            // entry 1 goes to the right and isn't repeated on the left.
            if (d < -1.9f || d > 2.9f || std::find (taken.begin(), taken.begin() + count, w) != taken.begin() + count)
                continue;
            taken[(size_t) count] = w;
            cards[(size_t) count++] = { i, d };
        }
        // Farthest first, so nearer cards are painted over the ones behind them.
        std::sort (cards.begin(), cards.begin() + count, [] (const Card& a, const Card& b) { return std::abs (a.d) > std::abs (b.d); });
        for (int k = 0; k < count; ++k)
        {
            const auto card = cards[(size_t) k];
            const float a = std::abs (card.d);
            const float s = juce::jlimit (0.0f, 1.0f, 1.0f - a);
            // The card's share of the hero pose: 1 in the middle, 0 from one card away, with a
            // smooth change between.
            const float w = s * s * (3.0f - 2.0f * s);
            const float side = card.d > 0.0f ? -0.5f : 0.5f;
            // Takes the shortest way round to the hero's yaw. Idling lets the yaw grow without
            // limit; a yaw of 6.5 seen from -0.5 is 7 - 2 pi = 0.72 away rather than more than a
            // full turn, so a card sliding aside doesn't spin back.
            const float yaw = a < 0.999f ? side + w * std::remainder (pose.yaw - side, twoPi) : side;
            // The least opacity of a side card. Cards to the right get fainter with distance, and
            // those on both sides step back while the buttons are up.
            const float floor = card.d > 0.0f ? (buttons ? 0.3f : 0.75f) / juce::jmax (a, 1.0f) : (buttons ? 0.3f : 0.6f);
            // Fades a card out over its last 0.6: from 2.2 to 2.8 on the right, from 1.2 to 1.8 on
            // the left. Both ends lie inside the window tested above, so a card is already
            // invisible when it drops out. At d = 2.5 without buttons this gives 0.3 x 0.5 = 0.15.
            const float edge = juce::jlimit (0.0f, 1.0f, ((card.d > 0.0f ? 2.8f : 1.8f) - a) / 0.6f);
            const float alpha = ((1.0f - floor) * w + floor) * edge;
            if (alpha <= 0.01f)
                continue;
            // The middle card gets 2 at rest and 1 in motion, a card on its way in or out 1, and
            // the side cards 0.
            const int quality = a < 0.5f ? (moving ? 1 : 2) : a < 0.999f ? 1 : 0;
            const float pitch = 0.2f + w * (pose.pitch - 0.2f);
            const float roll = w * pose.roll;
            // The bobbing belongs to cards in transit: it is 0 in the middle, where the hero pose
            // rules, and 0 again from one card away. The index shifts the phase, so neighbours
            // don't bob in step.
            const float lift = w * pose.lift
                               + (1.0f - w) * 5.0f * std::sin (1.3f * clock + (float) card.i) * juce::jlimit (0.0f, 1.0f, 3.0f * (1.0f - a));
            const int m = juce::jmax (n, 1);
            // The same wrap as wrapIndex, for places before the first or after the last entry.
            const auto& ref = entries[(m + card.i % m) % m];
            paintCarouselCard (g, ref, carouselCardBounds (card.d), yaw, alpha, quality, a < 0.5f, pitch, roll, lift);
        }
        if (n > 1 && ! moving)
        {
            // The bounds of the card one place to the right, including the small offset that can
            // remain when the carousel counts as at rest.
            const auto r = carouselCardBounds ((float) nearest (carouselPos) - carouselPos + 1.0f);
            const auto box = rounded ({ r.getX(), r.getY() - 20.0f, r.getWidth(), 16.0f });
            drawPanelSprite (g, "up next", textLookKey() + (buttons ? "|b|" : "|n|") + box.toString(),
                             box.getSmallestIntegerContainer().expanded (6), [box, buttons] (juce::Graphics& sg)
            {
                sg.setColour (at (juce::Colours::white, buttons ? 0.3f : 0.6f));
                sg.setFont (bodyFont (10.0f, true));
                drawFitText (sg, "UP NEXT", box, juce::Justification::centred);
            });
        }
    }
    // Back to neutral, so the reveal's scale and opacity reach no card painted outside this stage.
    heroScale = 1.0f;
    heroAlpha = 1.0f;
    heroFrozen = false;

    // The beams fade with the card's picture while a reveal runs.
    const float k = reveal.isIdle() ? 1.0f : reveal.pictureAlpha();
    if (shown.isNotEmpty() && k > 0.01f)
        paintStageBeams (g, hero, k * (buttons ? 0.35f : 0.8f));

    if (revealing)
    {
        // The streaks fade from half opacity to nothing as the reveal nears its full length.
        g.setColour (juce::Colour (0xff7df9ff).withAlpha (alphaByte ((1.0f - revealTime / revealLength) * 0.5f)));
        // Seeded from the clock in steps of 1/60, so repaints within one step draw the same
        // streaks and the next step draws new ones.
        Random48 random ((std::uint64_t) (std::int64_t) (clock * 60.0f));
        for (int i = 0; i < 18; ++i)
        {
            const float u1 = random.nextFloat(), u2 = random.nextFloat(), u3 = random.nextFloat();
            const float y = hero.getY() + hero.getHeight() * u1;
            const float L = 60.0f + 160.0f * u2;
            // Streaks are 60 to 220 long, with their centres spread over the width of the card.
            const float x = hero.getCentreX() - L * 0.5f + (u3 - 0.5f) * hero.getWidth();
            g.fillRect (x, y, L, 1.5f);
        }
    }

    if (flash > 0.0f)
    {
        // As the flash dies down from 1 to 0, the ellipse grows by up to a tenth of the card's
        // width on each side.
        const float grow = (1.0f - flash) * hero.getWidth() * 0.1f;
        g.setColour (at (juce::Colours::white, flash * 0.5f));
        g.fillEllipse (hero.getX() - grow, hero.getY() - grow, juce::jmax (hero.getWidth() + 2.0f * grow, 0.0f),
                       juce::jmax (hero.getHeight() + 2.0f * grow, 0.0f));
    }

    if (! reveal.isIdle())
    {
        const double t0 = juce::Time::getMillisecondCounterHiRes();
        reveal.paintFront (g, getLocalBounds().toFloat(), hero);
        lastPaintMs = juce::Time::getMillisecondCounterHiRes() - t0 + revealPaintMs;
    }

    // Cancels the shake, so the caption and the buttons below stand still and the buttons stay
    // where heroButtonBounds puts them.
    if (shake != juce::Point<int>())
        g.addTransform (juce::AffineTransform::translation ((float) -shake.x, (float) -shake.y));

    if (shown.isNotEmpty() && ! revealing)
        paintCaption (g, shown, hero);

    if (buttons)
    {
        const auto skin = juce::Colour (owner->look->skinColour);
        const juce::Colour grey (0xff232937);
        const auto texts = heroButtonTexts();
        // Four texts mean save, equip, roll again and back, with green for equip. Three mean
        // equip, next and delete, with red for delete. The first takes the skin colour in both
        // cases.
        const std::array<juce::Colour, 4> colours { skin, texts.size() == 4 ? juce::Colour (0xff2a9d6a) : grey,
                                                    texts.size() == 4 ? grey : juce::Colour (0xffc0303f), grey };
        for (int i = 0; i < texts.size(); ++i)
            paintActionButton (g, heroButtonBounds (i, texts.size()), texts[i], colours[(size_t) i]);
    }
    else if (! revealing)
    {
        const juce::Rectangle<float> box (0.0f, H - 30.0f, W, 18.0f);
        drawPanelSprite (g, "hint", textLookKey() + "|" + box.toString(), box.getSmallestIntegerContainer().expanded (0, 6),
                         [box] (juce::Graphics& sg)
        {
            sg.setColour (juce::Colour (0xff8a91a2));
            sg.setFont (bodyFont (11.0f, true));
            drawFitText (sg, "scroll, drag or click the next one  -  VIEW ALL shows them all", box, juce::Justification::centred);
        });
    }
}

void HelpOverlay::SkinLocker::paintCaption (juce::Graphics& g, const juce::String& shownRef, juce::Rectangle<float> hero)
{
    const auto W = (float) getWidth();
    const auto skin = juce::Colour (owner->look->skinColour);
    // Names all that the cached texts and widths depend on. The panel width is part of it because
    // it caps the name's width, and the skin colour because the tags are built from it.
    const auto key = shownRef + "|" + juce::String (currentLanguage.load()) + "|"
                     + juce::String (LookState::textScale * LookState::textBoost) + "|" + (LookState::boldText ? "b" : "n")
                     + "|" + juce::String::toHexString ((juce::int64) skin.getARGB()) + "|" + juce::String (W);
    int type = 0, value = 0;
    parseSkinString (shownRef, type, value);
    if (key != caption.key)
    {
        caption.key = key;
        if (type == 20)
            caption.label = "SIGNATURE", caption.colour = juce::Colour (0xffe8282e);
        else if (type == 18)
            caption.label = rarityName (skinTier (value)), caption.colour = rarityColour (skinTier (value));
        else
            caption.label = "CLASSIC", caption.colour = juce::Colour (0xff4f8a8b);
        // Finish 18 carries a generated name; other finishes use a fixed one, with the number
        // clamped to 0..20 first.
        caption.name = type == 18 ? translateSkinName (skinName (value)) : ::translate (shellFinishName (juce::jlimit (0, 20, type)));
        // 4 to spare against rounding, and at most W - 200, so a long name leaves room for the
        // label beside it.
        caption.nameWidth = juce::jmin (fontForText (displayFont (15.0f), caption.name).getStringWidthFloat (caption.name) + 4.0f,
                                        W - 200.0f);
        const auto label = ::translate (caption.label);
        // The width is measured on the translated label, while the untranslated one is stored and
        // handed to drawFitText below.
        caption.labelWidth = fontForText (bodyFont (10.5f, true), label).getStringWidthFloat (label) + 22.0f;
        caption.specLine = type == 18 ? ::translate (skinSpecLine (value)).replace ("  /  ", juce::String::fromUTF8 ("  \xc2\xb7  ")) : juce::String();
        const auto tags = buildSkinTags (type, value, skin, true);
        caption.tagsLine = ::translate ("TAGS:") + "  " + tags.words.joinIntoString (juce::String::fromUTF8 ("  \xc2\xb7  ")).toUpperCase();
    }

    const float y0 = hero.getBottom() + 22.0f;
    // The card's bounds join the key because the caption hangs 22 below the card and moves with
    // it.
    drawPanelSprite (g, "caption", key + "|" + juce::String (type) + "|" + hero.toString() + "|" + textLookKey(),
                     juce::Rectangle<float> (0.0f, y0 - 10.0f, W, 100.0f).getSmallestIntegerContainer(),
                     [this, W, y0, type] (juce::Graphics& sg)
    {
        // In a panel narrower than 200 the cap above turns negative; the name then gets no room
        // instead of a negative size.
        const float nameWidth = juce::jmax (0.0f, caption.nameWidth);
        // Centres name, gap and label as one group: a name of 180 and a label of 90 make 282, so
        // in a panel 1000 wide they start at 359.
        const float x0 = W * 0.5f - (nameWidth + 12.0f + caption.labelWidth) * 0.5f;
        sg.setColour (juce::Colours::white);
        sg.setFont (fontForText (displayFont (15.0f), caption.name));
        // The name is translated already and is drawn directly, squeezed to 85 % at most before it
        // is cut short.
        sg.drawFittedText (caption.name, rounded ({ x0, y0, nameWidth, 24.0f }).toNearestInt(), juce::Justification::centredLeft, 1, 0.85f);

        const auto pill = juce::Rectangle<float> (x0 + nameWidth + 12.0f, y0 + 3.0f, caption.labelWidth, 18.0f).toNearestInt().toFloat();
        sg.setColour (at (caption.colour, 0.28f));
        sg.fillRoundedRectangle (pill, 9.0f);
        sg.setColour (brightened (caption.colour, 0.3f));
        sg.drawRoundedRectangle (pill, 9.0f, 1.0f);
        sg.setColour (juce::Colours::white);
        sg.setFont (bodyFont (10.5f, true));
        drawFitText (sg, caption.label, pill, juce::Justification::centred);

        // Only finish 18 has this line. For the others the tags move up into its place, from 48 to
        // 28 below the top.
        if (type == 18)
        {
            sg.setColour (juce::Colour (0xffaab2c4));
            sg.setFont (fontForText (bodyFontPlain (12.0f, false), caption.specLine));
            sg.drawFittedText (caption.specLine, juce::Rectangle<float> (40.0f, y0 + 28.0f, W - 80.0f, 18.0f).toNearestInt(),
                               juce::Justification::centred, 1, 0.8f);
        }
        sg.setColour (at (juce::Colour (0xff7df9ff), 0.85f));
        sg.setFont (fontForText (bodyFont (9.0f, true), caption.tagsLine));
        sg.drawFittedText (caption.tagsLine, juce::Rectangle<float> (40.0f, type == 18 ? y0 + 48.0f : y0 + 28.0f, W - 80.0f, 30.0f).toNearestInt(),
                           juce::Justification::centredTop, 2, 0.7f);
    });
}

void HelpOverlay::SkinLocker::paintToast (juce::Graphics& g)
{
    // toastTime counts down from toastLength; at 0 or below nothing is shown.
    if (toastTime <= 0.0f || toastText.isEmpty())
        return;
    const auto W = (float) getWidth();
    // Slides in over the first 0.2 of the message's time, slowing down: after 0.1 it is at 0.875.
    // The fade on the next line covers the last 0.4.
    const float slide = 1.0f - std::pow (1.0f - juce::jmin ((toastLength - toastTime) * 5.0f, 1.0f), 3.0f);
    const float a = juce::jmin (toastTime * 2.5f, 1.0f);
    const auto colour = toastColour (toastText).withAlpha ((juce::uint8) 255);

    if (isBigToast (toastText))
    {
        // The banner rises from 82 to 70 as it comes in.
        const float y = 70.0f + 12.0f * (1.0f - slide);
        const auto banner = [this, W, y, a, colour] (juce::Graphics& bg)
        {
            bg.setFont (displayFont (30.0f));
            // Three faint copies under the white text make a glow in the message's colour. Each
            // box is widened equally to both sides, so the copies stay centred and shift only
            // downwards.
            for (int k = 3; k >= 1; --k)
            {
                const auto fk = (float) k;
                bg.setColour (at (colour, 0.12f * a));
                drawFitText (bg, toastText, juce::Rectangle<float> (-2.0f * fk, y + fk, juce::jmax (W + 4.0f * fk, 0.0f), 44.0f),
                             juce::Justification::centred);
            }
            bg.setColour (at (juce::Colours::white, a));
            drawFitText (bg, toastText, juce::Rectangle<float> (0.0f, y, W, 44.0f), juce::Justification::centred);
        };
        // While it slides or fades it changes every frame; in between it stands still.
        if (slide < 1.0f || a < 1.0f)
            banner (g);
        else
            drawPanelSprite (g, "banner", textLookKey() + "|" + toastText + "|" + juce::String::toHexString ((juce::int64) colour.getARGB())
                                              + "|" + juce::String (W),
                             juce::Rectangle<float> (-10.0f, y - 8.0f, W + 20.0f, 64.0f).getSmallestIntegerContainer(), banner);
        return;
    }

    const auto font = displayFont (11.0f);
    // The 54 beyond the text hold the dot on the left and the margins.
    const float P = measureText (font, ::translate (toastText), 4) + 54.0f;
    // Unlike the banner, the pill comes down from above, from 28 to 58.
    const float y = 58.0f - 30.0f * (1.0f - slide), x = W * 0.5f - P * 0.5f;
    const auto pill = [this, font, P, x, y, a, colour] (juce::Graphics& pg)
    {
        pg.setColour (at (juce::Colours::black, 0.5f * a));
        pg.fillRoundedRectangle (x, y + 3.0f, P, 30.0f, 15.0f);
        pg.setColour (at (juce::Colour (0xff10131b), 0.95f * a));
        pg.fillRoundedRectangle (x, y, P, 30.0f, 15.0f);
        pg.setColour (at (colour, a));
        pg.drawRoundedRectangle (x, y, P, 30.0f, 15.0f, 1.5f);
        // The dot spans 12 to 22 from the left edge, and the text's box begins right where it
        // ends.
        pg.fillEllipse (x + 12.0f, y + 10.0f, 10.0f, 10.0f);
        pg.setColour (at (juce::Colours::white, a));
        pg.setFont (font);
        drawFitText (pg, toastText, juce::Rectangle<float> (x + 22.0f, y, juce::jmax (P - 22.0f, 0.0f), 30.0f), juce::Justification::centred);
    };
    if (slide < 1.0f || a < 1.0f)
        pill (g);
    else
        drawPanelSprite (g, "toast", textLookKey() + "|" + toastText + "|" + juce::String::toHexString ((juce::int64) colour.getARGB())
                                         + "|" + juce::String (x) + "," + juce::String (y) + "," + juce::String (P),
                         juce::Rectangle<float> (x - 8.0f, y - 8.0f, P + 16.0f, 48.0f).getSmallestIntegerContainer(), pill);
}

//==============================================================================
HelpOverlay::LockerShield::LockerShield()
{
    // Being opaque is a promise to JUCE, which then skips painting what lies behind. paint must go
    // on filling the whole area with a solid colour, or stale pixels would show.
    setOpaque (true);
    // Clicks pass through to the component underneath, and the shield takes no keyboard focus
    // either.
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
}

void HelpOverlay::LockerShield::paint (juce::Graphics& g)
{
    // The same colour that paint lays under the panel's rounded corners.
    g.fillAll (juce::Colour (0xff0b0e16));
}
