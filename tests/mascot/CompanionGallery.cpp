// Writes frame sequences of STARZY as the companion for review:  xvfb-run -a companion_gallery <folder> [language 0..7]
// strip-visit.png: a visit to the settings page's top strip, a frame every 0.4 s (the strip of the real overlay);
// roam-walk.png, roam-skate.png, roam-flips.png, roam-dance.png, roam-rap.png, roam-lines.png: the roaming companion
// on a 924 x 693 view at scale 1.65, frames at half size with their time, walking, skating, back-flipping and
// cartwheeling, dancing to a 120 BPM beat, rapping, and saying a long line near either edge.
// figure-faces.png, figure-eyes.png (the world layer's eye styles, frost, heat and shake, hat and headphones),
// figure-props.png (the nine props carried and acting), figure-acts.png (acts 12..20 at two moments): single
// states set on the companion, each cell drawn twice its size.

#include <juce_gui_basics/juce_gui_basics.h>

#include "mascot/SaidLines.h"
#include "mascot/StarBuddy.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "support/OverlayHost.h"
#include "support/WindowManagerAtoms.h"
#include "ui/editor/TempoTracker.h"
#include "ui/i18n/Translate.h"
#include "ui/screen/ScreenTips.h"
#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"

#include <cstdio>
#include <functional>

namespace
{
// The sheets advance by this fixed step instead of real time, so a picture shows the same moment
// however long drawing takes.
constexpr float frame = 1.0f / 60.0f;

/** A dark stand-in for the main view with the companion on it. */
struct View : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff1b2030));
        g.setColour (juce::Colour (0xff2a3146));
        // A line every 66 px gives still pictures a scale for movement: the 924 px view gets 14
        // lines, from x = 0 to 858, about 33 px apart once the sheet halves them.
        for (int x = 0; x < getWidth(); x += 66)
            g.drawVerticalLine (x, 0.0f, (float) getHeight());
        g.setColour (juce::Colours::white.withAlpha (0.25f));
        g.drawHorizontalLine (getHeight() - 12, 0.0f, (float) getWidth());
    }
};

/** Frames of a roaming companion, two to a row at half size, each labelled with its time. setUp prepares him; the
    beat, when music is on, runs at 120 BPM from the start. */
juce::Image roamSheet (HelpOverlay& overlay, const std::vector<float>& times, bool music,
                       const std::function<void (HelpOverlay::StarBuddy&)>& setUp)
{
    // The view is declared before the companion so that it is destroyed after him: adding a child
    // component by reference does not hand over ownership, and he detaches from a parent that
    // still exists.
    View view;
    view.setSize (924, 693);
    HelpOverlay::StarBuddy buddy (overlay);
    view.addAndMakeVisible (buddy);
    buddy.setBounds (view.getLocalBounds());
    buddy.scale = 1.65f;
    buddy.roaming = true;
    // The seed is fixed before setUp runs, because setUp already starts a step; what he draws from
    // this generator then repeats from run to run.
    buddy.random.setSeed (77);
    // The beat is shared state outside the companion, so it is put in place before setUp and
    // switched off again at the end of the sheet.
    sharedBeatValid = music;
    sharedBeatBpm = 120.0;
    sharedBeatPosition = 0.0;
    setUp (buddy);

    const int cellW = 462, cellH = 347, columns = 2;
    // Rounds up, so a last row that is only partly filled still gets its height: 5 times in 2
    // columns give (5 + 1) / 2 = 3 rows.
    const int rows = ((int) times.size() + columns - 1) / columns;
    juce::Image sheet (juce::Image::ARGB, columns * cellW, rows * cellH, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colours::black);
    float t = 0.0f;
    // One companion lives through the whole sheet and time only runs forward, so the times must
    // ascend. An earlier time after a later one would run no frames and label the current state
    // with the wrong time.
    for (size_t i = 0; i < times.size(); ++i)
    {
        // The small tolerance keeps rounding in the summed frames from adding one frame too many
        // at a time such as 0.3 s, which is 18 frames. A time between two frames is drawn at the
        // later one: 0.125 s is 7.5 frames, so the picture comes after 8, at about 0.133 s.
        while (t < times[i] - 1.0e-4f)
        {
            t += frame;
            // 120 BPM is 2 beats a second, so t = 1.25 s is beat 2.5. The position is set before
            // update() so that the frame sees its own beat, not the previous one.
            sharedBeatPosition = music ? 2.0 * t : 0.0;
            buddy.update (frame);
        }
        const auto picture = testenv::renderComponent (view);
        const int cx = (int) (i % columns) * cellW, cy = (int) (i / columns) * cellH;
        // Images are drawn with the context's current opacity, and the label below leaves it at
        // 0.8. Without this reset the pictures after the first would come out dimmed against the
        // black.
        g.setOpacity (1.0f);
        g.drawImage (picture, cx, cy, cellW - 2, cellH - 2, 0, 0, picture.getWidth(), picture.getHeight());
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.setFont (bodyFont (12.0f, true));
        g.drawText (juce::String (times[i], 2) + " s", cx + 6, cy + 4, 120, 18, juce::Justification::left);
    }
    // stateSheet() does not set the beat itself, so it must not be left running for the figures
    // drawn later.
    sharedBeatValid = false;
    return sheet;
}

// One picture of a state sheet. The function runs after stateSheet() has applied its common
// values, so it only needs to set what differs and may replace any of them, the steps included.
struct Cell
{
    juce::String label;
    std::function<void (HelpOverlay::StarBuddy&)> set;
};

/** One picture per state: the companion on a talk step in a 240 x 180 stand-in view, drawn at twice its size. */
juce::Image stateSheet (HelpOverlay& overlay, const std::vector<Cell>& cells, int columns)
{
    const int w = 240, h = 180, zoom = 2;
    const int rows = ((int) cells.size() + columns - 1) / columns;
    juce::Image sheet (juce::Image::ARGB, columns * w * zoom, rows * h * zoom, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colours::black);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        // A new view and companion for each cell keep one state from leaking into the next.
        // Nothing calls update() here: the picture shows the fields exactly as set, so a cell must
        // supply every value its state depends on.
        View view;
        view.setSize (w, h);
        HelpOverlay::StarBuddy buddy (overlay);
        view.addAndMakeVisible (buddy);
        buddy.setBounds (view.getLocalBounds());
        buddy.scale = 1.65f;
        buddy.random.setSeed (3);
        buddy.visiting = true;
        buddy.x = (float) w / 2.0f;
        buddy.clock = 0.4f;
        buddy.steps = { { 16, 999.0f, 0.0f, false } };
        // The hat belongs to the shared look, not to the companion, so a new companion does not
        // reset it. It is saved before the cell's function and put back only after the picture is
        // drawn, since drawing has to see the changed hat.
        const int hatBefore = LookState::starzyHat;
        cells[i].set (buddy);
        const auto picture = testenv::renderComponent (view);
        LookState::starzyHat = hatBefore;
        const int cx = (int) (i % (size_t) columns) * w * zoom, cy = (int) (i / (size_t) columns) * h * zoom;
        g.setOpacity (1.0f);
        g.drawImage (picture, cx, cy, w * zoom - 2, h * zoom - 2, 0, 0, picture.getWidth(), picture.getHeight());
        g.setColour (juce::Colours::white.withAlpha (0.85f));
        g.setFont (bodyFont (14.0f, true));
        g.drawText (cells[i].label, cx + 8, cy + 6, w * zoom - 16, 20, juce::Justification::left);
    }
    return sheet;
}

// Evenly spaced times in ascending order, as roamSheet() needs them. Each is multiplied out from
// the start, so rounding does not build up: every (0.25f, 20, 0.125f) runs from 0.125 to 4.875 s.
std::vector<float> every (float step, int count, float from = 0.0f)
{
    std::vector<float> times;
    for (int i = 0; i < count; ++i)
        times.push_back (from + step * (float) i);
    return times;
}

// Puts him straight into a visit with the given steps. beginStep() comes last, so the first step
// starts with the list, the index, his place and his facing already set.
void run (HelpOverlay::StarBuddy& b, std::vector<VisitStep> steps, float atX, float facing = 1.0f)
{
    b.visiting = true;
    b.x = atX;
    b.facing = facing;
    b.steps = std::move (steps);
    b.stepIndex = 0;
    b.beginStep();
}
} // namespace

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("companion_gallery <folder> [language 0..7]");
    gallery.privateHome = "glimmerknoll-companion-gallery";
    gallery.beforeStart = testenv::internWindowManagerAtoms;
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        bool ok = true;
        const auto& folder = args.output;
        // A number outside the range is clamped, not refused: 9 becomes 7 and -1 becomes 0.
        const int language = juce::jlimit (0, 7, args.language);
        LookState::starzyHue = 0.078f;
        LookState::starzySat = 0.88f;

        // The host lives until the end of this function because the companions in the later sheets
        // are built on its overlay, even after that overlay has been closed.
        overlaytest::OverlayHost host (true);
        currentLanguage = language;
        // The overlay was built before the language was set, so its rows are refreshed afterwards.
        host.overlay->refreshRows();
        auto& o = *host.overlay;
        // &= evaluates its right side even when ok is already false, so one failed file does not
        // stop the others from being written, yet the run still reports failure.
        const auto write = [&] (const juce::Image& image, const char* name) { ok &= testenv::writePng (image, folder.getChildFile (name)); };

        // A visit to the settings strip, in the real overlay.
        {
            host.openSettings (0);
            host.advance (100.0);
            // Seeded before startVisit(), so that random choices made from the very start of the
            // visit repeat.
            o.buddy->random.setSeed (5);
            o.buddy->startVisit();
            const int frames = 26, stripH = 150;
            juce::Image sheet (juce::Image::ARGB, o.getWidth(), frames * stripH, true, juce::SoftwareImageType());
            juce::Graphics g (sheet);
            for (int i = 0; i < frames; ++i)
            {
                // The host's clock counts in milliseconds. It advances before the picture is
                // taken, so the first strip shows 0.4 s and the 26th 10.4 s, which is why the
                // label uses i + 1.
                host.advance (400.0);
                const auto picture = testenv::renderComponent (host);
                g.setOpacity (1.0f);
                // The whole host is rendered, but only its top 146 px are copied, at full size;
                // the other 4 px of each 150 px row stay empty as a gap.
                g.drawImage (picture, 0, i * stripH, o.getWidth(), stripH - 4, 0, 0, o.getWidth(), stripH - 4);
                g.setColour (juce::Colours::white);
                g.setFont (bodyFont (12.0f, true));
                g.drawText (juce::String (0.4f * (float) (i + 1), 1) + " s", 4, i * stripH + stripH - 20, 80, 16, juce::Justification::left);
            }
            write (sheet, "strip-visit.png");
            o.closeOverlay();
        }

        // The first time is 0, so the first picture shows him as run() left him, before any
        // update.
        write (roamSheet (o, every (0.3f, 10), false, [] (auto& b) { run (b, { { 0, 3.0f, 700.0f, true }, { 14, 9.0f, 0.0f, true } }, 120.0f); }),
               "roam-walk.png");
        write (roamSheet (o, every (0.2f, 14), false, [] (auto& b) { run (b, { { 1, 2.6f, 760.0f, true }, { 14, 9.0f, 0.0f, true } }, 100.0f); }),
               "roam-skate.png");
        write (roamSheet (o, every (0.25f, 16), false, [] (auto& b)
                          { run (b, { { 11, 2.0f, 8.0f, true }, { 11, 2.0f, 9.0f, true }, { 14, 9.0f, 0.0f, true } }, 300.0f); }),
               "roam-flips.png");
        // Pictures 0.25 s apart are half a beat apart at 120 BPM. The 0.125 s start shifts them by
        // a quarter beat, so they fall between the beats and half beats instead of on them.
        write (roamSheet (o, every (0.25f, 20, 0.125f), true, [] (auto& b)
                          {
                              run (b, { { 12, 1.25f, 0.0f, true }, { 12, 1.25f, 1.0f, true }, { 12, 1.25f, 2.0f, true },
                                        { 12, 1.25f, 3.0f, true }, { 12, 1.25f, 4.0f, true }, { 14, 9.0f, 0.0f, true } }, 460.0f);
                          }),
               "roam-dance.png");
        // Starting at 0.5 s with a second between pictures puts them on beats 1, 3, 5 and so on up
        // to 31.
        write (roamSheet (o, every (1.0f, 16, 0.5f), true, [] (auto& b) { run (b, { { 17, 999.0f, 4242.0f, true } }, 420.0f); }),
               "roam-rap.png");
        write (roamSheet (o, { 0.3f, 2.5f, 4.0f, 4.6f }, false, [] (auto& b)
                          {
                              // run() goes first because it begins the step; the lines are then
                              // given to a companion already in place near the right edge of the
                              // 924 px view.
                              run (b, { { 14, 2.4f, 0.0f, true }, { 5, 1.5f, 120.0f, true }, { 14, 9.0f, 0.0f, true } }, 820.0f, -1.0f);
                              b.showLine ("my mp3 player holds like 64 songs and they're all bangers");
                              b.speak (pickTip (3));
                          }),
               "roam-lines.png");

        {
            std::vector<Cell> faces;
            static const char* faceNames[] { "dots", "happy arcs", "dots", "tall dots", "flat", "raised brow", "hearts",
                                             "stars", "spirals", "shades", "talking" };
            // The number is captured by value, because the functions are called later, in
            // stateSheet(), when the loop variable is gone. The names are indexed by face, so a
            // new face needs a name at the same position.
            for (int face = 0; face <= 10; ++face)
                faces.push_back ({ "face " + juce::String (face) + ": " + faceNames[face], [face] (auto& b) { b.pose = face; } });
            faces.push_back ({ "face 9 talking", [] (auto& b) { b.pose = 9; b.showLine ("yo yo yo"); } });
            write (stateSheet (o, faces, 4), "figure-faces.png");

            std::vector<Cell> eyes;
            // Styles start at 1, so the empty first entry only keeps the index equal to the style.
            static const char* eyeNames[] { "", "squint", "googly", "shocked", "crying", "furious" };
            for (int style = 1; style <= 5; ++style)
                eyes.push_back ({ "eyes " + juce::String (style) + ": " + eyeNames[style], [style] (auto& b) { b.worldMood = style; b.clock = 0.9f; } });
            eyes.push_back ({ "frost", [] (auto& b) { b.frost = 1.0f; } });
            eyes.push_back ({ "heat and steam", [] (auto& b) { b.heat = 1.0f; } });
            eyes.push_back ({ "shake", [] (auto& b) { b.shake = 1.0f; b.shakeX = 2.0f; } });
            // This changes the shared hat; stateSheet() restores it after the cell, so the cells
            // that follow are not affected.
            eyes.push_back ({ "hat and headphones", [] (auto& b) { b.headphonesOn = true; LookState::starzyHat = 3; } });
            eyes.push_back ({ "hat 7 with headphones", [] (auto& b) { b.headphonesOn = true; LookState::starzyHat = 7; } });
            eyes.push_back ({ "skateboard", [] (auto& b) { b.onSkateboard = true; b.steps = { { 1, 2.0f, 0.0f, false } }; } });
            eyes.push_back ({ "rap, mic drop", [] (auto& b) { b.steps = { { 17, 999.0f, 0.0f, false } }; b.rapOutroTime = 0.3f; } });
            for (int emote : { 0, 1, 2, 3, 5 })
                eyes.push_back ({ "emote " + juce::String (emote), [emote] (auto& b) { b.steps = { { 11, 2.0f, 0.0f, false } }; b.emote = emote; } });
            write (stateSheet (o, eyes, 4), "figure-eyes.png");

            std::vector<Cell> props;
            static const char* propNames[] { "", "disc", "mp3 player", "handheld", "save card", "flip phone", "tape", "boombox", "controller", "basketball" };
            // The inner loop puts carried and acting side by side, so a row of four holds two
            // props. The 18 cells and the two added below fill five rows.
            for (int theme = 1; theme <= 9; ++theme)
                for (bool acting : { false, true })
                    props.push_back ({ juce::String (propNames[theme]) + (acting ? " acting" : " carried"), [theme, acting] (auto& b)
                                       {
                                           b.theme = theme;
                                           b.propOut = true;
                                           b.propHeld = acting;
                                           b.phoneBlipsLeft = 1;
                                           // Only the acting save card is shown late in its step,
                                           // at 0.8; the separate "save card saving" cell below
                                           // shows the same card at 0.3.
                                           b.stepProgress = theme == 4 && acting ? 0.8f : 0.3f;
                                           b.propX = b.x + 22.0f;
                                           b.propY = b.groundY() - 22.0f - 4.0f;
                                       } });
            props.push_back ({ "save card saving", [] (auto& b) { b.theme = 4; b.propOut = true; b.propHeld = true; b.stepProgress = 0.3f; b.propX = b.x + 22.0f; b.propY = b.groundY() - 22.0f - 4.0f; } });
            props.push_back ({ "boombox on the floor", [] (auto& b) { b.theme = 7; b.propOut = true; b.steps = { { 14, 4.0f, 0.0f, false } }; } });
            write (stateSheet (o, props, 4), "figure-props.png");

            std::vector<Cell> acts;
            static const char* actNames[] { "coding", "rap", "sleep", "feast", "headbang", "dj scratch", "money rain", "slip fall", "peek" };
            // Names are indexed by act - 12, so the range and the name list must change together.
            // The two moments of an act are neighbours in the sheet.
            for (int act = 12; act <= 20; ++act)
                for (float t : { 0.5f, 1.4f })
                    acts.push_back ({ "act " + juce::String (act) + " " + actNames[act - 12] + " " + juce::String (t, 1) + " s", [act, t] (auto& b)
                                      {
                                          b.worldAct = act;
                                          b.actTime = t;
                                          b.clock = t;
                                          // Both moments, 0.5 and 1.4 s, are past 0.44, so this is
                                          // true in both cells.
                                          b.fallDone = t > 0.44f;
                                          // No update runs to bring him into the pose, so the tilt
                                          // and lift that belong to the act are given by hand.
                                          if (act == 19) { b.tilt = -1.45f; b.lift = -8.0f; }
                                          if (act == 17 || act == 16) b.headphonesOn = true;
                                          // The two moments show different stages: at 0.5 s he is
                                          // at x = 30 with side -1, at 1.4 s back at 120, the
                                          // middle of the 240 px view, with side 0.
                                          if (act == 20) { b.peekSide = t < 1.0f ? -1 : 0; b.x = t < 1.0f ? 30.0f : 120.0f; b.peekLook = -3.0f; }
                                      } });
            write (stateSheet (o, acts, 4), "figure-acts.png");
        }
        return ok;
    });
}
