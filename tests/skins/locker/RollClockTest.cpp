/*
 * Checks when a skin roll is allowed, what it spends and what reaches the disk. Each test sets the
 * last roll time and the free rolls in the settings, moves the wall clock if needed, then calls
 * rollSkin or msUntilNextRoll and compares settings, logged calls and file. The host logs calls
 * and file writes as they add up, so a test that counts them clears the log and takes a fresh look
 * at the file just before the roll.
 */
#include <gtest/gtest.h>

#include "settings/DataFolder.h"
#include "skins/locker/SkinLocker.h"
#include "support/MessagePump.h"
#include "support/OverlayHost.h"
#include "ui/collect/challenges/Challenges.h"

#include <limits>

// The roll clock and the roll, through the real overlay on a real settings file, the wall clock set by the test.

namespace
{
constexpr juce::int64 t0 = 1700000000000;
constexpr juce::int64 minute = 60000;

/** An overlay whose wall clock reads `wall`. */
struct Roller
{
    // With keepFile the overlay starts from the settings.xml already on disk, as a second record
    // or a prepared file needs.
    explicit Roller (bool keepFile = false) : host (true, keepFile)
    {
        // The lambda holds this Roller's address, so a Roller must stay where it was made. A
        // change to wall counts from the next time the clock is read.
        host.overlay->wallClock = [this] { return wall; };
    }

    HelpOverlay& overlay() { return *host.overlay; }
    AppSettings& settings() { return host.settings; }

    int callsOf (const juce::String& line) const
    {
        int n = 0;
        for (const auto& c : host.calls)
            n += c == line ? 1 : 0;
        return n;
    }

    /** True when settings.xml changed since the last look. */
    bool written()
    {
        const auto before = host.writeTimes.size();
        host.noteWrites();
        return host.writeTimes.size() != before;
    }

    // Declared before host, so it is destroyed after the overlay that reads it.
    juce::int64 wall = t0;
    overlaytest::OverlayHost host;
};
} // namespace

TEST (RollClock, MinutesAndSecondsRoundUp)
{
    // A started second counts whole: 61001 ms is 62 s, so 1:02. Minutes are not split into hours.
    // The largest time is the exception and is not rounded up: it reads as its 9223372036854775
    // whole seconds.
    const std::pair<juce::int64, const char*> rows[] = {
        { 1800000, "30:00" }, { 61001, "1:02" }, { 60000, "1:00" }, { 59999, "1:00" }, { 1, "0:01" }, { 0, "0:00" },
        { -5000, "0:00" }, { 3600000 * 5 + 1, "300:01" }, { std::numeric_limits<juce::int64>::max(), "153722867280912:55" },
    };
    for (const auto& [ms, text] : rows)
        EXPECT_EQ (formatMinutesSeconds (ms), text) << ms;
}

TEST (RollClock, ARollSpendsTheClockFirstThenAFreeRollAndSavesAtOnce)
{
    struct Case
    {
        const char* name;
        juce::int64 lastRoll;    // absolute; the wall reads t0
        int freeRolls;
        bool rolls;
        juce::int64 lastRollAfter;
        int freeRollsAfter;
    };
    // A roll is due from exactly 30 minutes after the last one. A due roll moves lastRoll to now
    // and leaves the free rolls alone; an early one takes a free roll and leaves lastRoll alone,
    // so the running wait is not lengthened. A last roll in the future is pulled back to now, even
    // though that roll is refused.
    const Case cases[] = {
        { "never rolled", 0, 0, true, t0, 0 },
        { "due to the ms, free rolls kept", t0 - 30 * minute, 3, true, t0, 3 },
        { "1 ms to go", t0 - 30 * minute + 1, 0, false, t0 - 30 * minute + 1, 0 },
        { "1 ms to go, one free roll", t0 - 30 * minute + 1, 1, true, t0 - 30 * minute + 1, 0 },
        { "10 min ago, a full bank", t0 - 10 * minute, 5, true, t0 - 10 * minute, 4 },
        { "just rolled", t0, 0, false, t0, 0 },
        { "a negative time", -5, 0, true, t0, 0 },
        { "2 h in the future (a clock set back)", t0 + 120 * minute, 0, false, t0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Roller r;
        r.settings().lastRoll = c.lastRoll;
        r.settings().freeRolls = c.freeRolls;
        r.settings().save();
        // Takes note of the save just made, so that the check below sees only a write by the roll
        // itself.
        r.written();
        r.host.calls.clear();

        const auto seed = r.overlay().rollSkin();

        EXPECT_EQ (seed != -1, c.rolls);
        EXPECT_EQ (r.settings().lastRoll, c.lastRollAfter);
        EXPECT_EQ (r.settings().freeRolls, c.freeRollsAfter);
        EXPECT_EQ (r.callsOf ("onChallengeEvent 9 1"), c.rolls ? 1 : 0);
        EXPECT_EQ (r.written(), c.rolls) << "a roll is on disk at once, a refusal writes nothing";
        if (c.rolls)
        {
            EXPECT_EQ (r.overlay().saveDeadlineMs, 0.0) << "no second, delayed save";
            EXPECT_EQ (r.host.saved ("lastRoll"), juce::String (c.lastRollAfter));
            EXPECT_EQ (r.host.saved ("freeRolls"), juce::String (c.freeRollsAfter));
            EXPECT_EQ (r.host.saved ("pityBeast"), juce::String (r.settings().pityBeast));
        }
        EXPECT_LE (r.overlay().msUntilNextRoll(), 30 * minute);
    }

    {
        // A spent free roll makes room for a free-roll reward that a full bank held back: it is paid at once.
        int held = -1;
        // A negative rewardHat marks a challenge that pays a free roll; the first one will do.
        for (int i = 0; i < challengeCount && held < 0; ++i)
            if (challengeTable[i].rewardHat < 0)
                held = i;
        ASSERT_GE (held, 0);
        Roller r;
        r.settings().lastRoll = t0 - 10 * minute;
        r.settings().freeRolls = freeRollBankLimit;
        // The counter is already at its target but the bank is full. The roll is 10 minutes after
        // the last, so it takes a free roll, and the reward fills the bank to its limit again.
        r.settings().chStats[(size_t) challengeTable[held].counter] = challengeTable[held].target;
        r.settings().save();
        EXPECT_NE (r.overlay().rollSkin(), -1);
        EXPECT_EQ (r.settings().freeRolls, freeRollBankLimit);
        EXPECT_TRUE (r.settings().chDone.contains (juce::String (held)));
    }
}

TEST (RollClock, WaitsAndTheClockSetBack)
{
    Roller r;
    // The smallest int64 stands for a damaged time: subtracting it from the clock directly would
    // overflow, and the wait must still be 0.
    const std::pair<juce::int64, juce::int64> waits[] = {
        { t0 - 30 * minute, 0 }, { t0 - 30 * minute - 1, 0 }, { t0 - 30 * minute + 1, 1 }, { t0, 30 * minute },
        { 0, 0 }, { std::numeric_limits<juce::int64>::min(), 0 },
    };
    for (const auto& [lastRoll, wait] : waits)
    {
        r.settings().lastRoll = lastRoll;
        EXPECT_EQ (r.overlay().msUntilNextRoll(), wait) << lastRoll;
    }

    // Rolled at t0, then the system clock goes 2 h back: the wait shows 30:00 and is 30 minutes, not 2 h 30.
    r.settings().lastRoll = 0;
    ASSERT_NE (r.overlay().rollSkin(), -1);
    r.wall = t0 - 120 * minute;
    // Asking for the wait is what moves lastRoll back to the new clock and sets the save deadline,
    // so the query changes the settings.
    EXPECT_EQ (r.overlay().msUntilNextRoll(), 30 * minute);
    EXPECT_EQ (r.settings().lastRoll, r.wall);
    EXPECT_GT (r.overlay().saveDeadlineMs, 0.0) << "kept with the next ordinary save";
    // The wait now runs from the set-back clock: 1 ms short of 30 minutes is refused, and the next
    // ms is enough.
    r.wall += 30 * minute - 1;
    EXPECT_EQ (r.overlay().rollSkin(), -1);
    r.wall += 1;
    EXPECT_NE (r.overlay().rollSkin(), -1);
}

TEST (RollClock, TheRollRowSaysReadyWhileARollWouldSucceed)
{
    struct Case
    {
        juce::int64 lastRoll;
        int freeRolls;
        const char* text;
    };
    // The third row was rolled 17:26 ago, which leaves 12:34 of the 30:00. A free roll makes the
    // row ready though the clock has only just started.
    const Case cases[] = {
        { 0, 0, "ROLL A NEW ONE" },
        { t0 - 30 * minute + 1, 0, "NEXT ROLL IN 0:01" },
        { t0 - 17 * minute - 26000, 0, "NEXT ROLL IN 12:34" },
        { t0, 0, "NEXT ROLL IN 30:00" },
        { t0, 2, "ROLL A NEW ONE" },
    };
    Roller r;
    r.host.openSettings (0);
    for (const auto& c : cases)
    {
        r.settings().lastRoll = c.lastRoll;
        r.settings().freeRolls = c.freeRolls;
        // The settings are changed behind the overlay's back, so the host's time must run on
        // before the text is read.
        r.host.advance (260.0);
        EXPECT_EQ (r.overlay().rollRowButton.getButtonText(), c.text) << c.lastRoll << " " << c.freeRolls;
        EXPECT_FALSE (r.overlay().rollRowButton.isVisible());
    }

    // The click rolls.
    r.settings().lastRoll = 0;
    r.host.calls.clear();
    r.overlay().rollRowButton.triggerClick();
    // triggerClick only posts a message, so nothing is rolled until the messages are pumped.
    testenv::pumpMessages (20);
    EXPECT_EQ (r.callsOf ("onChallengeEvent 9 1"), 1);
    EXPECT_EQ (r.settings().lastRoll, t0);
}

TEST (RollClock, TwoRecordsOnOneFileShareTheClock)
{
    Roller a;
    a.settings().save();
    Roller b (true);   // the same settings.xml, read before A rolls
    ASSERT_EQ (b.settings().lastRoll, 0);

    ASSERT_NE (a.overlay().rollSkin(), -1);
    b.wall = t0 + 5 * minute;
    // Puts A's write behind B, or the check that B wrote nothing would see it.
    b.written();
    // B still holds a last roll of 0 in memory and would be free to roll; it refuses because
    // rollSkin takes in the time and the pity counts from the file first.
    EXPECT_EQ (b.overlay().rollSkin(), -1) << "A spent the clock";
    EXPECT_EQ (b.settings().lastRoll, t0);
    EXPECT_EQ (b.settings().pityBeast, a.settings().pityBeast);
    EXPECT_EQ (b.settings().pityTop, a.settings().pityTop);
    EXPECT_FALSE (b.written());

    // B's free roll spends B's bank and leaves the shared clock alone.
    b.settings().freeRolls = 1;
    EXPECT_NE (b.overlay().rollSkin(), -1);
    EXPECT_EQ (b.settings().lastRoll, t0);
    EXPECT_EQ (b.host.saved ("freeRolls"), "0");
}

TEST (RollClock, RollTimesFromTheFile)
{
    // Too large, negative, no number, empty, beyond int64 and with a fraction. Whatever each is
    // read as, the wait must stay within 0 to 30 minutes.
    const char* values[] = { "99999999999999", "-7", "abc", "", "999999999999999999999999", "1700000000000.5" };
    for (const auto* value : values)
    {
        SCOPED_TRACE (value);
        // The file has to be in place before the Roller is made, since the settings are read then.
        // It holds no free rolls, so the clock alone decides.
        dataFolder().deleteRecursively (false);
        dataFolder().createDirectory();
        juce::XmlElement root ("GLIMMERKNOLL_SETTINGS");
        root.setAttribute ("lastRoll", value);
        ASSERT_TRUE (root.writeTo (settingsFile()));

        Roller r (true);
        const auto wait = r.overlay().msUntilNextRoll();
        EXPECT_GE (wait, 0);
        EXPECT_LE (wait, 30 * minute);
        // The wait shown and the roll must agree: a roll succeeds exactly when the wait is 0.
        if (wait == 0)
            EXPECT_NE (r.overlay().rollSkin(), -1);
        else
            EXPECT_EQ (r.overlay().rollSkin(), -1);
    }
}
