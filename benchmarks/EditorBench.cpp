// Editor benchmarks: building the editor, and main-view frames at 924 x 693 (the view's tick, then a paint into an
// offscreen picture through the window's renderer). Its main starts JUCE; no display is needed.
//
// Every frame case steps the view's clock by 1/60 s, as a 60 Hz timer does, at full quality. Its last argument
// says what is painted: whole:0 the areas the tick marked changed, the way the program's window paints them (so
// the film grain's frames, twelve a second, repaint the whole view); whole:1 the whole editor every frame. The
// counters give the painted share of the editor and the changed areas per frame.

#include <benchmark/benchmark.h>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/PluginProcessor.h"
#include "media/player/MusicPlayer.h"
#include "skins/locker/SkinLocker.h"
#include "support/LockerSamples.h"
#include "support/PrivateHome.h"
#include "support/WorldEventFixtures.h"
#include "settings/AppSettings.h"
#include "ui/editor/PluginEditor.h"
#include "mascot/StarBuddy.h"
#include "ui/editor/QSMainView.h"
#include "ui/look/LookState.h"
#include "ui/look/WindowRenderer.h"
#include "ui/overlay/WrappedText.h"

#include <cmath>
#include <functional>

namespace
{
// One processor for the cases that share one, gone before the framework shuts down (a static one would outlive it).
std::unique_ptr<NewProjectAudioProcessor> processorInstance;

NewProjectAudioProcessor& sharedProcessor()
{
    if (processorInstance == nullptr)
        processorInstance = std::make_unique<NewProjectAudioProcessor>();
    return *processorInstance;
}

void BM_EditorConstruct (benchmark::State& state)
{
    auto& processor = sharedProcessor();
    for (auto _ : state)
    {
        auto editor = std::make_unique<NewProjectAudioProcessorEditor> (processor);
        benchmark::DoNotOptimize (editor.get());
        editor.reset();
    }
}
BENCHMARK (BM_EditorConstruct)->Unit (benchmark::kMillisecond);

// What the window's repaint manager would collect: every area the editor and its children mark dirty.
class DirtyAreas : public juce::CachedComponentImage
{
public:
    explicit DirtyAreas (juce::Component& c) : owner (c) {}
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { areas.add (owner.getLocalBounds()); return true; }
    bool invalidate (const juce::Rectangle<int>& r) override { areas.add (r); return true; }
    void releaseResources() override {}

    juce::Component& owner;
    juce::RectangleList<int> areas;
};

/** Paints the given areas of a component the way the Linux window does: the areas are cleared, then the component
    is painted once with the area list as its clip. Returns the pixels painted. */
double paintAreas (juce::Component& c, juce::RectangleList<int> areas, juce::Image& picture)
{
    areas.clipTo (c.getLocalBounds());
    if (areas.isEmpty())
        return 0.0;
    for (auto& r : areas)
        picture.clear (r);
    {
        const auto context = makeWindowContext (picture, {}, areas);
        juce::Graphics g (*context);
        c.paintEntireComponent (g, true);
    }
    benchmark::DoNotOptimize (picture.getPixelData());
    double painted = 0.0;
    for (auto& r : areas)
        painted += (double) r.getWidth() * r.getHeight();
    return painted;
}

/** Music through processBlock: a chord over a kick on every half second, 800 samples a frame at 48 kHz. */
class Music
{
public:
    explicit Music (NewProjectAudioProcessor& p) : processor (p) { processor.prepareToPlay (48000.0, block); }

    void play (int samples)
    {
        for (; samples > 0; samples -= block)
        {
            const int n = juce::jmin (samples, block);
            buffer.setSize (2, n, false, false, true);
            for (int i = 0; i < n; ++i, t += 1.0 / 48000.0)
            {
                const auto beat = std::fmod (t, 0.5);
                const auto kick = beat < 0.12 ? std::exp (-beat * 30.0) * std::sin (juce::MathConstants<double>::twoPi * (50.0 + 80.0 * std::exp (-beat * 40.0)) * beat) : 0.0;
                const auto chord = 0.12 * (std::sin (juce::MathConstants<double>::twoPi * 220.0 * t) + std::sin (juce::MathConstants<double>::twoPi * 277.18 * t)
                                           + std::sin (juce::MathConstants<double>::twoPi * 329.63 * t));
                const auto v = (float) (0.6 * kick + chord);
                buffer.setSample (0, i, v);
                buffer.setSample (1, i, v);
            }
            processor.processBlock (buffer, midi);
        }
    }

private:
    static constexpr int block = 400;
    NewProjectAudioProcessor& processor;
    juce::AudioBuffer<float> buffer { 2, block };
    juce::MidiBuffer midi;
    double t = 0.0;
};

/** An editor at 924 x 693 whose view ticks on a 60 Hz clock and paints as its window would. */
class FrameRig
{
public:
    explicit FrameRig (NewProjectAudioProcessor& p, bool wholeFrames, const std::function<void (QSMainView&)>& setUp = {})
        : editor (p), view (editor.getView()), whole (wholeFrames),
          picture (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType())
    {
        // The clock stands still within a tick and moves 1/60 s between ticks, as a 60 Hz timer's does.
        view.clock = [this] { return now; };
        view.showingNow = [] { return true; };
        // Full quality: the automatic level would step down on a loaded machine and change what is drawn.
        view.settings.quality2 = 0;
        view.applySettings();
        if (setUp)
            setUp (view);
        // Repaints reach the collector only while the editor is visible, as it is in its window.
        editor.setVisible (true);
        dirty = new DirtyAreas (editor);
        editor.setCachedComponentImage (dirty);
    }

    ~FrameRig() { editor.setCachedComponentImage (nullptr); }

    void tick()
    {
        now += 1000.0 / 60.0;
        view.tick();
    }

    /** Paints the frame: the areas marked since the last paint, or the whole editor. */
    void paint()
    {
        auto areas = whole ? juce::RectangleList<int> (editor.getLocalBounds()) : dirty->areas;
        rectangles += whole ? 0 : areas.getNumRectangles();
        dirty->areas.clear();
        ++frames;
        painted += paintAreas (editor, areas, picture);
    }

    /** One timed frame: what runs first (music, a new burst), the tick, what the frame sets after it, the paint.
        Not inlined, so that an instruction count can take exactly these frames
        (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*FrameRig::frame*'). */
    __attribute__ ((noinline)) void frame (const std::function<void()>& beforeTick = {},
                                           const std::function<void()>& afterTick = {})
    {
        if (beforeTick)
            beforeTick();
        tick();
        if (afterTick)
            afterTick();
        paint();
    }

    /** Runs untimed frames (a cold picture or a first paint is not part of a steady frame) and starts counting. */
    void warmUp (int n, const std::function<void()>& beforeTick = {})
    {
        for (int i = 0; i < n; ++i)
        {
            if (beforeTick)
                beforeTick();
            tick();
            paint();
        }
        frames = 0;
        painted = rectangles = 0.0;
    }

    void report (benchmark::State& state) const
    {
        const auto n = juce::jmax (1.0, (double) frames);
        state.counters["painted%"] = 100.0 * painted / n / ((double) editor.getWidth() * editor.getHeight());
        state.counters["rects"] = rectangles / n;
    }

    NewProjectAudioProcessorEditor editor;
    QSMainView& view;

private:
    const bool whole;
    juce::Image picture;
    DirtyAreas* dirty = nullptr;
    double now = 0.0;
    double painted = 0.0, rectangles = 0.0;
    int frames = 0;
};

/** Warms the rig up with music for the given frames, then times its frames, each after a frame's worth of music
    went through processBlock untimed. */
void timeFramesWithMusic (benchmark::State& state, FrameRig& rig, Music& music, int warmFrames)
{
    rig.warmUp (warmFrames, [&music] { music.play (800); });
    for (auto _ : state)
    {
        state.PauseTiming();
        music.play (800);
        state.ResumeTiming();
        rig.frame();
    }
    rig.report (state);
}

// The play screen with nothing playing.
void BM_MainViewFrame (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    FrameRig rig (processor, state.range (0) != 0);
    rig.warmUp (120);
    for (auto _ : state)
        rig.frame();
    rig.report (state);
}

/** One frame while music plays: a frame's worth of music goes through processBlock (untimed), then the view's
    tick (which analyses it and feeds the drawn controller) and the paint are timed. */
void BM_MainViewFrameWithMusic (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    Music music (processor);
    FrameRig rig (processor, state.range (0) != 0);
    timeFramesWithMusic (state, rig, music, 120);
}

/** One frame with the roaming STARZY out on the view while music plays: his visit, embers, notes, trail and bubble
    run in the view's tick and are painted where he moved. */
void BM_MainViewFrameStarzy (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    Music music (processor);
    FrameRig rig (processor, state.range (0) != 0, [] (QSMainView& view) { view.overlay.setStarBuddyOnView (&view, true); });
    timeFramesWithMusic (state, rig, music, 240);
}

/** One frame with the guided tour over the view on the FILTER step: the dim layer with its hole, the panel, STARZY,
    the bobbing controller picture and the line typing. Only the panel and the ring repaint. */
void BM_MainViewFrameTour (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    FrameRig rig (processor, state.range (0) != 0, [] (QSMainView& view)
    {
        view.startTour (false);
        view.tour.stepIndex = 9;
        view.tour.showStep();
    });
    rig.warmUp (60, [] {});
    for (auto _ : state)
    {
        state.PauseTiming();
        if (! rig.view.tour.isTyping())
            rig.view.tour.showStep();
        state.ResumeTiming();
        rig.frame();
    }
    rig.report (state);
}

/** One frame while a world event runs: the view dimmed, STARZY on it saying a line; a running event repaints the
    whole view every tick. The catalogue holds this one entry only for the benchmark. */
void BM_MainViewFrameWorld (benchmark::State& state)
{
    WorldEvent event;
    event.title = "bench";
    event.duration = 1.0e6f;
    WorldMove say;
    say.act = 1;
    say.line = "the filter wants a little {wobble}, trust me";
    WorldMove dim;
    dim.flags = fxDim | fxRedAlarm;
    dim.value = 0.6f;
    event.moves = { say, dim };
    worldCatalogue() = { event };
    {
        NewProjectAudioProcessor processor;
        FrameRig rig (processor, state.range (0) != 0, [] (QSMainView& view)
        {
            view.world.worldRewards = false;
            view.startWorldEvent (0);
        });
        rig.warmUp (120, [] {});
        for (auto _ : state)
            rig.frame();
        rig.report (state);
    }
    worldCatalogue().clear();
}

/** One frame of the test event "gags" from 3.5 s on: the giant STARZY with his caption over the fatal error, the
    deleting dialog and the advert under it, the whole view repainting every tick. The product runs no event (its
    catalogue is empty), so the figure is stated, not held to the frame target. */
void BM_MainViewFrameWorldEvent (benchmark::State& state)
{
    {
        worldfix::CaptionCrashDeleteAd fixture;
        NewProjectAudioProcessor processor;
        FrameRig rig (processor, state.range (0) != 0, [] (QSMainView& view)
        {
            view.world.worldRewards = false;
            view.startWorldEvent (0);
        });
        rig.warmUp (210, [] {});
        for (auto _ : state)
            rig.frame();
        rig.report (state);
    }
}

/** One frame with the roaming STARZY painted in full while he talks: a visit on the view, a new line in his bubble
    whenever the last one has gone, and the view's own speech bubble typing a line. Only his dirty area repaints. */
void BM_MainViewFrameCompanion (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    FrameRig rig (processor, state.range (0) != 0, [] (QSMainView& view) { view.overlay.setStarBuddyOnView (&view, true); });
    auto& view = rig.view;
    int n = 0;
    const auto talk = [&view, &n]
    {
        if (auto* b = view.overlay.roamingBuddy.get(); b != nullptr && b->bubbleHold <= 0.0f)
            b->showLine (n++ % 2 == 0 ? "my mp3 player holds like 64 songs and they're all bangers" : "crunchy bits incoming");
        if (! view.bubble.isVisible())
            view.bubble.show ("the filter wants a little wobble, trust me on this one", 1);
    };
    rig.warmUp (240, talk);
    for (auto _ : state)
        rig.frame (talk, [] {});
    rig.report (state);
}

// A frame with the play screen's look layers up: the input badge, the touchpad hint panel and its chips, a toast,
// a MIX pill and the sky. Layers 1 adds the BUTTON LEGEND; layers 2 drags the MIX knob (a new value every frame).
void BM_MainViewFrameLayers (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    const bool dragging = state.range (0) == 2;
    FrameRig rig (processor, state.range (1) != 0, [&state] (QSMainView& view)
    {
        view.settings.animations = true;
        view.padReading = [] { PadState pad; pad.connected = true; return pad; };
        view.padState.connected = true;
        view.playState.legendShown = state.range (0) == 1;
    });
    auto& view = rig.view;
    int n = 0;
    const auto beforeTick = [&]
    {
        view.toastText = "CONTROLLER CONNECTED";
        view.toastTime = 2.0f;
        if (dragging)
            view.stickMixKnobs[0].setValue ((n++ % 100) / 100.0, juce::dontSendNotification);
    };
    const auto afterTick = [&view] { view.overlayState.stickMixReveal[0] = 1.2f; };
    for (int i = 0; i < 120; ++i)
    {
        beforeTick();
        rig.tick();
        afterTick();
        rig.paint();
    }
    rig.warmUp (0);
    for (auto _ : state)
        rig.frame (beforeTick, afterTick);
    rig.report (state);
}

/** One frame with GYRO GLIDE on while music plays: a pad rocking side to side and forward and back (about 1.3 s a
    swing) bends the glide and the tone through the parameter tree every frame, and the dial under the controller
    follows what the audio applies. */
void BM_MainViewFrameGlide (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    Music music (processor);
    int n = 0;
    FrameRig rig (processor, state.range (0) != 0, [&n] (QSMainView& view)
    {
        view.settings.glideOn = true;
        view.settings.glideLift = true;
        view.applySettings();
        view.padReading = [&n]
        {
            const float t = (float) n++ / 60.0f;
            PadState pad;
            pad.connected = true;
            pad.source = 3;
            pad.motionValid = true;
            const float side = 0.45f * std::sin (4.8f * t), forward = 0.3f * std::sin (3.1f * t);
            pad.accelX = -std::sin (side);
            pad.accelZ = std::sin (forward);
            pad.accelY = std::sqrt (std::max (0.0f, 1.0f - pad.accelX * pad.accelX - pad.accelZ * pad.accelZ));
            return pad;
        };
    });
    timeFramesWithMusic (state, rig, music, 120);
}

// The plain frame while a burst of 70 around a button runs (a new one every second of frames).
void BM_MainViewFrameWithBurst (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    FrameRig rig (processor, state.range (0) != 0);
    rig.warmUp (120);
    int n = 0;
    const auto burst = [&]
    {
        if (n++ % 60 == 0)
            rig.view.fxOverlay.emitBurst (juce::Rectangle<float> (600, 500, 120, 40), 0xff3d7bffu, 0xffffffffu, 70);
    };
    for (auto _ : state)
        rig.frame (burst);
    rig.report (state);
}

// The SCREEN at its largest while music plays: 0 the big screen (its default view), 1 the 4-UP screen on the
// controller, 2 the 4-UP screen as the big screen, 3 MOSAIC and 4 FERRO on the controller.
void BM_MainViewFrameScreen (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    Music music (processor);
    const auto kind = (int) state.range (0);
    FrameRig rig (processor, state.range (1) != 0, [kind] (QSMainView& view)
    {
        view.settings.quadView = kind == 1 || kind == 2;
        if (kind == 3 || kind == 4)
            view.setScreenView (kind == 3 ? 14 : 15, false);
        if (kind == 0 || kind == 2)
            view.toggleBigScreen();
    });
    timeFramesWithMusic (state, rig, music, 120);
    static const char* const names[] { "BIG SCREEN", "4-UP", "4-UP BIG SCREEN", "MOSAIC", "FERRO" };
    state.SetLabel (names[juce::jlimit (0, 4, kind)]);
}

// A frame with the skin moving in its busiest modes: 8 (glints orbiting three anchors, forced on finish 1) and the
// outline track of finish 20; -1 is the same frame on finish 1 with the motion off. 240 frames run before timing,
// so the cold body picture is not counted.
void BM_MainViewFrameSkinMotion (benchmark::State& state)
{
    // A processor of its own: what other cases leave in a shared one (their audio, its analysis) is not part of
    // this frame.
    NewProjectAudioProcessor processor;
    const auto arg = (int) state.range (0);
    const auto savedSeed = activeSkinSeed;
    activeSkinSeed = 0;
    {
        FrameRig rig (processor, state.range (1) != 0, [arg] (QSMainView& view)
        {
            view.settings.skinMotion = arg != -1;
            view.applySettings();
            view.lookRecord.finish = arg == 20 ? 20 : 1;
        });
        auto& view = rig.view;
        rig.tick();
        if (arg == 8)
        {
            view.pad.skinMotion.mode = 8;
            view.pad.skinMotion.particles.clear();
        }
        rig.warmUp (240);
        for (auto _ : state)
            rig.frame();
        state.counters["particles"] = (double) view.pad.skinMotion.particles.size();
        rig.report (state);
    }
    activeSkinSeed = savedSeed;
}

// A frame of the settings page on the RUMBLE tab, its live meters fed a new onset every frame, the list gliding
// between its top and 300 px down and back every 1.5 s. Text laid out while scrolling is counted: rows are measured
// once per tab, so both counters read 0.
void BM_MainViewFrameSettingsPage (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    int beat = 0;
    FrameRig rig (processor, state.range (0) != 0, [&beat] (QSMainView& view)
    {
        auto& meters = view.overlay.getRumbleMeters();
        meters.eventSource = [&beat]
        {
            HapticEvent e;
            const float phase = (float) (beat % 30) / 30.0f;
            e.kick = 1.0f - phase;
            e.bass = 0.5f + 0.5f * std::sin (6.2831853f * phase);
            e.snare = phase > 0.5f ? 1.0f - phase : 0.0f;
            e.hats = 0.3f;
            e.mids = 0.2f;
            return e;
        };
        meters.leftMotorSource = [&beat] { return (float) (beat % 20) / 20.0f; };
        meters.rightMotorSource = [&beat] { return (float) (beat % 13) / 13.0f; };
        view.overlay.openPage (17);
        view.overlay.showTab (4);
    });
    auto& overlay = rig.view.overlay;
    rig.warmUp (90);

    const auto layouts = wrappedTextLayoutCount();
    const auto builds = overlay.geometryBuilds;
    int n = 0;
    const auto beforeTick = [&]
    {
        if (n % 90 == 0)
            overlay.scrollTarget = (n / 90) % 2 == 0 ? 300.0f : 0.0f;
        ++n;
        ++beat;
    };
    const auto afterTick = [&overlay] { overlay.getRumbleMeters().repaint(); };
    for (auto _ : state)
        rig.frame (beforeTick, afterTick);

    state.counters["textLayouts"] = (double) (wrappedTextLayoutCount() - layouts);
    state.counters["rowMeasures"] = (double) (overlay.geometryBuilds - builds);
    rig.report (state);
}

/** One frame on the guide's THE 8 KNOBS page with its figure animating and a knob step every 90 frames: what the
    overlay's tick marks dirty (the figure box every second tick, the whole page on a step), or the whole editor,
    which lays the body and the captions out again each frame. */
void BM_MainViewFrameGuidePage (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    FrameRig rig (processor, state.range (0) != 0, [] (QSMainView& view) { view.overlay.openPage (2); });
    auto& overlay = rig.view.overlay;
    rig.warmUp (90);

    int n = 0;
    const auto beforeTick = [&]
    {
        if (++n % 90 == 0)
            overlay.stepSubItem (1);
    };
    for (auto _ : state)
        rig.frame (beforeTick);
    rig.report (state);
}

/** One frame on the settings page's PAD tab while a controller moves: the view's raw and shaped snapshots change
    every frame (sticks circling, a finger swiping, buttons pulsing) and the readings tick once per frame as their
    16 ms timer would. "whole" 1 repaints the whole editor. */
void BM_MainViewFramePadTab (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    PadState pad;
    FrameRig rig (processor, state.range (0) != 0, [&pad] (QSMainView& view)
    {
        view.padReading = [&pad] { return pad; };
        view.settings.gamepad = true;
        view.overlay.openPage (17);
        view.overlay.showTab (5);
    });
    auto& readings = rig.view.overlay.getPadReadings();
    int n = 0;
    const auto beforeTick = [&]
    {
        // Buttons the PAD tab only tests (the shoulders would change the tab).
        const float a = 0.11f * (float) n++;
        pad.connected = true;
        pad.source = 3;
        pad.leftX = 0.9f * std::cos (a);
        pad.leftY = 0.9f * std::sin (a);
        pad.rightX = 0.4f * std::sin (2.0f * a);
        pad.rightY = 0.6f * std::cos (0.5f * a);
        pad.leftTrigger = 0.5f + 0.5f * std::sin (a);
        pad.buttons = (n / 20) % 2 == 0 ? PadButton::leftStick | PadButton::touchpad : 0u;
        pad.touchDown = (n / 40) % 2 == 0;
        pad.touchX = 0.1f + 0.02f * (float) (n % 40);
        pad.touchY = 0.5f;
        pad.motionValid = true;
        pad.accelX = 0.4f * std::sin (a);
        pad.accelY = -0.9f;
        pad.accelZ = 0.2f;
    };
    const auto afterTick = [&readings] { readings.timerCallback(); };
    rig.warmUp (90);
    for (auto _ : state)
        rig.frame (beforeTick, afterTick);
    state.counters["connected"] = rig.view.lastPadState.connected ? 1.0 : 0.0;
    state.counters["shown"] = readings.isVisible() ? 1.0 : 0.0;
    rig.report (state);
}

/** One frame on the guide's SKINS page. "fresh" 1 clears the three kept pictures before every frame, so each frame
    renders one controller picture: the hitch of the page's first three frames and of a shell change. */
void BM_MainViewFrameSkinsFigure (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    FrameRig rig (processor, false, [] (QSMainView& view)
    {
        for (int page = 0; page < (int) view.overlay.guidePages.size(); ++page)
            if (view.overlay.guidePages[(size_t) page].figure == 35)
                view.overlay.openPage (page);
    });
    auto& overlay = rig.view.overlay;
    const bool fresh = state.range (0) != 0;
    rig.warmUp (90);
    const auto beforeTick = [&]
    {
        if (fresh)
            overlay.skinPreviewKey = {};
    };
    for (auto _ : state)
        rig.frame (beforeTick);
    rig.report (state);
}

/** A frame with the player bar open and a built-in song playing: the song's blocks go through processBlock (untimed),
    then the tick and the paint are timed. "bar" 0 is the same frame with the bar closed, so that the difference is
    the bar's. */
void BM_MainViewFramePlayerBar (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    const bool bar = state.range (1) != 0;
    FrameRig rig (processor, state.range (0) != 0, [bar] (QSMainView& view)
    {
        view.player.barOpen = bar;
        view.player.playEntry (12);
    });

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    const auto sound = [&]
    {
        for (int block = 0; block < 2; ++block)
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
        }
    };
    rig.warmUp (120, sound);
    for (auto _ : state)
    {
        state.PauseTiming();
        sound();
        state.ResumeTiming();
        rig.frame();
    }
    rig.report (state);
    processor.setMediaPlaying (false);
}

/** The player alone, as the window paints it while the bar is open and a song plays: its tick and the regions the
    tick marked (the seek area, the play button and the cover). "library" 1 has the library open too, which repaints
    the whole panel every frame. */
void BM_PlayerFrame (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    AppSettings settings;
    LookRecord record;
    MusicPlayer player (&processor, &record, &settings);
    player.setBounds (0, 0, 720, 292);
    player.setVisible (true);
    player.barOpen = true;
    player.libraryOpen = state.range (0) != 0;
    player.playEntry (12);
    auto* dirty = new DirtyAreas (player);
    player.setCachedComponentImage (dirty);
    juce::Image frame (juce::Image::ARGB, 720, 292, true, juce::SoftwareImageType());
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int i = 0; i < 120; ++i)
        player.tick (1.0f / 60.0f);
    dirty->areas.clear();

    double painted = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int block = 0; block < 2; ++block)
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
        }
        state.ResumeTiming();
        player.tick (1.0f / 60.0f);
        painted += paintAreas (player, dirty->areas, frame) / (720.0 * 292.0);
        dirty->areas.clear();
        benchmark::DoNotOptimize (frame.getPixelData());
    }
    state.counters["painted%"] = 100.0 * painted / juce::jmax (1.0, (double) state.iterations());
    player.setCachedComponentImage (nullptr);
    processor.setMediaPlaying (false);
}
BENCHMARK (BM_PlayerFrame)->Arg (0)->Arg (1)->ArgName ("library")->Unit (benchmark::kMillisecond);

/** Rebuilding the music list over 2000 imported files: each is sniffed and opened once for its length. */
void BM_RebuildSongList2000 (benchmark::State& state)
{
    auto& processor = sharedProcessor();
    const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("rebuild-bench");
    AppSettings settings;
    {
        juce::WavAudioFormat wav;
        juce::AudioBuffer<float> tone (1, 2000);
        for (int i = 0; i < tone.getNumSamples(); ++i)
            tone.setSample (0, i, 0.3f * std::sin ((float) i * 0.2f));
        folder.createDirectory();
        for (int i = 0; i < 2000; ++i)
        {
            const auto file = folder.getChildFile ("Artist " + juce::String (i % 37) + " - Song " + juce::String (i) + ".wav");
            auto stream = std::make_unique<juce::FileOutputStream> (file);
            std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 8000.0, 1, 16, {}, 0));
            if (writer == nullptr)
                continue;
            stream.release();
            writer->writeFromAudioSampleBuffer (tone, 0, tone.getNumSamples());
            settings.tracks.add (file.getFullPathName());
        }
    }
    LookRecord record;
    MusicPlayer player (&processor, &record, &settings);

    for (auto _ : state)
        player.rebuildSongList();

    state.counters["files"] = (double) (player.entries.size() - MusicPlayer::radioCount);
    folder.deleteRecursively();
}
/** The skin locker's reveal at its densest: the burst frame with the most particles of the three biggest presets
    (LEGENDARY, DARK MATTER, the signature finish) at full intensity. One frame is its update and both layers at
    1200 x 700; every iteration starts from that same moment. */
void BM_RevealFrameDensestBurst (benchmark::State& state)
{
    const juce::Rectangle<float> panel (0.0f, 0.0f, 1200.0f, 700.0f), hero (411.0f, 176.75f, 378.0f, 283.5f);
    const std::array<juce::Colour, 4> colours { juce::Colour (0xff3d7bff), juce::Colour (0xffff5fa8),
                                                juce::Colour (0xff35d39a), juce::Colour (0xffffd24a) };
    const auto picture = lockersample::skinPicture (392, 294, colours);

    auto densest = std::make_unique<RollReveal>();
    for (const auto& [row, style] : { std::pair<int, int> { 6, 9 }, { 7, 8 }, { 11, 10 } })
    {
        auto reveal = std::make_unique<RollReveal>();
        reveal->begin (lockersample::request (row, style, row == 11 ? 0 : -1, false, 1.0f, picture), hero);
        while (! reveal->isIdle())
        {
            reveal->update (1.0f / 60.0f, hero);
            if (reveal->phase >= 3 && reveal->particleCount > densest->particleCount)
                *densest = *reveal;
        }
    }

    auto reveal = std::make_unique<RollReveal>();
    juce::Image frame (juce::Image::ARGB, 1200, 700, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        *reveal = *densest;
        reveal->update (1.0f / 60.0f, hero);
        juce::Graphics g (frame);
        g.fillAll (juce::Colour (0xff0b0d14));
        reveal->paintBehind (g, panel, hero);
        reveal->paintFront (g, panel, hero);
        benchmark::DoNotOptimize (frame.getPixelData());
    }
    state.counters["particles"] = (double) densest->particleCount;
    state.counters["row"] = (double) densest->presetRow;
}
BENCHMARK (BM_RevealFrameDensestBurst)->Unit (benchmark::kMillisecond);

/** A frame of the skin locker at 1200 x 700 with ten saved skins, their pictures made before timing: its tick,
    then its whole paint (panel, children and what it draws over them) into an offscreen picture. view 0 the
    carousel at rest, 1 a reveal running (spin, effect and end, started again whenever one ends), 2 the drop-rates
    page fully shown. The locker ticks itself here, so the view's own tick is left out. window is the editor
    window's width: at 1320 the locker is drawn 1:1 at the origin, at other widths it is drawn as the window draws
    it, scaled by width / 1320 from its place in the overlay (14, 54). */
void BM_SkinLockerFrame (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    NewProjectAudioProcessorEditor editor (processor);
    auto& view = editor.getView();
    auto& overlay = view.overlay;
    double now = 0.0;
    overlay.clock = [&now] { return now; };
    overlay.wallClock = [] { return (juce::int64) 1700000000000; };
    overlay.settings->locker.clear();
    for (int i = 0; i < 10; ++i)
        overlay.settings->locker.add (i % 4 == 3 ? juce::String (i) + ":0" : "18:" + juce::String (1000 + 7919 * i));
    overlay.openLockerWithMessage ({});
    auto& locker = *overlay.skinLocker;
    locker.setBounds (0, 0, 1200, 700);
    const int mode = (int) state.range (0);
    if (mode == 2)
        locker.showOdds (true);

    const float scale = (float) state.range (1) / (float) QSMainView::designWidth;
    const auto toWindow = scale == 1.0f ? juce::AffineTransform()
                                        : juce::AffineTransform::translation (14.0f, 54.0f).scaled (scale);
    const auto frameArea = juce::Rectangle<float> (1200.0f, 700.0f).transformedBy (toWindow).getSmallestIntegerContainer();
    juce::Image frame (juce::Image::ARGB, frameArea.getRight(), frameArea.getBottom(), true, juce::SoftwareImageType());
    const auto frameOf = [&]
    {
        now += 1000.0 / 60.0;
        locker.tick (1.0f / 60.0f);
        juce::Graphics g (frame);
        g.addTransform (toWindow);
        locker.paintEntireComponent (g, true);
    };
    // Every picture of the neighbourhood is made and the opening has run out before timing.
    for (int i = 0; i < 600; ++i)
        frameOf();

    for (auto _ : state)
    {
        if (mode == 1 && locker.revealTime < 0.0f)
        {
            locker.unsavedRoll.clear();
            locker.beginReveal ("18:" + juce::String (424242 + (int) now));
        }
        frameOf();
        benchmark::DoNotOptimize (frame.getPixelData());
    }
    state.counters["pictures"] = (double) locker.pictureCache.size();
    state.counters["sparks"] = (double) locker.sparks.size();
}
BENCHMARK (BM_SkinLockerFrame)
    ->ArgNames ({ "view", "window" })
    ->ArgsProduct ({ { 0, 1, 2 }, { 1320, 924, 1980 } })
    ->Iterations (600)
    ->Unit (benchmark::kMillisecond);

// A frame with ten stickers on the shell: one half peeled (the peel layer draws it over the pad), one sliding off
// (each frame starts it at the same point of its slide), the other eight flat, and two fading peel marks. The
// tick runs and the whole editor is painted, as while a peel spring moves. The clock moves 1/60 s a tick and
// eight seconds run first, so the boot intro and the drops' messages, toasts and bursts are over. Range 0 is the
// same view without stickers, for the difference.
void BM_MainViewFrameStickers (benchmark::State& state)
{
    auto& processor = sharedProcessor();
    NewProjectAudioProcessorEditor editor (processor);
    auto& view = editor.getView();
    double now = 0.0;
    view.clock = [&now] { return now; };
    const auto tick = [&view, &now] { now += 1000.0 / 60.0; view.tick(); };
    const bool withStickers = state.range (0) != 0;

    // The drops are saved; an earlier run's stickers would load with the view.
    view.settings.customStickers.clear();
    view.findOpenShellSpots();
    // Dropped on the open spots of the shell, one after the other, until ten have found room.
    const std::int32_t ids[] = { 7, 23, 1234567, 47, 35, 2000000001, 140, 31, 1040, 22 };
    const auto spots = view.pad.stickerSlots;
    size_t next = withStickers ? 0 : std::size (ids);
    for (const auto& spot : spots)
    {
        if (next == std::size (ids))
            break;
        const auto before = view.settings.customStickers.size();
        view.dropSticker (ids[next], { spot.x, spot.y });
        if (view.settings.customStickers.size() > before)
            ++next;
    }
    for (int i = 0; i < 480; ++i)
        tick();
    view.pad.layoutStickers();

    auto& placed = view.pad.placedStickers;
    if (withStickers && placed.size() < 10)
    {
        state.SkipWithError ("fewer than ten stickers found room");
        return;
    }
    float slideAt = 0.0f;
    if (withStickers)
    {
        view.pad.pullSticker (1, { -1.0f, 0.6f }, 0.5f);
        placed[1].lift = 0.5f;
        view.pad.peelSticker (false);
        view.pad.pullSticker (2, { 0.3f, 1.0f }, 1.0f);
        view.pad.peelSticker (true);
        view.pad.pullSticker (3, { 0.0f, 1.0f }, 1.0f);
        view.pad.peelSticker (true);
        placed[3].fallTime = -1.0f; // gone: only its mark stays
        slideAt = 0.4f * placed[2].slideDuration;
    }

    juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        if (withStickers)
        {
            placed[2].fallTime = slideAt;
            for (auto& mark : view.pad.peelResidues)
                mark.age = 6.0f;
        }
        tick();
        paintAreas (editor, juce::RectangleList<int> (editor.getLocalBounds()), frame);
    }
    state.counters["overControls"] = (double) std::count_if (placed.begin(), placed.end(), [] (const PlacedSticker& p) { return p.overControl; });
    state.counters["iridescent"] = (double) std::count_if (placed.begin(), placed.end(), [] (const PlacedSticker& p) { return isIridescentSticker (p.id); });
    state.counters["stickers"] = (double) placed.size();
    state.counters["marks"] = (double) view.pad.peelResidues.size();
    view.settings.customStickers.clear();
    view.settings.save();
}

BENCHMARK (BM_MainViewFrame)->ArgName ("whole")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MainViewFrameWithMusic)->ArgName ("whole")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MainViewFrameStarzy)->ArgName ("whole")->Arg (0)->Arg (1)->Iterations (600)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MainViewFrameTour)->ArgName ("whole")->Arg (0)->Arg (1)->Iterations (300)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MainViewFrameCompanion)->ArgName ("whole")->Arg (0)->Arg (1)->Iterations (600)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MainViewFrameWorld)->ArgName ("whole")->Arg (0)->Arg (1)->Iterations (300)->Unit (benchmark::kMillisecond);
// 300 frames from 3.5 s end at 8.5 s, inside the 16 s event.
BENCHMARK (BM_MainViewFrameWorldEvent)->ArgName ("whole")->Arg (0)->Arg (1)->Iterations (300)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MainViewFrameLayers)
    ->ArgsProduct ({ { 0, 1, 2 }, { 0, 1 } })
    ->ArgNames ({ "layers", "whole" })
    ->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MainViewFrameWithBurst)->ArgName ("whole")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MainViewFrameGlide)->ArgName ("whole")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MainViewFrameScreen)
    ->ArgsProduct ({ { 0, 1, 2, 3, 4 }, { 0, 1 } })
    ->ArgNames ({ "screen", "whole" })
    ->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MainViewFrameSettingsPage)->ArgName ("whole")->Arg (0)->Arg (1)->Iterations (540)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MainViewFrameGuidePage)->ArgName ("whole")->Arg (0)->Arg (1)->Iterations (540)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MainViewFramePadTab)->ArgName ("whole")->Arg (0)->Arg (1)->Iterations (540)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MainViewFrameSkinsFigure)->ArgName ("fresh")->Arg (0)->Arg (1)->Iterations (120)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MainViewFramePlayerBar)
    ->ArgsProduct ({ { 0, 1 }, { 1, 0 } })
    ->ArgNames ({ "whole", "bar" })
    ->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RebuildSongList2000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MainViewFrameStickers)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
// 661 frames at 60 Hz are one whole period of the sheen sweep (11.01 s), so every run averages the same frames.
BENCHMARK (BM_MainViewFrameSkinMotion)
    ->ArgsProduct ({ { -1, 8, 20 }, { 0, 1 } })
    ->ArgNames ({ "mode", "whole" })
    ->Iterations (661)
    ->Unit (benchmark::kMillisecond);

/** A frame with the button-set locker open over the view: 20 saved sets, their thumbnails and cell pictures made
    before timing. The view's tick and a whole paint every frame; the locker's own 30 Hz timer (its animation, the
    live picture every 12 ticks and the thumbnail warm-up) every second frame. */
void BM_ButtonsLockerFrame (benchmark::State& state)
{
    NewProjectAudioProcessor processor;
    NewProjectAudioProcessorEditor editor (processor);
    auto& view = editor.getView();
    double now = 0.0;
    view.clock = [&now] { return now; };
    view.showingNow = [] { return true; };
    view.settings.buttonStyles.clear();
    for (int i = 0; i < 20; ++i)
        view.settings.buttonStyles.add (i % 5 == 4 ? juce::String (i % 18) + ":0" : "18:" + juce::String (1000 + 7919 * i));
    view.openButtonsPanel();
    auto& locker = view.buttonsPanel;
    locker.stopTimer();
    juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    // The opening runs out and every thumbnail is rendered (one per 35 ms), then every visible cell is kept.
    for (int i = 0; i < 60; ++i)
    {
        now += 40.0;
        locker.timerCallback();
    }
    paintAreas (editor, juce::RectangleList<int> (editor.getLocalBounds()), frame);

    int n = 0;
    for (auto _ : state)
    {
        now += 1000.0 / 60.0;
        view.tick();
        if (n++ % 2 == 0)
            locker.timerCallback();
        paintAreas (editor, juce::RectangleList<int> (editor.getLocalBounds()), frame);
        benchmark::DoNotOptimize (frame.getPixelData());
    }
    state.counters["cells"] = (double) locker.cellPictures.size();
    locker.close (false);
}
BENCHMARK (BM_ButtonsLockerFrame)->Unit (benchmark::kMillisecond);
}

int main (int argc, char** argv)
{
    const auto home = testenv::usePrivateHome ("glimmerknoll-editor-bench");
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        {
            // The view stays in the editor: a plug-in keeping its own window would paint only its parked card here.
            AppSettings s;
            s.keepWindowOpen2 = false;
            // Past the first start: the language picker, the tour and the boot intro are behind the player.
            s.tourDone = true;
            s.bootIntro = false;
            s.save();
        }
        {
            // A first editor tunes the settings to this machine once; its toast would lie over the first case.
            NewProjectAudioProcessor processor;
            NewProjectAudioProcessorEditor editor (processor);
        }
        benchmark::Initialize (&argc, argv);
        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            result = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        processorInstance.reset();
    }
    home.deleteRecursively (false);
    return result;
}
