#pragma once

#include <juce_graphics/juce_graphics.h>

#include "skins/creature/MotionTrack.h"
#include "ui/look/LookState.h"

#include <array>
#include <cstdint>
#include <vector>

// The light animated layer on the controller shell: particles that drift, rise, fall, orbit or glint,
// chosen by the shell's motion mode, in the 1320 x 990 design frame. Message thread only.

/** One particle, kept by value; the list keeps insertion order. */
struct MotionParticle
{
    float x = 0, y = 0;
    float vx = 0, vy = 0;       ///< kind 2: anchor index and orbit radius
    float age = 0, life = 0;
    float size = 0;
    float phase = 0;
    float aux = 0;              ///< mode 4 next turn age, mode 5 spin rate, mode 8 angular speed
    juce::uint32 colour = 0;
    std::int32_t kind = 0;      ///< 0 plain, 1 shooting star, 2 orbiter, 3 gold glint; along a track: 20 runner,
                                ///< 21 spark, 22 burst, 23 drop, 24 body orbiter, 25 ring
    float prevX = 0, prevY = 0;
    float spare = 0;
};

/** The motion's own 48-bit linear congruential generator, so every pad replays the same stream. */
struct MotionRandom
{
    std::uint64_t state = 4242;

    void seed (std::int64_t value) noexcept { state = (std::uint64_t) value; }
    std::uint32_t next() noexcept;
    float real() noexcept;          ///< 0 .. 0.9999999
    int below (int n) noexcept;     ///< 0 .. n - 1
    bool coin() noexcept;           ///< bit 30 of the draw
    float signedCoin() noexcept { return coin() ? 1.0f : -1.0f; }
};

class SkinMotion
{
public:
    using Grid = std::array<juce::Rectangle<float>, 64>;

    /** Advances one frame. With the gate closed the particles are dropped (the whole pad repaints once when
        there were any) and the clocks stand still. Repaint areas are added to dirty. */
    void tick (float dt, const LookRecord& look, bool gateOpen, juce::RectangleList<int>& dirty);

    /** A full restart for the look's finish and activeSkinSeed. */
    void reset (const LookRecord& look, juce::RectangleList<int>& dirty);

    int targetCount() const noexcept;
    juce::Point<float> randomShellPoint (float minY);
    void spawnParticle();
    juce::Rectangle<float> particleBounds (const MotionParticle& p) const;
    static void addToGrid (Grid& grid, juce::Rectangle<float> rect);

    /** The layer over the shell; nothing while stopped or when nothing moves and no sweep shows. */
    void paint (juce::Graphics& g) const;

    /** True when the outline mask holds the shell at a design point (quarter-scale mask). */
    static bool imageOpaqueAt (float x, float y);

    std::vector<MotionParticle> particles;
    std::int32_t reseedKey = -1;
    bool started = false;          ///< a reset has happened; the key alone can collide with its start value
    std::int32_t mode = 0;
    float sweepClock = -4.0f;
    bool sweepPainted = false;       ///< the last tick's frame shows the sheen, its band centred at sweepPaintedAt
    float sweepPaintedAt = 0.0f;
    float motionClock = 0.0f;
    std::array<juce::Point<float>, 3> anchors {};
    std::array<juce::uint32, 4> colours {};
    MotionRandom generator;
    std::int32_t frameCounter = 0;
    Grid dirtyGrid {};

    // Mode 10: runners along a track (a creature's body, or the controller outline for the signature finish).
    MotionTrack track = outlineMotionTrack();
    bool outlineTrack = true;
    float trackScale = 1.0f;
    float runnerTimer = 0.0f;
    float burstTimer = 0.0f;
    float burstLevel = 0.0f;
    std::int32_t breathStyle = 0;

    enum Sprite { glowA, glowB, glowC, darkGlow, style1, style2, drop, numSprites };
    std::array<juce::Image, numSprites> sprites;   ///< of a creature track, remade at every reset

    /** The glow sprites, the drop and the style sprites of the track's colours. */
    void buildCreatureSprites();
    static juce::Image makeGlowSprite (juce::Colour colour, float exponent, float gain);

    /** The style of a creature track's burst particles for its track style and breath kind. */
    static int breathStyleFor (int trackStyle, int breathKind) noexcept;

    void setUpTrack (const LookRecord& look);
    void spawnTrackRunner (float position);
    void spawnOutlineSpark (juce::Point<float> at);
    void spawnOutlineBreath();
    void emitCreatureParticle (int index);
    void emitCreatureBreath();
    void stepOutlineTrack (float dt, juce::RectangleList<int>& dirty);
    void stepCreatureTrack (float dt, juce::RectangleList<int>& dirty);
    /** True when it placed the particle itself. */
    bool stepTrackParticle (MotionParticle& p, float dt);
    juce::Rectangle<float> trackParticleBounds (const MotionParticle& p) const;
    int trackPointCount() const noexcept;

    /** An ambient particle (every mode but the track) draws: on the shell, clear of the SCREEN and of the speaker
        strips k0 and k1. One that does not changes no pixel. */
    bool ambientShows (const MotionParticle& p, juce::Rectangle<float> k0, juce::Rectangle<float> k1) const;

private:
    void stepParticle (MotionParticle& p, float dt);
    void paintAmbient (juce::Graphics& g, const MotionParticle& p, juce::Rectangle<float> k0, juce::Rectangle<float> k1) const;
    void paintSweep (juce::Graphics& g) const;
    void paintOutlineTrack (juce::Graphics& g, juce::Rectangle<float> k0, juce::Rectangle<float> k1) const;
    void paintMotionParticles (juce::Graphics& g, juce::Rectangle<float> k0, juce::Rectangle<float> k1) const;
};
