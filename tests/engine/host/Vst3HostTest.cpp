#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/ExpectedParameters.h"
#include "engine/FactoryPresets.h"
#include "engine/ParameterIds.h"
#include "engine/Parameters.h"
#include "online/ServiceClient.h"
#include "settings/AppSettings.h"
#include "settings/DataFolder.h"
#include "support/MessagePump.h"
#if JUCE_WINDOWS
 #include "platform/WindowsHeaders.h"
#else
 #include "support/TestXWindows.h"
#endif

// Loads the built VST3 bundle the way a host does and checks what a host sees.
namespace
{
float normalisedOf (const expected::Parameter& p, float value)
{
    switch (p.kind)
    {
        case expected::Kind::floating:
            return juce::NormalisableRange<float> (p.start, p.end, p.interval, p.skew).convertTo0to1 (value);
        case expected::Kind::choice:
        case expected::Kind::integer:
        case expected::Kind::boolean:
            return (value - p.start) / (p.end - p.start);
    }
    return 0.0f;
}

const expected::Parameter& expectedParameter (const char* id)
{
    for (const auto& p : expected::parameters)
        if (juce::String (p.id) == id)
            return p;
    throw std::runtime_error (std::string ("no expected parameter ") + id);
}

// What the host must read for a real value: the parameter's own legal value, normalised.
float hostValueFor (const char* id, float value)
{
    const auto& p = expectedParameter (id);
    if (p.kind != expected::Kind::floating)
        return normalisedOf (p, std::round (value));
    const juce::NormalisableRange<float> range (p.start, p.end, p.interval, p.skew);
    return range.convertTo0to1 (range.snapToLegalValue (value));
}

// The id a JUCE VST3 plug-in gives a parameter: the hash of its string id, sign bit cleared.
juce::String vst3IdOf (const char* id)
{
    return juce::String (static_cast<juce::uint32> (juce::String (id).hashCode()) & 0x7fffffffu);
}

#if JUCE_WINDOWS
// What a window shows now, read back from its pixels: nothing is painted for the picture (a print request would
// paint the view afresh and hide a window that never repaints by itself).
std::vector<juce::uint32> pictureOf (juce::Component& window)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return {};
    const auto handle = static_cast<HWND> (peer->getNativeHandle());
    RECT client {};
    GetClientRect (handle, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return {};

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    std::vector<juce::uint32> pixels;
    const auto source = GetDC (handle);
    const auto memory = CreateCompatibleDC (source);
    void* bits = nullptr;
    if (const auto bitmap = CreateDIBSection (memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0))
    {
        const auto before = SelectObject (memory, bitmap);
        if (BitBlt (memory, 0, 0, width, height, source, 0, 0, SRCCOPY))
        {
            GdiFlush();
            const auto* first = static_cast<const juce::uint32*> (bits);
            pixels.assign (first, first + (size_t) width * (size_t) height);
        }
        SelectObject (memory, before);
        DeleteObject (bitmap);
    }
    DeleteDC (memory);
    ReleaseDC (handle, source);
    return pixels;
}
#endif

class Vst3Host : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        format = std::make_unique<juce::VST3PluginFormat>();
        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, GLIMMERKNOLL_VST3_BUNDLE);
        ASSERT_EQ (found.size(), 1) << "bundle " << GLIMMERKNOLL_VST3_BUNDLE;
        description = std::make_unique<juce::PluginDescription> (*found[0]);
    }

    static void TearDownTestSuite()
    {
        description.reset();
        format.reset();
    }

    void SetUp() override
    {
        ASSERT_NE (description, nullptr);
        juce::String error;
        plugin = format->createInstanceFromDescription (*description, 44100.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    void TearDown() override { plugin.reset(); }

    juce::AudioProcessorParameter* hosted (const char* id)
    {
        for (auto* param : plugin->getParameters())
            if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (param))
                if (withId->getParameterID() == vst3IdOf (id))
                    return param;
        return nullptr;
    }

    juce::AudioProcessorParameter* named (const char* name)
    {
        for (auto* param : plugin->getParameters())
            if (param->getName (100) == name)
                return param;
        return nullptr;
    }

    // Every value as the host reads it, in the host's order.
    std::vector<float> hostValues()
    {
        std::vector<float> values;
        for (auto* param : plugin->getParameters())
            values.push_back (param->getValue());
        return values;
    }

    // The view stays in the host's window, as most hosts show it.
    static void keepEditorInTheHostsWindow()
    {
        settingsFile().deleteFile();
        AppSettings s;
        s.keepWindowOpen2 = false;
        s.save();
    }

    // An editor attached to a window of the host's, as a DAW shows it; closed again as the framework's embedding
    // wants (its posted calls run before the editor goes).
    struct OpenEditor
    {
        explicit OpenEditor (juce::AudioPluginInstance& p) : plugin (p), editor (p.createEditorIfNeeded())
        {
            if (editor == nullptr)
                return;
            window.setContentNonOwned (editor.get(), true);
            window.setVisible (true);
            for (int i = 0; i < 5; ++i)
                testenv::pumpMessages (20);
        }

        ~OpenEditor()
        {
            if (editor == nullptr)
                return;
            window.clearContentComponent();
            testenv::pumpMessages (100);
            plugin.editorBeingDeleted (editor.get());
            editor.reset();
            testenv::pumpMessages (20);
        }

        juce::AudioPluginInstance& plugin;
        juce::DocumentWindow window { "host", juce::Colours::black, 0, true };
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    static inline std::unique_ptr<juce::VST3PluginFormat> format;
    static inline std::unique_ptr<juce::PluginDescription> description;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};
}

TEST_F (Vst3Host, DescriptionAndBuses)
{
    EXPECT_EQ (description->name, "GLIMMERKNOLL");
    EXPECT_EQ (description->manufacturerName, "Quorv");
    EXPECT_EQ (description->version, appVersion()) << "the host is told the version the editor shows";
    EXPECT_FALSE (description->isInstrument);
    EXPECT_EQ (plugin->getName(), "GLIMMERKNOLL");
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_NEAR (plugin->getTailLengthSeconds(), 2.0, 1.0e-9);

    ASSERT_EQ (plugin->getBusCount (true), 2);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_TRUE (plugin->getBus (true, 0)->isEnabled());
    EXPECT_FALSE (plugin->getBus (true, 1)->isEnabled()) << "the side-chain is off by default";
    EXPECT_EQ (plugin->getBus (true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
}

TEST_F (Vst3Host, Parameters)
{
    const auto& params = plugin->getParameters();
    ASSERT_GE (params.size(), 86);

    for (size_t i = 0; i < expected::parameters.size(); ++i)
    {
        const auto& want = expected::parameters[i];
        SCOPED_TRACE (want.id);
        auto* param = dynamic_cast<juce::HostedAudioProcessorParameter*> (params[(int) i]);
        ASSERT_NE (param, nullptr);
        EXPECT_EQ (param->getParameterID(), vst3IdOf (want.id)) << "host order is creation order";
        EXPECT_EQ (param->getName (1024), want.name);
        EXPECT_NEAR (param->getDefaultValue(), normalisedOf (want, want.defaultValue), 1.0e-5f);
        EXPECT_EQ (param->getText (0.0f, 1024), want.textAtStart);
        EXPECT_EQ (param->getText (1.0f, 1024), want.textAtEnd);
        if (want.kind == expected::Kind::choice || want.kind == expected::Kind::boolean)
            EXPECT_EQ (param->getNumSteps(), static_cast<int> (want.end - want.start) + 1);
    }

    // Anything after our own parameters is what the framework adds for hosts (bypass, program change).
    for (int i = 86; i < params.size(); ++i)
        EXPECT_TRUE (params[i]->getName (100) == "Bypass" || params[i]->getName (100) == "Program")
            << params[i]->getName (100);

    for (const auto& c : expected::textCases)
    {
        SCOPED_TRACE (juce::String (c.id) + " at " + juce::String (c.value));
        auto* param = hosted (c.id);
        ASSERT_NE (param, nullptr);
        EXPECT_EQ (param->getText (normalisedOf (expectedParameter (c.id), c.value), 1024), c.text);
    }
}

TEST_F (Vst3Host, Programs)
{
    ASSERT_EQ (plugin->getNumPrograms(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ (plugin->getProgramName (i), expected::programNames[i]);
    EXPECT_EQ (plugin->getCurrentProgram(), 0);

    plugin->setCurrentProgram (5);
    EXPECT_EQ (plugin->getCurrentProgram(), 5);
}

TEST_F (Vst3Host, AProgramChangeReachesTheHostsValuesAtOnce)
{
    keepEditorInTheHostsWindow();
    auto* program = named ("Program");
    ASSERT_NE (program, nullptr);
    plugin->prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    buffer.clear();

    // The preset-driven values the host must read as soon as the change returns, with no block or message between;
    // then a block, as a host with audio running plays one soon after.
    auto expectPreset = [&] (int index)
    {
        SCOPED_TRACE ("program " + juce::String (index));
        const auto& preset = factoryPresets()[(size_t) index];
        const char* const knobs[] { qsParamId::rate, qsParamId::bits, qsParamId::crunch, qsParamId::tone,
                                    qsParamId::verb, qsParamId::memory, qsParamId::disc, qsParamId::mix };
        for (int k = 0; k < 8; ++k)
            EXPECT_NEAR (hosted (knobs[k])->getValue(), hostValueFor (knobs[k], preset.knobs[(size_t) k]), 1.0e-6f) << knobs[k];
        const std::pair<const char*, float> others[] { { qsParamId::era, (float) preset.era },
                                                       { qsParamId::accurate, preset.accurate ? 1.0f : 0.0f },
                                                       { qsParamId::moodX, preset.sticks[2] },
                                                       { qsParamId::moodY, preset.sticks[3] },
                                                       { qsParamId::memDiv, (float) preset.memoryDivision },
                                                       { qsParamId::discDiv, (float) preset.discDivision },
                                                       { qsParamId::fpitch, 0.0f },
                                                       { qsParamId::fxAll, 1.0f } };
        for (const auto& [id, value] : others)
            EXPECT_NEAR (hosted (id)->getValue(), hostValueFor (id, value), 1.0e-6f) << id;
        EXPECT_EQ (plugin->getCurrentProgram(), index);
        plugin->processBlock (buffer, midi);
    };
    auto choose = [program] (int index)
    {
        setValueAsGesture (*program, (float) index / 29.0f);
    };

    // Editor closed, through the Program parameter and through the host's program call; a flip switched on first
    // gives the presets more to change.
    hosted (qsParamId::fpitch)->setValueNotifyingHost (1.0f);
    choose (6);
    expectPreset (6);
    plugin->setCurrentProgram (13);
    expectPreset (13);

    // The host's own change right after a program change stays: the change leaves nothing behind that the next
    // block would send back to the host with the program's value.
    choose (19);
    hosted (qsParamId::rate)->setValueNotifyingHost (0.3f);
    plugin->processBlock (buffer, midi);
    testenv::pumpMessages (50);
    {
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        plugin->setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_NEAR (hosted (qsParamId::rate)->getValue(), 0.3f, 1.0e-4f) << "as the plug-in has it";
    }

    {
        OpenEditor open (*plugin);
        ASSERT_NE (open.editor, nullptr);
        hosted (qsParamId::fpitch)->setValueNotifyingHost (1.0f);
        choose (8);
        expectPreset (8);
        plugin->setCurrentProgram (2);
        expectPreset (2);
    }

    // Closed again.
    choose (27);
    expectPreset (27);

    // A state round trip moves nothing in the host's eyes.
    const auto before = hostValues();
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    plugin->setStateInformation (state.getData(), (int) state.getSize());
    const auto after = hostValues();
    ASSERT_EQ (after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR (after[i], before[i], 1.0e-5f) << plugin->getParameters()[(int) i]->getName (100);
    plugin->releaseResources();
}

TEST_F (Vst3Host, AnEarlierStateBringsBackEveryValueTheHostRead)
{
    auto* program = named ("Program");
    ASSERT_NE (program, nullptr);
    plugin->prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    for (const juce::int64 seed : { 1, 7, 42, 2024, 99991 })
    {
        SCOPED_TRACE ("seed " + juce::String (seed));
        juce::Random random (seed);
        struct Round
        {
            juce::MemoryBlock state;
            std::vector<float> values;
        };
        std::vector<Round> rounds;
        for (int round = 0; round < 3; ++round)
        {
            // Every parameter gets a random legal value, the program last, as a fuzzing host sets them.
            for (size_t i = 0; i < expected::parameters.size(); ++i)
            {
                const auto& p = expected::parameters[i];
                const juce::NormalisableRange<float> range (p.start, p.end, p.interval, p.skew);
                const float value = hostValueFor (p.id, range.convertFrom0to1 (random.nextFloat()));
                auto* param = plugin->getParameters()[(int) i];
                setValueAsGesture (*param, value);
            }
            program->setValueNotifyingHost ((float) random.nextInt (30) / 29.0f);

            for (int b = 0; b < 4; ++b)
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 512; ++i)
                        buffer.setSample (ch, i, 0.25f * random.nextFloat() - 0.125f);
                plugin->processBlock (buffer, midi);
            }
            testenv::pumpMessages (50);

            Round r;
            r.values = hostValues();
            plugin->getStateInformation (r.state);
            rounds.push_back (std::move (r));
        }

        // Each state brings back what the host read when it was taken; only the moment effects (the filter
        // layer and its two filters) end with a restore.
        for (const int r : { 0, 2, 1 })
        {
            plugin->setStateInformation (rounds[(size_t) r].state.getData(), (int) rounds[(size_t) r].state.getSize());
            const auto values = hostValues();
            ASSERT_EQ (values.size(), rounds[(size_t) r].values.size());
            for (size_t i = 0; i < values.size(); ++i)
            {
                auto* param = plugin->getParameters()[(int) i];
                const auto name = param->getName (100);
                const bool moment = param == hosted (qsParamId::moLayer) || param == hosted (qsParamId::moWater) || param == hosted (qsParamId::moLoad);
                EXPECT_NEAR (values[i], moment ? 0.0f : rounds[(size_t) r].values[i], 1.0e-5f) << "round " << r << ": " << name;
            }
        }
    }
    plugin->releaseResources();
}

TEST_F (Vst3Host, ProcessingGivesFiniteOutput)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (int block : { 1, 64, 512, 4096 })
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, block " + juce::String (block));
            plugin->setRateAndBufferSizeDetails (rate, block);
            plugin->prepareToPlay (rate, block);

            const int channels = juce::jmax (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
            ASSERT_EQ (channels, 2);
            juce::AudioBuffer<float> buffer (channels, block);
            juce::MidiBuffer midi;
            const int blocks = juce::jmax (4, static_cast<int> (0.25 * rate) / block);
            double phase = 0.0;
            int nonFinite = 0;
            float peak = 0.0f;
            for (int b = 0; b < blocks; ++b)
            {
                for (int i = 0; i < block; ++i, phase += 2.0 * juce::MathConstants<double>::pi * 440.0 / rate)
                    for (int ch = 0; ch < channels; ++ch)
                        buffer.setSample (ch, i, static_cast<float> (0.5 * std::sin (phase)));
                if (b == blocks / 2)
                {
                    buffer.setSample (0, 0, std::numeric_limits<float>::quiet_NaN());
                    buffer.setSample (1, block - 1, std::numeric_limits<float>::infinity());
                }
                plugin->processBlock (buffer, midi);
                for (int ch = 0; ch < channels; ++ch)
                    for (int i = 0; i < block; ++i)
                    {
                        const float s = buffer.getSample (ch, i);
                        if (! std::isfinite (s))
                            ++nonFinite;
                        else
                            peak = juce::jmax (peak, std::abs (s));
                    }
            }
            EXPECT_EQ (nonFinite, 0);
            EXPECT_GT (peak, 0.0f) << "the input reaches the output";
            EXPECT_LT (peak, 4.0f);
            plugin->releaseResources();
        }
}

TEST_F (Vst3Host, StateMovesToASecondInstance)
{
    // Program 7 ("DIRTY GLIDE") first, then the user's own changes on top through the host's parameter interface.
    plugin->setCurrentProgram (7);
    const std::pair<const char*, float> changes[] { { qsParamId::rate, 0.25f }, { qsParamId::bits, 0.8f }, { qsParamId::moodX, 0.55f }, { qsParamId::eqGain[2], 0.9f },
                                                    { qsParamId::compOn, 1.0f }, { qsParamId::fpitch, 3.0f / 7.0f }, { qsParamId::era, 5.0f / 8.0f } };
    for (const auto& [id, normalised] : changes)
    {
        auto* param = hosted (id);
        ASSERT_NE (param, nullptr) << id;
        setValueAsGesture (*param, normalised);
    }

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    ASSERT_GT (state.getSize(), 100u);

    auto instance = [this]
    {
        juce::String error;
        auto made = format->createInstanceFromDescription (*description, 44100.0, 512, error);
        EXPECT_NE (made, nullptr) << error;
        return made;
    };
    auto second = instance();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), (int) state.getSize());

    auto value = [&second] (const char* id)
    {
        for (auto* param : second->getParameters())
            if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (param))
                if (withId->getParameterID() == vst3IdOf (id))
                    return param->getValue();
        ADD_FAILURE() << "no parameter " << id;
        return -1.0f;
    };

    for (const auto& [id, normalised] : changes)
        EXPECT_NEAR (value (id), normalised, 1.0e-3f) << id << ": the user's change arrived";
    // What the program set and the user left alone (normalised: mix 0.85, perf_x 0.15 on -1..1, "1 BAR" of flips off).
    EXPECT_NEAR (value (qsParamId::mix), 0.85f, 1.0e-4f);
    EXPECT_NEAR (value (qsParamId::perfX), 0.575f, 1.0e-4f);
    EXPECT_NEAR (value (qsParamId::crunch), 0.55f, 1.0e-4f);
    EXPECT_NEAR (value (qsParamId::frev), 0.0f, 1.0e-6f);
    EXPECT_EQ (second->getCurrentProgram(), 7);

    // The same state in a third instance gives the same values for every parameter.
    auto third = instance();
    ASSERT_NE (third, nullptr);
    third->setStateInformation (state.getData(), (int) state.getSize());
    for (int i = 0; i < 86; ++i)
        EXPECT_EQ (third->getParameters()[i]->getValue(), second->getParameters()[i]->getValue()) << expected::parameters[(size_t) i].id;

    // A hostile state inside the host's wrapper reaches the plug-in, which leaves itself as it was and keeps working.
    auto hostXml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (hostXml, nullptr);
    auto* component = hostXml->getChildByName ("IComponent");
    ASSERT_NE (component, nullptr) << hostXml->toString();
    auto sendThroughHost = [&] (const juce::String& text)
    {
        juce::MemoryBlock blob ("VC2!", 4);
        const auto utf8 = text.toRawUTF8();
        const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) std::strlen (utf8));
        blob.append (&length, 4);
        blob.append (utf8, std::strlen (utf8));
        blob.append ("", 1);

        component->deleteAllTextElements();
        component->addTextElement (blob.toBase64Encoding());
        juce::MemoryBlock wrapped;
        juce::AudioProcessor::copyXmlToBinary (*hostXml, wrapped);
        third->setStateInformation (wrapped.getData(), (int) wrapped.getSize());
    };

    for (const juce::String& hostile : { juce::String ("<PARAMS preset=\"3\">") + juce::String::repeatedString ("<a>", 100000),
                                         juce::String ("<PARAMS preset=\"3\" padMap=\"&#x"),
                                         juce::String ("<?xml version=\"1.0\"?><!DOCTYPE PARAMS [<!ENTITY a \"&a;&a;\">]><PARAMS padMap=\"&a;\"/>") })
        sendThroughHost (hostile);
    for (int i = 0; i < 86; ++i)
        EXPECT_EQ (third->getParameters()[i]->getValue(), second->getParameters()[i]->getValue()) << expected::parameters[(size_t) i].id;

    // The same road with a value out of range: it arrives, held to the parameter's range.
    sendThroughHost ("<PARAMS><PARAM id=\"rate\" value=\"-1e30\"/><PARAM id=\"bits\" value=\"nan\"/></PARAMS>");
    EXPECT_EQ (third->getParameters()[0]->getValue(), 0.0f) << "rate at its lowest";
    EXPECT_EQ (third->getParameters()[1]->getValue(), 1.0f) << "bits without a number: its default, 16";

    third->prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    third->processBlock (buffer, midi);
    third->releaseResources();
}

// The editor tests choose the view's window through settings.xml.
TEST_F (Vst3Host, EditorOpensResizesAndClosesWhileTheProcessorRuns)
{
    // The view stays in the host's window (with KEEP WINDOW OPEN it would move into a window of its own).
    settingsFile().deleteFile();
    {
        AppSettings s;
        s.keepWindowOpen2 = false;
        s.save();
    }
    ASSERT_TRUE (plugin->hasEditor());
    plugin->prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (dynamic_cast<juce::GenericAudioProcessorEditor*> (editor.get()), nullptr) << "the real editor";
        EXPECT_EQ (editor->getWidth(), 924);
        EXPECT_EQ (editor->getHeight(), 693);

        // Attached to a window of the host's, as a DAW does.
        juce::DocumentWindow window ("host", juce::Colours::black, 0, true);
        window.setContentNonOwned (editor.get(), true);
        window.setVisible (true);
        for (int i = 0; i < 5; ++i)
            testenv::pumpMessages (20);

        // The host resizes; the plug-in keeps 4:3 within 396 x 297 .. 1980 x 1485.
        const std::pair<int, int> asked[] { { 1320, 990 }, { 3000, 2000 }, { 100, 100 }, { 1000, 600 } };
        for (const auto& [w, h] : asked)
        {
            SCOPED_TRACE (juce::String (w) + " x " + juce::String (h));
            editor->setSize (w, h);
            testenv::pumpMessages (20);
            EXPECT_GE (editor->getWidth(), 396);
            EXPECT_LE (editor->getWidth(), 1980);
            EXPECT_GE (editor->getHeight(), 297);
            EXPECT_LE (editor->getHeight(), 1485);
            EXPECT_NEAR (editor->getWidth() * 3.0, editor->getHeight() * 4.0, 8.0);
        }
        editor->setSize (1320, 990);
        EXPECT_EQ (editor->getWidth(), 1320);
        EXPECT_EQ (editor->getHeight(), 990);

        plugin->processBlock (buffer, midi);
        window.clearContentComponent();
        // The framework's embedding window (7.0.5) answers a change of the plug-in's window with a call that it
        // posts for later and that does not check whether it still exists: the host lets such calls run before
        // it deletes the embedding, as a host's event loop would between closing a window and freeing it.
        testenv::pumpMessages (100);
        plugin->editorBeingDeleted (editor.get());
        editor.reset();
        testenv::pumpMessages (20);

        // Closing the editor leaves the processor working.
        buffer.clear();
        buffer.setSample (0, 0, 0.5f);
        plugin->processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
        EXPECT_EQ (plugin->getActiveEditor(), nullptr);
    }
    plugin->releaseResources();
}

#if JUCE_LINUX
namespace
{
// How often each thread of the process went to sleep so far, by thread id: the framework's timer threads (the
// host's and the plug-in's, which wake for the timers that the two set) and the calling thread aside.
std::map<juce::String, long> sleepsPerThread()
{
    std::map<juce::String, long> sleeps;
    const auto self = juce::String ((int) gettid());
    for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
    {
        if (task.getFileName() == self || task.getChildFile ("comm").loadFileAsString().trim() == "JUCE Timer")
            continue;
        for (const auto& line : juce::StringArray::fromLines (task.getChildFile ("status").loadFileAsString()))
            if (line.startsWith ("voluntary_ctxt_switches:"))
                sleeps[task.getFileName()] = line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
    }
    return sleeps;
}

// The most that any one of those threads went to sleep in the next second, while the host does nothing.
long mostSleepsInASecond()
{
    const auto before = sleepsPerThread();
    juce::Thread::sleep (1000);
    long most = 0;
    for (const auto& [thread, count] : sleepsPerThread())
        if (const auto found = before.find (thread); found != before.end())
            most = std::max (most, count - found->second);
    return most;
}
}

// A loaded instance that the host does not play and shows no editor of has nothing to do: no thread of it looks
// for work every few milliseconds (the framework's own message thread of a plug-in sleeps a millisecond between
// looks), before an editor was open and after it closed again.
TEST_F (Vst3Host, AnIdleInstanceWaitsForWorkBeforeAndAfterAnEditor)
{
    settingsFile().deleteFile();
    {
        AppSettings s;
        s.keepWindowOpen2 = false;
        s.save();
    }
    plugin->prepareToPlay (44100.0, 512);
    juce::Thread::sleep (200);
    EXPECT_LT (mostSleepsInASecond(), 100) << "before an editor";

    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        juce::DocumentWindow window ("host", juce::Colours::black, 0, true);
        window.setContentNonOwned (editor.get(), true);
        window.setVisible (true);
        testenv::pumpMessages (200);
        window.clearContentComponent();
        testenv::pumpMessages (100); // the calls the framework's embedding posts for later (see above)
        plugin->editorBeingDeleted (editor.get());
    }
    testenv::pumpMessages (50);

    // The framework's thread takes the plug-in's messages back from the host and rests again within a second.
    juce::Thread::sleep (1500);
    EXPECT_LT (mostSleepsInASecond(), 100) << "after the editor";
    plugin->releaseResources();
}
#endif

// The plug-in's own state inside the host's, without what the editor reports by design (the shell it shows, the
// pad map and rumble it runs, which a preset's or a slot's shell and the user's settings decide).
namespace
{
juce::String soundState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state;
    instance.getStateInformation (state);
    const auto hostXml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    auto* component = hostXml != nullptr ? hostXml->getChildByName ("IComponent") : nullptr;
    if (component == nullptr)
        return "no state";
    juce::MemoryBlock blob;
    blob.fromBase64Encoding (component->getAllSubText());
    if (blob.getSize() <= 8)
        return "no state";
    auto own = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, (int) blob.getSize() - 8));
    if (own == nullptr)
        return "no state";
    for (const char* reported : { "skin", "padMap", "rumble" })
        own->removeAttribute (reported);
    return own->toString();
}
}

// A host that builds the editor while it loads a session, resizes it and closes it again, without the user ever
// touching it: nothing the host reads or the session saves may move, whatever MIX stands at.
TEST_F (Vst3Host, BuildingShowingResizingAndClosingTheEditorChangesNoParameterAndNoState)
{
    keepEditorInTheHostsWindow();
    auto check = [this] (juce::AudioPluginInstance& instance, const juce::String& what)
    {
        SCOPED_TRACE (what);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        buffer.clear();
        instance.processBlock (buffer, midi);
        testenv::pumpMessages (20);

        std::vector<float> before;
        for (auto* param : instance.getParameters())
            before.push_back (param->getValue());
        const auto stateBefore = soundState (instance);

        {
            OpenEditor open (instance);
            ASSERT_NE (open.editor, nullptr);
            for (const auto& [w, h] : { std::pair { 1320, 990 }, std::pair { 600, 450 }, std::pair { 1600, 1200 } })
            {
                open.editor->setSize (w, h);
                testenv::pumpMessages (20);
            }
            instance.processBlock (buffer, midi);
        }
        testenv::pumpMessages (20);

        const auto& params = instance.getParameters();
        for (int i = 0; i < params.size(); ++i)
            EXPECT_EQ (params[i]->getValue(), before[(size_t) i]) << params[i]->getName (100);
        EXPECT_EQ (soundState (instance), stateBefore) << "the saved state";
    };

    // A fresh instance with the host's value, as a session restores it before the editor exists.
    const std::tuple<const char*, const char*, float> sessions[] { { "MIX 0 %", qsParamId::mix, 0.0f },
                                                                   { "MIX 30 %", qsParamId::mix, 0.3f },
                                                                   { "MIX 80 %", qsParamId::mix, 0.8f },
                                                                   { "ALL FLIPS on", qsParamId::flipAll, 1.0f } };
    for (const auto& [what, id, value] : sessions)
    {
        juce::String error;
        auto fresh = format->createInstanceFromDescription (*description, 44100.0, 512, error);
        ASSERT_NE (fresh, nullptr) << error;
        fresh->prepareToPlay (44100.0, 512);
        for (auto* param : fresh->getParameters())
            if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (param); withId != nullptr && withId->getParameterID() == vst3IdOf (id))
                setValueAsGesture (*param, value);
        check (*fresh, what);
        fresh->releaseResources();
    }

    // Every factory preset.
    plugin->prepareToPlay (44100.0, 512);
    for (int index = 0; index < plugin->getNumPrograms(); ++index)
    {
        plugin->setCurrentProgram (index);
        check (*plugin, "program " + juce::String (index) + " " + plugin->getProgramName (index));
    }
    plugin->releaseResources();
}

#if JUCE_WINDOWS
// Windows' window layer passes repaints on only when the display reports a vertical blank, which some systems
// (Wine) never do: the view must get its frames to the window all the same. The intro plays for the editor's first
// seconds, so a second apart the window shows another picture.
TEST_F (Vst3Host, TheEditorsWindowShowsTheIntroMoving)
{
    keepEditorInTheHostsWindow();
    OpenEditor open (*plugin);
    ASSERT_NE (open.editor, nullptr);
    open.editor->setSize (1320, 990);
    testenv::pumpMessages (100);

    const auto first = pictureOf (open.window);
    ASSERT_FALSE (first.empty()) << "the host's window can be read";
    EXPECT_TRUE (std::any_of (first.begin(), first.end(), [&] (auto p) { return p != first.front(); }))
        << "the view has painted its window";

    // A second later, with a generous bound for a slow machine: a window that never repaints stays as it was.
    testenv::pumpMessages (1000);
    auto later = pictureOf (open.window);
    for (int i = 0; i < 18 && later == first; ++i)
    {
        testenv::pumpMessages (500);
        later = pictureOf (open.window);
    }
    EXPECT_NE (later, first) << "the window shows its first frame for good";
}
#endif

// The window's owner is read from the X server.
#if ! JUCE_WINDOWS
TEST_F (Vst3Host, KeepWindowOpenMovesTheViewIntoAWindowOwnedByTheHosts)
{
    settingsFile().deleteFile();
    {
        AppSettings s;
        s.keepWindowOpen2 = true;
        s.save();
    }
    testenv::TestX x;
    ASSERT_TRUE (x.ok());

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 396) << "the parked card";
    EXPECT_EQ (editor->getHeight(), 297);

    juce::DocumentWindow window ("host", juce::Colours::black, 0, true);
    window.setContentNonOwned (editor.get(), true);
    window.setVisible (true);
    // The editor pops out from its own upkeep timer, which a busy machine holds up: waited for up to a minute.
    testenv::TestX::Win popped = 0;
    const auto end = juce::Time::getMillisecondCounterHiRes() + 60000.0;
    while (popped == 0 && juce::Time::getMillisecondCounterHiRes() < end)
    {
        testenv::pumpMessages (20);
        popped = x.findViewableWindow ("GLIMMERKNOLL");
    }
    ASSERT_NE (popped, 0u) << "the view's own window";
    EXPECT_EQ (x.ownerOf (popped), (testenv::TestX::Win) window.getWindowHandle()) << "owned by the host's window";

    window.clearContentComponent();
    plugin->editorBeingDeleted (editor.get());
    editor.reset();
    testenv::pumpMessages (50);
    EXPECT_EQ (x.findViewableWindow ("GLIMMERKNOLL"), 0u) << "closing the editor takes its window along";
}
#endif
