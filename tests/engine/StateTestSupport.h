#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

#include "engine/PluginProcessor.h"

// Helpers shared by the state, slot and era tests.
namespace statetest
{
inline juce::RangedAudioParameter& param (NewProjectAudioProcessor& p, const juce::String& id)
{
    auto* found = p.parameters.getParameter (id);
    if (found == nullptr)
        throw std::runtime_error ("no parameter " + id.toStdString());
    return *found;
}

inline float raw (NewProjectAudioProcessor& p, const juce::String& id)
{
    return p.parameters.getRawParameterValue (id)->load();
}

/** Every parameter's real value, in creation order. */
inline std::vector<float> rawValues (NewProjectAudioProcessor& p)
{
    std::vector<float> values;
    for (auto* prm : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (prm))
            values.push_back (p.parameters.getRawParameterValue (ranged->paramID)->load());
    return values;
}

inline juce::MemoryBlock blobOf (NewProjectAudioProcessor& p)
{
    juce::MemoryBlock blob;
    p.getStateInformation (blob);
    return blob;
}

inline juce::String textOf (const juce::MemoryBlock& blob)
{
    return blob.getSize() > 9 ? juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, (int) blob.getSize() - 9)
                              : juce::String();
}

/** A state blob around the given XML text, as the framework writes it. */
inline juce::MemoryBlock blobWithText (const juce::String& text)
{
    juce::MemoryBlock blob;
    blob.append ("VC2!", 4);
    const auto utf8 = text.toRawUTF8();
    const auto length = (juce::uint32) std::strlen (utf8);
    const juce::uint32 le = juce::ByteOrder::swapIfBigEndian (length);
    blob.append (&le, 4);
    blob.append (utf8, length);
    blob.append ("", 1);
    return blob;
}

/** Sets every parameter to a seeded random legal value and the state's members to values other than their defaults. */
inline void scatter (NewProjectAudioProcessor& p, juce::int64 seed)
{
    juce::Random random (seed);
    for (auto* prm : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (prm))
            p.setParameterValue (ranged->paramID, ranged->convertFrom0to1 (random.nextFloat()));

    p.rootNote.exchange (1 + random.nextInt (11));
    p.scaleIndex.exchange (random.nextInt (10));
    p.currentPreset.exchange (random.nextInt (30));
    p.setPadMap ("A=1;B=2;" + juce::String (random.nextInt (1000)));
    p.setRumbleConfig ("rv=1;on=1;m=0.8;");
    p.shellFinish.exchange (random.nextInt (21));

    for (auto& points : p.motionPoints)
        for (auto& point : points)
            point.store (random.nextFloat() * 2.0f - 1.0f);
    p.motionMask.exchange (3);
    p.motionState.exchange (3);
}

/** The points of one array as the state text keeps them: rounded to three decimals. */
inline float toThreeDecimals (float value)
{
    return static_cast<float> (std::round ((double) value * 1000.0) / 1000.0);
}
}
