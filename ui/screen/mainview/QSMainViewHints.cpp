/*
 * Does the play screen's timed work from the dt each tick hands in. tickHints moves the toast,
 * flash, tour and bubble on first, then decides whether the mascot may speak, choosing between
 * unused features and unseen tips, both kept as bits in settings. tickStickDemo ends the stick
 * motion after ten seconds and holds its closing line back while something covers the screen.
 * playStarzyBlip turns one character code into one or two short notes.
 */
#include "ui/editor/QSMainView.h"

#include "mascot/Babble.h"
#include "mascot/SaidLines.h"
#include "ui/screen/ScreenTips.h"

// The play screen's per-frame companions: the toast and touchpad flash, the tour's clock, the bubble, the first-run
// language picker, the mascot's hints and tips, and the stick demo.

namespace
{
// A line and the mood handed to the bubble with it. Entries are found by bit number, so moving one
// would tie its line to another feature's bit, and a longer table also needs the loop bound of 12
// in tickHints raised.
struct FeatureHint
{
    int mood;
    const char* line;
};

// Index = bit of featuresUsed.
const FeatureHint featureHints[12] {
    { 2, "psst... you haven't tried ACCURACY MODE yet. it makes the era sound like the real old chip. SYSTEM page!" },
    { 1, "have you tried TEMPO SYNC? MEMORY + DISC READ can lock to your beat. SYSTEM page, SYNC button." },
    { 6, "MOTION REC is waiting for you! hit REC on the SYSTEM page and wiggle the left stick. it loops your moves." },
    { 0, "switch ERAS with L2 / R2 (or the SYSTEM page). MF1 to MF POCKET, each one has its own filter, verb and noise." },
    { 5, "laptop getting warm? LOW CPU MODE in SETTINGS > SCREEN keeps it light." },
    { 3, "your screen can go smoother! SETTINGS > SCREEN > FRAME RATE. AUTO matches your monitor." },
    { 4, "you can remap every controller button + keyboard key. SETTINGS > FEEL > BINDS." },
    { 1, "stickers!! press K (or open the STICKER BOOK) and slap some on the controller." },
    { 0, "drop a song into the MEDIA PLAYER and play along. SHARE / BACK opens it." },
    { 6, "hit X (or the RECORD button) to record what you're making." },
    { 3, "FULL SCREEN mode makes the visuals huge. A or the FULL button." },
    { 7, "stuck? hit VIBE (the pill under the right stick). a brand new sound that works, one press." },
};

// Index = bit of tipsSeen; 3 is never used.
const char* const hintTips[14] {
    "tap L3 and R3 together to pull up every knob at once",
    "press A on the song that's playing to pause it",
    "in the app, F11 flips full screen on and off",
    nullptr,
    "every minute you play earns you a STAR DUST",
    "100 STAR DUST turns into a free spin",
    "the DROP RATES page shows the exact odds of every skin",
    "STUCK keeps a stick where you let go, SPRING sends it home",
    "on the PRESETS screen, L1 and R1 flip through the preset types",
    "every knob is saved inside your DAW project",
    "tilt the controller for GYRO GLIDE and the pitch bends with you",
    "MUSIC RUMBLE shakes the controller to your kick and bass",
    "the controller's light bar takes your skin's colour",
    "let a song play and I might freestyle over it",
};
}

// The flag is a function static, so the views of one process share it and the picker is decided
// once for them together. Returning a reference lets tickHints set it.
bool& QSMainView::languagePickerDecided()
{
    static bool decided = false;
    return decided;
}

void QSMainView::tickHints (float dt)
{
    tickPadMenus (dt);

    // A first start opens under the intro, the language picker and the tour: the tuning note waits for them.
    const bool noteWaits = toastTime > 0.0f && toastText == tuningNote
                           && (bootScreen != nullptr || ! coveringLayers().empty());
    // A waiting note keeps its time: with 3 seconds left when a layer covers it, it still has 3
    // when the last layer goes.
    if (toastTime > 0.0f && ! noteWaits)
    {
        toastTime = juce::jmax (0.0f, toastTime - dt);
        const auto card = toastCardBounds();
        repaint (juce::Rectangle<float> (card.getX() - 8.0f, card.getY() - 30.0f, card.getWidth() + 16.0f, card.getHeight() + 60.0f)
                     .toNearestInt());
    }

    // Falls by 3 per second, so a flash set to 1 is gone after a third of a second.
    if (drawState.touchFlash > 0.0f)
    {
        drawState.touchFlash = juce::jmax (0.0f, drawState.touchFlash - 3.0f * dt);
        repaint (380, 68, 560, 320);
    }

    if (tour.isVisible())
    {
        tour.clock += dt;
        tour.advanceText (dt);
        // Pulses come in pairs. The strength is taken from the count before it drops and the pause
        // from the count after: with 4 left, a 0.9 pulse, 0.22 s, a 0.5 pulse, then 0.6 s before
        // the next pair.
        if (tour.rumblePulsesLeft > 0)
        {
            tour.rumbleTimer -= dt;
            if (tour.rumbleTimer <= 0.0f)
            {
                if (tour.onRumble)
                    tour.onRumble ((tour.rumblePulsesLeft % 2) != 0 ? 0.5f : 0.9f, 170);
                --tour.rumblePulsesLeft;
                tour.rumbleTimer = (tour.rumblePulsesLeft % 2) != 0 ? 0.22f : 0.6f;
            }
        }
        tour.scrollAlong (dt);
        tour.repaintFrame();
    }

    bubble.tick (dt);
    if (bubble.isVisible() && (updateCard.isVisible() || chatCard.isVisible() || feedbackCard.isVisible()))
        bubble.setVisible (false);

    updateOverlayLayerVisibility();

    if (! languagePickerDecided() && bootScreen == nullptr && tickState.tickCount > 30)
    {
        // Set before the tourDone test, so a player who has finished the tour uses up the decision
        // too and the picker can't open later in the session.
        languagePickerDecided() = true;
        if (! settings.tourDone)
            openLanguagePicker();
    }

    // Leaving here, ahead of the two clocks, freezes them: time spent on other screens doesn't
    // count towards the next hint.
    if (! settings.buddyTips || ! isPlayScreenClear())
        return;

    // Seconds since the output was last above 0.12. One loud tick starts the count again, so a
    // hint waits for a pause in the playing.
    quietClock = processor->outputLevel.load() > 0.12f ? 0.0f : quietClock + dt;
    hintClock += dt;
    // The clocks are not reset on this way out, so a hint that is due but blocked comes on the
    // first free tick.
    if (! (hintClock > 240.0f && quietClock > 4.0f) || bubble.isVisible() || overlay.isOpen() || playState.settingsOverlayOpen)
        return;
    hintClock = 0.0f;

    std::vector<int> features, tips;
    for (int i = 0; i < 12; ++i)
        if ((settings.featuresUsed & (1 << i)) == 0)
            features.push_back (i);
    // Drops lines already said. Walking from the back keeps the positions still to be visited
    // valid after an erase.
    for (int k = (int) features.size(); --k >= 0;)
        if (saidLines().contains (featureHints[features[(size_t) k]].line))
            features.erase (features.begin() + k);
    for (int j = 0; j < 14; ++j)
        if (j != 3 && (settings.tipsSeen & (1 << j)) == 0)
            tips.push_back (j);

    // With both lists filled, hintTurn alternates them, odd counts giving a feature. It doesn't
    // advance when one list is empty, so the turn order picks up where it stopped.
    bool featureBranch;
    if (tips.empty())
        featureBranch = true;
    else if (features.empty())
        featureBranch = false;
    else
        featureBranch = (++hintTurn % 2) != 0;

    auto& random = juce::Random::getSystemRandom();
    if (featureBranch)
    {
        if (! features.empty())
        {
            const auto& hint = featureHints[features[(size_t) random.nextInt ((int) features.size())]];
            bubble.show (hint.line, hint.mood);
            return;
        }
        // Reached only when features and tips have both run out; the general tip pool takes over.
        // The floor of 1 keeps nextInt's bound positive for an empty pool.
        const int n = juce::jmax (1, (int) tipIndexList().size());
        const char* tip = pickTip (random.nextInt (n));
        const auto unfit = [this] (const char* t)
        {
            return saidLines().contains (t) || (! padState.connected && tipNeedsController (t));
        };
        // At most 40 picks with the first one. If none fits, the last pick is shown all the same,
        // so the loop ends even when the whole pool has been said.
        for (int attempt = 1; attempt < 40 && unfit (tip); ++attempt)
            tip = pickTip (random.nextInt (n));
        bubble.show (tip, 2);
        return;
    }

    const int j = tips[(size_t) random.nextInt ((int) tips.size())];
    // Marked and saved before the bubble opens, so the tip stays out of later draws after a
    // restart. Bit 3 was left out above, so the null entry can't be reached.
    settings.tipsSeen |= 1 << j;
    settings.save();
    bubble.show (hintTips[j], 2);
}

void QSMainView::tickStickDemo (float dt)
{
    const auto sayLine = [this]
    {
        if (settings.starzyChat)
            bubble.show ("now you try", 1);
        else
            showScreenMessage ("NOW YOU TRY");
    };

    const bool overlayOpen = overlay.isOpen() || playState.settingsOverlayOpen;
    // Stands before the stickDemoDone test because that flag is already true by the time a line is
    // owed.
    if (nowYouTryPending && ! overlayOpen && ! tour.isVisible() && ! updateCard.isVisible())
    {
        nowYouTryPending = false;
        sayLine();
    }

    if (stickDemoDone || bootScreen != nullptr)
        return;
    const int state = processor->motionState.load();
    // Either of these states before the ten seconds are up cancels the demo for good, with no line
    // said.
    if (state == 1 || state == 2)
    {
        stickDemoDone = true;
        return;
    }
    stickDemoClock += dt;
    if (stickDemoClock < 10.0f)
        return;
    // Set ahead of the checks below, so the demo gets one chance and isn't tried again if there is
    // no motion to stop.
    stickDemoDone = true;

    if (state != 3 || processor->motionMask.load() == 0)
        return;
    processor->motionPaused.exchange (true);
    // A stick that is held or stuck keeps its place. The others go to the centre on the pad and in
    // the parameters together, so picture and sound agree.
    for (int s = 0; s < 2; ++s)
        if (! pad.isStickHeld (s) && ! pad.stickStuck[s])
        {
            pad.setStick (s, 0.0f, 0.0f);
            setStickParameters (s, 0.0f, 0.0f);
        }
    pad.repaint();
    // Under the tour the line is dropped, not postponed: nowYouTryPending stays as it was.
    if (tour.isVisible())
        return;
    if (overlayOpen || updateCard.isVisible())
    {
        nowYouTryPending = true;
        return;
    }
    sayLine();
}

// voice packs two numbers, the low 8 bits and the rest: 0x203 is passed on as 3 and 2. A muted
// voice or running chatter returns before pickBabbleNote, so this method then leaves babbleRandom
// and babbleState untouched. A harmony above zero is played as a second tone with the same gain
// and wave.
void QSMainView::playStarzyBlip (juce::juce_wchar code, int voice)
{
    const float level = worldVoiceLevel();
    if (level <= 0.001f || world.chatterTime > 0.0f)
        return;
    const auto note = pickBabbleNote (code, voice & 0xff, voice >> 8, babbleRandom, babbleState);
    const float gain = note.level * level * 0.45f;
    processor->playUiClick (note.frequency, gain, note.wave, 0.0f);
    if (note.harmony > 0.0f)
        processor->playUiClick (note.harmony, gain, note.wave, 0.0f);
}
