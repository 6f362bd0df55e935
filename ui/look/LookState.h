#pragma once

#include <juce_graphics/juce_graphics.h>
#include <cstdint>

/** Process-wide look values that the main view writes when it applies the settings and that every
    painter reads. Shared by all editors of the process (the last one to apply its settings decides).
    Message thread only. */
namespace LookState
{
extern float textScale;      ///< text size factor of the "textSize" setting (1.2, 1.45 or 1.7)
extern float textBoost;      ///< extra text size for small windows, 1..1.4
extern bool boldText;
extern bool highContrast;
extern bool brightShell;     ///< the shell behind the text counts as bright
extern std::int32_t darkBadge; ///< 1 while a text is drawn on a dark badge on a bright shell
extern std::int32_t stickCap;  ///< stick cap style; negative = automatic
extern float visHue;
extern float bgHue;
extern float starzyHue;
extern float starzySat;
extern std::int32_t starzyHat;
extern juce::uint32 themeLight; ///< the light theme colour, ARGB
extern juce::uint32 themeDark;  ///< the dark theme colour, ARGB
}

namespace LookState
{
/** Sets darkBadge for the text drawn while it lives and puts the old value back: 1 over the dark panels, whatever
    the shell behind them, and 0 for a shell drawn in the middle of one. */
struct ScopedDarkBadge
{
    explicit ScopedDarkBadge (std::int32_t value) : kept (darkBadge) { darkBadge = value; }
    ~ScopedDarkBadge() { darkBadge = kept; }
    ScopedDarkBadge (const ScopedDarkBadge&) = delete;
    ScopedDarkBadge& operator= (const ScopedDarkBadge&) = delete;
    const std::int32_t kept;
};
}

/** The SkinSeed of the shell being drawn; swapped and restored around off-screen skin renders. */
extern std::int32_t activeSkinSeed;

/** The current UI text colour (LookState's ink), created on first use with 0xffe4e8f0.
    Writers assign through the reference; readers copy it. */
juce::uint32& inkColour();

/** The ink for text on the dark panels (the settings page, the locker, the profiles): the current ink while it is
    light, else the light ink, so that the dark captions of a light skin never land on a dark panel. */
juce::uint32 inkOnDarkPanel();

/** The main view's small shared record that QSLook, the controller view, the media player and the
    panels read through a pointer. The main view owns it and writes every field. */
struct LookRecord
{
    std::uint8_t live = 1;            ///< set at construction and reset; the painters draw as for 1
    bool animate = true;              ///< animations run
    float time = 0.0f;                ///< animation clock in seconds
    float level = 0.0f;               ///< output level for meters and glows, 0..1
    std::int32_t finish = 0;          ///< shell finish index 0..20
    juce::uint32 skinColour = 0xff3d7bff; ///< accent colour of the current skin, ARGB

    /** isBrightFinish of this record's finish. */
    bool isBrightFinish() const;

    /** The finish colour with red, green and blue each times 0.8, alpha kept. */
    juce::uint32 dimFinishColour() const;

    /** 0.5 + 0.5 sin (2 pi rate time + phase) while animating, else exactly 0.5 (rate in Hz, phase in radians). */
    float wave (float rate, float phase) const;
};
