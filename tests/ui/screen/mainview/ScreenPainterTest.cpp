/*
 * Paints the SCREEN of the main view through a rig and checks the pixels as well as the state
 * behind them. The usual pattern is to paint, change one thing, paint again and ask changedArea
 * where the two pictures differ. Time passes only through rig.tick, 60 ticks to the second, so two
 * paints without a tick between them show the same moment. Some cases set counters, ages or flags
 * directly to reach a state without waiting for it. The recording and picker cases go on to the
 * files that are written.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/ParameterIds.h"
#include "engine/SaveSlots.h"
#include "support/SlotFiles.h"
#include "ui/screen/mainview/ScreenRig.h"
#include "ui/i18n/Translate.h"
#include "ui/screen/ScreenMouse.h"

using screenrig::Rig;

namespace
{
// The box of pixels that differ between two pictures of one size (empty when none differ).
juce::Rectangle<int> changedArea (const juce::Image& a, const juce::Image& b)
{
    // The box starts inside out, with the minimum past the right and lower edges and the maximum
    // at -1. The first differing pixel pulls both ends onto itself, and an x1 still at -1 means
    // that none was found.
    int x0 = a.getWidth(), y0 = a.getHeight(), x1 = -1, y1 = -1;
    // Both pictures must have the same size, as b is read at the coordinates of a.
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (da.getPixelColour (x, y) != db.getPixelColour (x, y))
            {
                x0 = juce::jmin (x0, x); y0 = juce::jmin (y0, y);
                x1 = juce::jmax (x1, x); y1 = juce::jmax (y1, y);
            }
    // Both ends are inclusive, hence the + 1: a single differing pixel at x 5 gives a width of 1.
    return x1 < 0 ? juce::Rectangle<int>() : juce::Rectangle<int> (x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// The screen painted with and without the message, at one moment.
juce::Rectangle<int> messageArea (Rig& rig, const juce::String& message)
{
    // Clears a message left from before, which would otherwise be in both pictures and spoil the
    // box. No tick runs between the two paints, so only the message can differ. It is still up on
    // return.
    rig.view->screenMessageLife = 0;
    const auto without = rig.painted();
    rig.view->showScreenMessage (message);
    const auto with = rig.painted();
    return changedArea (without, with);
}

using testenv::clearSlotFiles;
} // namespace

TEST (ScreenPainter, AnalysesTheMusicOnlyWhileTheScreenShows)
{
    Rig rig;
    rig.tick (90);
    const auto& analyser = rig.view->analyser;
    EXPECT_GT (analyser.loudness(), 0.05f) << "the music reached the analyser through processBlock";
    const float time = rig.view->visuals.time;
    EXPECT_GT (time, 1.0f);

    const auto live = rig.painted();
    rig.playing = false;
    // Two seconds of silence, enough for the loudness to fall below the limit that the music had
    // passed.
    rig.tick (120);
    EXPECT_LT (analyser.loudness(), 0.05f);
    EXPECT_FALSE (changedArea (live, rig.painted()).isEmpty()) << "the views draw what is heard";

    // The music plays again before the page changes, so a loudness that stays put comes from the
    // hidden screen and not from silence.
    rig.playing = true;
    rig.view->showPage (2);
    const float quiet = analyser.loudness(), frozen = rig.view->visuals.time;
    rig.tick (60);
    // Compared exactly, because a value that nothing updates must not move at all.
    EXPECT_EQ (analyser.loudness(), quiet) << "no analysis behind the SYSTEM page";
    EXPECT_EQ (rig.view->visuals.time, frozen);

    rig.view->showPage (0);
    rig.tick (60);
    EXPECT_GT (analyser.loudness(), 0.05f);
}

TEST (ScreenPainter, MessageSitsAtTheTopOrOnTheFourUpCrossAndNeverInPreviewOrBigScreen)
{
    Rig rig;
    rig.tick (30);
    auto single = messageArea (rig, "UI RESET");
    ASSERT_FALSE (single.isEmpty());
    EXPECT_EQ (single.getY(), 34);
    EXPECT_LE (single.getBottom(), 52);
    // The picture is 512 wide, so its middle is at 256.
    EXPECT_NEAR (single.getCentreX(), 256, 1);

    rig.view->settings.quadView = true;
    const auto quad = messageArea (rig, "UI RESET");
    ASSERT_FALSE (quad.isEmpty());
    // 221 / 2 is 110 in whole numbers, so the message has to be centred near y 137.
    EXPECT_NEAR (quad.getCentreY(), 27 + 221 / 2, 2) << "on the middle of the cross";

    rig.view->settings.quadView = false;
    rig.view->screenPreview = true;
    EXPECT_TRUE (messageArea (rig, "UI RESET").isEmpty());
    rig.view->screenPreview = false;

    // Kept in English, translated as it is drawn: a language switch changes the line already shown.
    rig.view->showScreenMessage ("AUTO GAIN ON - LOUDNESS MATCHED");
    // The language is a global, so it must be back at 0 before the test ends or later tests would
    // draw translated text.
    currentLanguage = 6;
    const auto japanese = messageArea (rig, "AUTO GAIN ON - LOUDNESS MATCHED");
    currentLanguage = 0;
    const auto english = messageArea (rig, "AUTO GAIN ON - LOUDNESS MATCHED");
    EXPECT_EQ (rig.view->screenMessage, "AUTO GAIN ON - LOUDNESS MATCHED");
    // The same English line gives boxes of different widths, which shows that the translation
    // happened while drawing.
    EXPECT_NE (japanese.getWidth(), english.getWidth());
}

TEST (ScreenPainter, RecDotBlinksTwentyTicksOnTwentyOff)
{
    Rig rig;
    rig.tick (2);
    rig.view->toggleRecording();
    ASSERT_TRUE (rig.processor->isRecording());
    auto dotLit = [&rig] (juce::int64 tick)
    {
        // Sets the counter directly, so the edges of the blink can be hit exactly: 0 to 19 lit, 20
        // to 39 dark, 40 lit again.
        rig.view->tickState.tickCount = tick;
        rig.view->screenMessageLife = 0;
        // Under the vignette the red dot is darker, but still plainly red.
        const auto c = rig.painted().getPixelAt (496, 40);
        // Asks for red in proportion to green instead of one exact colour, because the vignette
        // darkens the dot.
        return c.getRed() > 60 && c.getRed() > 2 * c.getGreen();
    };
    EXPECT_TRUE (dotLit (0));
    EXPECT_TRUE (dotLit (19));
    EXPECT_FALSE (dotLit (20));
    EXPECT_FALSE (dotLit (39));
    EXPECT_TRUE (dotLit (40));
    rig.view->toggleRecording();
    // Tick 0 belongs to the lit half, so a dark dot here means that recording has stopped, not
    // that it is blinking.
    EXPECT_FALSE (dotLit (0));
}

TEST (ScreenPainter, CornerPicturesAreCachedAndCapped)
{
    Rig rig;
    rig.tick (2);
    rig.painted();
    const auto first = rig.view->viewCornerCache.size();
    EXPECT_EQ (first, 4u) << "four corners of the single view";
    rig.painted();
    EXPECT_EQ (rig.view->viewCornerCache.size(), first) << "a second paint finds them all";

    // Changes the background every time and the four-up setting every other time, so each paint
    // asks for corners with other settings and the cache keeps filling.
    for (int bg = 0; bg < 12; ++bg)
    {
        rig.view->settings.visBg = bg;
        rig.view->settings.quadView = bg % 2 == 1;
        rig.painted();
        EXPECT_LE (rig.view->viewCornerCache.size(), (size_t) QSMainView::maxViewCorners);
    }
    // The cap has to be reached as well; otherwise the limit checked in the loop would prove
    // nothing.
    EXPECT_EQ (rig.view->viewCornerCache.size(), (size_t) QSMainView::maxViewCorners);
}

TEST (ScreenPainter, GlitchBarsRepeatWithinATickAndChangeWithTheNext)
{
    Rig rig;
    rig.tick (2);
    // Stops the animation of the look, so that the differences below come from the bars.
    rig.view->lookRecord.animate = false;
    const auto calm = rig.painted();
    rig.view->screenGlitch = 0.8f;
    const auto a = rig.painted();
    EXPECT_FALSE (changedArea (calm, a).isEmpty());
    EXPECT_TRUE (changedArea (a, rig.painted()).isEmpty()) << "same tick, same bars";
    // Raises only the counter, without a real tick, so the music and the glitch strength stay the
    // same and the bars alone can move.
    ++rig.view->tickState.tickCount;
    EXPECT_FALSE (changedArea (a, rig.painted()).isEmpty());

    // One second of ticks is enough to bring 0.8 down to exactly 0.
    rig.tick (60);
    EXPECT_EQ (rig.view->screenGlitch, 0.0f) << "runs down with the frame time";
}

TEST (ScreenPainter, MoodLineComesFromTheSilencePoolAndEndsAfter3point6Seconds)
{
    Rig rig ([] (AppSettings& s) { s.weirdMessages = true; });
    // Without music the line has to come from the pool of silence texts listed below.
    rig.playing = false;
    auto& line = rig.view->weirdLine;
    EXPECT_EQ (line.countdown, 8.0f);
    // 8 s are 480 ticks; the two extra make sure that the countdown has passed zero.
    rig.tick (8 * 60 + 2);
    ASSERT_GE (line.index, 0) << "the first line comes after 8 s";
    const juce::StringArray silence { "waiting for your sound", "play something - we're listening",
                                      "the screen misses your music", "ready when you are" };
    EXPECT_TRUE (silence.contains (line.text)) << line.text;
    EXPECT_GE (line.position.x, 0.08f);
    EXPECT_LE (line.position.y, 0.75f);

    // While young the line shows glyphs; it is drawn only while no message is up.
    line.age = 0.1f;
    rig.view->screenMessageLife = 0;
    const auto shown = rig.painted();
    // Hides the line without touching its text or age, so the two pictures differ by the line
    // alone.
    line.index = -1;
    const auto hidden = rig.painted();
    EXPECT_FALSE (changedArea (shown, hidden).isEmpty());
    // Brings the line back so that the ticks below can age it to its end.
    line.index = 0;

    // From age 0.1 the line needs another 3.5 s to reach 3.6, and 4 s of ticks cover that.
    rig.tick (4 * 60);
    EXPECT_EQ (line.index, -1);
    // The next wait is drawn between 14 and 26 s and has already been running down since the line
    // ended. Taking off the whole 4 s leaves a loose lower limit of 10.
    EXPECT_GE (line.countdown, 14.0f - 4.0f);
    EXPECT_LE (line.countdown, 26.0f);

    rig.view->settings.weirdMessages = false;
    // A line would be due at once, so only the setting can hold it back.
    line.countdown = 0.0f;
    rig.tick (2);
    EXPECT_EQ (line.index, -1) << "switched off, no line";
}

TEST (ScreenPainter, BigScreenRunsTheCometsAndKeepsOnlyTheRecDot)
{
    Rig rig;
    rig.tick (30);
    rig.view->playState.bigScreen = true;
    rig.view->resized();
    rig.view->showScreenMessage ("UI RESET");
    // Starts fully transparent, so an alpha of 0 afterwards means that the screen did not paint
    // there.
    juce::Image image (juce::Image::ARGB, 1320, 990, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        rig.view->drawScreen (g, { 0.0f, 0.0f, 1320.0f, 990.0f });
    }
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0) << "clipped to the controller outline";
    EXPECT_GT (image.getPixelAt (660, 400).getAlpha(), 0);
    // The hit path uses the same coordinates as the drawing, so the point that was painted is also
    // inside it.
    EXPECT_TRUE (rig.view->screenView.hitPath.contains (660.0f, 400.0f));
    rig.tick (1);
    EXPECT_GT (rig.view->outlineTrailPhase, 0.0f) << "the comets run with the ticks";
    EXPECT_FALSE (rig.view->dragChip.isVisible());
    EXPECT_FALSE (rig.view->screenOverlay.showSaveButton);
}

// The empty opaque pieces behind the big screen hide what lies under them; they are right only where the screen
// paints every pixel, so the view must look the same with them and without them, at the window's scales.
TEST (ScreenPainter, BigScreenLooksTheSameWithThePadUnderItLeftOut)
{
    Rig rig;
    rig.tick (30);
    rig.view->toggleBigScreen();
    ASSERT_TRUE (rig.view->playState.bigScreen);
    // The scales give pictures of 1320, 924 and 1980 pixels in width; the uneven ones put edges
    // between pixels, where a gap in the cover would show.
    for (const float scale : { 1.0f, 0.7f, 1.5f })
    {
        const auto paintAll = [&rig, scale]
        {
            juce::Image image (juce::Image::ARGB, juce::roundToInt (1320.0f * scale), juce::roundToInt (990.0f * scale), true,
                               juce::SoftwareImageType());
            juce::Graphics g (image);
            // Scales the drawing and not the finished picture, so edges are rasterised as in a
            // window of that size.
            g.addTransform (juce::AffineTransform::scale (scale));
            rig.view->paintEntireComponent (g, true);
            return image;
        };
        // If the pieces were already hidden, both pictures would be painted alike and the
        // comparison would pass for nothing.
        for (auto& u : rig.view->underBigScreen)
            ASSERT_TRUE (u.isVisible());
        const auto with = paintAll();
        for (auto& u : rig.view->underBigScreen)
            u.setVisible (false);
        const auto without = paintAll();
        // Shown again, because the next scale starts by expecting them visible.
        for (auto& u : rig.view->underBigScreen)
            u.setVisible (true);
        EXPECT_TRUE (changedArea (with, without).isEmpty()) << "scale " << scale << ": " << changedArea (with, without).toString();
    }
    rig.view->toggleBigScreen();
    for (auto& u : rig.view->underBigScreen)
        EXPECT_FALSE (u.isVisible()) << "nothing is left out under the small screen";
}

TEST (ScreenPainter, RecordingThroughProcessBlockLandsOnTheChip)
{
    Rig rig;
    rig.tick (2);
    rig.view->toggleRecording();
    // No tick lies between the two calls, so no block reaches the recorder and no file is offered.
    rig.view->toggleRecording();
    EXPECT_EQ (rig.view->screenMessage, "NOTHING RECORDED") << "stopped before a single block";
    EXPECT_TRUE (rig.view->dragChip.filePath.isEmpty());

    rig.view->toggleRecording();
    EXPECT_EQ (rig.view->screenMessage, "RECORDING...");
    rig.tick (60);
    EXPECT_TRUE (rig.view->dragChip.isVisible()) << "shown while recording";
    rig.view->toggleRecording();
    EXPECT_EQ (rig.view->screenMessage, "SAVED - DRAG IT INTO YOUR DAW");
    const juce::File take (rig.view->dragChip.filePath);
    ASSERT_TRUE (take.existsAsFile());
    // 48000 frames of two channels at two bytes each are 192000 bytes.
    EXPECT_GT (take.getSize(), 48000 * 2 * 2) << "about a second of stereo sound";
    rig.tick (1);
    EXPECT_TRUE (rig.view->dragChip.isVisible());
    EXPECT_EQ (rig.view->dragChip.statusText(), "DRAG ME INTO YOUR DAW  >");

    // Removes the take behind the chip's back. The status text notices at once, while the chip
    // itself is hidden only by the next tick.
    ASSERT_TRUE (take.deleteFile());
    EXPECT_EQ (rig.view->dragChip.statusText(), "X = RECORD THE OUTPUT");
    rig.tick (1);
    EXPECT_FALSE (rig.view->dragChip.isVisible()) << "nothing to offer";
}

TEST (ScreenPainter, PickerSavesThroughTheViewAndNamesTheProfile)
{
    // Slots are files on disk, so leftovers from another test would turn the first save into an
    // overwrite. They are cleared again at the end, after the inner block has destroyed the rig.
    clearSlotFiles();
    {
        Rig rig;
        rig.tick (2);
        auto& overlay = rig.view->screenOverlay;
        ASSERT_TRUE (overlay.showSaveButton);
        ASSERT_TRUE (overlay.isVisible());
        auto press = [&overlay] (juce::Point<float> p) { overlay.mouseDown (screenmouse::at (overlay, p)); };

        press ({ 20.0f, 250.0f });
        ASSERT_TRUE (overlay.isPickerOpen());
        press (overlay.cellBounds (2).getCentre());
        // Slots count from 0 and profiles from 1, so cell 2 writes slot 2 and is announced as
        // PROFILE 3.
        EXPECT_TRUE (slotFile (2).existsAsFile());
        EXPECT_EQ (rig.view->screenMessage, "SAVED TO PROFILE 3");
        EXPECT_EQ (rig.view->currentSlot, 2);
        EXPECT_FALSE (rig.view->queuedUiNotes.empty()) << "the later notes of the chord wait in the queue";
        rig.tick (70);
        EXPECT_TRUE (rig.view->queuedUiNotes.empty());
        EXPECT_FALSE (overlay.isPickerOpen()) << "closed by the view's tick";

        press ({ 20.0f, 250.0f });
        press (overlay.cellBounds (2).getCentre());
        EXPECT_EQ (rig.view->screenMessage, "OVERWROTE PROFILE 3");
        rig.tick (70);

        // A folder in the place of the slot file makes the write fail.
        ASSERT_TRUE (slotFile (6).createDirectory());
        press ({ 20.0f, 250.0f });
        press (overlay.cellBounds (6).getCentre());
        EXPECT_EQ (rig.view->screenMessage, "SAVE FAILED");
        // After a failed save the picker stays open, so another cell can be tried.
        EXPECT_TRUE (overlay.isPickerOpen());
    }
    clearSlotFiles();
}

TEST (ScreenPainter, LoadScreenReplacesTheViewsButKeepsTheOverlays)
{
    Rig rig;
    rig.tick (30);
    // Without this the load screen could move between two paints, and the comparison for equality
    // would fail.
    rig.view->lookRecord.animate = false;
    rig.view->showScreenMessage ("UI RESET");
    rig.processor->loadScreenOn.store (true);
    const auto frozen = rig.painted();
    rig.view->screenMessageLife = 0;
    EXPECT_TRUE (changedArea (frozen, rig.painted()).isEmpty()) << "no message over the load screen";

    // The loop bar: 32 segments at y 246..260, lit up to the hold's progress (the middle ones carry "LOOP n%").
    auto litSegments = [&rig]
    {
        const auto image = rig.painted();
        juce::String lit;
        // Each segment is 15.375 wide. Sampling 0.3 into it keeps clear of the gaps: segment 0 is
        // read at x 16 and segment 31 at x 492.
        const float sw = (504.0f - 12.0f) / 32.0f;
        for (int i = 0; i < 32; ++i)
            if (i < 12 || i > 19)
                lit << (image.getPixelAt (juce::roundToInt (4.0f + 7.0f + ((float) i + 0.3f) * sw), 250).getBlue() > 60 ? "#" : ".");
        return lit;
    };
    rig.processor->holdProgress.store (0.0f);
    EXPECT_EQ (litSegments(), "........................");
    rig.processor->holdProgress.store (0.5f);
    // Half of 32 segments is 16. Numbers 12 to 19 are skipped because of the text, so the 12 on
    // the left read lit and the 12 on the right dark.
    EXPECT_EQ (litSegments(), "############............");

    rig.view->screenGlitch = 0.8f;
    EXPECT_FALSE (changedArea (frozen, rig.painted()).isEmpty()) << "glitch bars still cross it";
}

TEST (ScreenPainter, FlipPageDimsTheStepsOfFlipsThatAreOffAndNamesTheMasterSwitch)
{
    Rig rig;
    auto& view = *rig.view;
    view.flipPage.setVisible (true);   // no page of the view shows it; an embedding would
    view.processor->setParameterValue (qsParamId::fpitch, 0.0f);
    view.processor->setParameterValue (qsParamId::fchop, 3.0f);
    // The steppers take their dimmed state from the parameters during a tick, not when the
    // parameter is set.
    rig.tick (2);
    EXPECT_TRUE (view.flipSteppers[0]->dimmed) << "PITCH every OFF";
    EXPECT_FALSE (view.flipSteppers[1]->dimmed) << "CHOP on";
    EXPECT_FALSE (view.flipSteppers[5]->dimmed) << "SLICE never dims";

    auto page = [&view]
    {
        juce::Image image (juce::Image::ARGB, view.flipPage.getWidth(), view.flipPage.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        // Paints the panel alone onto a transparent picture, so the alpha tells text from empty
        // ground.
        view.paintFlipPanel (g);
        return image;
    };
    auto stateColour = [] (const juce::Image& image)
    {
        // The brightest pixel of the state line tells its colour.
        juce::Colour best;
        // The search covers only the box of the state line. The pixel with the highest alpha comes
        // from the inside of a letter, while the soft edges are partly transparent. The start
        // colour has alpha 0, so the first painted pixel replaces it.
        for (int y = 146; y < 164; ++y)
            for (int x = 188; x < 300; ++x)
                if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                    best = image.getPixelAt (x, y);
        return best;
    };
    view.processor->setParameterValue (qsParamId::flipAll, 0.0f);
    const auto off = stateColour (page());
    // Only red against green is compared, so the exact shades may change without breaking the
    // test.
    EXPECT_GT (off.getRed(), off.getGreen()) << "OFF is red";
    view.processor->setParameterValue (qsParamId::flipAll, 1.0f);
    const auto on = stateColour (page());
    EXPECT_GT (on.getGreen(), on.getRed()) << "ON is green";
}
