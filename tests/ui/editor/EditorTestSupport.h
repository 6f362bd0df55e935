#pragma once

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>

#include "engine/PluginProcessor.h"
#include "settings/AppSettings.h"
#include "settings/DataFolder.h"
#include "ui/editor/QSMainView.h"

// A processor as the plug-in or the standalone program makes it, and settings written before a view reads them.
namespace editortest
{
inline std::unique_ptr<NewProjectAudioProcessor> makeProcessor (bool standalone)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (standalone ? juce::AudioProcessor::wrapperType_Standalone
                                                             : juce::AudioProcessor::wrapperType_VST3);
    auto processor = std::make_unique<NewProjectAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

/** Starts from the default settings file, changed by the given function, as the next view will load it. */
template <typename Change>
void writeSettings (Change&& change)
{
    settingsFile().deleteFile();
    AppSettings s;
    change (s);
    s.save();
}

/** A showing view (no intro, tour done) of the plug-in over a settings file written first, its clock moved by the
    test alone. */
struct HandClockedView : ::testing::Test
{
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
    double nowMs = 100000.0;

    template <typename Change>
    void make (Change&& change)
    {
        view.reset();
        writeSettings ([&change] (AppSettings& s)
        {
            s.bootIntro = false;
            s.tourDone = true;
            change (s);
        });
        processor = makeProcessor (false);
        view = std::make_unique<QSMainView> (*processor);
        view->clock = [this] { return nowMs; };
        view->showingNow = [] { return true; };
        view->lastTickMs = nowMs;
    }

    void make() { make ([] (AppSettings&) {}); }
};

/** The real view at its design size with a fake pad (connected, its buttons in reading), its clock stepping 10 ms per
    view tick. */
struct PadFedView : ::testing::Test
{
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
    PadState reading;
    double nowMs = 200000.0;

    template <typename Change>
    void startView (bool standalone, Change&& change)
    {
        view.reset();
        writeSettings (change);
        processor = makeProcessor (standalone);
        view = std::make_unique<QSMainView> (*processor);
        view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
        view->clock = [this] { return nowMs; };
        view->showingNow = [] { return true; };
        view->lastTickMs = nowMs;
        reading.connected = true;
        reading.source = 3;
        view->padReading = [this] { return reading; };
    }

    void TearDown() override { view.reset(); }

    void tick (int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            nowMs += 10.0;
            view->tick();
        }
    }

    /** One frame with the buttons down, one with them up. */
    void press (juce::uint32 buttons)
    {
        reading.buttons = buttons;
        tick();
        reading.buttons = 0;
        tick();
    }
};
/** Counts the host gestures per parameter id. */
struct GestureCounter : juce::AudioProcessorListener
{
    explicit GestureCounter (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~GestureCounter() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { ++changes[idOf (index)]; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { ++begins[idOf (index)]; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ++ends[idOf (index)]; }

    juce::String idOf (int index) const
    {
        if (auto* p = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]))
            return p->paramID;
        return {};
    }

    juce::AudioProcessor& processor;
    std::map<juce::String, int> begins, ends, changes;
};
}
