/*
 * Paints the locker's stage, the carousel cards and the grid from the current state and the clock.
 * The stage methods take the hero card's rectangle and a light level L that scales their alpha, so
 * the scene follows the card and can be dimmed as a whole. Cards are drawn from prepared pictures:
 * where these are missing, the painter queues them and draws a plain placeholder, and a later
 * paint shows the skin. Cheap cached pictures are used where possible, and live relief where the
 * card has to move.
 */
#include "skins/locker/SkinLocker.h"

#include <cmath>

#include "skins/locker/SkinRef.h"
#include "skins/model/SkinModel.h"
#include "skins/model/SkinNames.h"
#include "skins/model/SkinRandom.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/ThemeTables.h"

// The carousel's stage (lamp, cone, pedestal, side lamps), its cards and the grid of saved skins. The dust,
// sparkles and sheen are functions of the locker clock: their generators are re-seeded on every paint.

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
const juce::Colour stageCyan (0xff7df9ff), housing (0xff1b2130), sparkleColour (0xffbffcff);
// Matched by index with the lamp positions in paintStageBeams.
constexpr std::array<juce::uint32, 6> lampColours { 0xff7df9ff, 0xffff4fd8, 0xff7dff9a, 0xff7df9ff, 0xffffc24a, 0xffff4fd8 };

juce::uint8 alphaByte (float a)
{
    // Rounds to the nearest step, so 0.5 gives 128. The clamp makes values below 0 or above 1
    // harmless, and callers need not limit their own.
    return (juce::uint8) juce::jlimit (0, 255, (int) std::lround (255.0f * a));
}

juce::Colour at (juce::Colour c, float a)
{
    return c.withAlpha (alphaByte (a));
}

/** Each channel to 255 - (255 - c) / k, alpha kept. */
juce::Colour lighten (juce::Colour c, float k)
{
    // With k = 2, a channel of 55 becomes 255 - 200 / 2 = 155. k must not be below 1, or dark
    // channels would fall under zero before the cast.
    const auto ch = [k] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) / k); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

juce::Colour darken (juce::Colour c, float k)
{
    // Divides toward black, so 200 with k = 2 gives 100. Here too k must be at least 1 to stay
    // within a byte.
    const auto ch = [k] (juce::uint8 v) { return (juce::uint8) ((float) v / k); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

std::int32_t signedTextHash (const juce::String& text)
{
    // Each step multiplies by 31 and adds the character, so "ab" gives 97 x 31 + 98 = 3105. The
    // sum is unsigned because long texts wrap around, which is well defined only there.
    std::uint32_t h = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        h = h * 31u + (std::uint32_t) p.getAndAdvance();
    return (std::int32_t) h;
}

struct Tier
{
    juce::String label;
    juce::Colour colour;
};

// The same three cases as recentRollOf, with the same words and colours; the two have to stay in
// step.
Tier tierOf (int finish, int value)
{
    if (finish == 20)
        return { "SIGNATURE", juce::Colour (0xffe8282e) };
    if (finish == 18)
        return { rarityName (skinTier (value)), rarityColour (skinTier (value)) };
    return { "CLASSIC", juce::Colour (0xff4f8a8b) };
}

// The corners must be given in order around the shape, or its sides would cross.
juce::Path quad (float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    juce::Path p;
    p.startNewSubPath (x1, y1);
    p.lineTo (x2, y2);
    p.lineTo (x3, y3);
    p.lineTo (x4, y4);
    p.closeSubPath();
    return p;
}
} // namespace

//==============================================================================
// Stage.

void HelpOverlay::SkinLocker::paintSpotlight (juce::Graphics& g, juce::Rectangle<float> hero, float L)
{
    // L scales everything here except the lamp housing, which stays solid, so at L = 0 only the
    // housing is left.
    const float cx = hero.getCentreX(), w = hero.getWidth(), b = hero.getBottom(), c = clock;

    g.setGradientFill (juce::ColourGradient (at (stageCyan, 0.3f * L), cx, 4.0f, at (stageCyan, 0.04f * L), cx, b + 4.0f, false));
    // The cone is 20 wide at the lamp and 1.1 card widths wide at the floor.
    g.fillPath (quad (cx - 10.0f, 4.0f, cx + 10.0f, 4.0f, cx + 0.55f * w, b + 4.0f, cx - 0.55f * w, b + 4.0f));

    for (int i = 0; i < 7; ++i)
    {
        // Each ray has its own speed and starting phase, so the seven never swing as one.
        const float s = std::sin ((0.07f * (float) i + 0.3f) * c + 1.7f * (float) i);
        const float o = 0.5f * w * s;
        g.setGradientFill (juce::ColourGradient (at (juce::Colours::white, 0.14f * L), cx, 4.0f,
                                                 juce::Colours::white.withAlpha ((juce::uint8) 0), cx + o, b + 4.0f, false));
        g.fillPath (quad (cx - 2.0f, 4.0f, cx + 2.0f, 4.0f, cx + 1.05f * o + 7.0f, b + 4.0f, cx + 1.05f * o - 7.0f, b + 4.0f));
    }

    // The fixed seed gives the same forty motes on every paint, and only the clock moves them. The
    // order of the three draws is part of the pattern: another draw in between would move every
    // mote after it.
    Random48 random (4242);
    for (int i = 0; i < 40; ++i)
    {
        const float r1 = random.nextFloat(), r2 = random.nextFloat(), r3 = random.nextFloat();
        // The fraction of the fall. With r1 = 0.5 a mote gains 0.05 per unit of clock, so one fall
        // takes 20 units before it starts again from the top.
        const float u = std::fmod ((0.03f + 0.04f * r1) * c + r2, 1.0f);
        const float y = b * u + 4.0f;
        // The sideways spread grows with the depth, from nothing at the lamp to half a card width
        // at the floor, which keeps the dust inside the cone. The jmax avoids a division by zero.
        const float x = cx + (2.0f * r3 - 1.0f) * ((y - 4.0f) / juce::jmax (1.0f, b)) * 0.5f * w;
        // The sine is zero at both ends of the fall, so the jump back to the top is not seen.
        g.setColour (at (juce::Colours::white, 0.5f * L * std::sin (pi * u)));
        g.fillEllipse (x - 1.2f, y - 1.2f, 2.4f, 2.4f);
    }

    g.setGradientFill (juce::ColourGradient (at (juce::Colours::white, L), cx, 6.0f, stageCyan.withAlpha ((juce::uint8) 0),
                                             cx + 26.0f, 6.0f, true));
    g.fillEllipse (cx - 26.0f, -6.0f, 52.0f, 24.0f);
    // Drawn last, so that it covers the upper ends of the cone and the rays.
    g.setColour (housing);
    g.fillRoundedRectangle (cx - 34.0f, -2.0f, 68.0f, 8.0f, 3.0f);
}

void HelpOverlay::SkinLocker::paintPedestal (juce::Graphics& g, juce::Rectangle<float> hero, float L)
{
    // y0 is the line where the spotlight's cone ends, so light and pedestal meet.
    const float cx = hero.getCentreX(), w = hero.getWidth(), y0 = hero.getBottom() + 4.0f;
    g.setGradientFill (juce::ColourGradient (at (stageCyan, 0.3f * L), cx, y0, stageCyan.withAlpha ((juce::uint8) 0),
                                             cx + 0.45f * w, y0, true));
    g.fillEllipse (cx - 0.45f * w, y0 - 12.0f, 0.9f * w, 24.0f);
    g.setColour (at (stageCyan, 0.55f * L));
    g.drawEllipse (cx - 0.32f * w, y0 - 7.0f, 0.64f * w, 14.0f, 1.4f);
    for (int i = 0; i < 3; ++i)
    {
        // Three rings a third of a cycle apart. Each grows from 0.3 to 0.65 card widths while its
        // alpha falls to zero, so its return to the start is hidden.
        const float u = std::fmod ((float) i / 3.0f + 0.6f * clock, 1.0f);
        const float r = (0.3f + 0.35f * u) * w;
        g.setColour (at (stageCyan, 0.3f * L * (1.0f - u)));
        g.drawEllipse (cx - r, y0 - 0.08f * r, 2.0f * r, 0.16f * r, 1.0f);
    }
}

void HelpOverlay::SkinLocker::paintStageBeams (juce::Graphics& g, juce::Rectangle<float> hero, float L)
{
    const float cx = hero.getCentreX(), w = hero.getWidth(), h = hero.getHeight(), b = hero.getBottom();
    const float cy = hero.getY() + h * 0.5f, W = (float) getWidth(), c = clock;
    // Two lamps on the left edge, two on the right and two below the card, in the order of
    // lampColours.
    const std::array<juce::Point<float>, 6> lamps { { { 30.0f, 110.0f }, { 30.0f, cy + 30.0f }, { W - 32.0f, 110.0f },
                                                      { W - 32.0f, cy + 30.0f }, { hero.getX() - 40.0f, b + 50.0f },
                                                      { hero.getRight() + 40.0f, b + 50.0f } } };
    for (int i = 0; i < 6; ++i)
    {
        const auto fi = (float) i;
        const auto lamp = lamps[(size_t) i];
        const auto colour = juce::Colour (lampColours[(size_t) i]);
        // The beam's end wanders at most 0.34 of the width and 0.28 of the height from the centre,
        // so it stays on the card. The index changes speed and phase, which keeps the lamps apart.
        const float tx = cx + 0.34f * w * std::sin ((0.13f * fi + 0.7f) * c + 1.7f * fi);
        const float ty = cy + 0.28f * h * std::cos ((0.11f * fi + 0.9f) * c + 2.3f * fi);
        // Flickers between 0.5 and 1, at a different rate for each lamp.
        const float f = 0.75f + 0.25f * std::sin ((3.0f * fi + 23.0f) * c);
        const juce::Line<float> beam (lamp, { tx, ty });

        g.setColour (at (colour, 0.07f * L * f));
        // Three strokes over each other, from wide and faint to thin and bright, make the glow
        // around the beam.
        g.drawLine (beam, 7.0f);
        g.setColour (at (colour, 0.18f * L * f));
        g.drawLine (beam, 3.0f);
        g.setColour (at (juce::Colours::white, 0.55f * L * f));
        g.drawLine (beam, 0.9f);
        g.setGradientFill (juce::ColourGradient (at (colour, 0.8f * L), tx, ty, colour.withAlpha ((juce::uint8) 0),
                                                 tx + 16.0f, ty, true));
        g.fillEllipse (tx - 16.0f, ty - 16.0f, 32.0f, 32.0f);
        g.setColour (at (juce::Colours::white, 0.9f * L));
        g.fillEllipse (tx - 2.5f, ty - 2.5f, 5.0f, 5.0f);
        g.setColour (housing);
        g.fillRoundedRectangle (lamp.x - 9.0f, lamp.y - 6.0f, 18.0f, 12.0f, 3.0f);
        g.setColour (at (colour, L));
        g.fillEllipse (lamp.x - 3.5f, lamp.y - 3.5f, 7.0f, 7.0f);
    }
}

// Paints one card with its shadow. Quality 0 uses the cached side picture where it fits; 1 and
// above draw the relief live. The hero card also takes heroAlpha and gets rising sparkles.
void HelpOverlay::SkinLocker::paintCarouselCard (juce::Graphics& g, const juce::String& ref, juce::Rectangle<float> r,
                                                 float yaw, float alpha, int quality, bool hero, float pitch,
                                                 float roll, float lift)
{
    if (hero)
    {
        if (heroScale < 0.04f)
            return;
        alpha *= heroAlpha;
    }
    // 0.004 is about one step of an 8-bit alpha, so nothing visible is lost.
    if (alpha <= 0.004f)
        return;

    // The picture is asked for on each paint until it is ready, and the return leaves out shadow
    // and sparkles as well.
    if (! arePicturesReady (ref))
    {
        queuePicture (ref);
        g.setColour (at (stageCyan, 0.08f * alpha));
        g.fillRoundedRectangle (r.getX() + 0.15f * r.getWidth(), r.getY() + 0.2f * r.getHeight(), 0.7f * r.getWidth(),
                                0.6f * r.getHeight(), 20.0f);
        return;
    }

    if (quality == 0)
        lift = 0.0f;
    // A negative lift raises the card, and k reaches 1 at 60 up. At -30, k is 0.5: the shadow
    // shrinks to 82.5 % of its width and its strength falls from 0.55 to about 0.41.
    const float k = juce::jlimit (0.0f, 1.0f, -lift / 60.0f);
    // The shadow follows the turn: a half width of 0.48 of the card when it faces the front, 0.3
    // when it stands edge-on.
    const float half = (1.0f - 0.35f * k) * (0.3f + 0.18f * std::abs (std::cos (yaw))) * r.getWidth();
    if (half > 0.0f)
    {
        const float sx = r.getCentreX(), sy = r.getBottom() - 0.04f * r.getHeight();
        g.setGradientFill (juce::ColourGradient (at (juce::Colours::black, (1.0f - 0.5f * k) * 0.55f * alpha), sx, sy,
                                                 juce::Colours::black.withAlpha ((juce::uint8) 0), sx + half, sy, true));
        g.fillEllipse (sx - half, sy - 12.0f, 2.0f * half, 24.0f);
    }

    const auto card = r.translated (0.0f, lift - 0.04f * r.getHeight());
    if (quality >= 1)
    {
        drawLiveRelief (g, ref, card, yaw, alpha, hero, hero ? 0 : 1, pitch, quality, roll, hero ? 0.85f : 0.4f);
    }
    else
    {
        auto* pictures = findPictures (ref);
        // There are two cached pictures, and the sign of the yaw chooses between them.
        const int side = yaw < 0.0f ? 1 : 0;
        const auto size = carouselCardBounds (1.0f);
        // The cached picture counts only if it was made for exactly this size in device pixels.
        // After a change of size or scale the card is drawn live instead of stretching the old
        // one.
        const int w = (int) std::lround (size.getWidth() * pixelScale), h = (int) std::lround (size.getHeight() * pixelScale);
        if (pictures != nullptr && pictures->sideRelief[(size_t) side].isValid() && pictures->sideReliefWidth == w
            && pictures->sideReliefHeight == h)
        {
            pictures->lastUsedMs = owner->clock();
            g.setOpacity (alpha);
            g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
            drawPictureInto (g, pictures->sideRelief[(size_t) side], card);
            // Restored, because the opacity would otherwise also act on pictures drawn later.
            g.setOpacity (1.0f);
        }
        else
        {
            drawLiveRelief (g, ref, card, yaw, alpha, false, 1, pitch, 1, roll, 0.25f);
        }
    }

    if (hero)
    {
        // Seeded from the skin's reference, so a skin keeps its own sparkle pattern from paint to
        // paint.
        Random48 random ((std::uint64_t) (std::int64_t) (signedTextHash (ref) + 777));
        g.setColour (sparkleColour);
        for (int i = 0; i < 26; ++i)
        {
            const float r1 = random.nextFloat(), r2 = random.nextFloat(), r3 = random.nextFloat();
            // The fraction of the climb from the bottom edge to the top. The sine below fades a
            // sparkle out at both ends, which hides its restart.
            const float v = std::fmod ((0.05f + 0.05f * r2) * clock + r1, 1.0f);
            g.setColour (at (sparkleColour, 0.6f * alpha * std::sin (pi * v)));
            g.fillRect (r.getCentreX() + (r3 - 0.5f) * 0.8f * r.getWidth(), r.getBottom() - r.getHeight() * v, 2.0f, 2.0f);
        }
    }
}

//==============================================================================
// Grid.

void HelpOverlay::SkinLocker::paintGrid (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto& s = *owner->settings;
    // Keeps the cards between 112 and H - 38, the same limits used below to pass over cards that
    // are out of view. The state is restored when the method returns.
    juce::Graphics::ScopedSaveState clipState (g);
    g.reduceClipRegion (juce::Rectangle<float> (14.0f, 112.0f, juce::jmax (0.0f, W - 28.0f), juce::jmax (0.0f, H - 150.0f))
                            .getSmallestIntegerContainer());
    // Maps a slot of the grid to an index in the locker. Below, i is the slot and must go through
    // this list before it is used on the locker.
    const auto& order = sortedOrder();
    const int filled = paintedSlotCount();
    // True while a new skin waits to replace a saved one and no slot has been picked yet.
    const bool pickingTarget = replaceCandidate.isNotEmpty() && replacePick < 0;
    const float c = clock;

    for (int i = 0; i < lockerCapacity; ++i)
    {
        const auto base = gridCardBounds (i);
        if (base.getBottom() < 112.0f || base.getY() > H - 38.0f)
            continue;
        // The cards appear one after another: slot 10 starts at gridTime 0.3 (1.2 - 1.2 = 0) and
        // is complete at 0.55.
        const float a = juce::jmin (1.0f, 4.0f * gridTime - 0.12f * (float) i);
        if (a <= 0.0f)
            continue;
        const float scale = 0.85f + 0.15f * a;
        auto card = base.withSizeKeepingCentre (base.getWidth() * scale, base.getHeight() * scale);

        // Both limits are needed: the first says how many slots to show as filled, the second
        // keeps the lookup in order within range.
        if (i >= filled || i >= (int) order.size())
        {
            juce::Path outline;
            outline.addRoundedRectangle (card.reduced (2.0f), 10.0f);
            juce::Path dashed;
            const float dashes[] { 6.0f, 5.0f };
            juce::PathStrokeType (1.4f).createDashedStroke (dashed, outline, dashes, 2);
            g.setColour (at (juce::Colours::white, 0.18f * a));
            g.fillPath (dashed);
            g.setColour (at (juce::Colours::white, 0.3f * a));
            g.setFont (bodyFont (12.0f, true));
            drawFitText (g, "EMPTY", card, juce::Justification::centred);
            continue;
        }

        const auto& ref = s.locker[order[(size_t) i]];
        int finish = 0, value = 0;
        parseSkinString (ref, finish, value);
        const auto tier = tierOf (finish, value);
        // Tested against the resting place and not the raised card; otherwise lifting it by 4
        // could take its lower edge off the pointer and make it flicker.
        const bool hovered = base.contains (mousePos);
        // For finish 18 the seed must match too, since many skins share that finish. Any other
        // finish is recognised by its number alone.
        const bool worn = finish == s.shell && (finish != 18 || value == s.skinSeed);
        const bool selected = i == padCursor && (owner->padDriven || oddsCursorShown);
        if (hovered)
            card = card.translated (0.0f, -4.0f);
        const float x = card.getX(), y = card.getY(), w = card.getWidth(), h = card.getHeight();

        g.setColour (at (juce::Colours::black, 0.5f));
        g.fillRoundedRectangle (card.translated (0.0f, 5.0f), 10.0f);

        g.setGradientFill (juce::ColourGradient (lighten (tier.colour, 1.35f), card.getCentreX(), y + 0.35f * h,
                                                 darken (tier.colour, 1.9f), card.getCentreX(), card.getBottom(), true));
        g.fillRoundedRectangle (card, 10.0f);

        {
            // A clip of its own for the sheen, so that the strips end at the rounded corners and
            // the later drawing is not cut.
            juce::Graphics::ScopedSaveState state (g);
            juce::Path rounded;
            rounded.addRoundedRectangle (card, 10.0f);
            g.reduceClipRegion (rounded);
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 18));
            for (int k = 0; k < 5; ++k)
            {
                // The strips stand 0.22 of the width apart and slide by that much before starting
                // over, so each takes the place of its neighbour and the movement looks endless.
                // The small minimum keeps fmod from dividing by zero.
                const float sx = x + (0.1f + 0.22f * (float) k) * w + std::fmod (18.0f * c, juce::jmax (1.0e-3f, 0.22f * w));
                const juce::Rectangle<float> strip (sx - 5.0f, y - 20.0f, 10.0f, h + 40.0f);
                g.fillRect (strip.transformedBy (juce::AffineTransform::rotation (0.35f, sx, card.getCentreY())));
            }
        }

        const juce::Rectangle<float> p (x + 6.0f, y + 6.0f, juce::jmax (0.0f, w - 12.0f), juce::jmax (0.0f, 0.7f * h - 12.0f));
        auto* pictures = findPictures (ref);
        // A hovered card is drawn live and needs only the base pictures; a resting one also needs
        // its cached grid relief. In the resting branch the test has already shown that pictures
        // is not null.
        if (arePicturesReady (ref) && (hovered || (pictures != nullptr && pictures->gridRelief.isValid())))
        {
            if (hovered)
            {
                drawLiveRelief (g, ref, p, 0.45f * std::sin (1.2f * c), 1.0f, false, 2, 0.22f, 2, 0.0f, 0.0f);
            }
            else
            {
                pictures->lastUsedMs = owner->clock();
                g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
                drawPictureInto (g, pictures->gridRelief, p);
            }
        }
        else
        {
            queuePicture (ref);
            // The placeholder pulses between 0.04 and 0.2, and the slot number shifts the phase so
            // that the cards do not blink together.
            g.setColour (at (juce::Colours::white, 0.12f + 0.08f * std::sin (6.0f * c + (float) i)));
            g.fillRoundedRectangle (p.reduced (10.0f), 8.0f);
        }

        const float bandTop = y + 0.7f * h;
        g.setColour (juce::Colour (0xe0080a10));
        g.fillRect (x, bandTop, w, 0.3f * h);
        g.setColour (tier.colour);
        g.fillRect (x, bandTop, w, 3.0f);

        const auto name = finish == 18 ? translateSkinName (skinName (value))
                                       : ::translate (shellFinishName (juce::jlimit (0, 20, finish)));
        g.setColour (juce::Colours::white);
        g.setFont (bodyFont (12.0f, true));
        // For a card 200 high the name has 60 - 8 - 27 = 25 and ends at 29 below the band's top,
        // clear of the description, which starts at 34.
        drawFitText (g, name,
                     juce::Rectangle<float> (x + 8.0f, bandTop + 4.0f, juce::jmax (0.0f, w - 16.0f),
                                             juce::jmax (0.0f, juce::jmax (0.0f, 0.3f * h - 8.0f) - 0.135f * h)),
                     juce::Justification::centredLeft);

        juce::String description = ::translate (tier.label);
        if (finish == 18)
        {
            // Creatures show family and element, dark matter has a fixed line, and only the
            // remaining skins are decoded for their material.
            const auto kind = skinClassOf (value);
            if (kind == SkinClass::beast)
            {
                const auto& creature = creatureAt (creatureIndexOf (value));
                description = ::translate (juce::String (creatureFamilyName (creature.family)) + " CREATURE") + "  -  "
                              + ::translate (creatureElementName (creature.style));
            }
            else if (kind == SkinClass::darkMatter)
            {
                description = ::translate ("VOID CAMO  -  7-STAR STICKS");
            }
            else
            {
                description += "  -  " + ::translate (materialName (decodeSkin (value).material));
            }
        }
        g.setColour (lighten (tier.colour, 1.4f));
        g.setFont (bodyFont (10.0f, true));
        drawFitText (g, description,
                     juce::Rectangle<float> (x + 8.0f, bandTop + 4.0f + 0.15f * h, juce::jmax (0.0f, w - 16.0f),
                                             juce::jmax (0.0f, 0.15f * h - 8.0f)),
                     juce::Justification::centredLeft);

        if (hovered || selected)
        {
            g.setColour (juce::Colours::white);
            g.drawRoundedRectangle (card, 10.0f, 2.4f);
        }
        else
        {
            const auto edge = lighten (tier.colour, 1.3f);
            g.setColour (edge.withMultipliedAlpha (0.8f));
            g.drawRoundedRectangle (card, 10.0f, 1.2f);
        }

        // The delete button is hidden while a replacement is being chosen; the hovered or selected
        // card shows the question there instead.
        if (hovered && ! pickingTarget)
        {
            const auto bin = gridBinBounds (i);
            g.setColour (juce::Colour (bin.contains (mousePos) ? 0xffe0404f : 0xcc10131b));
            g.fillEllipse (bin);
            const float bx = bin.getCentreX(), by = bin.getCentreY();
            g.setColour (juce::Colours::white);
            g.fillRect (bx - 4.5f, by - 2.5f, 9.0f, 9.0f);
            g.fillRect (bx - 6.0f, by - 5.0f, 12.0f, 1.6f);
            g.fillRect (bx - 2.0f, by - 7.0f, 4.0f, 1.6f);
        }
        else if ((hovered || selected) && pickingTarget)
        {
            // Centred on the card and placed at 35 % of its height, the middle of the picture
            // area.
            const juce::Rectangle<float> pill (card.getCentreX() - (w - 20.0f) * 0.5f, y + 0.35f * h - 15.0f,
                                               juce::jmax (0.0f, w - 20.0f), 30.0f);
            g.setColour (juce::Colour (0xe0d08a10));
            g.fillRoundedRectangle (pill, 15.0f);
            g.setColour (juce::Colours::white);
            g.setFont (displayFont (11.0f));
            drawFitText (g, "REPLACE?", pill, juce::Justification::centred);
        }

        // Painted last, so the mark of the worn skin lies above the picture, the frame and the
        // pill.
        if (worn)
        {
            const float wx = x + w - 30.0f, wy = y + 8.0f;
            g.setColour (juce::Colour (0xff3fe0b0));
            g.fillEllipse (wx, wy, 22.0f, 22.0f);
            juce::Path tick;
            tick.startNewSubPath (wx + 6.0f, wy + 11.0f);
            tick.lineTo (wx + 10.0f, wy + 16.0f);
            tick.lineTo (wx + 17.0f, wy + 6.0f);
            g.setColour (juce::Colours::black);
            g.strokePath (tick, juce::PathStrokeType (2.2f));
        }
    }
}
