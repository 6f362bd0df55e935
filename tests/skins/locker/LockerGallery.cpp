// Review pictures of the skin locker's reveal, odds page and card pictures, written by skins_gallery:
// reveal-<row>.png: every preset at two charge moments, the hold, two burst moments and the settling, full motion
// above and reduced below; reveal-<row>-charge.png and -burst.png: late charge and burst at full size; styles-<first>.png: the 18 burst styles, six a sheet;
// odds-<language>-<layout>.png: the drop-rates page in two columns, one column, narrow, scrolled, appearing and in
// pad mode; cards.png: the card pictures (texture, side, grid and live relief) of six skins; replace-banner-,
// replace-dialog-(pad-, small-) and replacing-<language>.png: the replace flow; roll-row-<language>.png: the settings
// page's roll-row button while a roll is due, while the clock runs, and with free rolls banked.
// The pictures come from a real editor, so the locker's picture sources are the main view's own.

#include "LockerGallery.h"

#include "engine/PluginProcessor.h"
#include "skins/locker/SkinLocker.h"
#include "skins/model/SkinColours.h"
#include "skins/model/SkinRoll.h"
#include "support/GalleryFiles.h"
#include "support/LockerSamples.h"
#include "ui/editor/PluginEditor.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"

#include <cstdio>

namespace
{
const juce::Colour stage (0xff0b0d14), ink (0xffe4e8f0), dim (0xff8e95a6);
// Has to match the 1200 x 700 bounds that Rig gives the locker and the frame size in revealFrame,
// since the reveal's effects and the hero card are laid over each other in these coordinates.
const juce::Rectangle<float> panel (0.0f, 0.0f, 1200.0f, 700.0f);

// Written and named on the console as every gallery's pictures are.
constexpr auto& save = testenv::writePng;

void label (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, juce::Colour colour = ink)
{
    g.setFont (bodyFont (13.0f, true));
    g.setColour (colour);
    drawFitTextPlain (g, text, box, juce::Justification::centredLeft);
}

/** A skin of each preset row, as the locker files it. */
struct Skin
{
    // A kind and a value joined by a colon. Preset rows 0 and 11 use the fixed refs 3:0 and 20:0,
    // the rows between them 18: and a seed made for their tier.
    juce::String ref, name;
    RevealRequest request;
};

/** The real editor of a processor, with the locker open at 1200 x 700. */
struct Rig
{
    Rig() : editor (processor), view (editor.getView())
    {
        view.overlay.openLockerWithMessage ({});
        // The size is set before stageRect is measured, so the rectangle belongs to the 1200 x 700
        // layout.
        locker().setBounds (0, 0, 1200, 700);
        locker().stageRect = locker().carouselCardBounds (0.0f);
        // Software images keep their pixels in ordinary memory, so the pictures do not depend on
        // the platform's native image type.
        locker().pictureImageType = std::make_unique<juce::SoftwareImageType>();
        // Nothing in the gallery waits for a worker thread, so the hero relief has to be rendered
        // within the call that draws it.
        locker().renderHeroOnWorker = false;
    }

    HelpOverlay::SkinLocker& locker() { return *view.overlay.skinLocker; }

    // Bakes until the locker reports nothing more to do, then returns its own entry for the ref.
    // The result refers to the locker's pictures and is not a copy, and the lookup is dereferenced
    // unchecked, so the baking must have created an entry.
    CardPictures& ready (const juce::String& ref)
    {
        // The work happens in the condition. The cap of eight calls keeps a picture that never
        // finishes from hanging the gallery.
        for (int i = 0; i < 8 && locker().bakeCardPicture (ref); ++i)
        {
        }
        return *locker().findPictures (ref);
    }

    // Declaration order matters: the editor is built from the processor and the view comes from
    // the editor. Destruction runs in reverse, so the editor goes before its processor.
    NewProjectAudioProcessor processor;
    NewProjectAudioProcessorEditor editor;
    QSMainView& view;
};

/** A skin of each preset row; the request is the locker's own, at full intensity. */
Skin skinFor (int row, Random48& random, HelpOverlay::SkinLocker& locker)
{
    Skin skin;
    if (row == 0)
    {
        skin.ref = "3:0";
        skin.name = "CLASSIC";
    }
    else if (row == 11)
    {
        skin.ref = "20:0";
        skin.name = "SIGNATURE";
    }
    else
    {
        // Rows 1 to 10 become tiers 0 to 9, so row 6 is tier 5. Only these rows draw from random,
        // so leaving one out or reordering the calls changes the seeds of the rows after it.
        const int tier = row - 1; // UNCOMMON..MYTHIC, LEGENDARY, DARK MATTER, the three BEAST tiers
        skin.ref = "18:" + juce::String (makeSeedForTier (tier, random));
        skin.name = rarityName (tier);
    }
    skin.request = locker.makeRevealRequest (skin.ref);
    // Intensity and motion are overwritten after the locker has filled in the request, so the
    // sheets compare presets under equal conditions.
    skin.request.intensity = 1.0f;
    skin.request.reduced = false;
    return skin;
}

/** One frame of the locker's hero stage as its paint draws it: behind, the card scaled and faded, in front. */
juce::Image revealFrame (Rig& rig, const juce::String& ref, const juce::String& caption)
{
    // Draws the reveal at whatever moment it stands and does not advance it; runTo does that
    // beforehand.
    auto& reveal = rig.locker().reveal;
    const auto hero = rig.locker().carouselCardBounds (0.0f);
    juce::Image frame (juce::Image::ARGB, 1200, 700, true, juce::SoftwareImageType());
    juce::Graphics g (frame);
    juce::ColourGradient floor (juce::Colour (0xff1a2034), 600.0f, 520.0f, stage, 600.0f, 60.0f, true);
    g.setGradientFill (floor);
    g.fillAll();
    {
        // Limits the shake's shifted origin to the stage, so the caption drawn after this block
        // stays in place.
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (reveal.shakeOffset());
        reveal.paintBehind (g, panel, hero);
        // The scale reaches the drawing through a field of the shared locker. It is put back to 1
        // after the frame, or the last frame's scale would linger for later pictures.
        rig.locker().heroScale = reveal.isIdle() ? 1.0f : reveal.pictureScale();
        rig.locker().heroFrozen = false;
        // While the card is scaled to practically nothing, only the effect's two layers are drawn.
        if (rig.locker().heroScale > 0.001f)
            rig.locker().drawLiveRelief (g, ref, hero, 0.0f, reveal.isIdle() ? 1.0f : reveal.pictureAlpha(), true, 1, 0.2f, 2, 0.0f, 0.85f);
        reveal.paintFront (g, panel, hero);
        rig.locker().heroScale = 1.0f;
    }
    label (g, caption, { 16, 10, 800, 26 });
    return frame;
}

// Turns a 1200 x 700 frame into the 600 x 350 cell that the sheets are laid out for.
juce::Image half (const juce::Image& frame)
{
    return frame.rescaled (frame.getWidth() / 2, frame.getHeight() / 2, juce::Graphics::highResamplingQuality);
}

/** Runs a reveal in small steps to a moment: a fraction of the charge (phase 1) or the hold (2), or seconds into
    the burst (3). */
void runTo (RollReveal& reveal, juce::Rectangle<float> hero, int phase, float amount)
{
    // The limit is 5000 steps of 0.004 s, or 20 s of reveal time. A reveal that becomes idle
    // before the moment ends the loop too, so the caller then gets the idle picture.
    for (int i = 0; i < 5000 && ! reveal.isIdle(); ++i)
    {
        const auto& p = reveal.preset;
        // Tested before each step, so a moment already reached costs no time, and a reveal never
        // runs backwards. Charge and hold match only within their own phase, while a burst moment
        // also matches in later phases, because burstTime is what counts there. With a charge of 2
        // s, 0.35 stops at the first step from 0.7 s on.
        if ((phase == 1 && reveal.phase == 1 && reveal.phaseTime >= amount * p.chargeTime)
            || (phase == 2 && reveal.phase == 2 && reveal.phaseTime >= amount * p.holdTime)
            || (phase >= 3 && reveal.phase >= 3 && reveal.burstTime >= amount))
            return;
        reveal.update (0.004f, hero);
    }
}

struct Moment
{
    const char* name;
    int phase;
    float amount; // fraction of the phase, or burst seconds (below 0: a fraction of the whole burst)
};

// Kept in the order of the reveal, because revealSheet runs one reveal through all six without
// restarting. It also picks entries 1 and 4 by index for the full-size pictures, so inserting a
// moment means changing those indices and the cell layout.
const Moment moments[] = {
    { "charge 35%", 1, 0.35f }, { "charge 85%", 1, 0.85f }, { "hold", 2, 0.6f },
    { "burst 0.05 s", 3, 0.05f }, { "burst 0.2 s", 3, 0.2f }, { "settle", 3, -0.7f },
};

// Returns the sheet of twelve half-size frames and hands back two full-size ones through
// chargeFrame and burstFrame, both from the full-motion pass.
juce::Image revealSheet (Rig& rig, const Skin& skin, juce::Image& chargeFrame, juce::Image& burstFrame)
{
    const auto hero = rig.locker().carouselCardBounds (0.0f);
    juce::Image sheet (juce::Image::ARGB, 3 * 600 + 40, 4 * 350 + 60, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff05060a));

    auto request = skin.request;
    // Baked before begin, because the request carries the card's picture into the reveal.
    request.picture = rig.ready (skin.ref).flat.picture;
    for (int reduced = 0; reduced < 2; ++reduced)
    {
        request.reduced = reduced == 1;
        auto& reveal = rig.locker().reveal;
        // Begun once for each motion setting; the six moments then continue the same run.
        reveal.begin (request, hero);
        for (int m = 0; m < 6; ++m)
        {
            const auto& moment = moments[m];
            // A negative amount becomes 0.25 s plus that share of the preset's burst time: -0.7
            // with a burst of 2 s gives 0.25 + 1.4 = 1.65 s. It is worked out here because the
            // burst time is known only once the reveal has begun.
            const float amount = moment.amount >= 0.0f ? moment.amount : 0.25f + (-moment.amount) * reveal.preset.burstTime;
            runTo (reveal, hero, moment.phase, amount);
            const auto caption = skin.name + "  row " + juce::String (request.presetRow) + (reduced ? "  REDUCED  " : "  FULL  ")
                               + moment.name + "  (" + juce::String (reveal.particleCount) + " particles)";
            const auto frame = revealFrame (rig, skin.ref, caption);
            // Image assignment shares the pixels. That is fine here, as each round makes a new
            // frame and nothing draws on it afterwards.
            if (reduced == 0 && m == 1)
                chargeFrame = frame;
            if (reduced == 0 && m == 4)
                burstFrame = frame;
            // Cells run left to right, three to a row, with full motion in rows 0 and 1 and
            // reduced in rows 2 and 3. Reduced moment 4 is cell 10, in column 1 of row 3, at x 620
            // and y 1090.
            const int cell = reduced * 6 + m;
            g.drawImageAt (half (frame), 10 + (cell % 3) * 610, 10 + (cell / 3) * 360);
        }
        reveal.reset();
    }
    return sheet;
}

/** Six burst styles from the first, at two moments, each the middle 600 x 350 of the stage at full size. */
juce::Image stylesSheet (Rig& rig, const Skin& base, int first)
{
    const auto hero = rig.locker().carouselCardBounds (0.0f);
    // Cropped around the hero card and not scaled, so fine particles can be judged pixel by pixel.
    const auto crop = juce::Rectangle<int> (600, 350).withCentre (hero.getCentre().toInt());
    juce::Image sheet (juce::Image::ARGB, 4 * 610 + 10, 3 * 360 + 10, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff05060a));
    auto request = base.request;
    request.picture = rig.ready (base.ref).flat.picture;

    for (int i = 0; i < 6; ++i)
        for (int moment = 0; moment < 2; ++moment)
        {
            const int style = first + i;
            // The 18 numbers cover three kinds: 0 to 9 are effect styles shown on row 6, 10 is row
            // 11 with effect style 0, and 11 to 17 are creature styles 1 to 7 on row 9. Style 13,
            // for instance, becomes row 9 with creature style 3.
            request.presetRow = style == 10 ? 11 : style > 10 ? 9 : 6;
            request.effectStyle = style < 10 ? style : 0;
            request.creatureStyle = style > 10 ? style - 10 : -1;
            auto& reveal = rig.locker().reveal;
            // Each of the two moments starts its own reveal, unlike in revealSheet, and the card
            // stays the same so that only the effect differs.
            reveal.begin (request, hero);
            runTo (reveal, hero, 3, moment == 0 ? 0.16f : 0.45f);
            const auto frame = revealFrame (rig, base.ref, {});
            reveal.reset();
            // The two moments of a style sit side by side, two styles to a row. Style index 3 at
            // its second moment is cell 7, at x 1840 and y 370.
            const int cell = i * 2 + moment;
            const int x = 10 + (cell % 4) * 610, y = 10 + (cell / 4) * 360;
            g.drawImageAt (frame.getClippedImage (crop), x, y);
            label (g, "style " + juce::String (style) + "  row " + juce::String (request.presetRow)
                          + (moment == 0 ? "  burst 0.16 s" : "  burst 0.45 s"),
                   { x + 8, y + 4, 400, 22 });
        }
    return sheet;
}

juce::Image oddsPicture (int width, int height, const OddsStats& stats, float appear, float scroll, int selected)
{
    // Leaves a margin of 22 pixels on either side, 76 above for the caption and 10 below the page.
    juce::Image image (juce::Image::ARGB, width + 44, height + 86, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff0c0e14));
    paintOddsPage (g, { 22.0f, 76.0f, (float) width, (float) height }, stats, appear, scroll, selected, juce::Colour (0xff3d7bff));
    label (g, juce::String (width) + " x " + juce::String (height) + "   appear " + juce::String (appear, 2) + "   scroll "
                  + juce::String (scroll, 0) + "   selected " + juce::String (selected),
           { 22, 20, 900, 30 }, dim);
    return image;
}

juce::Image cardsSheet (Rig& rig, const std::vector<Skin>& skins)
{
    auto& locker = rig.locker();
    const auto side = locker.carouselCardBounds (1.0f);
    const auto grid = locker.gridCardBounds (0);
    const int sw = juce::roundToInt (side.getWidth()), sh = juce::roundToInt (side.getHeight());
    const int gw = juce::roundToInt (grid.getWidth() - 12.0f), gh = juce::roundToInt (0.7f * grid.getHeight() - 12.0f);
    // Filled exactly by the texture column: 30 for the title, 248 for the picture, 2 of gap and 20
    // for the caption. A taller box would run into the next skin's row.
    const int rowHeight = 300;
    juce::Image sheet (juce::Image::ARGB, 2140, 40 + rowHeight * (int) skins.size(), true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (stage);

    int y = 20;
    for (const auto& skin : skins)
    {
        // A reference, so the side and grid reliefs rendered next are visible through it; they
        // have to be rendered before place reads them.
        auto& pictures = rig.ready (skin.ref);
        locker.renderSideRelief (skin.ref, 0, sw, sh);
        locker.renderSideRelief (skin.ref, 1, sw, sh);
        locker.renderGridRelief (skin.ref, gw, gh);
        label (g, skin.name + "  " + skin.ref, { 20, y, 400, 24 });

        int x = 20;
        // Takes x by reference and moves it on by the box width plus 16, so the calls line up by
        // themselves: the texture at 20 puts the next box at 366. The row's y is copied, which
        // works because the lambda is made anew for each skin.
        auto place = [&g, &x, y] (const juce::Image& picture, const juce::String& caption, float w, float h)
        {
            const juce::Rectangle<float> box ((float) x, (float) y + 30.0f, w, h);
            g.setColour (juce::Colour (0xff161b29));
            g.fillRect (box);
            // A picture that was not produced leaves an empty dark box with its caption, so the
            // gap shows on the sheet.
            if (picture.isValid())
                g.drawImage (picture, box, juce::RectanglePlacement::centred);
            label (g, caption, { x, y + 30 + (int) h + 2, (int) w, 20 }, dim);
            x += (int) w + 16;
        };
        place (pictures.flat.picture, "texture", 330.0f, 248.0f);
        place (pictures.sideRelief[0], "side, lit from the left", (float) sw, (float) sh);
        place (pictures.sideRelief[1], "side, lit from the right", (float) sw, (float) sh);
        place (pictures.gridRelief, "grid", (float) gw, (float) gh);

        // Live hero poses: turned, pitched, rolled, with the sheen of the stage beams.
        for (const auto& pose : { juce::Point<float> (0.0f, 0.2f), juce::Point<float> (0.9f, 0.3f), juce::Point<float> (-0.6f, 0.12f) })
        {
            const juce::Rectangle<float> box ((float) x, (float) y + 30.0f, 300.0f, 225.0f);
            // Drawn straight onto the sheet, because the live relief is rendered for a pose and is
            // not one of the stored pictures.
            locker.drawLiveRelief (g, skin.ref, box, pose.x, 1.0f, true, 1, pose.y, 2, pose.x < 0.0f ? 0.35f : 0.0f, 0.85f);
            label (g, "live yaw " + juce::String (pose.x, 1) + (pose.x < 0.0f ? " rolled" : ""), { x, y + 258, 300, 20 }, dim);
            x += 316;
        }
        y += rowHeight;
    }
    return sheet;
}

/** The locker as its own paint draws it. */
juce::Image lockerPicture (Rig& rig)
{
    auto& locker = rig.locker();
    // Sized from the locker's current bounds, which is how the small dialog picture comes out at
    // 520 x 300.
    juce::Image image (juce::Image::ARGB, locker.getWidth(), locker.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    locker.paintEntireComponent (g, true);
    return image;
}

/** The replace flow: the pick banner, the REPLACE? dialog (mouse and pad texts) and the replace animation. */
void writeReplacePictures (Rig& rig, const juce::File& folder, const juce::String& language)
{
    auto& locker = rig.locker();
    auto& entries = rig.view.settings.locker;
    // A fixed seed keeps the cards the same from run to run.
    Random48 random (77);
    entries.clear();
    for (const int tier : { 4, 0, 9, 6, 1, 2, 5, 3, 7, 8 })
        entries.add ("18:" + juce::String (makeSeedForTier (tier, random)));
    // Overwrites the second of the ten entries, so the locker still holds ten. This is the card
    // that pickReplaceTarget (1) chooses below.
    entries.set (1, "7:0");
    const auto candidate = "18:" + juce::String (makeSeedForTier (5, random));
    // The entries and the candidate are baked up front, since each picture is saved right after a
    // single paint.
    for (const auto& ref : entries)
        rig.ready (ref);
    rig.ready (candidate);

    // The flow has a fixed order: startReplace shows the banner, pickReplaceTarget opens the
    // dialog, confirmReplace starts the animation, and tickReplace moves it on.
    locker.startReplace (candidate);
    save (lockerPicture (rig), folder.getChildFile ("replace-banner-" + language + ".png"));

    locker.pickReplaceTarget (1);
    save (lockerPicture (rig), folder.getChildFile ("replace-dialog-" + language + ".png"));
    rig.view.overlay.padDriven = true;
    save (lockerPicture (rig), folder.getChildFile ("replace-dialog-pad-" + language + ".png"));
    rig.view.overlay.padDriven = false;

    // A small locker keeps the dialog inside it.
    locker.setBounds (0, 0, 520, 300);
    save (lockerPicture (rig), folder.getChildFile ("replace-dialog-small-" + language + ".png"));
    // Back to full size before the animation, whose frames are halved into 600 x 350 cells.
    locker.setBounds (0, 0, 1200, 700);

    locker.confirmReplace();
    juce::Image sheet (juce::Image::ARGB, 3 * 610 + 10, 2 * 360 + 10, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff05060a));
    const float moments[] = { 0.3f, 0.55f, 0.62f, 0.75f, 1.1f, 1.45f };
    for (int i = 0; i < 6; ++i)
    {
        // Steps of at most 0.01 s, the last one shortened to land on the moment; from 0.55 to 0.62
        // s that is about seven steps. The 0.001 s tolerance stops rounding from adding tiny extra
        // steps, and a negative replaceTime means the animation is over.
        while (locker.replaceTime >= 0.0f && locker.replaceTime < moments[i] - 0.001f)
            locker.tickReplace (juce::jmin (0.01f, moments[i] - locker.replaceTime));
        auto frame = lockerPicture (rig);
        {
            juce::Graphics fg (frame);
            label (fg, "t = " + juce::String (moments[i], 2) + " s", { 16, 10, 400, 26 });
        }
        g.drawImageAt (half (frame), 10 + (i % 3) * 610, 10 + (i / 3) * 360);
    }
    save (sheet, folder.getChildFile ("replacing-" + language + ".png"));
    // Plays the animation to its end, so the locker is not left in the middle of a replacement for
    // the pictures that follow.
    while (locker.replaceTime >= 0.0f)
        locker.tickReplace (0.05f);
}

/** The settings page's hidden roll-row button in its three states. */
void writeRollRowPicture (Rig& rig, const juce::File& folder, const juce::String& language)
{
    auto& overlay = rig.view.overlay;
    auto& settings = rig.view.settings;
    const juce::int64 now = 1700000000000;
    // A frozen clock makes the countdown text the same in every run. The real clock is put back at
    // the end of the function.
    overlay.wallClock = [now] { return now; };
    struct State
    {
        const char* caption;
        juce::int64 lastRoll;
        int freeRolls;
    };
    // The waiting states put the last roll 1046 s before now. With 1800 s between rolls, 754 s
    // remain, which is 12:34. A last roll at 0 lies far in the past, so a roll is due.
    const State states[] = {
        { "a roll is due", 0, 0 },
        { "12:34 to wait, no free rolls", now - 1800000 + 754000, 0 },
        { "12:34 to wait, 2 free rolls banked", now - 1800000 + 754000, 2 },
    };
    juce::Image sheet (juce::Image::ARGB, 980, 3 * 70 + 20, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff101420));
    auto& button = overlay.rollRowButton;
    // The button is captured by itself from its own bounds, so it needs a size here whatever the
    // page's layout gave it.
    button.setSize (420, 44);
    int y = 20;
    for (const auto& state : states)
    {
        settings.lastRoll = state.lastRoll;
        settings.freeRolls = state.freeRolls;
        // The text is derived from the settings and the clock, so it has to be refreshed after
        // both are set and before the snapshot.
        overlay.updateRollRowText();
        g.drawImageAt (button.createComponentSnapshot (button.getLocalBounds(), true, 1.0f), 20, y);
        label (g, state.caption, { 460, y, 500, 44 }, dim);
        y += 70;
    }
    save (sheet, folder.getChildFile ("roll-row-" + language + ".png"));
    overlay.wallClock = [] { return juce::Time::currentTimeMillis(); };
}
} // namespace

// One rig serves all the pictures, so each step has to leave the locker idle and at full size for
// the next. The replace flow and the roll row come first, which lets flowOnly return before the
// slow reveal sheets.
void writeLockerGallery (const juce::File& folder, bool flowOnly)
{
    // The editor applies its own language setting; the gallery's wins.
    const int wanted = currentLanguage.load();
    Rig rig;
    // Has to follow the rig's construction, which may have changed the language, and precede the
    // first picture, because both the texts and the file names depend on it.
    currentLanguage = wanted;
    const auto language = juce::String (currentLanguage.load());
    writeReplacePictures (rig, folder, language);
    writeRollRowPicture (rig, folder, language);
    if (flowOnly)
        return;

    Random48 random (2026);
    std::vector<Skin> skins;
    // The index in skins equals the row passed to skinFor; the styles and card sheets below pick
    // their skins by that index.
    for (int row = 0; row < 12; ++row)
        skins.push_back (skinFor (row, random, rig.locker()));

    for (const auto& skin : skins)
    {
        juce::Image charge, burst;
        // Padded to two digits so that the files sort by row: row 3 gives reveal-03.png.
        const auto row = juce::String (skin.request.presetRow).paddedLeft ('0', 2);
        // Has to come before the next two saves, because revealSheet is what fills charge and
        // burst.
        save (revealSheet (rig, skin, charge, burst), folder.getChildFile ("reveal-" + row + ".png"));
        save (charge, folder.getChildFile ("reveal-" + row + "-charge.png"));
        save (burst, folder.getChildFile ("reveal-" + row + "-burst.png"));
    }
    for (int first = 0; first < 18; first += 6)
        save (stylesSheet (rig, skins[5], first), folder.getChildFile ("styles-" + juce::String (first) + ".png"));

    auto stats = lockersample::oddsStats (9, 49);
    save (oddsPicture (1156, 614, stats, 1.0f, 0.0f, -1), folder.getChildFile ("odds-" + language + "-two-columns.png"));
    save (oddsPicture (1156, 614, stats, 1.0f, 400.0f, 12), folder.getChildFile ("odds-" + language + "-two-columns-scrolled.png"));
    save (oddsPicture (900, 614, stats, 1.0f, 0.0f, 4), folder.getChildFile ("odds-" + language + "-one-column.png"));
    save (oddsPicture (900, 614, stats, 1.0f, 700.0f, 11), folder.getChildFile ("odds-" + language + "-one-column-scrolled.png"));
    save (oddsPicture (600, 900, lockersample::oddsStats (0, 0), 1.0f, 500.0f, -1), folder.getChildFile ("odds-" + language + "-narrow.png"));
    save (oddsPicture (1156, 614, stats, 0.45f, 0.0f, -1), folder.getChildFile ("odds-" + language + "-appearing.png"));
    // Changes the shared stats for the last odds picture only, so any picture that needs the
    // ordinary numbers has to be written above this line.
    stats.padMode = true;
    stats.creaturesFound = 100;
    // Sets each creature row's found count to its total, giving the page a finished collection to
    // show.
    for (auto& row : stats.rows)
        if (row.creature)
            row.found = row.total;
    save (oddsPicture (1156, 614, stats, 1.0f, 0.0f, 0), folder.getChildFile ("odds-" + language + "-pad-complete.png"));

    save (cardsSheet (rig, { skins[0], skins[3], skins[6], skins[7], skins[9], skins[11] }), folder.getChildFile ("cards.png"));
}
