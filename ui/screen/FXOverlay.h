#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

#include "settings/AppSettings.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/LookState.h"

/** Short-lived effects over the whole main view: sparks and ripples, bursts with streaks and the glitch flash,
    and the faint film grain. It never takes clicks. */
class FXOverlay : public juce::Component
{
public:
    struct Particle { float x, y, vx, vy, age, life, size; juce::uint32 colour; };
    struct Ripple { float x, y, age, duration; juce::uint32 colour; };
    struct Streak { float x, y, length, thickness, sway, life; juce::uint32 colour; };

    FXOverlay (const LookRecord* record, AppSettings& s);

    /** A ripple and a spray of sparks at a point. */
    void emitSparks (juce::Point<float> p, juce::uint32 colour, float strength);
    /** Particles out of the rectangle's edges, 14 streaks and the flash. */
    void emitBurst (juce::Rectangle<float> r, const std::vector<juce::uint32>& colours, int count);
    void emitBurst (juce::Rectangle<float> r, juce::uint32 colourA, juce::uint32 colourB, int count)
    {
        emitBurst (r, std::vector<juce::uint32> { colourA, colourB }, count);
    }
    /** Around a point: a burst out of an empty rectangle there. */
    void emitBurst (juce::Point<float> centre, juce::uint32 colourA, juce::uint32 colourB, int count)
    {
        emitBurst (juce::Rectangle<float> (centre.x, centre.y, 0.0f, 0.0f), colourA, colourB, count);
    }
    void clear();
    void tick (float dt);

    /** 0.4, 1.0 or 1.8 from fxDensity. */
    float density() const noexcept;
    /** The area the effects cover now (the whole component while the flash is on). */
    juce::Rectangle<float> coveredArea() const;

    const std::vector<Particle>& getParticles() const noexcept { return particles; }
    const std::vector<Ripple>& getRipples() const noexcept { return ripples; }
    const std::vector<Streak>& getStreaks() const noexcept { return streaks; }
    float getFlash() const noexcept { return flash; }
    int getFrameCount() const noexcept { return frameCount; }

    void paint (juce::Graphics& g) override;

private:
    bool emitting() const noexcept { return settings.animations && ! settings.performanceMode; }

    const LookRecord* lookRecord;
    AppSettings& settings;
    std::vector<Particle> particles;
    std::vector<Ripple> ripples;
    std::vector<Streak> streaks;
    float flash = 0.0f;
    int frameCount = 0;
    std::array<NativeImageCache, 4> grainCaches;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FXOverlay)
};
