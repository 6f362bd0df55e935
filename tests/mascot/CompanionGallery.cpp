// Writes frame sequences of STARZY as the companion for review:  xvfb-run -a companion_gallery <folder> [language 0..7]
// strip-visit.png: a visit to the settings page's top strip, a frame every 0.4 s (the strip of the real overlay);
// roam-walk.png, roam-skate.png, roam-flips.png, roam-dance.png, roam-rap.png, roam-lines.png: the roaming companion
// on a 924 x 693 view at scale 1.65, frames at half size with their time, walking, skating, back-flipping and
// cartwheeling, dancing to a 120 BPM beat, rapping, and saying a long line near either edge.

#include <juce_gui_basics/juce_gui_basics.h>

#include "mascot/SaidLines.h"
#include "mascot/StarBuddy.h"
#include "support/GalleryFiles.h"
#include "support/OverlayHost.h"
#include "support/PrivateHome.h"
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
constexpr float frame = 1.0f / 60.0f;

/** A dark stand-in for the main view with the companion on it. */
struct View : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff1b2030));
        g.setColour (juce::Colour (0xff2a3146));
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
    View view;
    view.setSize (924, 693);
    HelpOverlay::StarBuddy buddy (overlay);
    view.addAndMakeVisible (buddy);
    buddy.setBounds (view.getLocalBounds());
    buddy.scale = 1.65f;
    buddy.roaming = true;
    buddy.random.setSeed (77);
    sharedBeatValid = music;
    sharedBeatBpm = 120.0;
    sharedBeatPosition = 0.0;
    setUp (buddy);

    const int cellW = 462, cellH = 347, columns = 2;
    const int rows = ((int) times.size() + columns - 1) / columns;
    juce::Image sheet (juce::Image::ARGB, columns * cellW, rows * cellH, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colours::black);
    float t = 0.0f;
    for (size_t i = 0; i < times.size(); ++i)
    {
        while (t < times[i] - 1.0e-4f)
        {
            t += frame;
            sharedBeatPosition = music ? 2.0 * t : 0.0;
            buddy.update (frame);
        }
        const auto picture = testenv::renderComponent (view);
        const int cx = (int) (i % columns) * cellW, cy = (int) (i / columns) * cellH;
        g.setOpacity (1.0f);
        g.drawImage (picture, cx, cy, cellW - 2, cellH - 2, 0, 0, picture.getWidth(), picture.getHeight());
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.setFont (bodyFont (12.0f, true));
        g.drawText (juce::String (times[i], 2) + " s", cx + 6, cy + 4, 120, 18, juce::Justification::left);
    }
    sharedBeatValid = false;
    return sheet;
}

std::vector<float> every (float step, int count, float from = 0.0f)
{
    std::vector<float> times;
    for (int i = 0; i < count; ++i)
        times.push_back (from + step * (float) i);
    return times;
}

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
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: companion_gallery <folder> [language 0..7]\n");
        return 2;
    }
    const auto home = testenv::usePrivateHome ("glimmerknoll-companion-gallery");
    testenv::internWindowManagerAtoms();
    bool ok = true;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
        folder.createDirectory();
        const int language = argc > 2 ? juce::jlimit (0, 7, juce::String (argv[2]).getIntValue()) : 0;
        LookState::starzyHue = 0.078f;
        LookState::starzySat = 0.88f;

        overlaytest::OverlayHost host (true);
        currentLanguage = language;
        host.overlay->refreshRows();
        auto& o = *host.overlay;
        const auto write = [&] (const juce::Image& image, const char* name) { ok &= testenv::writePng (image, folder.getChildFile (name)); };

        // A visit to the settings strip, in the real overlay.
        {
            host.openSettings (0);
            host.advance (100.0);
            o.buddy->random.setSeed (5);
            o.buddy->startVisit();
            const int frames = 26, stripH = 150;
            juce::Image sheet (juce::Image::ARGB, o.getWidth(), frames * stripH, true, juce::SoftwareImageType());
            juce::Graphics g (sheet);
            for (int i = 0; i < frames; ++i)
            {
                host.advance (400.0);
                const auto picture = testenv::renderComponent (host);
                g.setOpacity (1.0f);
                g.drawImage (picture, 0, i * stripH, o.getWidth(), stripH - 4, 0, 0, o.getWidth(), stripH - 4);
                g.setColour (juce::Colours::white);
                g.setFont (bodyFont (12.0f, true));
                g.drawText (juce::String (0.4f * (float) (i + 1), 1) + " s", 4, i * stripH + stripH - 20, 80, 16, juce::Justification::left);
            }
            write (sheet, "strip-visit.png");
            o.closeOverlay();
        }

        write (roamSheet (o, every (0.3f, 10), false, [] (auto& b) { run (b, { { 0, 3.0f, 700.0f, true }, { 14, 9.0f, 0.0f, true } }, 120.0f); }),
               "roam-walk.png");
        write (roamSheet (o, every (0.2f, 14), false, [] (auto& b) { run (b, { { 1, 2.6f, 760.0f, true }, { 14, 9.0f, 0.0f, true } }, 100.0f); }),
               "roam-skate.png");
        write (roamSheet (o, every (0.25f, 16), false, [] (auto& b)
                          { run (b, { { 11, 2.0f, 8.0f, true }, { 11, 2.0f, 9.0f, true }, { 14, 9.0f, 0.0f, true } }, 300.0f); }),
               "roam-flips.png");
        write (roamSheet (o, every (0.25f, 20, 0.125f), true, [] (auto& b)
                          {
                              run (b, { { 12, 1.25f, 0.0f, true }, { 12, 1.25f, 1.0f, true }, { 12, 1.25f, 2.0f, true },
                                        { 12, 1.25f, 3.0f, true }, { 12, 1.25f, 4.0f, true }, { 14, 9.0f, 0.0f, true } }, 460.0f);
                          }),
               "roam-dance.png");
        write (roamSheet (o, every (1.0f, 16, 0.5f), true, [] (auto& b) { run (b, { { 17, 999.0f, 4242.0f, true } }, 420.0f); }),
               "roam-rap.png");
        write (roamSheet (o, { 0.3f, 2.5f, 4.0f, 4.6f }, false, [] (auto& b)
                          {
                              run (b, { { 14, 2.4f, 0.0f, true }, { 5, 1.5f, 120.0f, true }, { 14, 9.0f, 0.0f, true } }, 820.0f, -1.0f);
                              b.showLine ("my mp3 player holds like 64 songs and they're all bangers");
                              b.speak (pickTip (3));
                          }),
               "roam-lines.png");
    }
    return ok ? 0 : 1;
}
