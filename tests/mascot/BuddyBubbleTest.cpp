/*
 * Drives a speech bubble by hand: a test shows a line, moves time on in ticks of a sixtieth of a
 * second or clicks, then reads the bubble's bounds, text and timers. Delays are checked from both
 * sides, with one look just before the limit and one just after, so a tick of rounding doesn't
 * matter. The said lines and the current language are shared by the whole program, so the fixture
 * saves them, starts from a known state and puts them back. The last test uses a real main view
 * instead, to check the pause rule it gives its bubble.
 */
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "mascot/BuddyBubble.h"
#include "mascot/SaidLines.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"

// The main view's speech bubble: its height, the queue of one, the hold, the clicks, where it sits and how it
// looks in high contrast.

namespace
{
constexpr float frame = 1.0f / 60.0f;

/** A 470 px bubble anchored at (660, 310) in a 1320 x 990 parent, in English, with the said lines put back. */
struct Bubble
{
    // Both copies are taken by member initialisers, which run before the constructor body clears
    // the list and sets the language.
    juce::StringArray saidBefore = saidLines();
    int languageBefore = currentLanguage.load();
    AppSettings settings;
    juce::Component parent;
    // Declared after the settings it is built with and after its parent, so it is destroyed before
    // either of them.
    BuddyBubble bubble { settings };

    Bubble()
    {
        saidLines().clear();
        currentLanguage = 0;
        parent.setSize (1320, 990);
        // Adds the bubble without making it visible, so a test that finds it visible knows that
        // show did it.
        parent.addChildComponent (bubble);
        bubble.setSize (470, 104);
        bubble.anchorX = 660;
        bubble.anchorY = 310;
    }
    ~Bubble()
    {
        saidLines() = saidBefore;
        currentLanguage = languageBefore;
    }
    void run (float seconds)
    {
        // The small margin absorbs float rounding in the sum, which could otherwise add a tick:
        // 0.1 s is meant to be six.
        for (float t = 0.0f; t < seconds - 1.0e-4f; t += frame)
            bubble.tick (frame);
    }
    /** Ticks until the line is typed; the seconds it took. */
    float typeOut()
    {
        float t = 0.0f;
        // The cap of 60 simulated seconds ends the loop even if the typing never finishes.
        while (bubble.isTyping() && t < 60.0f)
        {
            bubble.tick (frame);
            t += frame;
        }
        return t;
    }
    void click()
    {
        // Handed straight to mouseDown, the event needs no window on screen.
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  &bubble, &bubble, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false);
        bubble.mouseDown (e);
    }
};

const juce::String longLine = "this one goes on and on about the old consoles, the crunchy bits, the warm hiss of the tape, "
                              "the way a cartridge smelled when you blew into it, and why every filter wants a little wobble";
} // namespace

TEST (BuddyBubble, HeightIsTheTextPlus34AndNeverBelow86)
{
    const juce::String huge = juce::String::repeatedString ("wobble ", 300);
    for (const auto& line : { juce::String ("hi"), juce::String(), longLine, huge })
    {
        Bubble b;
        b.bubble.show (line, 1);
        const int text = (int) std::lround (b.bubble.layoutText (b.bubble.typewriter.text, 1.0f).getHeight());
        // The floor takes over once the text is under 52 px high: 40 px would give 74, so the
        // bubble gets 86, while 100 px gives 134. The empty line ends at the floor too.
        EXPECT_EQ (b.bubble.getHeight(), juce::jmax (text + 34, 86)) << line.length();
        EXPECT_EQ (b.bubble.getWidth(), 470);
        EXPECT_EQ (b.bubble.getX(), 660 - 235);
        EXPECT_TRUE (b.bubble.isVisible());
    }
    Bubble shortOne, longOne;
    shortOne.bubble.show ("hi", 1);
    longOne.bubble.show (longLine, 1);
    EXPECT_EQ (shortOne.bubble.getHeight(), 86);
    EXPECT_GT (longOne.bubble.getHeight(), 86);

    // Partly typed, the layout has the finished line's height: nothing reflows while it types.
    longOne.run (1.0f);
    ASSERT_TRUE (longOne.bubble.isTyping());
    EXPECT_EQ (longOne.bubble.layoutText (longOne.bubble.typewriter.shownText(), 1.0f).getHeight(),
               longOne.bubble.layoutText (longOne.bubble.typewriter.text, 1.0f).getHeight());
}

TEST (BuddyBubble, ALineArrivingWhileTypingWaitsTillTypedPlusEightTenthsAndOnlyTheLatestWaits)
{
    Bubble b;
    b.bubble.show ("first line here", 1);
    b.bubble.show ("second line", 3);
    EXPECT_FLOAT_EQ (b.bubble.typewriter.speed, 1.8f);
    b.bubble.show ("third line", 5);
    EXPECT_EQ (b.bubble.lastLine, "first line here");
    EXPECT_EQ (b.bubble.queuedLine, "third line");

    b.typeOut();
    // 0.75 s is 45 ticks and the 0.1 s below adds six, so the two looks fall on either side of the
    // 0.8 s wait.
    b.run (0.75f);
    EXPECT_EQ (b.bubble.lastLine, "first line here");
    b.run (0.1f);
    EXPECT_EQ (b.bubble.lastLine, "third line");
    EXPECT_EQ (b.bubble.mood, 5);
    EXPECT_FLOAT_EQ (b.bubble.hold, 9.0f);
    EXPECT_FLOAT_EQ (b.bubble.typewriter.speed, 1.0f);
    EXPECT_TRUE (b.bubble.queuedLine.isEmpty());
    // The third line took its place in the queue before it was shown, and a line is remembered
    // only once it is shown.
    EXPECT_FALSE (saidLines().contains ("second line"));
    EXPECT_TRUE (saidLines().contains ("third line"));

    // Shown while fully typed, a line replaces the current one at once.
    b.typeOut();
    b.bubble.show ("fourth", 2);
    EXPECT_EQ (b.bubble.lastLine, "fourth");
}

TEST (BuddyBubble, AFinishedLineStaysNineSecondsThenTheBubbleHides)
{
    Bubble b;
    b.bubble.show ("a short remark", 0);
    b.typeOut();
    b.run (8.9f);
    EXPECT_TRUE (b.bubble.isVisible());
    b.run (0.2f);
    EXPECT_FALSE (b.bubble.isVisible());

    // Hidden, a tick does nothing; the next line shows at once.
    const float hold = b.bubble.hold;
    b.run (1.0f);
    EXPECT_FLOAT_EQ (b.bubble.hold, hold);
    b.bubble.show ("again", 0);
    EXPECT_TRUE (b.bubble.isVisible());
}

TEST (BuddyBubble, ThreeClicksHurryCompleteAndHideWithTheLineRemembered)
{
    Bubble b;
    b.bubble.show (longLine, 2);
    // Twelve ticks leave most of the long line untyped, so the first click lands while it is still
    // typing.
    b.run (0.2f);
    b.click();
    EXPECT_FLOAT_EQ (b.bubble.typewriter.speed, 4.0f);
    EXPECT_TRUE (b.bubble.isTyping());
    b.click();
    EXPECT_FALSE (b.bubble.isTyping());
    EXPECT_TRUE (b.bubble.isVisible());
    b.click();
    EXPECT_FALSE (b.bubble.isVisible());
    EXPECT_TRUE (saidLines().contains (longLine));
}

TEST (BuddyBubble, BottomLimitLiftsItButNeverAboveTheTop)
{
    struct Row { int limit, top; };
    // Natural place: 310 - 86 / 2 = 267.
    for (const auto& row : { Row { 1048576, 267 }, Row { 353, 267 }, Row { 300, 214 }, Row { 86, 0 }, Row { 40, 0 } })
    {
        Bubble b;
        b.bubble.bottomLimit = row.limit;
        b.bubble.show ("hi", 0);
        EXPECT_EQ (b.bubble.getY(), row.top) << row.limit;
    }
}

TEST (BuddyBubble, PauseFirstHoldsTheFirstLetterForThreeTenths)
{
    for (bool pause : { false, true })
    {
        Bubble b;
        int asked = 0;
        b.bubble.pauseFirst = [&] { ++asked; return pause; };
        b.bubble.show ("hello", 0);
        // The callback is asked once per shown line, not on every tick.
        EXPECT_EQ (asked, 1);
        b.run (0.25f);
        EXPECT_EQ (b.bubble.typewriter.shownText().isEmpty(), pause);
        b.run (0.1f);
        EXPECT_FALSE (b.bubble.typewriter.shownText().isEmpty());
    }
}

TEST (BuddyBubble, HighContrastIsBlackAndYellowAndAnUntranslatedLineShowsAsItIs)
{
    const auto pixels = [] (bool high)
    {
        Bubble b;
        b.settings.highContrast = high;
        b.bubble.show ("hi", 0);
        b.run (0.5f);
        juce::Image image (juce::Image::ARGB, b.bubble.getWidth(), b.bubble.getHeight(), true);
        {
            juce::Graphics g (image);
            // Painted straight into a clear image, so the alpha read back is the bubble's own,
            // with nothing behind it.
            b.bubble.paint (g);
        }
        // Inside the body below the short line, and just above the top edge (the outline alone).
        return std::pair<juce::Colour, juce::Colour> { image.getPixelAt (300, 60), image.getPixelAt (235, 1) };
    };
    const auto [plainBody, plainEdge] = pixels (false);
    const auto [highBody, highEdge] = pixels (true);
    EXPECT_NEAR (highBody.getAlpha(), 235, 6);
    EXPECT_LT (highBody.getRed(), 12);
    EXPECT_NEAR (plainBody.getAlpha(), 153, 6);
    EXPECT_GT (highEdge.getGreen(), 200);
    EXPECT_LT (plainEdge.getGreen(), 200);

    Bubble j;
    // Set after the fixture is built, since its constructor resets the language to 0.
    currentLanguage = 6;
    j.bubble.show ("zq no row for this one zq", 0);
    EXPECT_EQ (j.bubble.typewriter.text, "zq no row for this one zq");
    EXPECT_EQ (j.bubble.lastLine, "zq no row for this one zq");
}

TEST (BuddyBubble, TheMainViewPausesTheFirstLetterOnlyWithTheVoiceOnAndTheCooldownPassed)
{
    for (float voice : { 0.0f, 0.6f })
    {
        // Written before the processor and view are made, as the voice level has to be in place
        // when they start.
        editortest::writeSettings ([voice] (AppSettings& s) { s.buddyVoice = voice; });
        auto processor = editortest::makeProcessor (false);
        auto view = std::make_unique<QSMainView> (*processor);
        ASSERT_TRUE (view->bubble.pauseFirst != nullptr);
        // Asking has a side effect: a yes starts the cooldown, so the same question straight
        // afterwards gets a no. With the voice at 0 both answers are no.
        EXPECT_EQ (view->bubble.pauseFirst(), voice > 0.0f) << voice;
        // Within the six seconds the cooldown has not passed again.
        EXPECT_FALSE (view->bubble.pauseFirst()) << voice;
        view.reset();
    }
}
