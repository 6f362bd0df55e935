#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

#include "skins/model/SkinRandom.h"

// The particle show over a freshly rolled skin's picture: the picture breaks into particles that swirl into its
// centre (charge), a glow pulses (hold), everything bursts outwards while the picture springs back (burst), with
// rings, a flash, a shake, beat sounds and a rumble. The skin locker holds one by value, starts it, advances it
// from its tick and paints it around the picture. Message thread only; nothing is allocated per particle.

/** How big the show is for one class of skin. Counts are particles, times seconds, swirl radians. */
struct RevealPreset
{
    int pictureParticles = 0, ringSparks = 0, burstMain = 0, burstSecond = 0, burstThird = 0, rings = 0;
    float chargeTime = 0.3f, holdTime = 0.04f, burstTime = 0.8f;
    float swirl = 0.0f;   ///< turn of the charge at full charge; its sign also turns orbiters and dark arcs
    float dim = 0.0f;     ///< darkness behind the picture (alpha)
    float speed = 1.0f;   ///< burst particle speed factor
    float flash = 0.0f;   ///< flash over the panel at the burst (alpha, at most 0.9)
    float shake = 0.0f;   ///< shake amplitude in pixels
    float rumbleStrength = 0.0f;
    int rumbleMs = 0;
    bool tinted = false;     ///< accent and halo take the rarity colour
    bool burstSound = false; ///< sound 36 at the burst
    bool dark = false;       ///< imploding rings, collapsing orbiters, dark hold core
    int beatSounds = 0;      ///< sound set of the charge beats, 0..2
};

/** The preset of a row (clamped to 0..11: 0 classic finish, 1..5 UNCOMMON..MYTHIC, 6 LEGENDARY, 7 DARK MATTER,
    8..10 the BEAST tiers, 11 the signature finish), thinned for reduced motion when asked. */
RevealPreset revealPreset (int row, bool reduced);

/** The sound of charge beat 1..3 in a sound set 0..2 (both clamped). */
int revealBeatSound (int beatSounds, int beat);

/** What the locker hands to RollReveal::begin. */
struct RevealRequest
{
    int presetRow = 0;
    std::array<juce::Colour, 4> skinColours {};
    juce::Colour white, rarity, lightRarity, accent;
    int effectStyle = 0;     ///< 0..10, chosen from the skin's look
    int creatureStyle = -1;  ///< 0..7 for a BEAST skin, else -1
    juce::Image picture;     ///< the skin's card picture; may be empty
    float intensity = 1.0f;
    bool reduced = false;
};

/** Fills the seven colour fields: the four colours made opaque (or, without colours, the rarity colour with its
    hue turned by 0.08 per colour), white, the rarity colour, its light form, and the accent (a light rarity
    colour for a tinted preset row, else white). Set presetRow first. */
void fillRevealColours (RevealRequest& request, const juce::Colour* fourColoursOrNull, juce::Colour rarityColour);

/** One slot of the particle pool. During the charge, a and b hold the offset from the centre, vx the progress,
    vy the alpha and age the arrival delay; in the burst their meaning depends on the kind. */
struct RevealParticle
{
    float x = 0, y = 0, a = 0, b = 0, vx = 0, vy = 0, age = 0, life = 1, size = 2, angle = 0;
    std::uint8_t kind = 0, colourSlot = 0, flags = 0;
};

class RollReveal
{
public:
    RollReveal();

    /** Starts over with a request, over the picture rectangle; the picture is released before it returns. */
    void begin (const RevealRequest& request, juce::Rectangle<float> picture);
    /** Advances by dt seconds (clamped to 0..0.1) over the picture rectangle, which may move; idle does nothing. */
    void update (float dt, juce::Rectangle<float> picture);
    /** Stops at once. */
    void reset();
    /** Bursts now; only in the charge and the hold. */
    void burst();

    bool isCharging() const noexcept { return phase == 1 || phase == 2; }
    bool isIdle() const noexcept { return phase == 0; }

    /** Scale and opacity for the picture that the locker paints between the two layers. */
    float pictureScale() const;
    float pictureAlpha() const;
    /** Whole-pixel offset for the whole panel. */
    juce::Point<int> shakeOffset() const;

    /** The layer behind the picture (dim, charge ring, centre glow) and the one in front (particles, rings, arcs,
        bolts, core glow, flash); the panel area is what the dim and the flash cover. */
    void paintBehind (juce::Graphics& g, juce::Rectangle<float> panel, juce::Rectangle<float> picture);
    void paintFront (juce::Graphics& g, juce::Rectangle<float> panel, juce::Rectangle<float> picture);

    static constexpr int poolSize = 1024;
    static constexpr int slotCount = 13;

    //==============================================================================
    // State, read by the locker (beat events, the particle thinning of its tick) and by tests.

    /** 0 idle, 1 charge, 2 hold, 3 burst, 4 burst settling. */
    int phase = 0;
    float phaseTime = 0.0f, burstTime = 0.0f, totalTime = 0.0f;
    std::uint32_t updateCount = 0;
    float chargeLevel = 0.0f;
    /** Taken at the burst's start: the dim and flash factor (the charge level of a cut-short charge), and the
        picture's scale and opacity the burst springs back from. */
    float burstFlash = 1.0f, burstPictureScale = 0.12f, burstPictureAlpha = 0.0f;
    /** 1..3 charge beats, 4 the burst; the locker reads and clears it once per tick. */
    int beatEvent = 0;
    int beatMask = 0;

    std::array<RevealParticle, poolSize> particles {};
    int particleCount = 0;

    RevealPreset preset;
    int presetRow = 0, style = 0, creatureStyle = -1, derivedStyle = 0;
    float intensity = 1.0f;
    bool reduced = false, darkArcs = false;
    int boltCount = 0;
    /** Style 3 and 13 bubbles, style 6 and 17 ripples, style 17 colour alternation. */
    int bubbleCount = 0, rippleCount = 0, alternation = 0;

    float centreX = 0, centreY = 0, W = 1, H = 1, S = 0.6f;
    std::array<juce::Colour, slotCount> slots {};
    juce::Colour glowColour;

    struct Emitter
    {
        int type = 0, initial = 0, remaining = 0;
        float accumulator = 0.0f;
    };
    std::array<Emitter, 3> emitters {};

    struct Ring
    {
        float life = 0, size = 0;
        juce::Colour colour;
    };
    std::array<Ring, 4> rings {};
    int ringCount = 0;

    struct Bolt
    {
        float angle = 0, length = 0, timer = 0, life = 0;
        std::uint32_t seed = 0;
    };
    std::array<Bolt, 6> bolts {};

    Random48 random;

    //==============================================================================
    // Drawing helpers (public for the tests of their rules).

    /** Adds a square to the batch of its slot and alpha level (round (alpha x 8)); nothing below level 1. */
    void batchSquare (int slot, float alpha, juce::Rectangle<float> r);
    /** Fills every waiting batch, one call per slot and alpha level, and empties them. */
    void flushSquares (juce::Graphics& g);
    /** A soft dot: two batched squares up to size 5, the slot's 16-pixel sprite up to 11, else its 32-pixel one. */
    void drawGlow (juce::Graphics& g, int slot, float x, float y, float size, float alpha);

    /** A square glow picture of n pixels: a soft round fall-off whitened towards its centre by whitening. */
    static juce::Image makeGlowSprite (juce::Colour colour, int n, float whitening);

private:
    float r();
    float randomRange (float lo, float hi);
    float randomSigned (float lo, float hi);
    float randomLife (float lo, float hi);
    int colourOf (int first, int count);

    void setGeometry (juce::Rectangle<float> picture);
    void setColourSlots (const RevealRequest& request);
    void setStyleColours();
    void buildSprites();
    void spawnPictureParticles (const juce::Image& picture, int count);
    void spawnRingSparks (int count);
    void pullIn (float p);
    void startBurst (bool fromCharge);
    void updateBurst (float dt);
    void moveParticles (float dt);

    RevealParticle* newParticle();
    void spawn (int type);
    void spawnStyle (int variant);
    void spawnGeneric (int type);
    void spawnOrbiter (RevealParticle& p, int variant);
    void centreBurst (RevealParticle& p, float lo, float hi);
    void reduceParticle (RevealParticle& p);

    void drawRings (juce::Graphics& g);
    void drawDarkArcs (juce::Graphics& g);
    void drawParticles (juce::Graphics& g, juce::Rectangle<float> area);
    void drawBolts (juce::Graphics& g);
    void drawSprite (juce::Graphics& g, const juce::Image& sprite, juce::Rectangle<float> box, float opacity);

    struct Sprite
    {
        juce::Image image;
        juce::Colour builtFor;
        bool built = false;
    };
    void refreshSprite (Sprite& sprite, juce::Colour colour, int n, float whitening);

    std::array<Sprite, slotCount> smallSprites {}, largeSprites {};
    Sprite whiteSprite, accentSprite, raritySprite, blackSprite;

    std::array<std::array<juce::RectangleList<float>, 8>, slotCount> squareBatches;
    bool batchesWaiting = false;
    juce::Image picture;
};

/** The 32-bit integer hash of the lightning bolts' jitter. */
std::uint32_t revealHash32 (std::uint32_t x) noexcept;
