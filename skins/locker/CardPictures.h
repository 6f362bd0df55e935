#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "ui/pad/relief/FlatPadPicture.h"
#include "ui/pad/relief/ReliefRenderer.h"

// The pictures the skin locker keeps per SkinRef: the skin is asked of the picture sources step by step, made
// into the relief renderer's texture, and turned into relief pictures for the cards that show it.

/** Scratch buffers of the relief renderer, reused from render to render. */
using ReliefWorkspace = qs3d::Scratch;

/** The pictures of one skin. */
struct CardPictures
{
    juce::Image bodyPicture;   ///< from the skin baker, kept until the full picture is composed
    bool requested = false;    ///< a picture source has been asked
    juce::Image fullPicture;   ///< the whole controller in the skin at scale 0.6, kept until the flat picture exists
    FlatPadPicture flat;       ///< the texture of every relief picture
    bool ready = false;        ///< flat exists; relief pictures can be made
    std::array<juce::Image, 2> sideRelief;  ///< carousel side card lit from the left (0) and the right (1)
    int sideReliefWidth = 0, sideReliefHeight = 0;
    juce::Image gridRelief;
    double lastUsedMs = 0.0;   ///< the overlay's clock
};

/** The last live relief picture made with one workspace, with everything it was made for. */
struct LiveReliefSlot
{
    juce::String key;
    int pixelWidth = 0, pixelHeight = 0, quality = 0, frame = 0;
    float yaw = 0.0f, pitch = 0.0f, roll = 0.0f, sheen = 0.0f, rim = 0.0f;
    juce::Image picture;
};

/** One hero picture to render away from the message thread, with its own copies of everything it reads. */
struct HeroReliefJob
{
    std::shared_ptr<const qs3d::Mesh> mesh;   ///< built once and never changed
    FlatPadPicture flat;                      ///< pixel data of its own, only read
    qs3d::View view;
    int width = 0, height = 0, quality = 1;
    LiveReliefSlot keys;                      ///< what the picture is made for; its picture stays empty
    size_t workspace = 0;                     ///< the live slot it goes into
    std::uint64_t serial = 0;
    std::uint64_t generation = 0;
};

/** A finished hero picture and what it was made for. */
struct HeroReliefResult
{
    LiveReliefSlot keys;
    size_t workspace = 0;
    std::uint64_t serial = 0;
    juce::Image picture;
};

/** Renders the live hero picture on one thread of its own, started at the first request and joined on
    destruction. At most one job runs; a newer request replaces a queued one. The lock is held only to hand a job
    or a result over, never while rendering, so the message thread never waits for a render. */
class HeroReliefWorker
{
public:
    HeroReliefWorker() = default;
    ~HeroReliefWorker();

    /** Queues a job in place of any queued one. */
    void request (HeroReliefJob job);
    /** Moves the newest finished picture out; false when none came back since the last call. */
    bool takeFinished (HeroReliefResult& out);
    /** Drops the queued job and the finished picture; a running job's picture is thrown away when it ends. */
    void cancel();
    /** A job is queued or running (tests wait on it). */
    bool isBusy();

private:
    void run();

    std::mutex lock;
    std::condition_variable wake;
    std::optional<HeroReliefJob> queued;
    std::optional<HeroReliefResult> finished;
    std::uint64_t generation = 0;
    bool running = false, stopping = false;
    std::thread thread;
    /** The render thread's own buffers; nothing else touches them. */
    ReliefWorkspace scratch;

    JUCE_DECLARE_NON_COPYABLE (HeroReliefWorker)
};

/** The light of every locker card: key and rim colour. */
inline constexpr juce::uint32 cardLightColour = 0xff7df9ff;

/** The relief view of a carousel side card lit from the left (side 0) or the right (side 1). */
qs3d::View sideReliefView (int side);
/** The relief view of a grid card. */
qs3d::View gridReliefView();

/** Draws a card picture stretched into a rectangle, or blitted at the nearest device pixel when it already has the
    rectangle's size on the device. */
void drawPictureInto (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> rect);

/** The user-to-device transform of a context that only scales (the same across and down) and moves, where a
    picture made on the device's pixels can be laid down unscaled; nothing for any other context. */
std::optional<juce::AffineTransform> pixelGridTransform (juce::Graphics& g);

/** Clips out, or down to, device pixels; toDevice is the context's pixelGridTransform. */
void excludeDevicePixels (juce::Graphics& g, const juce::RectangleList<int>& pixels, const juce::AffineTransform& toDevice);
bool reduceToDevicePixels (juce::Graphics& g, const juce::RectangleList<int>& pixels, const juce::AffineTransform& toDevice);

/** Lays a picture down unscaled with its top left on a device pixel; toDevice is the context's pixelGridTransform. */
void blitAtDevicePixel (juce::Graphics& g, const juce::Image& picture, juce::Point<int> pixel,
                        const juce::AffineTransform& toDevice);
