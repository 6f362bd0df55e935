/*
 * Checks the parts of STARZY that can be tested without a window: which line he says, the pitches
 * of his babble, the typing of his text, the tour table, and the geometry, tints and hats of his
 * drawing. Most tests walk a table or a range of inputs, with SCOPED_TRACE naming the row that
 * failed. The said lines and the LookState hue, saturation and hat are process-wide, so a test
 * that changes them saves them first and puts them back. Random choices come from seeded
 * generators, so a failure repeats. The drawing tests paint into clear software images and read
 * the alpha of the pixels.
 */
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <iterator>
#include <set>

#include "mascot/Babble.h"
#include "mascot/SaidLines.h"
#include "mascot/StarzyDrawing.h"
#include "mascot/StarzyHats.h"
#include "mascot/TourSteps.h"
#include "mascot/Typewriter.h"
#include "ui/look/LookState.h"

namespace
{
/** Empties the process-wide said lines around a test and puts them back afterwards. */
struct SaidLinesScope
{
    // Copies the list, and as a member initialiser it runs before the constructor's body, so the
    // copy is taken before the clear.
    juce::StringArray before = saidLines();
    SaidLinesScope() { saidLines().clear(); }
    // Runs on an early return too, so a failed ASSERT in a test still restores the list.
    ~SaidLinesScope() { saidLines() = before; }
};

/** Whether two generators are at the same place in their sequence (drawing from copies). */
bool sameSequence (juce::Random a, juce::Random b)
{
    // The generators come in by value, so these draws do not move the caller's own. Two draws are
    // compared because a single equal number could be chance.
    return a.nextInt() == b.nextInt() && a.nextInt() == b.nextInt();
}

// Decodes the bytes as UTF-8, so that length and substring count letters: the two bytes c3 a9
// become one character.
juce::String fromUtf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }
} // namespace

//==============================================================================
// Said lines and the fresh-line pick.

TEST (MascotLines, RememberSaidKeepsTheNewest80DistinctLines)
{
    SaidLinesScope scope;
    // An empty line must not take a place in the list.
    rememberSaid ({});
    EXPECT_TRUE (saidLines().isEmpty());

    // 5,000 lines over 120 distinct texts, each said several times.
    for (int i = 0; i < 5000; ++i)
        rememberSaid ("line " + juce::String ((i * 7) % 120));
    // A reference to the live list, so the checks further down see what later calls do to it.
    // Because 7 and 120 share no factor, the loop goes through all 120 texts before one repeats;
    // its last 80 calls are therefore 80 different lines, and those should remain.
    auto& said = saidLines();
    // Must be an ASSERT, since the lines below index up to 79.
    ASSERT_EQ (said.size(), 80);
    std::set<juce::String> distinct (said.begin(), said.end());
    EXPECT_EQ (distinct.size(), 80u);
    EXPECT_EQ (said[79], "line " + juce::String ((4999 * 7) % 120));

    // Saying a remembered line again moves it to the end without growing the list; the 81st drops the oldest.
    const auto oldest = said[0], second = said[1];
    // The two front lines were copied beforehand because indexes shift here. Moving entry 10 to
    // the end leaves the front alone, so the next new line pushes out the oldest and the second
    // becomes entry 0.
    rememberSaid (said[10]);
    EXPECT_EQ (said.size(), 80);
    rememberSaid ("brand new");
    EXPECT_EQ (said.size(), 80);
    EXPECT_FALSE (said.contains (oldest));
    EXPECT_EQ (said[0], second);
    EXPECT_EQ (said[79], "brand new");
}

TEST (MascotLines, PickFreshLinePrefersUnsaidLinesElseTheOldestSaid)
{
    SaidLinesScope scope;
    struct Case
    {
        const char* name;
        juce::StringArray bank, said;
        juce::StringArray allowed;   // what the pick may return
        bool draws;                  // whether the generator moves
    };
    // The said lists run from oldest to newest. In the fourth row b stands before c and a, so it
    // is picked; x is older still but is not in the bank. A single unsaid line still costs a draw,
    // while an empty bank and a fully said one leave the generator where it was.
    const Case cases[] {
        { "empty bank", {}, { "a" }, { "" }, false },
        { "nothing said", { "a", "b", "c" }, {}, { "a", "b", "c" }, true },
        { "one unsaid", { "a", "b", "c" }, { "c", "a" }, { "b" }, true },
        { "all said: the one said longest ago", { "a", "b", "c" }, { "x", "b", "c", "a" }, { "b" }, false },
        { "case differs: fresh", { "Hello" }, { "hello" }, { "Hello" }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Set directly and not through rememberSaid, so the order is exactly that of the row.
        saidLines() = c.said;
        for (int seed = 0; seed < 20; ++seed)
        {
            // Two generators from one seed: the pick gets the first, and the second stays put as
            // the mark to compare with.
            juce::Random random (seed), untouched (seed);
            const auto line = pickFreshLine (c.bank, random);
            EXPECT_TRUE (c.allowed.contains (line)) << line;
            EXPECT_EQ (! sameSequence (random, untouched), c.draws);
        }
        EXPECT_EQ (saidLines(), c.said) << "the pick records nothing";
    }

    // Over many seeds every unsaid line comes up.
    saidLines() = juce::StringArray ({ "b" });
    // Three lines are unsaid, so 200 picks make missing one of them practically impossible, and
    // the fixed seed repeats the same picks. The set must also lack b, which has been said.
    std::set<juce::String> seen;
    juce::Random random (7);
    for (int i = 0; i < 200; ++i)
        seen.insert (pickFreshLine ({ "a", "b", "c", "d" }, random));
    EXPECT_EQ (seen, (std::set<juce::String> { "a", "c", "d" }));
}

TEST (MascotLines, ReactionTableNamesEachTopicOnceWithLinesOfItsKind)
{
    const auto& topics = starzyReactionLines();
    // An ASSERT because entry 10 and both ends are read below.
    ASSERT_EQ (topics.size(), 43u);
    std::set<juce::String> titles;
    size_t lines = 0;
    for (const auto& t : topics)
    {
        SCOPED_TRACE (t.title);
        // insert reports false in second when the title is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE (titles.insert (t.title).second);
        // A choice row has changed lines only; a toggle row has on and off lines only.
        if (t.changed.empty())
            EXPECT_FALSE (t.on.empty() || t.off.empty());
        else
            EXPECT_TRUE (t.on.empty() && t.off.empty());
        lines += t.changed.size() + t.on.size() + t.off.size();
    }
    // Pins the total, so a line lost from or added to any topic is noticed; a deliberate change to
    // the table has to update this number.
    EXPECT_EQ (lines, 138u);
    EXPECT_STREQ (topics.front().title, "CONTROLLER SKIN");
    EXPECT_STREQ (topics.back().title, "TOOLTIPS");
    EXPECT_STREQ (topics[10].title, "STARZY");
    EXPECT_EQ (topics[10].off.size(), 1u);
}

//==============================================================================
// The babble voice.

TEST (MascotBabble, DegreesMapThroughTheMinorPentatonicOnA)
{
    // The scale has five notes to the octave, so degree 5 is twice degree 0: 880 against 440 Hz.
    // Degree -7 is two octaves below degree 3, or 659.26 / 4 = 164.81 Hz. Degrees are held to
    // -7..12, so 40 sounds like 12 and -40 like -7.
    const std::pair<int, float> cases[] { { 0, 440.0f }, { 1, 523.25f }, { 4, 783.99f }, { 5, 880.0f },
                                          { -1, 392.0f }, { -7, 164.81f }, { 12, 2349.32f }, { 40, 2349.32f },
                                          { -40, 164.81f } };
    for (const auto& [degree, hz] : cases)
        EXPECT_NEAR (babbleDegreeFrequency (degree), hz, 0.02f) << degree;
}

TEST (MascotBabble, NotesFollowTheVoiceAndTheFlags)
{
    // The expected base degree and wave by voice number, written out here so that a change to a
    // voice has to be made in both places.
    const int baseOf[8] { 4, 9, 3, 7, 5, -1, 8, 4 };
    const int waveOf[8] { 0, 2, 1, 3, 0, 1, 2, 3 };
    const auto pitchOf = [] (int d) { return babbleDegreeFrequency (d); };
    // Pitches are computed floats, so they are matched within 0.01 Hz and not for equality.
    const auto nearPitch = [&] (float hz, int d) { return std::abs (hz - pitchOf (d)) < 0.01f; };

    for (int voice = -2; voice < 10; ++voice)
    {
        SCOPED_TRACE (voice);
        // Voice numbers outside 0..7 use the nearest end: -2 and -1 sound like voice 0, 8 and 9
        // like voice 7.
        const int v = juce::jlimit (0, 7, voice);
        const int base = baseOf[v];
        juce::Random random (1000 + voice);
        // Kept across the six rounds, so each later phrase starts from wherever the melody had
        // wandered, not from a fresh state.
        BabbleState state;
        const juce::String text ("hello there, how are you doing today? fine!");
        bool sawHarmony = false;
        for (int round = 0; round < 6; ++round)
            for (int i = 0; i < text.length(); ++i)
            {
                const auto c = text[i];
                const int flags = i < 3 ? babblePhraseStart : 0;
                const int before = state.degree;
                const auto note = pickBabbleNote (c, voice, flags, random, state);
                // The one-degree rule for vowels is checked only when the note ends strictly
                // inside base - 3 to base + 4, because at either edge the limit may have cut the
                // step short.
                if (i < 3)
                    EXPECT_LE (std::abs (state.degree - base), 3) << "a phrase starts next to the base";
                else if (juce::String ("aeiouy").containsChar (c) && state.degree > base - 3 && state.degree < base + 4)
                    EXPECT_EQ (std::abs (state.degree - before), 1) << "a vowel moves one degree";
                EXPECT_GE (state.degree, base - 3);
                EXPECT_LE (state.degree, base + 4);
                // The degree held in the state and the pitch played have separate limits. Voice 1
                // has base 9 and may hold degree 13, yet its note may not sound above degree 12.
                EXPECT_GE (note.frequency, pitchOf (-7) - 0.01f);
                EXPECT_LE (note.frequency, pitchOf (12) + 0.01f);
                EXPECT_GE (note.level, 0.8f);
                EXPECT_LE (note.level, 1.0f);
                EXPECT_EQ (note.wave, waveOf[v]);
                sawHarmony = sawHarmony || note.harmony > 0.0f;
            }
        // Harmony is left to chance for a single note, so the test asks for at least one among the
        // 6 * 43 = 258 notes of a voice.
        EXPECT_TRUE (sawHarmony);
    }

    // Flag 4 plays base + 5, or an octave away when it leaps; flag 16 speaks from -3 in wave 3.
    for (int seed = 0; seed < 300; ++seed)
    {
        juce::Random random (seed);
        BabbleState state;
        const auto exclaimed = pickBabbleNote ('k', 0, babbleExclamation, random, state);
        // Voice 0 has base 4, so the note is degree 4 + 5 = 9, or 9 - 5 = 4 when it leaps an
        // octave down.
        EXPECT_TRUE (nearPitch (exclaimed.frequency, 9) || nearPitch (exclaimed.frequency, 4)) << exclaimed.frequency;

        const auto excited = pickBabbleNote ('k', 3, babblePhraseStart | babbleExcited, random, state);
        EXPECT_EQ (excited.wave, 3);
        // The usual range around a base of -3: from -3 - 3 = -6 to -3 + 4 = 1. Voice 3's own base
        // of 7 would give 4 to 11.
        EXPECT_GE (state.degree, -6);
        EXPECT_LE (state.degree, 1);

        // A question never plays below base + 3 (a leap only goes up from there).
        const auto asked = pickBabbleNote ('k', 2, babbleQuestion, random, state);
        // Voice 2 has base 3, so the lowest allowed note is degree 6.
        EXPECT_GE (asked.frequency, pitchOf (6) - 0.01f);
        // Voice 5's harmony lies one or two degrees below its note.
        const auto low = pickBabbleNote ('k', 5, babbleStatement, random, state);
        // A harmony of 0 means the note has none, so there is nothing to compare.
        if (low.harmony > 0.0f)
            EXPECT_LE (low.harmony, low.frequency);
    }

    // A seeded generator repeats the same notes.
    const auto run = [] (int seed)
    {
        // Generator and state are both new in each run, so the seed is all that can make two runs
        // differ.
        juce::Random random (seed);
        BabbleState state;
        juce::Array<float> notes;
        for (auto c : juce::String ("wait - how do i look?"))
        {
            const auto n = pickBabbleNote (c, 1, 0, random, state);
            notes.add (n.frequency);
            notes.add (n.harmony);
        }
        return notes;
    };
    EXPECT_EQ (run (42), run (42));
    EXPECT_NE (run (42), run (43));
}

//==============================================================================
// The typewriter.

TEST (MascotTypewriter, TypesAtItsRateAndBreathesAfterPunctuation)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::vector<float> steps;   // dt of each advance
        int shown;                  // floor (shown) afterwards
        float pause;                // pause left afterwards
    };
    // At 22 characters a second a 0.25 s step adds 5.5, and four add 22. In "ab, cd" a 1 s step
    // has time for all 6 characters but ends at the comma, with 3 shown and 0.12 s to wait. A
    // further 0.1 s leaves 0.02, and 0.03 more takes the pause to -0.01, where it stays while
    // typing goes on.
    const Case cases[] {
        { "22 characters a second", "abcdefghijklmnopqrstuvwxyzabcdefghij", { 0.25f, 0.25f, 0.25f, 0.25f }, 22, 0.0f },
        { "a comma stops the step", "ab, cd", { 1.0f }, 3, 0.12f },
        { "a colon without a space", "tip mode:on", { 1.0f }, 9, 0.12f },
        { "the pause runs out", "ab, cd", { 1.0f, 0.1f }, 3, 0.02f },
        { "typing goes on after it", "ab, cd", { 1.0f, 0.1f, 0.03f, 1.0f }, 6, -0.01f },
        { "a sentence end before a space", "hi. there", { 1.0f }, 3, 0.26f },
        { "a full stop between digits", "3.5 stars", { 1.0f }, 9, 0.0f },
        { "a full stop at the end", "the end.", { 1.0f }, 8, 0.0f },
        { "only the last of three stops", "wait... ok", { 1.0f }, 7, 0.26f },
        { "a 10 s step stops at the next breath", "hello there, friend", { 10.0f }, 12, 0.12f },
        { "a 10 s step without breaths", "hello there friend", { 10.0f }, 18, 0.0f },
        { "no time, no change", "abc", { 0.0f, -1.0f }, 0, 0.0f },
        { "an empty line", "", { 1.0f, 10.0f }, 0, 0.0f },
        { "multi-byte letters count as one each", "\xc3\xa9t\xc3\xa9 \xed\x95\x9c\xea\xb5\xad", { 0.25f }, 5, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Typewriter t;
        t.setText (fromUtf8 (c.text));
        for (float dt : c.steps)
            t.advance (dt);
        // The small addition stops a sum such as 21.99999 from being floored to 21.
        EXPECT_EQ ((int) std::floor (t.shown + 1.0e-4f), c.shown);
        EXPECT_NEAR (t.pause, c.pause, 1.0e-4f);
        EXPECT_EQ (t.shownText(), fromUtf8 (c.text).substring (0, c.shown));
    }
}

TEST (MascotTypewriter, VoicesEverySecondLetterAndBleepsBetweenLetters)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* voiced;   // the characters onChar got, in order
        int bleeps;
    };
    // Positions count every character, spaces and marks included. In "a *wobble*" the even places
    // hold a, the star, o, b and e; the star is silent and does not bleep because a space comes
    // before it, which leaves "aobe".
    const Case cases[] {
        // Even positions only, letters and digits only, the first one always.
        { "plain letters", "abcdef", "ace", 0 },
        { "spaces and marks are silent", "a b!c?d", "abcd", 0 },
        { "digits speak", "1 2 3", "123", 0 },
        { "a star between letters bleeps", "ab*cd", "ad", 1 },
        { "stars after a space do not", "a *wobble*", "aobe", 0 },
        { "accented and Korean letters", "\xc3\xa9xa\xed\x95\x9c", "\xc3\xa9" "a", 0 },
        { "a Korean letter first", "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4", "\xed\x95\x9c\xec\x96\xb4", 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Typewriter t;
        juce::String voiced;
        int bleeps = 0;
        t.onChar = [&] (juce::juce_wchar ch) { voiced += juce::String::charToString (ch); };
        t.onBleep = [&] { ++bleeps; };
        t.setText (fromUtf8 (c.text));
        // One character per step, slow enough that the 0.07 s voice gap never holds a blip back.
        for (int i = 0; i < 200 && ! t.isDone(); ++i)
            t.advance (1.0f / 22.0f + 1.0e-4f);
        // The loop gives up after 200 steps, so a line that does not finish fails here and does
        // not hang the test.
        EXPECT_TRUE (t.isDone());
        EXPECT_EQ (voiced, fromUtf8 (c.voiced));
        EXPECT_EQ (bleeps, c.bleeps);
    }

    // Fast steps: at most one blip per 0.07 s, and per 0.14 s once hurried.
    Typewriter t;
    int blips = 0;
    t.onChar = [&] (juce::juce_wchar) { ++blips; };
    t.setText ("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
    for (int i = 0; i < 60; ++i)
        t.advance (1.0f / 60.0f);
    // One second types 22 characters, of which 11 stand on even positions, about 0.09 s apart. The
    // bounds leave room for the rounding of the frames.
    EXPECT_GE (blips, 9);
    EXPECT_LE (blips, 12);
    blips = 0;
    // Half a second at four times the speed types about 44 more, 66 of the 78 letters, so the line
    // is still running. Without a gap some 22 would be voiced; at 0.14 s apart there is room for
    // three or four.
    t.hurry();
    for (int i = 0; i < 30; ++i)
        t.advance (1.0f / 60.0f);
    EXPECT_GE (blips, 2);
    EXPECT_LE (blips, 4);
}

TEST (MascotTypewriter, HurryFinishAndANewLine)
{
    Typewriter t;
    // Without a text the typewriter counts as done.
    EXPECT_TRUE (t.isDone());
    EXPECT_FALSE (t.hurry()) << "nothing to hurry";

    t.setText ("a long line that takes a while to type out");
    t.advance (0.1f);
    // The first hurry speeds the line up and the second, below, completes it at once. Either
    // returns true because it had something to do; on a finished line the answer is false.
    EXPECT_TRUE (t.hurry());
    EXPECT_EQ (t.speed, 4.0f);
    const float before = t.shown;
    t.advance (0.1f);
    // 22 characters a second * 4 * 0.1 s = 8.8. The text has no punctuation, so no pause eats into
    // the step.
    EXPECT_NEAR (t.shown - before, 8.8f, 1.0e-3f);
    EXPECT_TRUE (t.hurry());
    EXPECT_TRUE (t.isDone());
    // The scan position must reach the end together with the shown text.
    EXPECT_EQ (t.index, t.text.length());
    EXPECT_FALSE (t.hurry());
    const float sinceVoice = t.sinceVoice;
    t.advance (1.0f);
    EXPECT_EQ (t.sinceVoice, sinceVoice) << "a finished line stands still";

    // A new line starts over: no pause, no scan position, normal speed, the first letter voiced.
    t.setText ("ab, cd");
    t.advance (1.0f);
    // A pause has to be running here, or the check that setText clears it would prove nothing. The
    // hurry that follows gives the speed something to be reset from as well.
    ASSERT_GT (t.pause, 0.0f);
    t.hurry();
    int blips = 0;
    t.onChar = [&] (juce::juce_wchar) { ++blips; };
    t.setText ("xyz");
    EXPECT_EQ (t.pause, 0.0f);
    EXPECT_EQ (t.index, 0);
    EXPECT_EQ (t.speed, 1.0f);
    EXPECT_EQ (t.shown, 0.0f);
    EXPECT_EQ (t.rate, 22.0f);
    t.advance (0.01f);
    t.advance (0.05f);
    // The two steps add up to 0.06 s, or 1.32 letters. The x is voiced, and y stands at position
    // 1, which is silent in any case.
    EXPECT_EQ (blips, 1);
}

//==============================================================================
// The tour's steps.

TEST (MascotTour, ElevenStepsWithTheirTargetsMoodsAndPictures)
{
    struct Row
    {
        const char* target;
        int mood, action;
        // Compared as a prefix, so the rest of a step's wording may change freely; the first and
        // last steps are compared in full below.
        const char* textStart;
    };
    const Row table[] {
        { "", 0, 1, "hi!! i'm STARZY." },
        { "dpad", 1, 5, "the screen dances" },
        { "stickWell0", 6, 3, "left stick bends" },
        { "home", 3, 7, "the middle button" },
        { "knob:RATE", 4, 8, "knobs! twist them." },
        { "sys:vibe", 1, 10, "everything lives on the SYSTEM page." },
        { "sys:era", 2, 9, "the ERAS:" },
        { "sys:roll", 6, 10, "ROLL A SKIN" },
        { "", 1, 12, "got a game controller?" },
        { "momentsPad", 6, 11, "now the FILTER:" },
        { "", 0, 14, "that's the tour!" },
    };
    const auto& steps = tourSteps();
    // Stops the test when the counts differ, so the loop cannot read past the end of the table.
    ASSERT_EQ (steps.size(), std::size (table));
    for (size_t i = 0; i < steps.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_STREQ (steps[i].target, table[i].target);
        EXPECT_EQ (steps[i].mood, table[i].mood);
        EXPECT_EQ (steps[i].action, table[i].action);
        EXPECT_TRUE (juce::String (steps[i].text).startsWith (table[i].textStart)) << steps[i].text;
    }
    EXPECT_STREQ (steps[0].text, "hi!! i'm STARZY. i live in here. this is GLIMMERKNOLL - we make sounds feel good. (A = next, B = skip)");
    EXPECT_STREQ (steps[10].text, "that's the tour! SETTINGS can calm things down, and SETTINGS > LOOK replays me. now go be a star!");
    // Compares addresses: a second call has to return the same object, so references to the steps
    // stay good between calls.
    EXPECT_EQ (&tourSteps(), &steps) << "built once";
}

//==============================================================================
// The drawing's geometry, tints and hats.

TEST (MascotDrawing, BodySitsInItsBoxWithTheTopPointAt14)
{
    // At time 0 there is no bob: R = 40, centre (50, 54).
    const auto place = starzyPlacement ({ 0.0f, 0.0f, 100.0f, 100.0f }, 0, 0.0f, false);
    EXPECT_FLOAT_EQ (place.radius, 40.0f);
    EXPECT_FLOAT_EQ (place.centre.x, 50.0f);
    EXPECT_FLOAT_EQ (place.centre.y, 54.0f);
    EXPECT_EQ (place.squash, 1.0f);
    const auto sharp = starzyBodyPath (place, false).getBounds();
    EXPECT_NEAR (sharp.getY(), 14.0f, 1.0e-3f);
    // The top point is 54 - 40 = 14. The two lower points of a five-pointed star lie 36 degrees
    // off straight down, so they reach 54 + 40 * cos 36 = 86.36.
    EXPECT_NEAR (sharp.getBottom(), 86.36f, 0.01f);
    // Rounding pulls the points in, never out.
    EXPECT_TRUE (sharp.expanded (0.01f).contains (starzyBodyPath (place, true).getBounds()));

    // The bob stays within 1.5 px (4.5 px excited at a faster rate), the talking squash within 4 %.
    for (float t = 0.0f; t < 5.0f; t += 0.037f)
    {
        EXPECT_LE (std::abs (starzyPlacement ({ 0, 0, 100, 100 }, 0, t, true).centre.y - 54.0f), 1.5f + 1.0e-4f);
        // Mood 6 is held to 3 px either way from the resting centre of 54, twice the limit of mood
        // 0.
        EXPECT_LE (std::abs (starzyPlacement ({ 0, 0, 100, 100 }, 6, t, false).centre.y - 54.0f), 3.0f + 1.0e-4f);
        EXPECT_LE (std::abs (starzyPlacement ({ 0, 0, 100, 100 }, 0, t, true).squash - 1.0f), 0.04f + 1.0e-5f);
    }
    // Mood 6 enlarges the flame and mood 5 shrinks it; a number outside 0..7 keeps the plain size.
    EXPECT_EQ (starzyPlacement ({ 0, 0, 100, 100 }, 6, 0.0f, false).flameScale, 1.35f);
    EXPECT_EQ (starzyPlacement ({ 0, 0, 100, 100 }, 5, 0.0f, false).flameScale, 0.7f);
    EXPECT_EQ (starzyPlacement ({ 0, 0, 100, 100 }, 9, 0.0f, false).flameScale, 1.0f);
}

TEST (MascotDrawing, TintsFollowHueAndSaturation)
{
    // Put back on the last lines of the test. The checks between are EXPECTs, which carry on after
    // a failure; an ASSERT there would return with the hue and saturation still changed.
    const float hue = LookState::starzyHue, sat = LookState::starzySat;
    struct Case
    {
        float hue, sat;
    };
    // The second and third hues sit near the two ends of the hue circle, so the offsets have to
    // wrap both ways.
    for (const auto& c : { Case { 0.078f, 0.88f }, Case { 0.99f, 0.5f }, Case { 0.01f, 1.0f } })
    {
        LookState::starzyHue = c.hue;
        LookState::starzySat = c.sat;
        const auto expect = [&] (juce::Colour colour, float hueOffset, float s, float v)
        {
            // Adding 1 before fmod keeps a negative sum in range: 0.01 - 0.06 becomes 0.95. Past
            // the top, 0.99 + 0.07 becomes 0.06.
            const auto want = juce::Colour::fromHSV (std::fmod (c.hue + hueOffset + 1.0f, 1.0f), s, v, 1.0f);
            EXPECT_EQ (colour.getARGB(), want.getARGB()) << c.hue << " " << c.sat << " " << hueOffset;
        };
        expect (starzyLightColour(), 0.04f, 0.28f * c.sat, 1.0f);
        // The cap matters at full saturation, where 1.05 * 1 + 0.05 would give 1.1.
        expect (starzyOutlineColour(), -0.02f, juce::jmin (1.05f * c.sat + 0.05f, 1.0f), 0.82f);
        expect (starzyLimbColour(), 0.05f, 0.62f * c.sat, 1.0f);
        expect (starzyGlowColour(), 0.01f, 0.75f * c.sat, 1.0f);
        expect (starzyFlameColour (0.9f), 0.07f, 0.38f * c.sat, 1.0f);
        expect (starzyFlameColour (0.5f), 0.02f, 0.8f * c.sat, 1.0f);
        expect (starzyFlameColour (0.1f), -0.06f, juce::jmin (c.sat + 0.05f, 1.0f), 0.95f);
    }

    // Grey STARZY: every tint is grey except the outline and the coolest flame, which keep a touch of colour.
    LookState::starzySat = 0.0f;
    EXPECT_FLOAT_EQ (starzyLightColour().getSaturation(), 0.0f);
    EXPECT_FLOAT_EQ (starzyGlowColour().getSaturation(), 0.0f);
    // The 0.05 is added after the scaling, so it survives a saturation of 0. It is read back from
    // 8-bit channels, hence the tolerance.
    EXPECT_NEAR (starzyOutlineColour().getSaturation(), 0.05f, 0.01f);
    EXPECT_NEAR (starzyFlameColour (0.0f).getSaturation(), 0.05f, 0.01f);
    LookState::starzyHue = hue;
    LookState::starzySat = sat;
}

TEST (MascotHats, NamesAndMeasuredBoundsOfEveryHat)
{
    EXPECT_STREQ (starzyHatName (0), "NO HAT");
    EXPECT_STREQ (starzyHatName (7), "LOUD HEADPHONES");
    EXPECT_STREQ (starzyHatName (17), "NUISANT BONNET");
    // Numbers past the last hat give the last name, and negative ones give the name of hat 0.
    EXPECT_STREQ (starzyHatName (40), "NUISANT BONNET");
    EXPECT_STREQ (starzyHatName (-3), "NO HAT");

    EXPECT_TRUE (starzyHatBounds (0).isEmpty());
    EXPECT_TRUE (starzyHatBounds (-5).isEmpty());
    for (int hat = 1; hat <= 17; ++hat)
    {
        SCOPED_TRACE (starzyHatName (hat));
        // Bounds are in body radii with the anchor at (0, 0) and y growing downwards, so a
        // negative y lies above the anchor.
        const auto b = starzyHatBounds (hat);
        EXPECT_GT (b.getWidth(), 0.1f);
        EXPECT_GT (b.getHeight(), 0.05f);
        // Every hat lies within a couple of radii of the anchor and covers the anchor's column.
        EXPECT_TRUE (juce::Rectangle<float> (-2.0f, -2.0f, 4.0f, 3.0f).contains (b));
        EXPECT_LT (b.getX(), 0.0f);
        EXPECT_GT (b.getRight(), 0.0f);
        EXPECT_EQ (starzyHatBounds (hat), b) << "kept, not measured again";
    }
    EXPECT_EQ (starzyHatBounds (99), starzyHatBounds (17));
    // The halo floats above the head; the viking's horns reach well past the helmet's sides.
    EXPECT_LT (starzyHatBounds (8).getBottom(), 0.0f);
    // The upper limit for the halo: it floats, but its top stays within 0.6 radii of the anchor.
    EXPECT_GT (starzyHatBounds (8).getY(), -0.6f);
    EXPECT_GT (starzyHatBounds (12).getWidth(), starzyHatBounds (1).getWidth());
}

TEST (MascotHats, FittedHatsStayInTheirBoxAndHatZeroDrawsNothing)
{
    const auto opaqueBounds = [] (const juce::Image& image)
    {
        // Stays empty when no pixel counts. Pixels below alpha 21 of 255, about 8 %, are ignored
        // so that faint edges do not widen the result.
        juce::Rectangle<int> r;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() >= 21)
                    r = r.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : r.getUnion ({ x, y, 1, 1 });
        return r;
    };
    const juce::Rectangle<float> box (20.0f, 30.0f, 80.0f, 50.0f);
    for (int hat = 0; hat <= 18; ++hat)
    {
        SCOPED_TRACE (hat);
        juce::Image image (juce::Image::ARGB, 120, 110, true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            drawStarzyHatFitted (g, box, hat, 0.0f);
        }
        const auto drawn = opaqueBounds (image);
        // The loop runs one past the last hat on purpose: 18 has to draw nothing, just like 0.
        if (hat == 0 || hat == 18)
        {
            EXPECT_TRUE (drawn.isEmpty());
            continue;
        }
        ASSERT_FALSE (drawn.isEmpty());
        // One pixel of slack allows for smoothed edges. The box is 80 by 50, so the check below
        // asks for 77 px of width or 47 px of height; a hat that keeps its proportions need not
        // fill both.
        EXPECT_TRUE (box.toNearestInt().expanded (1).contains (drawn)) << drawn.toString();
        // It fills the box along one side at least.
        EXPECT_TRUE (drawn.getWidth() >= 77 || drawn.getHeight() >= 47) << drawn.toString();
    }

    // Out-of-range hats and a bad scale draw nothing (18 is measured as the bonnet but draws nothing).
    juce::Image image (juce::Image::ARGB, 100, 100, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        drawStarzyHat (g, { 50.0f, 60.0f }, 30.0f, 0, 0.0f, 0.42f);
        drawStarzyHat (g, { 50.0f, 60.0f }, 30.0f, 18, 0.0f, 0.42f);
        drawStarzyHat (g, { 50.0f, 60.0f }, 30.0f, -1, 0.0f, 0.42f);
        // A valid hat with a NaN radius. Comparisons such as radius <= 0 are false for NaN, so it
        // needs a check of its own.
        drawStarzyHat (g, { 50.0f, 60.0f }, std::nanf (""), 3, 0.0f, 0.42f);
    }
    EXPECT_TRUE (opaqueBounds (image).isEmpty());
}

TEST (MascotDrawing, EveryMoodAndFlairDrawsInsideItsBoxAndLeavesTheStateAsFound)
{
    // Put back right after the loops. The ASSERT at the end of the test comes after that, so its
    // early return cannot leave another hat on.
    const int hat = LookState::starzyHat;
    // Mood and flair each run one step past both ends of their ranges, 0..7 and 0..3, so numbers
    // out of range must draw a whole body too.
    for (int mood = -1; mood <= 8; ++mood)
        for (int flair = -1; flair <= 4; ++flair)
            for (int wornHat : { 0, 17 })
            {
                SCOPED_TRACE (juce::String (mood) + " " + juce::String (flair) + " " + juce::String (wornHat));
                LookState::starzyHat = wornHat;
                juce::Image image (juce::Image::ARGB, 240, 240, true, juce::SoftwareImageType());
                juce::Graphics g (image);
                g.setColour (juce::Colours::red);
                // The box leaves a margin of 70 px on each side, where stray drawing would show.
                // The body's resting centre is (70 + 50, 70 + 54) = (120, 124), the pixel tested
                // for full alpha below.
                drawStarzyMood (g, { 70.0f, 70.0f, 100.0f, 100.0f }, mood, 1.3f, mood == 0, flair);
                // A clip region left behind would cut off whatever the caller paints next.
                EXPECT_EQ (g.getClipBounds(), image.getBounds());
                // The body is opaque in the middle; nothing lands far outside the box (marks and the flame reach
                // a little past it).
                EXPECT_EQ (image.getPixelAt (120, 124).getAlpha(), 255);
                EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);
                EXPECT_EQ (image.getPixelAt (234, 234).getAlpha(), 0);
            }
    LookState::starzyHat = hat;

    // An empty or a non-finite box draws nothing.
    juce::Image image (juce::Image::ARGB, 50, 50, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        drawStarzyMood (g, {}, 0, 0.0f, false, 0);
        drawStarzyMood (g, { 0.0f, std::nanf (""), 40.0f, 40.0f }, 0, 0.0f, false, 0);
    }
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
}
