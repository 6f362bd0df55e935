/*
 * Pushes the user's settings into the processor, analyser and pad engine, after first taking over
 * a rumble text restored with a project. The shared values are mostly atomics, so other threads
 * can pick them up without waiting.
 */
#include "input/HapticsSync.h"

#include "engine/PluginProcessor.h"
#include "input/PadEngine.h"
#include "settings/AppSettings.h"

float glideRangeSemitones (int glideRange) noexcept
{
    constexpr float ranges[5] { 2.0f, 5.0f, 12.0f, 24.0f, 36.0f };
    return ranges[juce::jlimit (0, 4, glideRange)];
}

float glideLagSeconds (float glideSpeed) noexcept
{
    const float s = juce::jlimit (0.0f, 1.0f, glideSpeed);
    // The square spreads out the short lags: 0.5 gives 0.1275 s, and 0 still leaves 15 ms.
    return 0.45f * s * s + 0.015f;
}

bool rumbleAnalysisWanted (bool holdsPad, bool padRumbles, const AppSettings& settings) noexcept
{
    return holdsPad && padRumbles && settings.gamepad && settings.rumbleCfg.on;
}

void syncHaptics (HapticsSyncContext& c)
{
    auto& p = c.processor;
    auto& s = c.settings;

    // The exchange consumes the flag, so a restored text is adopted once. This precedes the
    // hand-over below, which would otherwise overwrite that text with the old settings.
    if (p.rumbleRestored.exchange (false))
    {
        const auto text = p.getRumbleConfig();
        if (text.isNotEmpty() && text != s.rumbleCfg.toString())
        {
            s.rumbleCfg.fromString (text);
            s.save();
            if (c.refreshOverlay)
                c.refreshOverlay();
        }
    }

    p.rumbleAnalyser.setSharedConfig (s.rumbleCfg);
    p.rumbleSource.store (s.rumbleCfg.src);
    p.setRumbleConfig (s.rumbleCfg.toString());
    c.engine.musicRumbleAllowed.store (s.gamepad);

    p.glideSettings.enabled.store (s.glideOn);
    p.glideSettings.rangeSemitones.store (glideRangeSemitones (s.glideRange));
    p.glideSettings.glideSeconds.store (glideLagSeconds (s.glideSpeed));
    p.glideSettings.keepBass.store (s.glideBass);
    if (! s.glideOn && c.forgetNeutralTilt)
        c.forgetNeutralTilt();
}
