/*
 * Paints the skin locker into memory pictures and ticks it by hand, then checks the pixels, the
 * texts and the counters of its cached layers. What a paint shows depends on the size, the
 * locker's clock and the host's look and settings, so a test changes one of them, paints again and
 * compares build counts or pixels with the paint before. Ticks move the clocks and decide when a
 * repaint goes out; paints alone leave the clock still, which is what makes two pictures
 * comparable. Language and text scale are shared by the whole program and must be put back after
 * use.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LockerRig.h"
#include "skins/model/SkinModel.h"
#include "ui/i18n/Translate.h"
#include "ui/look/LookState.h"

// The skin locker's paint and tick through the real overlay: message colours, the header's and hero buttons' texts,
// the badge, the LAST ROLLS strip, the particle pool, the repaint throttle, the backdrop's layers, and every mode
// painted and ticked at awkward sizes and entry counts.

using lockertest::refOfTier;
using lockertest::Rig;

namespace
{
// Gives n different skins, 18:100 and up, so that no two count as copies of each other; n may be 0
// or more than the ten the locker lets a player fill.
juce::StringArray entries (int n)
{
    juce::StringArray out;
    for (int i = 0; i < n; ++i)
        out.add ("18:" + juce::String (100 + i));
    return out;
}

juce::Image paintOf (juce::Component& c, float scale = 1.0f)
{
    // Rounds the size up so a partly covered last pixel is kept, and holds it at one pixel at
    // least because a locker of size 0 is painted too. The software type keeps the pixels in
    // memory, where they can be read back the same way on any system.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, (int) std::ceil ((float) c.getWidth() * scale)),
                       juce::jmax (1, (int) std::ceil ((float) c.getHeight() * scale)), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    // Paints the children as well. The true leaves out the component's own transparency, so a fade
    // cannot change the pixels compared.
    c.paintEntireComponent (g, true);
    return image;
}

/** The largest difference of one colour channel between two pictures of the same size. */
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData p (a, juce::Image::BitmapData::readOnly), q (b, juce::Image::BitmapData::readOnly);
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto u = p.getPixelColour (x, y), v = q.getPixelColour (x, y);
            // Alpha is left out of the comparison. The second picture must be at least as large as
            // the first, whose size sets the loops.
            worst = std::max ({ worst, std::abs (u.getRed() - v.getRed()), std::abs (u.getGreen() - v.getGreen()),
                                std::abs (u.getBlue() - v.getBlue()) });
        }
    return worst;
}

bool anyPixel (const juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (data.getPixelColour (x, y).getAlpha() != 0)
                return true;
    return false;
}
} // namespace

TEST (LockerPaint, MessageColoursPutFailuresFirstAndBigBannersForRareRolls)
{
    Rig rig;
    auto& l = rig.locker();
    const auto skin = juce::Colour (rig.host.look.skinColour);
    const juce::Colour red (0xffe0404f), green (0xff3fe0b0);
    struct Case
    {
        // A failure or saved text wins over a tier name for the colour, while the tier name
        // anywhere in the text still makes the banner big: the LEGENDARY with a full locker is big
        // and red. Names match as whole words, so MYTHICAL is an ordinary message, and BEAST EPIC
        // must take its own colour and not that of BEAST.
        const char* text;
        bool big;
        juce::Colour colour;
    };
    const Case cases[] {
        { "NOT SAVED", false, red },
        { "LOCKER FULL - SAVE TO SWAP", false, red },
        { "DELETED", false, red },
        { "EQUIPPED", false, green },
        { "MYTHIC  -  SAVED", true, green },
        { "GUARANTEE HIT  -  LEGENDARY  -  SAVED", true, green },
        { "LEGENDARY  -  LOCKER FULL - SAVE TO SWAP", true, red },
        { "MYTHIC", true, rarityColour (4) },
        { "LEGENDARY", true, juce::Colour (0xffffd24a) },
        { "DARK MATTER", true, juce::Colour (0xff9a5cff) },
        { "BEAST EPIC", true, rarityColour (8) },
        { "BEAST LEGENDARY", true, rarityColour (9) },
        { "BEAST", true, rarityColour (7) },
        { "SIGNATURE", true, juce::Colour (0xffe8282e) },
        { "MYTHICAL FINISH", false, skin },
        { "RARE SKIN", false, skin },
        { "ROLL A NEW SKIN", false, skin },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (HelpOverlay::SkinLocker::isBigToast (c.text), c.big) << c.text;
        EXPECT_EQ (l.toastColour (c.text).getARGB(), c.colour.getARGB()) << c.text;
    }
}

TEST (LockerPaint, HeaderAndHeroTextsUseTheReadyFormWhileFreeRollsAreBanked)
{
    struct Case
    {
        const char* name;
        // Time since the last roll. The interval is thirty minutes, so ten minutes ago leaves
        // 20:00 on the button, and three intervals ago makes a roll due.
        juce::int64 sinceRollMs;
        int freeRolls;
        bool pad, unsaved;
        const char* rollButton;
        juce::StringArray hero;
    };
    const juce::int64 tenMinutes = 600000;
    const Case cases[] {
        { "due", 3 * rollIntervalMs, 0, false, false, "ROLL NEW", { "EQUIP", "NEXT", "DELETE" } },
        { "waiting", tenMinutes, 0, false, true, "ROLL IN 20:00", { "SAVE", "EQUIP", "ROLL IN 20:00", "BACK" } },
        { "waiting, free rolls", tenMinutes, 2, false, true, "ROLL NEW", { "SAVE", "EQUIP", "ROLL AGAIN", "BACK" } },
        { "pad, free rolls", tenMinutes, 1, true, true, "Y  ROLL NEW", { "A  SAVE", "DOWN  EQUIP", "Y  ROLL AGAIN", "X  BACK" } },
        { "pad, saved", tenMinutes, 0, true, false, "ROLL IN 20:00", { "A  EQUIP", "RIGHT  NEXT", "X  DELETE" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig (entries (3));
        auto& l = rig.locker();
        // Reckoned back from the rig's own wall time, so the minutes left are exact and do not
        // depend on how long the test runs.
        rig.settings().lastRoll = rig.wall - c.sinceRollMs;
        rig.settings().freeRolls = c.freeRolls;
        rig.overlay().padDriven = c.pad;
        // An unsaved roll swaps the three buttons for a saved entry for the four that decide what
        // happens to the roll. The pad only adds the key in front of each text, it does not change
        // the set.
        l.unsavedRoll = c.unsaved ? "18:900" : "";
        EXPECT_EQ (l.rollButtonText(), c.rollButton);
        EXPECT_EQ (l.heroButtonTexts(), c.hero);
    }

    Rig rig (entries (3));
    auto& l = rig.locker();
    // The delete button asks for a second press while this time is above zero, so the text has to
    // say so during that span.
    l.deleteArmTime = 1.0f;
    EXPECT_EQ (l.heroButtonTexts()[2], "X AGAIN = DELETE");
    // A running reveal goes before both the countdown and the ready text, since no second roll can
    // start while one is shown.
    l.beginReveal (refOfTier (2));
    EXPECT_EQ (l.rollButtonText(), "ROLLING...");

    // The badge counts over ten, or over itself past ten.
    for (const auto& [n, text] : std::initializer_list<std::pair<int, const char*>> {
             { 0, "0 / 10 SAVED" }, { 7, "7 / 10 SAVED" }, { 10, "10 / 10 SAVED" }, { 11, "11 / 11 SAVED" } })
    {
        rig.settings().locker = entries (n);
        EXPECT_EQ (l.savedCountText(), text);
    }
    EXPECT_EQ (HelpOverlay::SkinLocker::rollClockText (0), "ROLL READY");
    EXPECT_EQ (HelpOverlay::SkinLocker::rollClockText (-5), "ROLL READY");
    // Seconds are rounded up: 61.001 s shows as 1:02. Rounding down would show 0:00 during the
    // last second while the roll is not ready yet.
    EXPECT_EQ (HelpOverlay::SkinLocker::rollClockText (61001), "NEXT 1:02");
}

TEST (LockerPaint, TheRatesButtonNeeds720AndTheStripNeeds420)
{
    Rig rig (entries (2));
    auto& l = rig.locker();
    rig.settings().lastRoll = rig.wall - 10 * rollIntervalMs;

    for (const auto& [width, shows] : std::initializer_list<std::pair<int, bool>> { { 719, false }, { 720, true }, { 1200, true } })
    {
        l.setSize (width, 600);
        const auto rates = l.ratesButtonBounds().getCentre();
        EXPECT_EQ (l.hitCode (rates) == 3, shows) << width;
        // The click arrives in the overlay's coordinates, so the locker's place is added to the
        // button's centre. Asking hitCode as well shows that a button too narrow to show cannot be
        // hit where it would have been.
        rig.host.clickAt (l.getPosition().toFloat() + rates);
        EXPECT_EQ (l.oddsOpen, shows) << width;
        // Closes the page again, or the next width would start with it open.
        l.showOdds (false);
    }

    // The strip (with nothing else over the children) paints from 420 pixels high.
    for (const auto& [height, shows] : std::initializer_list<std::pair<int, bool>> { { 419, false }, { 420, true } })
    {
        l.setSize (900, height);
        // Particles and the ring are drawn by the same method, so both are removed; a negative
        // ringTime means no ring. Any pixel found afterwards belongs to the strip.
        l.sparks.clear();
        l.ringTime = -1.0f;
        juce::Image over (juce::Image::ARGB, 900, height, true, juce::SoftwareImageType());
        juce::Graphics g (over);
        l.paintOverChildren (g);
        EXPECT_EQ (anyPixel (over), shows) << height;
    }
}

TEST (LockerPaint, ThePoolStopsAt600AndSmallDotsStayVisible)
{
    Rig rig (entries (2));
    auto& l = rig.locker();
    l.sparks.clear();
    l.burstParticles (590, juce::Colours::red, 100.0f, 2.0f, 0);
    EXPECT_EQ (l.sparks.size(), 590u);
    // Only ten of these twenty still fit, so a burst is cut short at the cap and not refused as a
    // whole.
    l.burstParticles (20, juce::Colours::red, 100.0f, 2.0f, 2);
    EXPECT_EQ (l.sparks.size(), 600u) << "stops at the cap";
    l.burstParticles (5, juce::Colours::red, 100.0f, 2.0f, 1);
    EXPECT_EQ (l.sparks.size(), 600u) << "a full pool takes none";

    // Confetti is thrown upwards, then falls; everything dies within its life.
    int rising = 0;
    for (const auto& p : l.sparks)
        rising += p.kind == 2 && p.vy < 0.0f ? 1 : 0;
    // The ten confetti that fitted must all start upwards; negative vy is up, as y grows
    // downwards.
    EXPECT_GE (rising, 10);
    l.updateParticles (0.0f);
    EXPECT_EQ (l.sparks.size(), 600u) << "dt 0 ages nothing";
    // Past the 1.3 seconds of the longest glow dot, so whatever is left is confetti. The second
    // step brings the age to three seconds, which no confetti outlives.
    l.updateParticles (1.5f);
    for (const auto& p : l.sparks)
        EXPECT_EQ (p.kind, 2) << "glow dots live at most 1.3 s";
    l.updateParticles (1.5f);
    EXPECT_TRUE (l.sparks.empty());

    // A dot of size 0.1 is a 2 x 2 sprite.
    l.sparks.push_back ({ 100.0f, 100.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.1f, 0.0f, 0xff40c0ff, 0 });
    // Empties the sprite cache so the one entry found after the paint belongs to this dot. The
    // key's second part is the sprite's side in pixels; rounding 0.1 without a lower limit would
    // give 0 and the dot would vanish.
    l.glowSprites.clear();
    juce::Image over (juce::Image::ARGB, l.getWidth(), l.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (over);
    l.paintOverChildren (g);
    ASSERT_EQ (l.glowSprites.size(), 1u);
    EXPECT_EQ (l.glowSprites.begin()->first.second, 2);
    EXPECT_EQ (l.glowSprites.begin()->second.getWidth(), 2);
}

TEST (LockerPaint, RepaintsAreThrottledAndDtZeroMovesNoClock)
{
    Rig rig (entries (1));
    auto& l = rig.locker();
    // With animations off nothing on the carousel or the odds page asks for extra frames, so the
    // repaints counted below come from the throttle alone.
    rig.settings().animations = false;

    // dt 0: no clock moves, yet a pending full repaint still goes out.
    rig.host.advance (2000.0);
    const float clock = l.clock, open = l.openProgress, settle = l.settleTime;
    l.fullRepaint = true;
    // Moves the host's time without a tick, so the tick that follows has a new time stamp to
    // record while its own dt is 0.
    rig.host.clock.advance (5.0);
    l.tick (0.0f);
    EXPECT_EQ (l.clock, clock);
    EXPECT_EQ (l.openProgress, open);
    EXPECT_EQ (l.settleTime, settle);
    EXPECT_FALSE (l.fullRepaint);
    EXPECT_DOUBLE_EQ (l.lastRepaintMs, rig.host.clock.now.load());

    // A still odds page, fully shown: at most two repaints a second; the carousel at rest: one every 30 ms.
    for (const bool odds : { true, false })
    {
        SCOPED_TRACE (odds ? "odds page" : "carousel");
        l.showOdds (odds);
        rig.host.advance (1500.0);
        int repaints = 0;
        double last = l.lastRepaintMs;
        // A changed time stamp counts as one repaint. A frame takes 16.7 ms, so a gap of 30 ms is
        // over at every second frame and the 120 frames give about 60 repaints, not the 66 that 30
        // ms would suggest.
        for (int i = 0; i < 120; ++i)   // two seconds at 60 frames a second
        {
            rig.host.advance (1000.0 / 60.0, 1000.0 / 60.0);
            repaints += l.lastRepaintMs != last ? 1 : 0;
            last = l.lastRepaintMs;
        }
        if (odds)
            EXPECT_LE (repaints, 4);
        else
            EXPECT_NEAR (repaints, 60, 4);
    }

    // Input repaints at once; the hiding tick after an equip repaints nothing.
    rig.host.advance (1000.0);
    const double before = l.lastRepaintMs;
    l.inputThisFrame = true;
    // One frame of a single millisecond, too short for the 30 ms gap to run out, so only the input
    // flag can bring this repaint about.
    rig.host.advance (1.0, 1.0);
    EXPECT_GT (l.lastRepaintMs, before);
    l.equip (rig.settings().locker[0]);
    // Starts at -1 so that a locker that never hides fails the last check instead of passing it
    // with 0.
    double hidingTickRepaint = -1.0;
    for (int i = 0; i < 100 && l.isVisible(); ++i)
    {
        const double was = l.lastRepaintMs;
        // Ticks before the clock moves, so the time stamp belongs to the frame being checked.
        // While the locker is still visible fewer than 0.9 s may have passed, which makes i = 54
        // the latest tick that can hide it.
        l.tick (1.0f / 60.0f);
        rig.host.clock.advance (1000.0 / 60.0);
        if (! l.isVisible())
            hidingTickRepaint = l.lastRepaintMs - was;
        else
            EXPECT_LT ((float) i / 60.0f, 0.9f);
    }
    EXPECT_FALSE (l.isVisible());
    EXPECT_EQ (hidingTickRepaint, 0.0);
}

TEST (LockerPaint, TheBackdropClampsItsScaleAndRebuildsOnAColourChange)
{
    Rig rig (entries (2));
    auto& l = rig.locker();
    // A scale of 0.1 is raised to 0.25, so the still layer is 1200 x 0.25 = 300 wide and the
    // motion layer half of that.
    paintOf (l, 0.1f);
    EXPECT_FLOAT_EQ (l.stageStillScale, 0.25f);
    EXPECT_EQ (l.stageStill.getWidth(), 300);
    EXPECT_EQ (l.stageMotion.getWidth(), 150) << "half resolution";

    paintOf (l);
    const int still = l.stageStillBuilds, motion = l.stageMotionBuilds;
    paintOf (l);
    EXPECT_EQ (l.stageStillBuilds, still) << "same key";
    EXPECT_EQ (l.stageMotionBuilds, motion) << "the clock stood still";
    // The motion layer is redrawn fifteen times a second at most, that is after 0.067 s. 0.05 s is
    // too early; the 0.02 s added below bring it to 0.07 s.
    l.clock += 0.05f;
    paintOf (l);
    EXPECT_EQ (l.stageMotionBuilds, motion) << "under 1/15 s";
    l.clock += 0.02f;
    paintOf (l);
    EXPECT_EQ (l.stageMotionBuilds, motion + 1);

    // Both layers take the skin colour. The clock has not moved since the last motion redraw, so
    // the colour itself has to force it; otherwise the new still layer would carry motion in the
    // old colour until the next redraw was due.
    rig.host.look.skinColour = 0xffff4fd8;
    paintOf (l);
    EXPECT_EQ (l.stageStillBuilds, still + 1);
    EXPECT_EQ (l.stageMotionBuilds, motion + 2) << "redrawn on the same paint";

    // The stage picture is the still layer with the motion layer stretched over the wall, as the framework draws it.
    {
        auto reference = l.stageStill.createCopy();
        // The last paint was at scale 1, so locker units are picture pixels here. The hero card
        // ends at 460.25, which puts the wall's lower edge at 471 after adding 10 and rounding up.
        // Below it and in the 3 pixels along the other edges the still layer stays untouched.
        const int wallBottom = (int) std::ceil (l.carouselCardBounds (0.0f).getBottom() + 10.0f);
        juce::Graphics g (reference);
        g.reduceClipRegion (juce::Rectangle<int>::leftTopRightBottom (3, 3, reference.getWidth() - 3, wallBottom));
        g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
        g.drawImage (l.stageMotion, reference.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
        const juce::Image::BitmapData a (reference, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData b (l.stageComposite, juce::Image::BitmapData::readOnly);
        int worst = 0;
        // Takes every third pixel both ways to keep the comparison quick. The slack of 3 per
        // channel covers the rounding of two ways to blend the same layers.
        for (int y = 0; y < reference.getHeight(); y += 3)
            for (int x = 0; x < reference.getWidth(); x += 3)
            {
                const auto p = a.getPixelColour (x, y), q = b.getPixelColour (x, y);
                worst = std::max ({ worst, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                    std::abs (p.getBlue() - q.getBlue()) });
            }
        EXPECT_LE (worst, 3);
    }

    // The opaque copy the stage goes out from matches the stage picture after each motion redraw, and the rows
    // drawn from the stage picture instead are exactly the ones that are not opaque.
    for (int redraw = 0; redraw < 2; ++redraw)
    {
        const juce::Image::BitmapData argb (l.stageComposite, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData rgb (l.stageOpaque, juce::Image::BitmapData::readOnly);
        ASSERT_EQ (l.stageOpaque.getBounds(), l.stageComposite.getBounds());
        int mismatched = 0, wrongRows = 0;
        for (int y = 0; y < argb.height; ++y)
        {
            bool seeThrough = false;
            for (int x = 0; x < argb.width; ++x)
            {
                const auto p = argb.getPixelColour (x, y);
                seeThrough |= p.getAlpha() != 255;
                // Only opaque pixels have to agree, as the copy cannot hold transparency. A row
                // with even one other pixel must be in the list, and a row without any must not
                // be, because the comparison below counts errors both ways.
                mismatched += p.getAlpha() == 255 && p.getARGB() != rgb.getPixelColour (x, y).getARGB();
            }
            wrongRows += seeThrough != l.stageSeeThroughRows.containsPoint ({ 0, y });
        }
        EXPECT_EQ (mismatched, 0) << "redraw " << redraw;
        EXPECT_EQ (wrongRows, 0) << "redraw " << redraw;
        l.clock += 0.1f;
        paintOf (l);
    }

    // A locker of no size still gets 1 x 1 layers.
    l.setSize (0, 0);
    paintOf (l);
    EXPECT_EQ (l.stageStill.getWidth(), 1);
    EXPECT_EQ (l.stageStill.getHeight(), 1);
}

TEST (LockerPaint, EveryModeSurvivesOddSizesAndEntryCounts)
{
    struct Size
    {
        int w, h;
    };
    const Size sizes[] { { 1, 1 }, { 300, 200 }, { 719, 419 }, { 1200, 700 } };
    // One rig serves all the combinations, so each starts with whatever the previous one left in
    // clocks, scroll and caches, and the flows it opened have to be closed at the end of the
    // round.
    Rig rig;
    auto& l = rig.locker();
    for (const int n : { 0, 1, 2, 11, 50 })
        for (const auto size : sizes)
            for (int mode = 0; mode < 5; ++mode)
            {
                SCOPED_TRACE (juce::String (n) + " entries, " + juce::String (size.w) + " x " + juce::String (size.h)
                              + ", mode " + juce::String (mode));
                rig.settings().locker = entries (n);
                l.setSize (size.w, size.h);
                // Modes 0 to 4 are the carousel, the grid, the odds page, picking an entry to
                // replace over the grid, and a reveal.
                l.gridMode = mode == 1 || mode == 3;
                l.showOdds (mode == 2);
                if (mode == 3)
                    l.startReplace ("18:777");
                if (mode == 4)
                    l.beginReveal (refOfTier (4));
                // A frame without time, a stall of a whole second and an ordinary frame; the
                // second can finish or skip a whole stage of an animation.
                for (const float dt : { 0.0f, 1.0f, 0.016f })
                    l.tick (dt);
                paintOf (l);
                paintOf (l, 0.2f);
                // Besides a corner and the middle, probes the slot behind the ten cards and the
                // one behind the last entry, where a missing range check would give a card that is
                // not there.
                for (const auto p : { juce::Point<float> (0.5f, 0.5f), l.getLocalBounds().toFloat().getCentre(),
                                      l.gridCardBounds (10).getCentre(), l.gridCardBounds (n).getCentre() })
                {
                    const int code = l.hitCode (p);
                    // Codes from 100 and from 200000 carry an entry's index. Neither may reach
                    // past the entries or past the tenth: with 11 entries 109 and 200009 are the
                    // highest allowed, with none no such code may appear.
                    EXPECT_FALSE (code >= 100 + juce::jmin (n, 10) && code < 200000) << code;
                    EXPECT_FALSE (code >= 200000 + juce::jmin (n, 10)) << code;
                    l.handlePadInput (3);
                }
                // Ends the reveal and the replace flow before the next round changes the entry
                // count, since both hold references to the entries of this one.
                l.keepPendingRoll (true);
                l.replaceCandidate.clear();
                l.replacePick = -1;
                l.replaceTime = -1.0f;
                l.unsavedRoll.clear();
                l.reveal.reset();
            }
}

// The texts and buttons that stand still come from pictures. After every change of what they show, the paint from
// them matches a paint drawn directly (within the rounding of laying a picture down), and a paint with nothing
// changed makes no new picture. Each change is painted as the window draws the locker at three sizes: 1:1, at the
// default window's scale from the locker's place (off the device pixel grid), the same moved by whole device pixels
// (a region painted into a picture of its own) and enlarged, one after the other, so a picture made at one scale
// must not stand in for another and one made at one place must land where the next paint puts it.
TEST (LockerPaint, PanelSpritesFollowEveryInputTheyShow)
{
    Rig rig (entries (4));
    auto& l = rig.locker();
    // Makes the hero's picture during the paint. On the worker it could arrive between two paints,
    // and they would differ for a reason that has nothing to do with the sprites.
    l.renderHeroOnWorker = false;
    // Two thirds of a second of frames bring the locker to rest with its hero buttons up. No tick
    // follows, so the backdrop stands still through every comparison.
    for (int i = 0; i < 40; ++i)
        l.tick (1.0f / 60.0f);
    ASSERT_TRUE (l.showsHeroButtons());

    // Both values are shared with other tests, so they are kept here and put back below. The
    // comparisons use EXPECT, which does not leave the test early and skip that.
    const int language = currentLanguage.load();
    const float textScale = LookState::textScale;
    struct Window
    {
        const char* name;
        juce::AffineTransform toWindow;
    };
    const Window windows[] { { "1:1", {} },
                             { "default window", juce::AffineTransform::translation (14.0f, 54.0f).scaled (0.7f) },
                             { "default window, whole pixels on", juce::AffineTransform::translation (14.0f, 54.0f).scaled (0.7f).translated (5.0f, 3.0f) },
                             { "large window", juce::AffineTransform::scale (1.5f) } };
    const auto paintThrough = [&l] (const juce::AffineTransform& t)
    {
        // The picture reaches from the window's corner to the locker's far edge, so the offset
        // stays part of what is painted: at 0.7 the right edge is (14 + 1200) x 0.7 = 849.8,
        // giving 850 pixels.
        const auto area = l.getLocalBounds().toFloat().transformedBy (t).getSmallestIntegerContainer();
        juce::Image image (juce::Image::ARGB, juce::jmax (1, area.getRight()), juce::jmax (1, area.getBottom()), true,
                           juce::SoftwareImageType());
        juce::Graphics g (image);
        g.addTransform (t);
        l.paintEntireComponent (g, true);
        return image;
    };
    const auto sameAsDirect = [&] (const char* what)
    {
        for (const auto& window : windows)
        {
            SCOPED_TRACE (window.name);
            l.panelSpritesOn = true;
            const auto fromSprites = paintThrough (window.toWindow);
            // Read after the first paint, which may make new pictures for the change and the
            // scale. The second paint has to reuse them, so the count must not move and the pixels
            // must be identical.
            const int builds = l.panelSpriteBuilds;
            const auto again = paintThrough (window.toWindow);
            EXPECT_EQ (l.panelSpriteBuilds, builds) << what << ": nothing changed, nothing drawn anew";
            EXPECT_EQ (largestDifference (fromSprites, again), 0) << what;
            // Turns the sprites off to draw everything directly for the reference, then on again,
            // or the next window would compare two direct paints.
            l.panelSpritesOn = false;
            const auto direct = paintThrough (window.toWindow);
            l.panelSpritesOn = true;
            EXPECT_LE (largestDifference (fromSprites, direct), 3) << what;
        }
    };

    sameAsDirect ("at rest");
    EXPECT_FALSE (l.panelSprites.empty());
    rig.host.look.skinColour = 0xffff4fd8;
    sameAsDirect ("skin colour");
    // There are three hero buttons because no roll is waiting to be saved, so the count passed
    // here must be 3 for the point to lie on a button.
    l.mousePos = l.heroButtonBounds (0, 3).getCentre();
    sameAsDirect ("an action button hovered");
    l.mousePos = { 1200.0f - 100.0f, 26.0f };
    sameAsDirect ("a header button hovered");
    // Far outside, so nothing is hovered any more and the next comparison shows the effect of the
    // pad alone.
    l.mousePos = { -1.0e6f, -1.0e6f };
    rig.overlay().padDriven = true;
    sameAsDirect ("pad mode");
    rig.overlay().padDriven = false;
    l.deleteArmTime = 1.0f;
    sameAsDirect ("delete armed");
    l.carouselPos = l.carouselTarget = 1.0f;
    sameAsDirect ("another skin shown");
    currentLanguage = 6;
    sameAsDirect ("Japanese");
    currentLanguage = language;
    LookState::textScale = textScale * 1.25f;
    sameAsDirect ("larger text");
    LookState::textScale = textScale;
    rig.settings().locker.add ("18:999");
    sameAsDirect ("one more saved");
    // Set by hand, with time, length and previous time alike, so the message stands without a
    // tick, which would move the backdrop too.
    l.toastText = "EQUIPPED";
    l.toastTime = l.toastLength = l.toastPrev = 1.0f;
    sameAsDirect ("a message");
    // Every place and size derived from the locker's bounds changes at once, so no picture made
    // for 1200 x 700 may be laid down again.
    l.setBounds (0, 0, 1000, 640);
    sameAsDirect ("resized");
}
