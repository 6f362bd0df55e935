/*
 * Checks how a machine's hardware data turns into signatures, a tier, tuned settings and automatic
 * quality limits, and how the editor then paces its frames. The hardware tests build a
 * HardwareInfo with machine(), or parse one from fake /proc files, and pass it to the functions
 * under test. The frame tests are tables over framePacingFor and long simulated runs of
 * AutoQualityMeter, which keeps state between samples, so the order and number of calls decide
 * when it asks for a step down.
 */
#include <gtest/gtest.h>

#include "settings/AppSettings.h"
#include "support/FixedHardware.h"
#include "ui/editor/HardwareTier.h"

namespace
{
// Defaults describe a 60 Hz machine without a battery, so a row names only what differs from that.
HardwareInfo machine (int threads, int cores, int mhz, int memoryMB, double hz = 60.0, bool battery = false)
{
    HardwareInfo i;
    i.threads = threads;
    i.cores = cores;
    i.cpuMHz = mhz;
    i.memoryMB = memoryMB;
    i.refreshHz = hz;
    i.batteryPresent = battery;
    // The tier is worked out last because hardwareTierFor reads the fields filled in above.
    i.tier = hardwareTierFor (i);
    return i;
}
} // namespace

// The signature cuts memory down to whole GB while the summary rounds it: 16897 MB is 16.5 GB,
// shown as 16g in the one and 17 GB in the other. The tier signature leaves out the refresh rate
// and adds L when a battery is present.
TEST (HardwareTier, SignaturesSummaryAndTier)
{
    struct Row
    {
        HardwareInfo info;
        const char *signature, *tierSignature, *summary;
    };
    const Row rows[] = {
        { machine (16, 8, 3600, 32769, 144.0), "16c8p36m32g144hz", "16c8p36m32g",
          "16 THREADS  /  32 GB  /  144 HZ  ->  HIGH" },
        { machine (16, 8, 3600, 32768, 144.0, true), "16c8p36m32g144hz", "16c8p36m32gL",
          "16 THREADS  /  32 GB  /  144 HZ  ->  HIGH" },
        { machine (8, 4, 2900, 16384), "8c4p29m16g60hz", "8c4p29m16g", "8 THREADS  /  16 GB  /  60 HZ  ->  BALANCED" },
        { machine (4, 2, 2000, 32768), "4c2p20m32g60hz", "4c2p20m32g", "4 THREADS  /  32 GB  /  60 HZ  ->  LITE" },
        { machine (16, 8, 3000, 16385, 59.94), "16c8p30m16g60hz", "16c8p30m16g",
          "16 THREADS  /  16 GB  /  60 HZ  ->  BALANCED" },  // 16385 < 17408
        { machine (6, 3, 0, 16895), "6c3p0m16g60hz", "6c3p0m16g", "6 THREADS  /  16 GB  /  60 HZ  ->  BALANCED" },
        { machine (6, 3, 0, 16897), "6c3p0m16g60hz", "6c3p0m16g", "6 THREADS  /  17 GB  /  60 HZ  ->  BALANCED" },
        { machine (5, 3, 3000, 9215), "5c3p30m8g60hz", "5c3p30m8g", "5 THREADS  /  9 GB  /  60 HZ  ->  LITE" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.signature);
        EXPECT_EQ (hardwareSignature (row.info), row.signature);
        EXPECT_EQ (hardwareTierSignature (row.info), row.tierSignature);
        EXPECT_EQ (hardwareSummary (row.info), row.summary);
    }
    // Tier numbers outside the range clamp to the nearest end.
    EXPECT_EQ (hardwareTierName (-3), "LITE");
    EXPECT_EQ (hardwareTierName (7), "HIGH");
}

// The clock is rounded to the nearest 100 MHz, so 3551 and 3649 both give 36. Cutting it off
// instead would split 3599.6 and 3600.4 into 35 and 36, and a wavering reading would look like a
// new machine.
TEST (HardwareTier, ClockReadingsEitherSideOfAHundredGiveOneSignature)
{
    juce::StringArray sigs, tierSigs;
    for (const char* mhz : { "3599.6", "3600.4", "3551.0", "3649.0" })
    {
        testenv::FakeHardware hw;
        hw.files["/proc/cpuinfo"] = testenv::cpuinfoText (8, 2, mhz);
        // 33554432 kB is 32768 MB, which gives the 32g.
        hw.files["/proc/meminfo"] = "MemTotal: 33554432 kB\n";
        const auto info = hardwareInfoFrom (qsPlatform::readHardware (hw));
        // Equal strings collapse into one entry, so comparing with a one-element array below
        // proves that all four readings agree.
        sigs.addIfNotAlreadyThere (hardwareSignature (info));
        tierSigs.addIfNotAlreadyThere (hardwareTierSignature (info));
    }
    EXPECT_EQ (sigs, juce::StringArray ("16c8p36m32g60hz"));
    EXPECT_EQ (tierSigs, juce::StringArray ("16c8p36m32g"));
}

TEST (HardwareTier, TuningOncePerMachine)
{
    struct Row { HardwareInfo info; bool lowCpu; int fxDensity; };
    for (const Row& row : { Row { machine (4, 2, 2000, 32768), true, 0 }, Row { machine (8, 4, 3000, 16384), false, 1 },
                            Row { machine (16, 8, 3000, 32768), false, 2 } })
    {
        SCOPED_TRACE (hardwareSummary (row.info));
        AppSettings s;
        // Each setting starts at a value other than the one expected, so that every check below
        // proves a write and not a lucky default.
        s.fpsMode3 = 5;
        s.lowCpu = ! row.lowCpu;
        s.skinMotion = s.knobTrails = row.lowCpu;
        s.fxDensity = 9;
        ASSERT_TRUE (tuneSettingsForHardware (s, row.info)) << "an empty hwSig always tunes";
        EXPECT_EQ (s.fpsMode3, 2);
        EXPECT_EQ (s.lowCpu, row.lowCpu);
        EXPECT_EQ (s.skinMotion, ! row.lowCpu);
        EXPECT_EQ (s.knobTrails, ! row.lowCpu);
        EXPECT_EQ (s.fxDensity, row.fxDensity);
        EXPECT_EQ (s.hwSig, hardwareSignature (row.info));

        // Flipping a tuned value stands for the user's own change. The stored hwSig still matches,
        // so a second call must return false and leave the change alone.
        s.lowCpu = ! row.lowCpu;
        EXPECT_FALSE (tuneSettingsForHardware (s, row.info)) << "the same machine again";
        EXPECT_EQ (s.lowCpu, ! row.lowCpu) << "the user's own choice stays";
        auto faster = row.info;
        // Only the refresh rate changes. It is part of the full signature, so 60hz becoming 144hz
        // is enough to tune again.
        faster.refreshHz = 144.0;
        EXPECT_TRUE (tuneSettingsForHardware (s, faster)) << "a new display tunes again";
    }
}

TEST (HardwareTier, AutoLevelAndOversamplingCap)
{
    struct Row { const char* what; HardwareInfo info; bool onBattery; int level, cap; };
    // The two laptop rows with 4 threads differ only in onBattery and give the same result: the
    // battery being there already lowers them against the desktop row. A clock of 0 means unknown
    // and costs nothing, whereas 1500 MHz takes the cap from 2 to 1. 17407 MB is one short of 17
    // GB and therefore counts as 16.
    const Row rows[] = {
        { "4/2/8 GB desktop", machine (4, 2, 3000, 8192), false, 1, 1 },
        { "the same laptop on battery", machine (4, 2, 3000, 8192, 60.0, true), true, 2, 0 },
        { "the same laptop on mains", machine (4, 2, 3000, 8192, 60.0, true), false, 2, 0 },
        { "8/4/16 GB desktop", machine (8, 4, 3000, 16384), false, 0, 1 },
        { "16/8/32 GB desktop", machine (16, 8, 3000, 32768), false, 0, 2 },
        { "16/8/32 GB laptop on mains", machine (16, 8, 3000, 32768, 60.0, true), false, 0, 1 },
        { "16/8/32 GB desktop at 1500 MHz", machine (16, 8, 1500, 32768), false, 0, 1 },
        { "unknown clock does not lower it", machine (16, 8, 0, 32768), false, 0, 2 },
        { "memory counts in whole GB: 17407 MB is 16", machine (16, 8, 3000, 17407), false, 0, 1 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const auto t = autoTierFor (row.info, row.onBattery);
        EXPECT_EQ (t.autoLevel, row.level);
        EXPECT_EQ (t.autoOsCap, row.cap);
    }
}

TEST (FramePacing, ModeLowCpuQualityAndDeliverable)
{
    // Quality 3 leaves the choice to autoLevel: standalone at fps 0, level 0 keeps the vertical
    // blank and level 1 falls back to 33 ms. LOW CPU wins over both the rate and the quality.
    struct Row { bool standalone; int fps, lowCpu, quality, autoLevel; FramePacing want; };
    // Pacing by the vertical blank carries a period of 0.
    const FramePacing vblank { true, 0 };
    const Row rows[] = {
        // standalone
        { true, 0, 0, 0, 0, vblank },
        { true, 0, 0, 3, 0, vblank },
        { true, 0, 0, 3, 1, { false, 33 } },
        { true, 0, 0, 1, 0, { false, 33 } },
        { true, 2, 0, 0, 0, { false, 16 } },
        { true, 3, 0, 0, 0, { false, 8 } },
        { true, 4, 0, 0, 0, { false, 6 } },
        { true, 6, 0, 0, 0, { false, 4 } },
        { true, 7, 0, 0, 0, { false, 1 } },
        { true, 7, 0, 2, 0, { false, 1 } },   // UNLIMITED also at PERFORMANCE
        { true, 7, 0, 3, 2, { false, 1 } },
        { true, 4, 0, 2, 0, { false, 33 } },
        { true, 1, 0, 0, 0, { false, 33 } },
        { true, 2, 1, 0, 0, { false, 33 } },  // LOW CPU whatever the rate
        { true, 7, 1, 0, 0, { false, 33 } },
        { true, 0, 1, 0, 0, { false, 33 } },
        { true, 99, 0, 0, 0, { false, 1 } },  // clamps to the last choice
        { true, -4, 0, 0, 0, vblank },
        { true, 2, 0, 5, 0, { false, 33 } },  // levels above 2 count as 2
        // plug-in: never on the vertical blank, never faster than 60
        { false, 0, 0, 0, 0, { false, 16 } },
        { false, 0, 0, 3, 0, { false, 16 } },
        { false, 0, 0, 3, 2, { false, 33 } },
        { false, 4, 0, 0, 0, { false, 16 } },
        { false, 7, 0, 0, 0, { false, 16 } },
        { false, 7, 0, 1, 0, { false, 16 } },
        { false, 2, 1, 3, 0, { false, 33 } },
        { false, 1, 0, 0, 0, { false, 33 } },
    };
    for (const auto& r : rows)
    {
        const auto got = framePacingFor (r.standalone, r.fps, r.lowCpu != 0, r.quality, r.autoLevel);
        // The temporary String lives until the whole statement ends, so its raw pointer is still
        // valid while it is streamed. Keeping the pointer in a variable first would leave it
        // dangling.
        EXPECT_EQ (got, r.want) << (r.standalone ? "standalone" : "plug-in") << " fps " << r.fps << " lowCpu "
                                << r.lowCpu << " quality " << r.quality << "/" << r.autoLevel << " -> "
                                << (got.vblank ? "vblank" : juce::String (got.periodMs).toRawUTF8());
        // This also rules out the vertical blank for a plug-in, since its period of 0 is below 16.
        if (! r.standalone)
            EXPECT_GE (got.periodMs, 16);
    }
}

TEST (AutoQuality, HeavyFramesStepDownAfterWarmUpThenHoldOff)
{
    // The meter only reports that a step is due. The level is kept here by the test, which caps it
    // at 2.
    AutoQualityMeter m;
    int level = 0;
    std::vector<double> stepTimes;
    double t = 0.0;
    EXPECT_FALSE (m.sample (40.0, 16.0, 0.0, false)) << "the first interval is skipped";
    for (int i = 0; i < 2000; ++i)  // 80 s of 40 ms frames at a 60 a second tick
    {
        t += 0.04;
        if (m.sample (40.0, 16.0, 0.0, false))
        {
            stepTimes.push_back (t);
            level = juce::jmin (2, level + 1);
        }
    }
    ASSERT_GE (stepTimes.size(), 2u);
    // The tolerance is a little more than one 40 ms frame, the finest time this loop can resolve.
    EXPECT_NEAR (stepTimes[0], 10.0, 0.05) << "6 s warm-up, then 4 s heavy";
    EXPECT_GE (stepTimes[1] - stepTimes[0], 8.0);
    EXPECT_NEAR (stepTimes[1] - stepTimes[0], 12.0, 0.05) << "8 s hold-off, then 4 s heavy";
    EXPECT_EQ (level, 2);
}

TEST (AutoQuality, LightFramesIntroAndAudioLoad)
{
    // Frames within the limit (30 ms at 60 a second, 59.4 ms at 30) never step down.
    for (auto [frame, period] : { std::pair { 28.0, 16.0 }, { 58.0, 33.0 }, { 88.0, 50.0 } })
    {
        AutoQualityMeter m;
        // Without this the first sample would be thrown away.
        m.skipNext = false;
        bool stepped = false;
        for (int i = 0; i < 1000; ++i)
            stepped |= m.sample (frame, period, 0.1, false);
        EXPECT_FALSE (stepped) << frame << " ms frames at a " << period << " ms period";
    }

    // While the intro runs nothing is sampled and the warm-up does not advance.
    AutoQualityMeter intro;
    for (int i = 0; i < 500; ++i)
        EXPECT_FALSE (intro.sample (100.0, 16.0, 0.0, true));
    EXPECT_EQ (intro.elapsedSeconds, 0.0);
    EXPECT_EQ (intro.averageFrameMs, 0.0);

    // A busy audio thread counts as heavy even with light frames.
    AutoQualityMeter dsp;
    dsp.skipNext = false;
    int steps = 0;
    // The single step falls at 10 s, after 6 s of warm-up and 4 s heavy. The hold-off puts the
    // next one at 22 s, beyond the end of the run.
    for (int i = 0; i < 600; ++i)  // 12 s of 20 ms frames
        steps += dsp.sample (20.0, 16.0, 0.7, false) ? 1 : 0;
    EXPECT_EQ (steps, 1);

    // A bad interval is never sampled.
    AutoQualityMeter bad;
    bad.skipNext = false;
    EXPECT_FALSE (bad.sample (-5.0, 16.0, 0.0, false));
    // NaN needs its own case: a range check written as a plain comparison can let it through, and
    // once in a running average it would never leave.
    EXPECT_FALSE (bad.sample (std::nan (""), 16.0, 0.0, false));
    EXPECT_EQ (bad.elapsedSeconds, 0.0);
}
