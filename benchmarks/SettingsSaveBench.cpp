#include "settings/AppSettings.h"
#include "settings/DataFolder.h"
#include "support/PrivateHome.h"

#include <benchmark/benchmark.h>

namespace
{
// One save of settings.xml that another instance changed since this record last saw it: stat, whole parse,
// merge of the progress lists and counters, the new document written, synced and moved into place. The file
// holds long peel and sticker lists to reach the size in KB given as the argument.
void BM_SettingsMergingSave (benchmark::State& state)
{
    static const auto home = testenv::usePrivateHome ("glimmerknoll-settings-bench");
    settingsFile().deleteFile();

    const int wantedBytes = (int) state.range (0) * 1024;
    {
        AppSettings first;
        for (int i = 0; first.peeled.size() * 26 < wantedBytes; ++i)
        {
            first.peeled.add (juce::String (1000000000 + i * 7919) + ":" + juce::String (i % 9));
            first.stickersOwned.add (juce::String (2000000000 - i * 104729));
        }
        first.chDone = { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" };
        first.save();
    }

    auto mine = AppSettings::createAndLoad();
    auto theirs = AppSettings::createAndLoad();
    int step = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        ++step;
        theirs.peeled.add ("theirs:" + juce::String (step));
        theirs.starDust += 3;
        theirs.save();
        mine.stickersOwned.add ("mine:" + juce::String (step));
        ++mine.chStats[0];
        state.ResumeTiming();

        benchmark::DoNotOptimize (mine.save());
    }

    state.counters["fileKB"] = (double) settingsFile().getSize() / 1024.0;
    settingsFile().deleteFile();
}
} // namespace

BENCHMARK (BM_SettingsMergingSave)->Arg (100)->Arg (1024)->Unit (benchmark::kMillisecond);
