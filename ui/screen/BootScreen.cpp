/*
 * Plays the intro from a single clock: tick advances it, skipTo pushes it forward, and paint works
 * out each element from its value alone. The owner has to keep calling tick, since that is where
 * the chime is asked for, the repaint is requested and the end is noticed. A skip only changes the
 * clock, so its effect shows with the next tick.
 */
#include "ui/screen/BootScreen.h"

#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/Logo.h"

#include <cmath>

void BootScreen::tick (float dt)
{
    const float before = clock;
    clock += dt;
    // Fires on the tick that crosses 0.05 s. A skip before that point moves the clock past it, so
    // the chime is then not asked for at all.
    if (before < 0.05f && clock >= 0.05f && onChime)
        onChime();
    if (clock >= length)
        done = true;
    repaint();
}

void BootScreen::skipTo (float t)
{
    if (clock < t)
        clock = t;
}

// At fadeStart the ratio is 0.45 / 0.45, so the fade begins without a jump; at 2.575 s the opacity
// is 0.5.
float BootScreen::opacityAt (float t) noexcept
{
    return t > fadeStart ? juce::jlimit (0.0f, 1.0f, (length - t) / 0.45f) : 1.0f;
}

const char* BootScreen::statusFor (float progress) noexcept
{
    static const char* const lines[] = { "reading disc...", "loading eras...", "warming up the sticks...",
                                         "tuning the screen...", "ready" };
    // The factor 4.99 keeps a progress of 1 on index 4, and 0.5 gives 2.495, so index 2. The clamp
    // covers progress outside 0 to 1.
    return lines[juce::jlimit (0, 4, (int) (progress * 4.99f))];
}

bool BootScreen::hitTest (int x, int y)
{
    return hitPath.isEmpty() || hitPath.contains ((float) x, (float) y, 1.0f);
}

void BootScreen::mouseDown (const juce::MouseEvent&)
{
    // A click once the clock has passed skipTarget changes nothing; an earlier one leaves 0.6 s to
    // run.
    skipTo (skipTarget);
}

namespace
{
// Shrinks each channel's distance to white by 1 + by and keeps the alpha: 155 with by = 0.4 has
// 100 left, which becomes 71, so the result is 184.
juce::Colour brightened (juce::Colour c, float by)
{
    auto ch = [by] (juce::uint8 v) { return (juce::uint8) (255 - (int) ((255 - v) / (1.0f + by))); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}
} // namespace

void BootScreen::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight(), t = clock;
    const auto skin = juce::Colour (lookRecord != nullptr ? lookRecord->skinColour : 0xff3d7bff);

    const float fade = opacityAt (t);
    if (fade <= 0.0f)
        return;
    // The whole picture is drawn into one layer and faded together, so overlapping parts don't
    // show through each other. The early return above comes first because each begin needs its
    // matching end.
    g.beginTransparencyLayer (fade);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0b0f1c), W / 2, 0, juce::Colour (0xff020308), W / 2, H, false));
    g.fillRect (0.0f, 0.0f, W, H);
    g.setGradientFill (juce::ColourGradient (skin.withAlpha ((juce::uint8) 0x47), W / 2, H / 2 - 20,
                                             skin.withAlpha ((juce::uint8) 0), W / 2 + 0.45f * W, H / 2, true));
    g.fillRect (0.0f, 0.0f, W, H);

    // The logo springs in with an overshoot.
    const float c = juce::jlimit (0.0f, 1.0f, t / 0.45f);
    const float d = c - 1.0f;
    // Runs from 0 at c = 0 to 1 at c = 1 and peaks near 1.1 on the way, so the logo grows to about
    // 275 wide before it settles at 250.
    const float spring = 1.0f + 2.70158f * d * d * d + 1.70158f * d * d;
    const float lw = spring * 250.0f;
    const auto& logo = logoImage();
    // Keeps the image's proportions. Without a valid image the height is 0, which makes the box
    // empty and skips both the logo and the sweep.
    const float lh = logo.isValid() ? lw * (float) logo.getHeight() / (float) juce::jmax (2, logo.getWidth()) * 1.0f : 0.0f;
    const juce::Rectangle<float> box (W / 2 - lw / 2, 0.36f * H - lh / 2, lw, lh);

    const auto halo = juce::Colour (0xff2f7bff);
    const float haloAlpha = (std::sin (5.0f * t) * 0.15f + 0.35f) * c;
    g.setGradientFill (juce::ColourGradient (halo.withAlpha (juce::jlimit (0.0f, 1.0f, haloAlpha)), W / 2, 0.36f * H,
                                             halo.withAlpha ((juce::uint8) 0), W / 2 + 0.7f * lw, 0.36f * H, true));
    g.fillEllipse (box.getX() - 0.25f * lw, box.getY() - 0.45f * lh, 1.5f * lw, 1.9f * lh);

    if (lw > 0.0f && lh > 0.0f)
        drawLogo (g, box, c);

    const float q = (t - 0.5f) / 0.8f;
    if (q > 0.0f && q < 1.0f && ! box.isEmpty())
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (roundBoxToEven (box));
        // The band is 40 wide to each side and travels from 60 before the logo to 60 past it, so
        // it enters and leaves unseen.
        const float s = (lw + 120.0f) * q + (box.getX() - 60.0f);
        juce::ColourGradient sweep (juce::Colours::white.withAlpha ((juce::uint8) 0), s - 40.0f, 0.0f,
                                    juce::Colours::white.withAlpha ((juce::uint8) 0), s + 40.0f, 0.0f, false);
        sweep.addColour (0.5, juce::Colours::white.withAlpha ((juce::uint8) 0x59));
        g.setGradientFill (sweep);
        g.fillRect (box);
    }

    // The product name as a path, so it never depends on a fitted font.
    const float r = juce::jlimit (0.0f, 1.0f, (t - 0.45f) / 0.4f);
    if (! g.getClipBounds().isEmpty())
    {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (juce::Font (bodyTypeface (true)).withHeight (28.0f).withExtraKerningFactor (0.25f),
                              "GLIMMERKNOLL", 0.0f, 0.62f * H, W, 30.0f, juce::Justification::centred, 1, 1.0f);
        juce::Path name;
        glyphs.createPath (name);
        if (! name.isEmpty())
        {
            g.setColour (juce::Colours::white.withAlpha (r));
            g.fillPath (name);
        }
    }

    g.setFont (bodyFont (9.5f, true).withExtraKerningFactor (0.5f));
    g.setColour (brightened (skin, 0.4f).withMultipliedAlpha (0.8f * r));
    drawFitText (g, "2026", juce::Rectangle<float> (0.0f, 0.62f * H + 30.0f, W, 16.0f), juce::Justification::centred);

    g.setFont (bodyFont (7.5f, true));
    g.setColour (juce::Colours::white.withAlpha (0.35f * r));
    drawFitText (g, "v3.08", juce::Rectangle<float> (W - 96.0f, 6.0f, 88.0f, 12.0f), juce::Justification::centredRight);

    // Progress is measured against skipTarget, not length, so the bar is full and the status reads
    // "ready" before the fade, and also right after a click.
    const float p = juce::jlimit (0.0f, 1.0f, t / skipTarget);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
    g.fillRoundedRectangle (60.0f, H - 38.0f, W - 120.0f, 5.0f, 2.5f);
    g.setColour (brightened (skin, 0.3f));
    g.fillRoundedRectangle (60.0f, H - 38.0f, juce::jmax (0.0f, (W - 120.0f) * p), 5.0f, 2.5f);

    g.setFont (bodyFont (9.5f, false));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x80));
    const juce::Rectangle<float> statusBox (60.0f, H - 58.0f, W - 120.0f, 16.0f);
    drawFitText (g, statusFor (p), statusBox, juce::Justification::centredLeft);
    drawFitText (g, "click to skip", statusBox, juce::Justification::centredRight);

    // Dark lines on every third row go over everything else, but inside the layer, so they fade
    // with it.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x33));
    for (float y = 0.0f; y < H; y += 3.0f)
        g.fillRect (0.0f, y, W, 1.0f);

    g.endTransparencyLayer();
}
