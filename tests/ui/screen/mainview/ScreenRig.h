#pragma once

// A main view with real music going through its processor, ticked by hand: for the SCREEN painter's tests, its
// gallery and its benchmark. The window-keeping default and the intro are switched off, so nothing covers the
// SCREEN, and the mood line waits until a test asks for one.

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

#include "tests/ui/screen/ScreenScenes.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

namespace screenrig
{
struct Rig
{
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
    screenscenes::Source music = screenscenes::chordWithDrums();
    std::int64_t sampleIndex = 0;
    double nowMs = 100000.0;
    bool playing = true;
    static constexpr double rate = 48000.0;
    static constexpr int blockSize = 800;   // one 60 Hz tick of sound

    template <typename Change>
    explicit Rig (Change&& change)
    {
        editortest::writeSettings ([&change] (AppSettings& s)
        {
            s.keepWindowOpen2 = false;
            s.weirdMessages = false;
            change (s);
        });
        processor = editortest::makeProcessor (false);
        processor->setPlayConfigDetails (2, 2, rate, blockSize);
        processor->prepareToPlay (rate, blockSize);
        view = std::make_unique<QSMainView> (*processor);
        view->clock = [this] { return nowMs; };
        view->showingNow = [] { return true; };
        view->lastTickMs = nowMs;
        view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
    }

    Rig() : Rig ([] (AppSettings&) {}) {}

    ~Rig()
    {
        view.reset();
        processor->releaseResources();
    }

    /** One block of music (or silence) through processBlock. */
    void playBlock()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int i = 0; i < blockSize; ++i)
        {
            const auto [l, r] = playing ? music (sampleIndex++, rate) : std::pair<float, float> { 0.0f, 0.0f };
            buffer.setSample (0, i, l);
            buffer.setSample (1, i, r);
        }
        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);
    }

    /** n ticks of the view, each after a block of sound, 1/60 s apart. */
    void tick (int n = 1)
    {
        for (int i = 0; i < n; ++i)
        {
            playBlock();
            nowMs += 1000.0 / 60.0;
            view->tick();
        }
    }

    /** The SCREEN area of the view as drawn, with the tabs, picker and chip over it. */
    juce::Image screenPicture()
    {
        return picture (QSMainView::screenArea().toNearestInt());
    }

    juce::Image picture (juce::Rectangle<int> area)
    {
        juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.setOrigin (-area.getPosition());
        g.reduceClipRegion (area);
        view->paintEntireComponent (g, true);
        return image;
    }

    /** Only the SCREEN painter, into a picture of the SCREEN's size. */
    juce::Image painted()
    {
        juce::Image image (juce::Image::ARGB, 512, 272, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        view->drawScreen (g, { 0.0f, 0.0f, 512.0f, 272.0f });
        return image;
    }
};
}
