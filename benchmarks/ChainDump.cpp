// Writes the chain's output for a fixed table of settings, or compares two such runs, so that speed work can show
// that the sound stayed what it was.
//   glimmerknoll_chain_dump dump DIR [--plain]   one raw float file per setting; --plain without the AVX2 paths
//   glimmerknoll_chain_dump compare REF NEW [--identical | --within DB]
//       per setting: identical, or the largest difference and the difference's level below the reference's, in dB.
//       --identical fails (exit code 1) unless every setting is identical bit for bit; --within DB unless every
//       setting's difference lies at least DB below its reference. A missing setting fails both.
#include "benchmarks/ChainSettings.h"
#include "engine/FactoryPresets.h"
#include "engine/ParameterIds.h"
#include "engine/dsp/CpuFeatures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using SetUp = std::function<void (NewProjectAudioProcessor&)>;
using PerBlock = std::function<void (NewProjectAudioProcessor&, int)>;

struct Case
{
    std::string name;
    SetUp setUp;
    PerBlock perBlock;
    int blocks;
    int frames;
};

using chainSettings::resetParameters;
using chainSettings::set;

std::vector<float> run (const Case& c)
{
    NewProjectAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, c.frames);
    c.setUp (processor);
    processor.prepareToPlay (48000.0, c.frames);
    processor.setRandomSeeds (7);
    juce::AudioBuffer<float> buffer (2, c.frames);
    juce::MidiBuffer midi;
    juce::Random random (1);
    float phase = 0.0f;
    std::vector<float> out;
    out.reserve ((size_t) (c.blocks * c.frames * 2));
    for (int b = 0; b < c.blocks; ++b)
    {
        c.perBlock (processor, b);
        const bool silent = (b / 40) % 3 == 2;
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

std::vector<Case> cases()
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
                    const int phaseB = (b / 20) % 4;
                    set (p, qsParamId::rate, phaseB == 1 ? 20000.0f : 48000.0f);
                    set (p, qsParamId::bits, phaseB == 3 ? 8.0f : 16.0f);
                    set (p, qsParamId::crunch, phaseB == 2 && b % 40 < 5 ? 0.4f : 0.0f);
                }, 240, 480 });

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
                        set (p, qsParamId::rate, phaseB == 0 ? 48000.0f : 12000.0f + 1000.0f * era);
                        set (p, qsParamId::bits, phaseB == 1 ? 16.0f : (phaseB == 2 ? 6.0f : 11.0f));
                        set (p, qsParamId::crunch, phaseB == 3 ? 0.0f : (phaseB == 2 ? 0.8f : 0.3f));
                        set (p, qsParamId::tone, phaseB == 2 ? 20000.0f : 5000.0f);
                        set (p, qsParamId::verb, phaseB == 1 ? 0.0f : 0.4f);
                        set (p, qsParamId::memory, phaseB == 3 ? 0.0f : 0.5f);
                        set (p, qsParamId::disc, phaseB == 0 ? 0.0f : 0.3f);
                        p.lowCpu.store (b % 170 > 150);
                    }, 200, 480 });
    return list;
}

bool readFile (const std::string& path, std::vector<float>& data)
{
    FILE* f = std::fopen (path.c_str(), "rb");
    if (f == nullptr)
        return false;
    std::fseek (f, 0, SEEK_END);
    const long size = std::ftell (f);
    std::fseek (f, 0, SEEK_SET);
    if (size < 0)
    {
        std::fclose (f);
        return false;
    }
    data.resize ((size_t) size / sizeof (float));
    const bool ok = std::fread (data.data(), sizeof (float), data.size(), f) == data.size();
    std::fclose (f);
    return ok;
}
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "dump" && (argc == 3 || (argc == 4 && std::string (argv[3]) == "--plain")))
    {
        if (argc == 4)
            cpu::allowAvx2 (false);
        for (const auto& c : cases())
        {
            const auto out = run (c);
            const std::string path = std::string (argv[2]) + "/" + c.name + ".f32";
            FILE* f = std::fopen (path.c_str(), "wb");
            if (f == nullptr || std::fwrite (out.data(), sizeof (float), out.size(), f) != out.size())
            {
                std::fprintf (stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
            std::fclose (f);
        }
        return 0;
    }

    const std::string check = argc > 4 ? argv[4] : "";
    const bool identicalOnly = argc == 5 && check == "--identical";
    const bool bounded = argc == 6 && check == "--within";
    if (mode == "compare" && (argc == 4 || identicalOnly || bounded))
    {
        const double limitDb = bounded ? std::atof (argv[5]) : 0.0;
        int identical = 0, total = 0, missing = 0, outside = 0;
        double worstDb = -400.0;
        for (const auto& c : cases())
        {
            std::vector<float> a, b;
            if (! readFile (std::string (argv[2]) + "/" + c.name + ".f32", a)
                || ! readFile (std::string (argv[3]) + "/" + c.name + ".f32", b) || a.size() != b.size())
            {
                std::printf ("%-32s missing or of another length\n", c.name.c_str());
                worstDb = 0.0;
                ++missing;
                continue;
            }
            ++total;
            if (std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0)
            {
                ++identical;
                std::printf ("%-32s identical\n", c.name.c_str());
                continue;
            }
            double signal = 0.0, difference = 0.0, largest = 0.0;
            for (size_t i = 0; i < a.size(); ++i)
            {
                const double d = static_cast<double> (b[i]) - a[i];
                signal += static_cast<double> (a[i]) * a[i];
                difference += d * d;
                largest = std::max (largest, std::abs (d));
            }
            const double db = 10.0 * std::log10 ((difference + 1.0e-30) / (signal + 1.0e-30));
            worstDb = std::max (worstDb, db);
            // A difference that is not a number (a NaN on one side) is never within a limit.
            const bool within = bounded && db <= -limitDb;
            if (! within)
                ++outside;
            std::printf ("%-32s max %.3g  difference %.1f dB%s\n", c.name.c_str(), largest, db,
                         (identicalOnly || bounded) && ! within ? "  OUTSIDE" : "");
        }
        std::printf ("%d of %d identical; worst difference %.1f dB below the reference\n", identical, total, -worstDb);
        if (identicalOnly || bounded)
        {
            const bool pass = missing == 0 && outside == 0 && total > 0;
            std::printf ("%s: %d missing, %d %s\n", pass ? "PASS" : "FAIL", missing, outside,
                         identicalOnly ? "not identical" : "outside the limit");
            return pass ? 0 : 1;
        }
        return 0;
    }

    std::fprintf (stderr, "usage: %s dump DIR [--plain] | compare REF NEW [--identical | --within DB]\n", argv[0]);
    return 2;
}
