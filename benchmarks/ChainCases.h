/*
 * Builds a table of named settings and renders each through a new processor from a fixed synthetic
 * input, so that two renders of one case can be compared sample by sample. cases() supplies two
 * functions per case: setUp, called once before the processor is prepared, and perBlock, called
 * ahead of each recorded block. run() drives the processor with them and gathers the output, and
 * differenceDb() reduces two such outputs to one level. The dump names its files after the cases,
 * so names must be unique and stay the same between dumps that are compared.
 */
#pragma once

// The table of chain settings that the chain dump writes and compares, the run that makes one setting's output, and
// the comparison's measure, shared with the tests so that both judge the sound the same way.
#include "benchmarks/ChainSettings.h"
#include "engine/FactoryPresets.h"
#include "engine/ParameterIds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace chainCases
{
using SetUp = std::function<void (NewProjectAudioProcessor&)>;
using PerBlock = std::function<void (NewProjectAudioProcessor&, int)>;

struct Case
{
    std::string name;
    SetUp setUp;
    // Gets the block's index, counted from 0. run() calls it without testing for an empty
    // function, so a case with nothing to change passes a lambda that does nothing.
    PerBlock perBlock;
    int blocks;
    // Frames per channel in each block, also given to prepareToPlay as the block size. 300 blocks
    // of 512 frames make 3.2 s at 48 kHz.
    int frames;
};

using chainSettings::resetParameters;
using chainSettings::set;

/** One setting's output, block after block: channel 0's frames, then channel 1's. blocks 0 runs the case's own
    number of blocks. earlierRate above 0 first prepares the processor at that rate and plays it there for a while,
    as a host that changes its rate does. */
inline std::vector<float> run (const Case& c, int blocks = 0, double earlierRate = 0.0)
{
    if (blocks <= 0)
        blocks = c.blocks;
    NewProjectAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, earlierRate > 0.0 ? earlierRate : 48000.0, c.frames);
    c.setUp (processor);
    if (earlierRate > 0.0)
    {
        // This first stretch is neither recorded nor passed to perBlock; it only leaves the
        // processor with a past at another rate.
        processor.prepareToPlay (earlierRate, c.frames);
        juce::AudioBuffer<float> earlier (2, c.frames);
        juce::MidiBuffer none;
        for (int b = 0; b < 20; ++b)
        {
            // Counting frames across blocks keeps the sine continuous from one block to the next.
            for (int i = 0; i < c.frames; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    earlier.setSample (ch, i, 0.5f * std::sin (0.03f * (float) (b * c.frames + i) * (1 + ch)));
            processor.processBlock (earlier, none);
        }
        processor.releaseResources();
        processor.setPlayConfigDetails (2, 2, 48000.0, c.frames);
    }
    processor.prepareToPlay (48000.0, c.frames);
    // Seeded after the earlier playing, so the recorded part starts from the same seeds with or
    // without it.
    processor.setRandomSeeds (7);
    juce::AudioBuffer<float> buffer (2, c.frames);
    juce::MidiBuffer midi;
    juce::Random random (1);
    float phase = 0.0f;
    std::vector<float> out;
    out.reserve ((size_t) (blocks * c.frames * 2));
    for (int b = 0; b < blocks; ++b)
    {
        c.perBlock (processor, b);
        // Blocks 0 to 79 sound, 80 to 119 are silent, and the pattern repeats every 120 blocks, so
        // tails and the return from silence are recorded too.
        const bool silent = (b / 40) % 3 == 2;
        // A step of 0.0575 rad is about 439 Hz at 48 kHz, and channel 1 runs at twice that. The
        // phase moves on through silent blocks, but the noise generator is not drawn from there.
        for (int i = 0; i < c.frames; ++i, phase += 0.0575f)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, i, silent ? 0.0f : 0.6f * std::sin (phase * (1 + ch)) + 0.1f * (random.nextFloat() - 0.5f));
        processor.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            out.insert (out.end(), buffer.getReadPointer (ch), buffer.getReadPointer (ch) + c.frames);
    }
    processor.releaseResources();
    return out;
}

// The lambdas capture their loop variables by value, so the cases stay valid after this function
// returns.
inline std::vector<Case> cases()
{
    std::vector<Case> list;
    auto none = [] (NewProjectAudioProcessor&, int) {};
    list.push_back ({ "default", [] (NewProjectAudioProcessor&) {}, none, 300, 512 });

    list.push_back ({ "allon2x", chainSettings::everyStageOn2x, none, 300, 512 });

    // The factory presets, every stage on at 2x and 4x in every era, and the crusher alone.
    for (int preset = 0; preset < (int) factoryPresets().size(); ++preset)
        list.push_back ({ "preset" + std::to_string (preset), [preset] (NewProjectAudioProcessor& p) { p.applyPreset (preset, false); },
                          none, 160, 512 });
    for (int os = 1; os <= 2; ++os)
        for (int era = 0; era <= 8; ++era)
            list.push_back ({ "stages_era" + std::to_string (era) + "_os" + std::to_string (os),
                              [=] (NewProjectAudioProcessor& p) { chainSettings::everyStageOnAt (p, era, os); }, none, 160, 512 });
    list.push_back ({ "ratebits", chainSettings::rateAndBitsOnly, none, 200, 512 });

    // Each compressor mode runs with the limiter on and the bands alternating between -4 and +6.
    // The amount jumps between 0.3 and 0.9 every 30 blocks, which is 0.3 s at 480 frames.
    for (int mode = 0; mode < 4; ++mode)
        list.push_back ({ "dyn_comp" + std::to_string (mode), [mode] (NewProjectAudioProcessor& p)
        {
            resetParameters (p);
            set (p, qsParamId::compOn, 1.0f); set (p, qsParamId::compMode, (float) mode);
            set (p, qsParamId::limOn, 1.0f); set (p, qsParamId::limCeil, -3.0f);
            for (int band = 1; band <= 6; ++band)
                set (p, qsParamId::eqGain[band - 1], band % 2 == 0 ? 6.0f : -4.0f);
        }, [] (NewProjectAudioProcessor& p, int b) { set (p, qsParamId::compAmt, (b / 30) % 2 == 0 ? 0.3f : 0.9f); }, 200, 480 });

    list.push_back ({ "glide", [] (NewProjectAudioProcessor& p)
    {
        resetParameters (p);
        p.glideSettings.enabled.store (true);
        p.glideSettings.keepBass.store (true);
        set (p, qsParamId::moWater, 0.7f); set (p, qsParamId::moLoad, 0.5f);
    }, [] (NewProjectAudioProcessor& p, int b)
    {
        // Both positions move on every block: the sine repeats after about 126 blocks, the cosine
        // after about 209.
        set (p, qsParamId::glide, std::sin (b * 0.05f));
        set (p, qsParamId::glideY, std::cos (b * 0.03f));
    }, 200, 480 });

    for (int os = 0; os <= 2; ++os)
        for (int alias = 0; alias <= 2; ++alias)
            for (int era : { 0, 1, 8 })
                list.push_back ({ "neutral_era" + std::to_string (era) + "_os" + std::to_string (os) + "_alias" + std::to_string (alias),
                                  [=] (NewProjectAudioProcessor& p)
                {
                    resetParameters (p);
                    set (p, qsParamId::era, (float) era); set (p, qsParamId::os, (float) os);
                    set (p, qsParamId::alias, (float) alias);
                }, [] (NewProjectAudioProcessor& p, int b)
                {
                    // Stretches of 20 blocks: all neutral, then rate lowered, then crunch for the
                    // first 5 blocks only, then bits lowered. The 240 blocks pass this cycle three
                    // times, so each setting repeatedly leaves its neutral value and returns.
                    const int phaseB = (b / 20) % 4;
                    set (p, qsParamId::rate, phaseB == 1 ? 20000.0f : 48000.0f);
                    set (p, qsParamId::bits, phaseB == 3 ? 8.0f : 16.0f);
                    set (p, qsParamId::crunch, phaseB == 2 && b % 40 < 5 ? 0.4f : 0.0f);
                }, 240, 480 });

    // 9 eras, 2 accuracy settings, 3 oversampling settings and 3 alias settings make 162 cases.
    // They start from a fresh instance's state, without resetParameters.
    for (int era = 0; era <= 8; ++era)
        for (int acc = 0; acc <= 1; ++acc)
            for (int os = 0; os <= 2; ++os)
                for (int alias = 0; alias <= 2; ++alias)
                    list.push_back ({ "era" + std::to_string (era) + "_acc" + std::to_string (acc) + "_os" + std::to_string (os)
                                          + "_alias" + std::to_string (alias),
                                      [=] (NewProjectAudioProcessor& p)
                    {
                        set (p, qsParamId::era, (float) era); set (p, qsParamId::accurate, (float) acc);
                        set (p, qsParamId::os, (float) os); set (p, qsParamId::alias, (float) alias);
                    }, [=] (NewProjectAudioProcessor& p, int b)
                    {
                        const int phaseB = (b / 25) % 4;
                        // The lowered rate depends on the era: 12000 for era 0, 20000 for era 8.
                        set (p, qsParamId::rate, phaseB == 0 ? 48000.0f : 12000.0f + 1000.0f * era);
                        set (p, qsParamId::bits, phaseB == 1 ? 16.0f : (phaseB == 2 ? 6.0f : 11.0f));
                        set (p, qsParamId::crunch, phaseB == 3 ? 0.0f : (phaseB == 2 ? 0.8f : 0.3f));
                        set (p, qsParamId::tone, phaseB == 2 ? 20000.0f : 5000.0f);
                        set (p, qsParamId::verb, phaseB == 1 ? 0.0f : 0.4f);
                        set (p, qsParamId::memory, phaseB == 3 ? 0.0f : 0.5f);
                        set (p, qsParamId::disc, phaseB == 0 ? 0.0f : 0.3f);
                        // True for blocks 151 to 169 only, which lie inside the phaseB 2 stretch
                        // (150 to 174), so the switch happens while the other settings hold still.
                        p.lowCpu.store (b % 170 > 150);
                    }, 200, 480 });
    return list;
}

/** The difference's level below the reference's in dB (energy over all samples; more negative is closer); 0 when the
    lengths differ, NaN when a side holds NaN. */
inline double differenceDb (const std::vector<float>& reference, const std::vector<float>& other, double* largest = nullptr)
{
    // 0 dB means a difference as strong as the reference, so a wrong length fails any positive
    // limit. largest is left unwritten here.
    if (reference.size() != other.size())
        return 0.0;
    double signal = 0.0, difference = 0.0, peak = 0.0;
    for (size_t i = 0; i < reference.size(); ++i)
    {
        const double d = static_cast<double> (other[i]) - reference[i];
        signal += static_cast<double> (reference[i]) * reference[i];
        difference += d * d;
        // std::max keeps the old peak when d is NaN, so a NaN shows in the returned level and not
        // in largest.
        peak = std::max (peak, std::abs (d));
    }
    if (largest != nullptr)
        *largest = peak;
    // The small terms avoid a division by zero and the logarithm of zero. A reference of constant
    // 1.0 against 1.001 gives an energy ratio of 1e-6, so -60 dB; two silent sides give 0 dB.
    return 10.0 * std::log10 ((difference + 1.0e-30) / (signal + 1.0e-30));
}
} // namespace chainCases
