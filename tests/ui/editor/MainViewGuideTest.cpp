/*
 * Each fixture test builds a view with make, drives it through its own members and reads the
 * outcome from the view's fields, from settings loaded back off disk, or from process-wide values
 * such as the current language and the pulse switch. Guide time moves only when a test calls a
 * tick or timer function by hand, so delays are counted in frames, not waited for. The chat and
 * poll tests put a scripted transport behind the online service and pump messages until the answer
 * has been handled. Because the tests share process-wide values, TearDown puts these back after
 * each one. The picture cache test at the end needs no view and passes its clock in as an
 * argument.
 */
#include <gtest/gtest.h>

#include "input/PadEngine.h"
#include "input/PulseState.h"
#include "mascot/SaidLines.h"
#include "online/OnlineSettings.h"
#include "online/ServiceClient.h"
#include "support/HttpsFixture.h"
#include "support/ScriptedTransport.h"
#include "ui/editor/ButtonPictureCache.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"
#include "ui/screen/ScreenTips.h"

// The main view's guide (language picker, tour, bubble, hints, stick demo) and its panel and card callbacks,
// on a real view with real settings files.

namespace
{
// Adds three things to the hand-clocked view: a frame stepper, a way to read the stored settings,
// and the clean-up of values that outlive a view.
struct GuideView : editortest::HandClockedView
{
    // The clock moves before each tick, so no two ticks see the same time. One frame is 16 ms, so
    // 30 frames make 480 ms.
    void tickFrames (int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            nowMs += 16.0;
            view->tick();
        }
    }

    // Loads into a new object, so a check on it shows that the view really wrote its settings and
    // did not just change its own copy. The result is a snapshot: call it again after each change.
    static AppSettings saved()
    {
        AppSettings s;
        s.load();
        return s;
    }

    // The view goes before the processor it works on, so it never outlives it. The process-wide
    // values follow, since the next test would otherwise start with this one's language, said
    // lines or pulse switch. The short pump at the end lets messages that are still queued run
    // here and not in the next test.
    void TearDown() override
    {
        view.reset();
        processor.reset();
        currentLanguage = 0;
        QSMainView::languagePickerDecided() = true;
        saidLines().clear();
        padPulsesEnabled.store (true);
        qsOnline::resetConfigForTests();
        testhttps::pumpFor (20);
    }
};

// Icon and shell both equal the index, so a worn shell tells which profile it came from: players
// (3) gives PLAYER 1 to PLAYER 3 with shells 0 to 2.
std::vector<ControllerProfile> players (int n)
{
    std::vector<ControllerProfile> list;
    for (int i = 0; i < n; ++i)
    {
        ControllerProfile p;
        p.name = "PLAYER " + juce::String (i + 1);
        p.icon = i;
        p.shell = i;
        list.push_back (p);
    }
    return list;
}
}

TEST_F (GuideView, FirstRunPickerTranslatesTheUiAndStartsTheTour)
{
    make ([] (AppSettings& s) { s.tourDone = false; });
    // The flag belongs to the process, not to the view, and TearDown leaves it true. A test that
    // wants the picker to open must clear it first.
    QSMainView::languagePickerDecided() = false;

    tickFrames (30);
    EXPECT_FALSE (view->langPick.isVisible()) << "not before the 31st tick";
    tickFrames (1);
    ASSERT_TRUE (view->langPick.isVisible());
    EXPECT_EQ (view->langPick.getBounds(), view->getLocalBounds());
    EXPECT_EQ (view->langPick.chosen, -1);
    EXPECT_TRUE (view->langPick.isTimerRunning());

    // The picker hands its choice over once it has faded out.
    view->langPick.choose (6);
    // The fade is driven by calling the timer callback directly. The limit of 60 turns a picker
    // that never closes into a failed check instead of an endless loop.
    for (int i = 0; i < 60 && view->langPick.isVisible(); ++i)
        view->langPick.timerCallback();
    EXPECT_FALSE (view->langPick.isVisible());
    EXPECT_EQ (currentLanguage.load(), 6);
    EXPECT_EQ (view->settings.language, 6);
    EXPECT_EQ (saved().language, 6) << "saved at once";
    // These bytes lie outside ASCII, so they must go through fromUTF8; the plain juce::String
    // constructor expects ASCII text.
    EXPECT_EQ (view->screenMessage, juce::String::fromUTF8 ("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"));

    // The whole UI reads Japanese at once, the tour included, and the tour is running.
    ASSERT_TRUE (view->tour.isVisible());
    EXPECT_EQ (view->tour.stepIndex, 0);
    EXPECT_NE (view->tour.stepText(), juce::String (tourSteps()[0].text));
    EXPECT_NE (::translate ("SKIP TOUR"), "SKIP TOUR");
    EXPECT_NE (view->screenMessageShown(), juce::String());

    // A language picker opens once per process, and never once the tour was done.
    tickFrames (40);
    view->tour.skip();
    EXPECT_TRUE (saved().tourDone);
    // The tour counts as not done again, but the process flag is left alone, so the flag by itself
    // must keep the picker shut.
    make ([] (AppSettings& s) { s.tourDone = false; });
    tickFrames (40);
    EXPECT_FALSE (view->langPick.isVisible());

    // The reverse case: with the flag cleared, only the stored tourDone is left to keep the picker
    // shut.
    QSMainView::languagePickerDecided() = false;
    make();
    tickFrames (40);
    EXPECT_FALSE (view->langPick.isVisible()) << "tourDone keeps it shut";
}

TEST_F (GuideView, TourTargetsMoveBetweenThePlayScreenAndTheSystemPage)
{
    make();
    auto& page = view->systemPage;
    ASSERT_GT (page.contentHeight, (float) page.getHeight()) << "the SYSTEM page must scroll for this test";
    // The furthest the page can scroll. The expected target below is clamped to it, because a
    // heading near the end of the page cannot be brought all the way up.
    const float limit = std::max (0.0f, page.contentHeight - (float) page.getHeight());

    view->tourTarget ("sys:era");
    EXPECT_EQ (view->settings.page, 2);
    EXPECT_TRUE (view->tourMovedPage);
    // The era buttons sit right under the ERA heading: the heading comes into view with them, 8 below the top.
    ASSERT_FALSE (view->systemSectionTops.empty());
    EXPECT_FLOAT_EQ (page.scrollTarget, juce::jlimit (0.0f, limit, (float) view->systemSectionTops[0] - 8.0f));
    // A button's y moves as the page scrolls, so scrollOffset is added to get its place in the
    // content. The target has to stop more than 14 above the buttons, which leaves room for the
    // heading.
    EXPECT_LT (page.scrollTarget, (float) view->eraButtons[0].getY() + page.scrollOffset - 14.0f);
    EXPECT_GT (page.scrollTarget, 0.0f);

    // Any value other than zero would do: it makes the jump back to the top visible.
    page.scrollTarget = 123.0f;
    view->tourTarget ("sys:eraX");
    EXPECT_EQ (page.scrollTarget, 0.0f) << "an unknown SYSTEM name scrolls to the top";

    // The tour goes back only because tourMovedPage is set, and it clears the flag as it does so.
    view->tourTarget ("knob:RATE");
    EXPECT_EQ (view->settings.page, 0) << "the tour brings back the page it moved";
    EXPECT_FALSE (view->tourMovedPage);

    // The user went to the SYSTEM page; a step on the touchpad still brings the play screen back.
    view->showPage (2);
    // The same target as before, but this time the tour did not change the page, so a knob step
    // leaves the user's page alone. The touchpad step below goes back to page 0 even so.
    view->tourTarget ("knob:RATE");
    EXPECT_EQ (view->settings.page, 2);
    view->tourTarget ("touchpad");
    EXPECT_EQ (view->settings.page, 0);

    // Walking the tour itself: the VIBE step shows SYSTEM, the rumble step the controller again, the end says so.
    view->startTour (false);
    EXPECT_TRUE (view->tour.isVisible());
    // The line is finished before each step, so no text is still being typed when the tour moves
    // on.
    while (view->tour.stepIndex < 5)
    {
        view->tour.finishText();
        view->tour.step (1);
    }
    EXPECT_EQ (view->tour.targetName(), "sys:vibe");
    EXPECT_EQ (view->settings.page, 2);
    // Asked while the SYSTEM page is showing: a target on the controller keeps its bounds on any
    // page tried here, and an unknown name gives an empty rectangle.
    EXPECT_EQ (view->tourTargetBounds ("dpad"), juce::Rectangle<int> (111, 146, 208, 208));
    EXPECT_TRUE (view->tourTargetBounds ("nothing here").isEmpty());
    while (view->tour.stepIndex < 8)
    {
        view->tour.finishText();
        view->tour.step (1);
    }
    EXPECT_EQ (view->settings.page, 0);
    // Six pulses are three strong and weak pairs, the same six beats that the rumble test times.
    EXPECT_EQ (view->tour.rumblePulsesLeft, 6);
    view->tour.skip();
    EXPECT_FALSE (view->tour.isVisible());
    EXPECT_EQ (view->screenMessage, "TOUR DONE - HAVE FUN!");
    EXPECT_TRUE (saved().momentsTip);
}

TEST_F (GuideView, TourRumbleBeatsInPairsAndIsFeltWithVibrationOff)
{
    make ([] (AppSettings& s) { s.vibration = false; });
    // applySettings is what carries the vibration setting into the process-wide switch; without it
    // the switch would not show the setting as off.
    view->applySettings();
    ASSERT_FALSE (padPulsesEnabled.load());

    auto& engine = QSPadEngine::getInstance();
    // Where a pulse ends up depends on whether the pad engine is running on this machine, so the
    // level is read from the side in use. Both sides are zeroed first, so that an old value cannot
    // pass for the new pulse.
    auto level = [&engine] { return engine.isRunning() ? engine.pulseLevel.load() : xinputPulseLevel.load(); };
    xinputPulseLevel.store (0.0f);
    engine.pulseLevel.store (0.0f);
    view->tourRumble (0.7f, 170);
    EXPECT_FLOAT_EQ (level(), 0.7f);
    EXPECT_FALSE (padPulsesEnabled.load()) << "vibration stays off afterwards";

    // The rumble step: strong, weak 0.22 s later, 0.6 s between pairs; six beats.
    std::vector<std::pair<float, float>> beats;
    float t = 0.0f;
    view->startTour (false);
    // Jumps straight to the rumble step, and showStep then sets it up. The callback is replaced
    // afterwards, so the beats are recorded with their time instead of being sent to a pad.
    view->tour.stepIndex = 8;
    view->tour.showStep();
    view->tour.onRumble = [&] (float strength, int ms) { EXPECT_EQ (ms, 170); beats.push_back ({ t, strength }); };
    // 300 frames of 0.01 s cover 3 s. The last beat is due at 2.16 s, so a seventh would still be
    // caught by the size check.
    for (int i = 0; i < 300; ++i)
    {
        t += 0.01f;
        view->tickHints (0.01f);
    }
    ASSERT_EQ (beats.size(), 6u);
    for (size_t i = 0; i < beats.size(); ++i)
        EXPECT_FLOAT_EQ (beats[i].second, i % 2 == 0 ? 0.9f : 0.5f);
    EXPECT_NEAR (beats[0].first, 0.3f, 0.011f);
    EXPECT_NEAR (beats[1].first - beats[0].first, 0.22f, 0.011f);
    EXPECT_NEAR (beats[2].first - beats[1].first, 0.6f, 0.011f);
    // Each gap is counted from the frame that fired the one before, so a frame's lateness adds up.
    const float at[6] { 0.3f, 0.52f, 1.12f, 1.34f, 1.94f, 2.16f };
    // The allowance grows by one frame per beat: 0.011 s for the first and 0.066 s for the sixth.
    for (size_t i = 0; i < beats.size(); ++i)
        EXPECT_NEAR (beats[i].first, at[i], 0.011f * (float) (i + 1)) << "beat " << i;
}

TEST_F (GuideView, TourAnswersThePadTheStickAndTheFilter)
{
    using namespace PadButton;
    make ([] (AppSettings& s) { s.gamepad = true; s.tourDone = false; });
    view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
    view->setVisible (true);
    PadState reading;
    reading.connected = true;
    reading.source = 3;
    // The view reads the pad through this hook, and the hook refers to the local reading, so a
    // test moves the pad by changing that variable and ticking.
    view->padReading = [&reading] { return reading; };
    // One frame with the buttons down and one with them up. The release matters: without it, a
    // second press of the same button would look like one long hold.
    const auto press = [&] (juce::uint32 buttons)
    {
        reading.buttons = buttons;
        tickFrames (1);
        reading.buttons = 0;
        tickFrames (1);
    };
    auto& tour = view->tour;
    tickFrames (2);
    view->startTour (false);

    // A hurries the line, shows it all, then moves on; LB goes back, RB forward.
    press (south);
    press (south);
    EXPECT_EQ (tour.stepIndex, 0);
    EXPECT_FALSE (tour.isTyping());
    press (south);
    EXPECT_EQ (tour.stepIndex, 1);
    press (leftShoulder);
    EXPECT_EQ (tour.stepIndex, 0);
    tour.finishText();
    press (rightShoulder);
    ASSERT_EQ (tour.stepIndex, 1);

    // The D-pad step: the arrows change colour and view instead of moving the tour.
    const int palette = view->settings.visPalette, screen = view->visuals.currentView();
    press (dpadUp);
    EXPECT_EQ (view->settings.visPalette, (palette + 1) % 13);
    EXPECT_TRUE (tour.colourDone);
    // Colour is only half of this step. actionDone stays false until the view has been changed as
    // well.
    EXPECT_FALSE (tour.actionDone);
    press (dpadRight);
    EXPECT_EQ (view->visuals.currentView(), (screen + 1) % screenViewCount);
    EXPECT_TRUE (tour.actionDone);
    EXPECT_EQ (tour.stepIndex, 1);
    // With the line finished and the action done, nothing else holds the tour back, so this shows
    // that an arrow still does not move it.
    tour.finishText();
    press (dpadRight);
    EXPECT_EQ (tour.stepIndex, 1) << "not on the D-pad step";
    press (south);
    ASSERT_EQ (tour.stepIndex, 2);

    // The stick step: a press 13 px off the stick reaches the controller under the tour, the pad's stick counts.
    const auto stick = view->tourTargetBounds ("stickWell0");
    // The null check comes first, because a null result would also differ from the tour and pass
    // the next line. Together the three checks place the edge of the opening between 13 and 16 px
    // left of the stick.
    ASSERT_NE (view->getComponentAt (stick.getX() - 13, stick.getCentreY()), nullptr);
    EXPECT_NE (view->getComponentAt (stick.getX() - 13, stick.getCentreY()), &tour);
    EXPECT_EQ (view->getComponentAt (stick.getX() - 16, stick.getCentreY()), &tour);
    reading.leftX = 0.3f;
    tickFrames (3);
    EXPECT_FALSE (tour.actionDone) << "a small push is not enough";
    reading.leftX = 0.9f;
    tickFrames (3);
    EXPECT_TRUE (tour.actionDone);
    reading.leftX = 0.0f;
    tickFrames (3);

    // The FILTER step: L1 + R1 switch the layer instead of moving, then a trigger counts; a moment the view
    // announces counts too.
    tour.stepIndex = 9;
    tour.showStep();
    tour.finishText();
    // Both shoulders must go down in the same frame. Alone, the left one goes back a step and the
    // right one goes forward.
    press (leftShoulder | rightShoulder);
    EXPECT_TRUE (view->filterLayerOn);
    EXPECT_EQ (tour.stepIndex, 9);
    reading.leftTrigger = 0.2f;
    tickFrames (2);
    EXPECT_FALSE (tour.actionDone);
    reading.leftTrigger = 0.6f;
    tickFrames (2);
    EXPECT_TRUE (tour.actionDone);
    // The trigger is let go and the step shown afresh, so that the announced moment is what counts
    // next and not the trigger.
    reading.leftTrigger = 0.0f;
    tickFrames (2);
    tour.showStep();
    view->announceMoment (2);
    EXPECT_TRUE (tour.actionDone);

    // B skips: the tour ends, is stored and says so.
    press (east);
    EXPECT_FALSE (tour.isVisible());
    EXPECT_TRUE (saved().tourDone);
    EXPECT_EQ (view->screenMessage, "TOUR DONE - HAVE FUN!");
    // The layer was switched on during the FILTER step, and ending the tour takes it off again.
    EXPECT_FALSE (view->filterLayerOn);
}

TEST_F (GuideView, ProfilesNewAndDelete)
{
    // The name of the first profile tells which end lost one. With 3 profiles and active 0, PLAYER
    // 2 moves to the front and the active index stays 0; with active 2, the index drops to 1.
    struct Row { int count, active; int expectCount, expectActive; const char* firstName; };
    for (const auto& row : { Row { 3, 2, 2, 1, "PLAYER 1" },    // the last
                             Row { 3, 0, 2, 0, "PLAYER 2" },    // the first
                             Row { 1, 0, 1, 0, "PLAYER 1" },    // the only one stays
                             Row { 3, 7, 2, 1, "PLAYER 1" } })  // an index edited by hand removes the last
    {
        make ([&] (AppSettings& s) { s.profiles = players (row.count); s.activeProfile = row.active; });
        // Set on the view's own copy too, so that the index 7 is in place for the call whatever
        // loading made of it.
        view->settings.activeProfile = row.active;
        view->profileDeleted (row.active);
        SCOPED_TRACE (juce::String (row.count) + " active " + juce::String (row.active));
        ASSERT_EQ ((int) view->settings.profiles.size(), row.expectCount);
        EXPECT_EQ (view->settings.activeProfile, row.expectActive);
        EXPECT_EQ (view->settings.profiles[0].name, row.firstName);
        // The shell must come from the profile that is now active: after deleting the first of
        // three, index 0 holds PLAYER 2, whose shell is 1.
        EXPECT_EQ (view->settings.shell, view->settings.profiles[(size_t) row.expectActive].shell) << "its look is on";
        EXPECT_EQ ((int) saved().profiles.size(), row.expectCount);
    }

    make ([] (AppSettings& s) { s.profiles = players (3); s.activeProfile = 1; s.shell = 1; });
    view->settings.shell = 7;  // the look changed since the profile was stored
    view->profileNew();
    ASSERT_EQ (view->settings.profiles.size(), 4u);
    // A reference into the vector, good only until the profile list changes again.
    const auto& added = view->settings.profiles[3];
    EXPECT_EQ (added.name, "PLAYER 4");
    EXPECT_EQ (added.icon, 3);
    EXPECT_EQ (added.shell, 18);
    EXPECT_EQ (added.cap, -1);
    EXPECT_EQ (view->settings.activeProfile, 3);
    // profileNew writes the current look into the active profile before it switches. Without that
    // order the change to shell 7 would be lost.
    EXPECT_EQ (view->settings.profiles[1].shell, 7) << "the old profile kept its last look";
    EXPECT_EQ (view->screenMessage, "NEW PROFILE: PLAYER 4");
    EXPECT_EQ (saved().activeProfile, 3);
}

TEST_F (GuideView, SkinSearchAppliesTheFinishAndKeepsTheSeedOfAPlainFinish)
{
    make ([] (AppSettings& s) { s.skinSeed = 4321; s.shell = 2; });
    EXPECT_EQ (view->skinPicture (18, 77).getBounds(), juce::Rectangle<int> (0, 0, 792, 594)) << "the controller at 0.6";
    // Drawing a picture puts another finish into lookRecord for a while. If it were not put back,
    // the controller on screen would change its look after a search.
    EXPECT_EQ (view->lookRecord.finish, 2) << "the worn finish comes back after the picture";
    view->overlay.renderSkinPicture = [] (int finish, int seed)
    {
        juce::Image image (juce::Image::ARGB, finish, seed, true);
        return image;
    };
    EXPECT_EQ (view->skinPicture (18, 77).getBounds(), juce::Rectangle<int> (0, 0, 18, 77));

    // A plain finish ignores the seed it is offered, so 4321 survives; finish 18 below takes 999.
    view->skinSearchApply (5, 999);
    EXPECT_EQ (view->settings.shell, 5);
    EXPECT_EQ (view->settings.skinSeed, 4321);
    EXPECT_EQ (saved().shell, 5);
    EXPECT_TRUE (view->screenMessage.startsWith ("SKIN: "));

    view->skinSearchApply (18, 999);
    EXPECT_EQ (view->settings.skinSeed, 999);
    EXPECT_EQ (saved().skinSeed, 999);
}

TEST_F (GuideView, ChatRepliesFailCleanlyOnBadAnswers)
{
    make();
    auto fake = std::make_shared<testhttps::ScriptedTransport>();
    qsOnline::setConfigForTests (testhttps::ScriptedTransport::configFor (fake));
    auto& card = view->chatCard;
    card.setBounds (view->getLocalBounds());
    card.setVisible (true);
    card.showMessages ({ { "m1", "hello there" } });
    const auto linesBefore = card.lines.size();

    // An empty reply fails without a request.
    card.sending = true;
    view->chatSend ("   ", "m1");
    ASSERT_TRUE (testhttps::pumpUntil ([&] { return ! card.sending; }, 60000));
    EXPECT_TRUE (card.statusIsError);
    EXPECT_EQ (fake->callCount(), 0);

    // Kept in a named string because the loop's list holds only a pointer to its characters. It is
    // 300000 opened objects that are never closed.
    const std::string huge = std::string (300000, '{');
    // Each answer comes with status 200, so only the body can make it fail: empty, cut short, not
    // JSON, an array, or an ok that is text and not true.
    for (const auto* body : { "", "{\"ok\": tr", "not json at all", "[1, 2, 3]", "{\"ok\": \"yes\"}", huge.c_str() })
    {
        SCOPED_TRACE (juce::String (body).substring (0, 20));
        fake->script ({ { true, 200, body } });
        const int calls = fake->callCount();
        card.replyBox.setText ("my answer");
        card.sendReply();
        ASSERT_TRUE (testhttps::pumpUntil ([&] { return ! card.sending; }, 60000));
        EXPECT_EQ (fake->callCount(), calls + 1);
        EXPECT_TRUE (card.statusIsError);
        EXPECT_EQ (card.lines.size(), linesBefore) << "a failure adds nothing to the thread";
        // The typed reply stays in the box after a failure, so the user can send it again. The
        // successful send below relies on this and sets no text.
        EXPECT_EQ (card.replyBox.getText(), "my answer");
    }

    fake->script ({ { true, 200, "{\"ok\": true}" } });
    card.sendReply();
    ASSERT_TRUE (testhttps::pumpUntil ([&] { return ! card.sending; }, 60000));
    EXPECT_FALSE (card.statusIsError);
    ASSERT_EQ (card.lines.size(), linesBefore + 1);
    EXPECT_EQ (card.lines.back().tag, "SENT");

    // An answer for a view that has gone is dropped.
    fake->hold();
    // The request has to be under way before the view is destroyed, which is why the call count is
    // awaited while the answer is held back.
    const int calls = fake->callCount();
    card.replyBox.setText ("late");
    card.sendReply();
    ASSERT_TRUE (testhttps::pumpUntil ([&] { return fake->callCount() == calls + 1; }, 60000));
    // This ends card as well, since it refers to a member of the view; nothing after this line may
    // use it.
    view.reset();
    fake->release();
    // There is nothing to compare: the test passes if the late answer is handled here without
    // touching the destroyed view.
    testhttps::pumpFor (100);
}

TEST_F (GuideView, PollAnswersWithoutCountsLeaveTheCardAndAClosedCardSaves)
{
    make();
    auto fake = std::make_shared<testhttps::ScriptedTransport>();
    qsOnline::setConfigForTests (testhttps::ScriptedTransport::configFor (fake));
    auto& card = view->feedbackCard;
    // Starting numbers that none of the bad answers may change.
    card.counts.counts[0] = 5;
    card.counts.total = 5;
    card.counts.hasCounts = true;

    const std::string huge = "{\"poll\": {\"c\": [1, 2, " + std::string (200000, '1') + "]}}";
    // Some of these are valid JSON and must still be turned down: counts given as text, only two
    // counts, or no poll at all.
    for (const auto* body : { "", "{\"poll\": {\"c\": [1, 2", "<html>busy</html>", "{\"poll\": {\"c\": \"many\"}}",
                              "{\"poll\": {\"c\": [1, 2]}}", "{\"ok\": true}", huge.c_str() })
    {
        SCOPED_TRACE (juce::String (body).substring (0, 20));
        fake->script ({ { true, 200, body } });
        const int calls = fake->callCount();
        view->feedbackRefresh();
        // Waits for the finished count, not the call count, because a request that has only
        // started proves nothing. The pump after it gives the answer time to reach the card before
        // the numbers are checked.
        ASSERT_TRUE (testhttps::pumpUntil ([&] { return fake->finishedCount() == calls + 1; }, 60000));
        testhttps::pumpFor (30);
        EXPECT_EQ (card.counts.counts[0], 5);
        EXPECT_EQ (card.counts.total, 5);
    }
    ASSERT_FALSE (fake->calls().empty());
    EXPECT_TRUE (fake->calls().back().url.endsWith ("/v1/poll"));
    EXPECT_EQ (testhttps::bodyText (fake->calls().back()), "{}");

    fake->script ({ { true, 200, "{\"ok\": true, \"poll\": {\"c\": [1, 2, 3]}}" } });
    view->feedbackRefresh();
    // The answer carries no total; it is the sum of the counts, 1 + 2 + 3 = 6.
    ASSERT_TRUE (testhttps::pumpUntil ([&] { return card.counts.total == 6; }, 60000));
    EXPECT_EQ (card.counts.counts[2], 3);

    // Closed without sending: saved anyway, fbSent untouched; sent: fbSent takes the version.
    view->settings.fbSent = "0.9.0";
    view->settings.textSize = 2;
    view->feedbackClosed (false);
    EXPECT_EQ (saved().textSize, 2);
    EXPECT_EQ (saved().fbSent, "0.9.0");
    view->feedbackClosed (true);
    EXPECT_EQ (saved().fbSent, appVersion());
}

TEST_F (GuideView, HintsAlternateAndTipsAreShownOnce)
{
    make ([] (AppSettings& s) { s.featuresUsed = 0; s.tipsSeen = 0; });
    // Hides the bubble and winds both clocks on, so that one short tick is enough for the next
    // line. It goes through the fixture, so it works on the new view after make is called again.
    auto fire = [this]
    {
        view->bubble.setVisible (false);
        view->hintClock = 241.0f;
        view->quietClock = 5.0f;
        view->tickHints (0.05f);
    };
    auto isFeatureHint = [] (const juce::String& line) { return line.contains ("SYSTEM") || line.contains ("SETTINGS") || line.contains ("!") || line.contains ("?") || line.contains ("."); };

    fire();
    ASSERT_TRUE (view->bubble.isVisible());
    const auto first = view->bubble.lastLine;
    EXPECT_TRUE (isFeatureHint (first)) << first;
    // Only tips are marked in tipsSeen, which is how this test tells a tip from a feature hint.
    EXPECT_EQ (view->settings.tipsSeen, 0);
    fire();
    const auto second = view->bubble.lastLine;
    EXPECT_NE (view->settings.tipsSeen, 0) << "the second is a tip: " << second;
    EXPECT_EQ (saved().tipsSeen, view->settings.tipsSeen) << "saved at once";
    const int seen = view->settings.tipsSeen;
    fire();
    EXPECT_EQ (view->settings.tipsSeen, seen) << "then a feature hint again";
    EXPECT_NE (view->bubble.lastLine, first) << "a recently said hint is not repeated";

    // Music above the peak keeps the quiet clock at zero; with hints off nothing runs.
    view->bubble.setVisible (false);
    view->hintClock = 241.0f;
    view->quietClock = 5.0f;
    processor->outputLevel.store (0.5f);
    view->tickHints (0.05f);
    EXPECT_EQ (view->quietClock, 0.0f);
    EXPECT_FALSE (view->bubble.isVisible());
    processor->outputLevel.store (0.0f);
    view->settings.buddyTips = false;
    view->hintClock = 0.0f;
    view->quietClock = 0.0f;
    // Five seconds of ticks: with the tips off, the clocks themselves must stand still, not just
    // the bubble.
    for (int i = 0; i < 100; ++i)
        view->tickHints (0.05f);
    EXPECT_EQ (view->hintClock, 0.0f);
    EXPECT_EQ (view->quietClock, 0.0f);

    // Every feature used and every tip seen: a screen tip, never one said lately.
    make ([] (AppSettings& s) { s.featuresUsed = 0xfff; s.tipsSeen = 0x3ff7; });
    saidLines().clear();
    saidLines().add (pickTip (0));
    for (int i = 0; i < 5; ++i)
    {
        fire();
        const auto line = view->bubble.lastLine;
        // The search gives tipTableSize when the line is not in the table, so the check below also
        // proves that the line is a screen tip. tipCategories uses the same index as tipTable.
        const auto at = std::find_if (tipTable, tipTable + tipTableSize, [&] (const char* t) { return line == t; }) - tipTable;
        ASSERT_LT (at, tipTableSize) << line;
        EXPECT_LE (tipCategories[at], '1');
        EXPECT_EQ (view->settings.tipsSeen, 0x3ff7);
    }
}

TEST_F (GuideView, StickDemoPausesAPlayingLoopOnceAndKeepsHeldSticks)
{
    make ([] (AppSettings& s) { s.starzyChat = false; });
    processor->motionState.store (3);
    processor->motionMask.store (1);
    view->pad.setStick (0, 0.6f, 0.4f);
    view->pad.stickStuck[1] = true;
    view->pad.setStick (1, 0.5f, 0.5f);
    // 199 ticks of 0.05 s make 9.95 s, so the next tick is the one that reaches ten seconds.
    for (int i = 0; i < 199; ++i)
        view->tickStickDemo (0.05f);
    EXPECT_FALSE (processor->motionPaused.load()) << "not before ten seconds";
    view->tickStickDemo (0.05f);
    EXPECT_TRUE (processor->motionPaused.load());
    EXPECT_EQ (view->pad.getStick (0), juce::Point<float> (0.0f, 0.0f));
    EXPECT_EQ (view->pad.getStick (1), juce::Point<float> (0.5f, 0.5f)) << "a latched stick keeps its place";
    EXPECT_EQ (view->screenMessage, "NOW YOU TRY");

    // No loop at the ten-second mark: nothing, and never later.
    make();
    // 200 ticks pass the mark without a loop, which uses up the demo. The loop started afterwards
    // gets 20 more seconds and must still not be paused.
    for (int i = 0; i < 200; ++i)
        view->tickStickDemo (0.05f);
    EXPECT_TRUE (view->stickDemoDone);
    processor->motionState.store (3);
    processor->motionMask.store (1);
    for (int i = 0; i < 400; ++i)
        view->tickStickDemo (0.05f);
    EXPECT_FALSE (processor->motionPaused.load());
    EXPECT_FALSE (view->bubble.isVisible());
}

TEST_F (GuideView, TypedSpeechIsSilentWithTheVoiceOff)
{
    make ([] (AppSettings& s) { s.buddyVoice = 0.0f; });
    // The number of waiting entries in the sound queue stands for what would be heard, so no audio
    // has to play.
    const int before = processor->uiSoundQueue.getNumReady();
    view->playStarzyBlip ('a', 1);
    EXPECT_EQ (processor->uiSoundQueue.getNumReady(), before);
    view->settings.buddyVoice = 0.6f;
    view->playStarzyBlip ('a', 1);
    // A blip is its note, and now and then a harmony above it (the babble's own random draw).
    const int voiced = processor->uiSoundQueue.getNumReady();
    EXPECT_GE (voiced, before + 1);
    EXPECT_LE (voiced, before + 2);
    view->world.chatterTime = 0.3f;
    view->playStarzyBlip ('b', 1);
    EXPECT_EQ (processor->uiSoundQueue.getNumReady(), voiced) << "a chatter run holds the voice";
}

TEST_F (GuideView, OverlayCallbacksReachTheView)
{
    make();
    view->visuals.setView (15);
    // Steps wrap at both ends: 15 goes to 0, and back again. The label counts from one, so view 0
    // reads 01, while lastView stores the index 15.
    view->overlay.stepScreenView (1);
    EXPECT_EQ (view->overlay.currentScreenView(), 0);
    EXPECT_EQ (view->overlay.screenViewName(), "01 / 16   SCOPE");
    view->overlay.stepScreenView (-1);
    EXPECT_EQ (view->overlay.screenViewName(), "16 / 16   FERRO");
    EXPECT_EQ (view->settings.lastView, 15);
    EXPECT_EQ (view->overlay.screenViewTotal(), 16);

    const auto queued = view->queuedUiNotes.size();
    const int ready = processor->uiSoundQueue.getNumReady();
    // A cue is two notes: 60 goes into the sound queue at once, and 67, seven semitones higher,
    // waits 0.06 s in queuedUiNotes.
    view->overlay.playCue (60);
    EXPECT_EQ (processor->uiSoundQueue.getNumReady(), ready + 1);
    ASSERT_EQ (view->queuedUiNotes.size(), queued + 1);
    EXPECT_EQ (view->queuedUiNotes.back().note, 67);
    EXPECT_FLOAT_EQ (view->queuedUiNotes.back().delay, 0.06f);

    view->overlay.startTourCallback();
    EXPECT_TRUE (view->tour.isVisible());
    EXPECT_EQ (view->tour.stepIndex, 0);

    view->settings.buddyVoice = 0.0f;
    EXPECT_FALSE (view->overlay.musicForBuddy()) << "no voice, no speaking aloud";
}

TEST (ButtonPictureCache, RendersOncePer35MsAndNeverHoldsMoreThan80)
{
    ButtonPictureCache cache;
    int renders = 0;
    // Draws 120 by 100, larger than what the cache hands out, so the size check shows the crop.
    // The counter shows when the cache really drew.
    auto render = [&renders]
    {
        ++renders;
        juce::Image image (juce::Image::ARGB, 120, 100, true);
        juce::Graphics (image).fillAll (juce::Colours::orange);
        return image;
    };
    double now = 1000.0;
    const auto first = cache.pictureFor ("3:0", now, render);
    ASSERT_FALSE (first.isNull());
    EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (0, 0, 80, 40)) << "the middle of the picture";
    // Inside the wait the cache returns a null image without calling render, so a caller must cope
    // with null and ask again later.
    EXPECT_TRUE (cache.pictureFor ("4:0", now + 10.0, render).isNull()) << "a second render waits 35 ms";
    EXPECT_FALSE (cache.pictureFor ("3:0", now + 10.0, render).isNull()) << "a stored picture needs no render";
    EXPECT_EQ (renders, 1);

    // Starts at 1 because 3:0 is already stored, so 79 more fill the cache. The 40 ms between them
    // clears the 35 ms wait each time.
    for (int i = 1; i < ButtonPictureCache::maxPictures; ++i)
    {
        now += 40.0;
        ASSERT_FALSE (cache.pictureFor ("18:" + juce::String (i), now, render).isNull());
    }
    EXPECT_EQ (cache.size(), 80);
    now += 40.0;
    EXPECT_FALSE (cache.pictureFor ("18:999", now, render).isNull());
    EXPECT_EQ (cache.size(), 1) << "the 81st empties the cache before it is stored";
    // Only 1 ms has passed since the last render, so a stored picture would come back but a new
    // one may not be drawn. Null therefore proves that 3:0 is gone.
    EXPECT_TRUE (cache.pictureFor ("3:0", now + 1.0, render).isNull());
}
