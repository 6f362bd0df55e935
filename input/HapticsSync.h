#pragma once

#include <functional>

class NewProjectAudioProcessor;
class QSPadEngine;
struct AppSettings;

/** What the rumble settings hand-over needs of a main view. */
struct HapticsSyncContext
{
    NewProjectAudioProcessor& processor;
    AppSettings& settings;
    QSPadEngine& engine;
    std::function<void()> refreshOverlay;       ///< the settings overlay shows the new values
    std::function<void()> forgetNeutralTilt;    ///< GYRO GLIDE off: the next switch-on captures a new neutral
};

/** Keeps the settings' rumble record, the project's rumble text and the analyser in step, and hands the game-pad
    and gyro-glide settings to the engine and the processor. A project that brought a different rumble text
    replaces the settings' record, which is saved at once. Message thread. */
void syncHaptics (HapticsSyncContext& context);

/** Whether a view's processor needs its rumble analysis: the view holds the pad, the pad has motors, and both the
    pad setting and music rumble are on. Without all of them nobody feels it, and its thread stays stopped. */
bool rumbleAnalysisWanted (bool holdsPad, bool padRumbles, const AppSettings& settings) noexcept;

/** The gyro glide range in semitones for the setting glideRange (clamped to 0..4): 2, 5, 12, 24 or 36. */
float glideRangeSemitones (int glideRange) noexcept;
/** The gyro glide lag in seconds for glideSpeed 0..1: 0.45 x speed² + 0.015. */
float glideLagSeconds (float glideSpeed) noexcept;
