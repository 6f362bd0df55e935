/*
 * Renders the companion offscreen in many hand-set states and counts pixels, checking that his ink
 * stays inside the rectangle he asks to repaint and that absent or out-of-range states leave the
 * image blank. Figure builds him in a fixed pose, looks() supplies functions that push him into
 * one state at a time, and inkOutside turns a rendered image into two counts. State is written
 * straight into his fields and no tick runs, so a test must set what the paint reads, then call
 * repaintDirty or placeBubble, then render. The hat, the said lines and the beat flag are globals
 * shared with other tests, which is why Figure saves and restores them.
 */
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "mascot/SaidLines.h"
#include "mascot/StarBuddy.h"
#include "support/OverlayHost.h"
#include "ui/editor/TempoTracker.h"
#include "ui/look/LookState.h"

// The companion's paint pass against the area he asks to repaint: whatever he shows, no ink lands outside the
// rectangle repaintDirty last covered, and the props draw what their state says.

namespace
{
/** A companion of the real overlay, 420 x 300 at the main view's scale, standing mid-floor on a talk step. */
struct Figure
{
    // Members are initialised in declaration order, so these three copies are taken before the
    // host and the companion exist and could change the globals. Keep them above host and buddy.
    juce::StringArray saidBefore = saidLines();
    int hatBefore = LookState::starzyHat;
    bool beatBefore = sharedBeatValid;
    overlaytest::OverlayHost host { true };
    HelpOverlay::StarBuddy buddy { *host.overlay };

    Figure()
    {
        sharedBeatValid = false;
        LookState::starzyHat = 0;
        buddy.setBounds (0, 0, 420, 300);
        buddy.scale = 1.65f;
        buddy.random.setSeed (7);
        buddy.visiting = true;
        buddy.x = 210.0f;
        // Fields are kind, duration, param and inserted. The steps are assigned directly and
        // beginStep is not called, so nothing random is picked and no line is spoken at the start.
        buddy.steps = { { 16, 999.0f, 0.0f, false } };
    }
    ~Figure()
    {
        // This body runs while buddy and host are still alive. When a test holds two Figures, the
        // later one saved the values the earlier one had set, and reverse destruction puts the
        // real ones back last.
        saidLines() = saidBefore;
        LookState::starzyHat = hatBefore;
        sharedBeatValid = beatBefore;
    }

    juce::Image render()
    {
        // The last argument clears the image to transparent, so afterwards an alpha above zero
        // means that paint drew there.
        juce::Image image (juce::Image::ARGB, buddy.getWidth(), buddy.getHeight(), true);
        juce::Graphics g (image);
        buddy.paint (g);
        return image;
    }
    /** Pixels with ink outside the rectangle, and pixels with ink at all. */
    static std::pair<int, int> inkOutside (const juce::Image& image, juce::Rectangle<int> r)
    {
        // Rectangle::contains leaves out the right and bottom edges, so a pixel at x == getRight()
        // counts as outside. An empty rectangle contains nothing, which lets callers pass {} and
        // read the second number as the total ink.
        int outside = 0, inked = 0;
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (data.getPixelColour (x, y).getAlpha() > 0)
                {
                    ++inked;
                    outside += r.contains (x, y) ? 0 : 1;
                }
        return { outside, inked };
    }
};

struct Look
{
    const char* name;
    std::function<void (HelpOverlay::StarBuddy&)> set;
};

// Gives 60 looks: 11 faces, 5 eye styles, 18 theme props, 9 acts, 10 emotes and 7 combined states.
// The lambdas capture their loop values by copy because they run long after the loops have ended.
std::vector<Look> looks()
{
    std::vector<Look> v;
    for (int face = 0; face <= 10; ++face)
        v.push_back ({ "face", [face] (HelpOverlay::StarBuddy& b) { b.pose = face; } });
    for (int eyes = 1; eyes <= 5; ++eyes)
        v.push_back ({ "eye style", [eyes] (HelpOverlay::StarBuddy& b) { b.worldMood = eyes; } });
    for (int theme = 1; theme <= 9; ++theme)
        for (bool acting : { false, true })
            v.push_back ({ "theme prop", [theme, acting] (HelpOverlay::StarBuddy& b)
                           {
                               b.theme = theme;
                               b.propOut = true;
                               b.propHeld = acting;
                               b.phoneBlipsLeft = 2;
                               b.stepProgress = 0.4f;
                               // The step has to be in place before placeProp, which is handed
                               // steps[0]. As no tick runs, stepTime and stepProgress are both
                               // written by hand and neither follows from the other.
                               b.steps = { { 7, 2.0f, 0.0f, false } };
                               b.stepTime = 1.0f;
                               b.placeProp (b.steps[0]);
                           } });
    for (int act = 12; act <= 20; ++act)
        v.push_back ({ "act", [act] (HelpOverlay::StarBuddy& b)
                       {
                           b.worldAct = act;
                           b.fallDone = true;
                           b.peekSide = act == 20 ? -1 : 0;
                           if (act == 20)
                               b.x = 24.0f;
                           if (act == 19)
                               b.tilt = -1.5f;
                       } });
    for (int emote = 0; emote <= 9; ++emote)
        v.push_back ({ "emote", [emote] (HelpOverlay::StarBuddy& b)
                       {
                           // The number goes into the step's param and into the emote field as
                           // well, because beginStep is not there to carry it from one to the
                           // other.
                           b.steps = { { 11, 2.0f, (float) emote, false } };
                           b.emote = emote;
                       } });
    v.push_back ({ "frost, heat, shake, hat and headphones", [] (HelpOverlay::StarBuddy& b)
                   {
                       b.frost = 1.0f;
                       b.heat = 1.0f;
                       b.shake = 1.0f;
                       b.shakeX = 3.0f;
                       b.headphonesOn = true;
                       LookState::starzyHat = 3;
                   } });
    v.push_back ({ "skateboard with a trail and embers", [] (HelpOverlay::StarBuddy& b)
                   {
                       b.onSkateboard = true;
                       b.steps = { { 0, 2.0f, 0.0f, false } };
                       const auto c = b.bodyCentre();
                       // Twelve points run from 70 px to 4 px left of his centre, while the third
                       // value falls from 0.48 to 0.04, so the point nearest him has the smallest
                       // one.
                       for (int i = 0; i < 12; ++i)
                           b.trail.push_back ({ c.x - 70.0f + 6.0f * (float) i, c.y + 4.0f * std::sin ((float) i), 0.04f * (float) (12 - i) });
                       const float floor = b.groundY();
                       for (int i = 0; i < 8; ++i)
                           b.embers.push_back ({ b.x - 10.0f + 3.0f * (float) i, floor - 30.0f - 6.0f * (float) i, 0.0f, -20.0f, 0.12f * (float) i, 3.0f });
                   } });
    v.push_back ({ "rapping with notes", [] (HelpOverlay::StarBuddy& b)
                   {
                       b.steps = { { 17, 999.0f, 0.0f, false } };
                       b.rapBeats = 4.3;
                       // A negative outro time keeps him rapping; the next look sets 0.5 on the
                       // same kind of step to show the mic drop instead.
                       b.rapOutroTime = -1.0f;
                       b.notes.push_back ({ b.x + 30.0f, b.groundY() - 70.0f, 0.7f });
                   } });
    v.push_back ({ "mic drop", [] (HelpOverlay::StarBuddy& b)
                   {
                       b.steps = { { 17, 999.0f, 0.0f, false } };
                       b.rapOutroTime = 0.5f;
                   } });
    v.push_back ({ "boombox on the floor", [] (HelpOverlay::StarBuddy& b)
                   {
                       b.steps = { { 14, 4.0f, 0.0f, false } };
                       b.theme = 7;
                       b.propOut = true;
                   } });
    v.push_back ({ "thrown high with an act held", [] (HelpOverlay::StarBuddy& b)
                   {
                       b.flying = true;
                       b.lift = 90.0f;
                       b.worldAct = 17;
                   } });
    v.push_back ({ "talking at the right edge", [] (HelpOverlay::StarBuddy& b)
                   {
                       // He stands 15 px from the right edge of the 420 px view, so the bubble has
                       // to fit in beside the edge. The 30 trail updates cover half a second, and
                       // placeBubble comes last because it sets the rectangle for the line shown.
                       b.x = 405.0f;
                       b.showLine ("hello there, this is a line that runs long enough to wrap");
                       for (int i = 0; i < 30; ++i)
                           b.updateTrail (1.0f / 60.0f);
                       b.placeBubble();
                   } });
    return v;
}
} // namespace

TEST (StarBuddyPaint, NoInkOutsideTheRepaintedAreaForEveryLook)
{
    for (const auto& look : looks())
        for (float t : { 0.35f, 1.2f, 2.9f })
        {
            // A new Figure for each look and time keeps one look's props, trail or hat from
            // leaking into the next: 60 looks at 3 times make 180 renders.
            Figure f;
            look.set (f.buddy);
            f.buddy.clock = t;
            f.buddy.actTime = t;
            // Has to follow the look and both clocks, since lastDirty is worked out from the state
            // at this moment and then compared with a render of the same state.
            f.buddy.repaintDirty();
            const auto area = f.buddy.lastDirty;
            const auto [outside, inked] = Figure::inkOutside (f.render(), area);
            // Without this floor a look that drew nothing would pass the next check with zero
            // pixels outside.
            EXPECT_GT (inked, 200) << look.name << " at " << t;
            EXPECT_EQ (outside, 0) << look.name << " at " << t << " outside " << area.toString();
        }
}

TEST (StarBuddyPaint, NothingIsDrawnWithoutAVisitAStepOrWhileHidden)
{
    const std::vector<std::pair<const char*, std::function<void (HelpOverlay::StarBuddy&)>>> cases {
        { "not visiting", [] (HelpOverlay::StarBuddy& b) { b.visiting = false; } },
        { "no steps", [] (HelpOverlay::StarBuddy& b) { b.steps.clear(); } },
        { "hidden", [] (HelpOverlay::StarBuddy& b) { b.hidden = true; } },
    };
    for (const auto& [name, set] : cases)
    {
        Figure f;
        // The bubble is set up before the state that should hide him, so a bubble left on screen
        // without him would also count as ink.
        f.buddy.showLine ("a line he would say");
        f.buddy.placeBubble();
        set (f.buddy);
        EXPECT_EQ (Figure::inkOutside (f.render(), {}).second, 0) << name;
    }

    // A step index past the end takes the last step: a rap step draws its mic arms, not the standing ones.
    Figure rap, past;
    rap.buddy.steps = { { 17, 999.0f, 0.0f, false } };
    past.buddy.steps = { { 0, 1.0f, 0.0f, false }, { 17, 999.0f, 0.0f, false } };
    // Index 9 with two steps must fall back to steps[1], the rap step. Both figures share seed,
    // position and outro time, so the two images have to match pixel for pixel.
    past.buddy.stepIndex = 9;
    rap.buddy.rapOutroTime = past.buddy.rapOutroTime = -1.0f;
    const auto a = rap.render(), b = past.render();
    int differ = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differ += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differ, 0);
}

TEST (StarBuddyPaint, OutOfRangeThemesAndActsDrawNothing)
{
    Figure f;
    // Themes run from 1 to 9 and acts from 12 to 20, so these six values lie outside both ranges:
    // 10 is just past the themes, 11 just before the acts and 21 just past them.
    for (int value : { -1, 0, 10, 11, 21, 99 })
    {
        juce::Image image (juce::Image::ARGB, 420, 300, true);
        {
            juce::Graphics g (image);
            f.buddy.drawThemeProp (g, value, { 200.0f, 150.0f }, 0.0f);
            f.buddy.drawActProps (g, { 200.0f, 200.0f }, value, false);
            f.buddy.drawActProps (g, { 200.0f, 200.0f }, value, true);
            juce::Path star;
            star.addStar ({ 200.0f, 200.0f }, 5, 9.5f, 21.0f);
            f.buddy.drawActBodyOverlay (g, { 200.0f, 200.0f }, star, value);
        }
        EXPECT_EQ (Figure::inkOutside (image, {}).second, 0) << value;
    }

    // A world act shows only on a talk step with his feet on the ground: thrown, the figure is the one without it.
    Figure plain, acting;
    // Both are in flight and differ in worldAct alone, so a single differing pixel would mean that
    // the act was drawn in the air.
    plain.buddy.flying = acting.buddy.flying = true;
    acting.buddy.worldAct = 14;
    EXPECT_TRUE (plain.render() .getPixelAt (0, 0) == acting.render().getPixelAt (0, 0));
    int differ = 0;
    const auto a = plain.render(), b = acting.render();
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differ += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differ, 0);
}

TEST (StarBuddyPaint, TheSaveCardTurnsGreenOncePastItsSavingPart)
{
    // The LED sits at (x + 2, y + 3) in figure units, 2.5 wide: red (or dim red) while saving, green once saved.
    const auto led = [] (float progress, bool acting)
    {
        Figure f;
        f.buddy.propHeld = acting;
        f.buddy.stepProgress = progress;
        f.buddy.clock = 0.05f;
        juce::Image image (juce::Image::ARGB, 100, 100, true);
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (8.0f, 8.0f));
            f.buddy.drawThemeProp (g, 4, { 6.0f, 6.0f }, 0.0f);
        }
        // Samples the middle of the LED. With the card at (6, 6) it starts at (8, 9), its centre
        // is 1.25 further on at (9.25, 10.25), and times the scale of 8 that is (74, 82).
        return image.getPixelAt (74, 82);
    };
    // The change from red to green falls between progress 0.62 and 0.63. The third sample is well
    // past it at 0.9 but not held in action, so it shows that progress alone lights nothing.
    const auto saving = led (0.62f, true), saved = led (0.63f, true), carried = led (0.9f, false);
    EXPECT_GT (saving.getRed(), 200);
    EXPECT_LT (saving.getGreen(), 140);
    EXPECT_GT (saved.getGreen(), 180);
    EXPECT_LT (saved.getRed(), 120);
    // Carried, not acting: the card's dark body, no LED.
    EXPECT_LT (carried.getGreen(), 80);
    EXPECT_LT (carried.getRed(), 80);
}

TEST (StarBuddyPaint, RepaintAreaFollowsHimAndEmptiesWhenHeIsGone)
{
    Figure f;
    f.buddy.repaintDirty();
    const auto first = f.buddy.lastDirty;
    EXPECT_FALSE (first.isEmpty());
    EXPECT_TRUE (f.buddy.getLocalBounds().contains (first));
    EXPECT_TRUE (first.contains (f.buddy.bodyCentre().toInt()));

    // A trail point high above him widens the area to 22 px round it plus the 12 px margin.
    f.buddy.trail = { { 200.0f, 60.0f, 0.1f }, { 205.0f, 64.0f, 0.05f } };
    f.buddy.repaintDirty();
    // The higher of the two points decides: 60 - 22 - 12 = 26. The next check shows that his body
    // alone starts below 60, so the trail is what raised the top edge.
    EXPECT_EQ (f.buddy.lastDirty.getY(), 60 - 22 - 12);
    EXPECT_GT (first.getY(), 60);

    // Wholly off the component: nothing new to cover.
    f.buddy.trail.clear();
    f.buddy.x = -900.0f;
    f.buddy.repaintDirty();
    EXPECT_TRUE (f.buddy.lastDirty.isEmpty());
    f.buddy.x = 210.0f;
    f.buddy.repaintDirty();
    // Equality with the first rectangle shows that neither the trail nor the trip off the view
    // left anything behind in lastDirty.
    EXPECT_EQ (f.buddy.lastDirty, first);
}

// His bubble never lands on the field the user is typing in: it moves to his other side, or above or below it.
TEST (StarBuddyPaint, TheBubbleKeepsOffTheFieldBeingTypedIn)
{
    Figure f;
    // Declared after the Figure, so the window is destroyed first and lets go of the companion
    // while he still exists.
    juce::Component window;
    window.setBounds (0, 0, 420, 300);
    window.addAndMakeVisible (f.buddy);
    const auto place = [&f]
    {
        // Clearing bubblePlaced makes each call place the bubble afresh, so the result does not
        // depend on where the previous call left it and the three placements can be compared.
        f.buddy.bubblePlaced = false;
        f.buddy.placeBubble();
        return f.buddy.bubbleRect;
    };
    f.buddy.showLine ("hello there, this is a line that runs long enough to wrap");
    for (int i = 0; i < 30; ++i)
        f.buddy.updateTrail (1.0f / 60.0f);
    const auto free = place();
    ASSERT_FALSE (free.isEmpty());

    juce::TextEditor field;
    // The field covers the inside of the free bubble, 4 px in from each edge, so a bubble that
    // stayed where it was would be sure to overlap it.
    field.setBounds (free.reduced (4.0f).toNearestInt());
    window.addAndMakeVisible (field);
    // JUCE gives keyboard focus to a component that is showing, so the window needs to be on the
    // desktop and visible before the grab.
    window.addToDesktop (0);
    window.setVisible (true);
    field.grabKeyboardFocus();
    ASSERT_TRUE (field.hasKeyboardFocus (false));
    const auto kept = place();
    // An empty rectangle intersects nothing, so a bubble that simply vanished would pass the next
    // check without this one.
    EXPECT_FALSE (kept.isEmpty());
    EXPECT_FALSE (kept.intersects (field.getBounds().toFloat())) << kept.toString() << " over " << field.getBounds().toString();

    field.giveAwayKeyboardFocus();
    EXPECT_EQ (place(), free) << "back in its own place once the field lets go";
    window.removeFromDesktop();
}
