/*
 * Prepares, caches and draws the pictures of skins on the locker's cards. servicePictures decides
 * what is needed, moves each cache entry through bakeCardPicture until it is ready and then
 * renders still reliefs for the side and grid cards. drawLiveRelief paints a turning card from one
 * of three slots, rendering at once or handing the hero card to HeroReliefWorker, whose result
 * takeHeroPicture collects on a later paint. The worker gets its own copies of the texture and has
 * its own scratch space, so the two threads meet only in its locked queue. The last helpers place
 * pictures and clips on exact device pixels.
 */
#include "skins/locker/SkinLocker.h"

#include <cmath>

#include "skins/locker/SkinRef.h"
#include "ui/look/LayerCache.h"

// The locker's card pictures. A skin's picture takes several steps that are each too slow for one frame (the
// baker's body picture, the whole controller composed over it, the relief texture), so the work runs a step at a
// time within 4 ms a frame of the overlay's clock and continues on the next frame.

namespace
{
// Checked after each step, never during one, so a single slow step can run past it.
constexpr double pictureBudgetMs = 4.0;
constexpr double recentUseMs = 500.0;
// A soft limit: entries used within the last recentUseMs are kept even above it.
constexpr size_t cacheLimit = 20;

// Nearest integer, halves away from zero.
int nearest (float v)
{
    return (int) std::lround (v);
}
} // namespace

// The two sides mirror each other. Nothing here depends on the clock, so one rendered picture can
// be kept for as long as its size holds.
qs3d::View sideReliefView (int side)
{
    qs3d::View v;
    v.yaw = side == 0 ? 0.5f : -0.5f;
    v.pitch = 0.2f;
    v.zoom = 1.0f;
    v.rimColour = v.sheenColour = cardLightColour;
    v.rimStrength = 0.3f;
    v.sheenStrength = 0.25f;
    v.stripeWidth = 0.03f;
    return v;
}

qs3d::View gridReliefView()
{
    qs3d::View v;
    v.yaw = 0.42f;
    v.pitch = 0.24f;
    v.zoom = 1.0f;
    v.rimColour = v.sheenColour = cardLightColour;
    v.rimStrength = 0.25f;
    v.sheenStrength = 0.0f;
    v.stripeWidth = 0.03f;
    return v;
}

// Null for a skin without an entry; unlike bakeCardPicture, looking it up here does not create
// one.
CardPictures* HelpOverlay::SkinLocker::findPictures (const juce::String& skinRef)
{
    const auto found = pictureCache.find (skinRef);
    return found == pictureCache.end() ? nullptr : &found->second;
}

// False both for an unknown skin and for one that is only partly baked.
bool HelpOverlay::SkinLocker::arePicturesReady (const juce::String& skinRef) const
{
    const auto found = pictureCache.find (skinRef);
    return found != pictureCache.end() && found->second.ready;
}

// Requests made here are served before the cards on show. Empty refs and finished ones are
// ignored, and a ref waits only once.
void HelpOverlay::SkinLocker::queuePicture (const juce::String& skinRef)
{
    if (skinRef.isNotEmpty() && ! arePicturesReady (skinRef))
        pictureQueue.addIfNotAlreadyThere (skinRef);
}

// Does one step and returns true, or returns false when the entry was already ready. With a
// composing source the calls go body picture, composed controller, texture, then false; with a
// plain source the composed step is missing. The last working step also returns true, so only the
// call after it reports the end.
bool HelpOverlay::SkinLocker::bakeCardPicture (const juce::String& skinRef)
{
    auto& entry = pictureCache[skinRef];
    entry.lastUsedMs = owner->clock();
    if (entry.ready)
        return false;

    int finish = 0, value = 0;
    parseSkinString (skinRef, finish, value);
    // A card's shell keeps its own caption halos, even when it is drawn during the panel's paint.
    const LookState::ScopedDarkBadge onShell (0);
    const bool composes = static_cast<bool> (owner->renderCustomSkinPicture);

    // Ask a picture source.
    if (! entry.fullPicture.isValid() && ! entry.requested)
    {
        if (composes)
        {
            // The current look gets no body picture from the baker; the composing source is then
            // called with an empty one.
            const bool live = owner->isCurrentLook && owner->isCurrentLook (finish, value);
            if (! live)
                entry.bodyPicture = owner->skinBaker.getSkinPicture (finish, value, owner->look->skinColour);
        }
        else if (owner->renderSkinPicture)
        {
            entry.fullPicture = owner->renderSkinPicture (finish, value);
        }
        // Set even when the source gave nothing, or the same request would be repeated on every
        // call.
        entry.requested = true;
        // Comes last because trimming erases entries from the map, and the reference held here
        // must not be used after that.
        trimPictureCache();
        return true;
    }

    // The whole controller over the body picture. A source that gives nothing here is not asked again: the
    // entry goes on to its (empty) texture at once.
    if (! entry.fullPicture.isValid() && composes)
    {
        entry.fullPicture = owner->renderCustomSkinPicture (finish, value, entry.bodyPicture);
        // Needed for the composing only, so its memory is released whether or not that succeeded.
        entry.bodyPicture = {};
        if (entry.fullPicture.isValid())
            return true;
    }

    // The texture of the relief pictures.
    const float scale = entry.fullPicture.isValid() ? (float) entry.fullPicture.getWidth() / 1320.0f : 1.0f;
    // The scale is the picture's width over 1320: 1980 pixels give 1.5. Without a picture it is 1
    // and the texture is made from an empty image.
    entry.flat = renderFlatPadPicture (entry.fullPicture, scale);
    entry.ready = true;
    // A ready entry is drawn from its texture alone, so the large picture can go once that texture
    // is valid.
    if (entry.flat.picture.isValid())
        entry.fullPicture = {};
    return true;
}

// Erases the least recently used entry, one per pass, until the limit is met. With 23 entries up
// to three go, provided they have been idle for more than 500 ms.
void HelpOverlay::SkinLocker::trimPictureCache()
{
    const double now = owner->clock();
    while (pictureCache.size() > cacheLimit)
    {
        auto oldest = pictureCache.end();
        for (auto it = pictureCache.begin(); it != pictureCache.end(); ++it)
            if (now - it->second.lastUsedMs > recentUseMs
                && (oldest == pictureCache.end() || it->second.lastUsedMs < oldest->second.lastUsedMs))
                oldest = it;
        if (oldest == pictureCache.end())
            return; // everything is in use; the cache shrinks once entries age
        pictureCache.erase (oldest);
    }
}

// Keeps the finished and half-finished entries of the given skins. The queue, the live slots and
// the worker's copies are dropped for all skins, so live cards are rendered afresh.
void HelpOverlay::SkinLocker::clearPictures (const juce::StringArray& kept)
{
    for (auto it = pictureCache.begin(); it != pictureCache.end();)
        it = kept.contains (it->first) ? std::next (it) : pictureCache.erase (it);
    pictureQueue.clear();
    for (auto& slot : liveRelief)
        slot = LiveReliefSlot();
    // Together with the emptied slots this keeps a hero picture still being rendered from turning
    // up after the clearing.
    dropHeroJobs();
    heroJobFlat = {};
    heroJobFlatSource = {};
    heroJobFlatRef.clear();
}

// True when work was done or the time ran out, false when the locker is hidden or nothing was left
// to do. What is unfinished is found again on the next call, since progress is stored in the
// entries.
bool HelpOverlay::SkinLocker::servicePictures()
{
    if (! isVisible())
        return false;

    const double t0 = owner->clock();
    const auto budgetOver = [this, t0] { return owner->clock() - t0 >= pictureBudgetMs; };
    bool worked = false;

    // Runs the steps of one SkinRef until its pictures are ready; false when the budget ran out meanwhile.
    const auto bakeFully = [&] (const juce::String& ref)
    {
        while (bakeCardPicture (ref))
        {
            worked = true;
            if (budgetOver())
                return false;
        }
        return true;
    };

    // What was asked for.
    for (int i = 0; i < pictureQueue.size();)
    {
        const auto ref = pictureQueue[i];
        if (ref.isNotEmpty() && ! arePicturesReady (ref) && ! bakeFully (ref))
            return true;
        // Removing moves the next ref into this place, so i does not advance. A ref that ran out
        // of time stays queued, and if its last step was the one that used up the time it is
        // removed on the next call.
        pictureQueue.remove (i);
    }

    // What the panel shows now.
    juce::StringArray wanted;
    // The order of adding is the order of baking: the reveal comes first, then the unsaved roll
    // and the replace candidate, then the locker's cards.
    if (revealTime >= 0.0f)
        wanted.addArray ({ revealRef, revealFromRef });
    wanted.add (unsavedRoll);
    wanted.add (replaceCandidate);

    const int entries = owner->settings->locker.size();
    if (entries > 0)
    {
        if (gridMode)
        {
            const auto& order = sortedOrder();
            const int painted = juce::jmin ((int) order.size(), lockerCapacity);
            for (int slot = 0; slot < painted; ++slot)
                if (gridCardBounds (slot).intersects (getLocalBounds().toFloat()))
                    wanted.add (owner->settings->locker[order[(size_t) slot]]);
        }
        else
        {
            // Goes outward from the middle card: at position 2.6 the order is 3, 4, 2, 5, 1 and so
            // on, nine lookups in all, so the most prominent card is ready first.
            const int centre = nearest (carouselPos);
            wanted.add (lockerRefAt (centre));
            for (int m = 1; m <= 4; ++m)
            {
                wanted.add (lockerRefAt (centre + m));
                wanted.add (lockerRefAt (centre - m));
            }
        }
    }
    wanted.removeEmptyStrings();
    // The first mention of a ref stays, which preserves the order of importance.
    wanted.removeDuplicates (false);
    // Every shown entry is marked as used before the baking starts, because baking trims the cache
    // and could otherwise throw out a card that is on screen.
    for (const auto& ref : wanted)
        if (auto* entry = findPictures (ref))
            entry->lastUsedMs = t0;

    for (const auto& ref : wanted)
        if (! bakeFully (ref))
            return true;

    // Relief pictures at the size the cards are painted.
    if (entries > 0 && pictureImageType != nullptr)
    {
        if (gridMode)
        {
            const auto card = gridCardBounds (0);
            const int w = nearest (juce::jmax (0.0f, card.getWidth() - 12.0f) * pixelScale);
            // The picture takes the upper 70 % of the card less a margin of 12. A 200 x 150 card
            // at a pixel scale of 2 gives 376 x 186 pixels.
            const int h = nearest (juce::jmax (0.0f, 0.7f * card.getHeight() - 12.0f) * pixelScale);
            for (const auto& ref : wanted)
            {
                // The call stands before the "or" on purpose: the other way round it would be
                // skipped once something had been done.
                worked = renderGridRelief (ref, w, h) || worked;
                if (budgetOver())
                    return true;
            }
        }
        else if (revealTime < 0.0f && unsavedRoll.isEmpty() && entries > 1)
        {
            const auto card = carouselCardBounds (1.0f);
            const int w = nearest (card.getWidth() * pixelScale), h = nearest (card.getHeight() * pixelScale);
            // Uses the place the carousel is heading for, not where it is now, so the side cards
            // are prepared for its arrival, nearest neighbours first.
            const int target = nearest (carouselTarget);
            for (const int m : { 1, -1, 2, -2 })
            {
                worked = renderSideRelief (lockerRefAt (target + m), m > 0 ? 1 : 0, w, h) || worked;
                if (budgetOver())
                    return true;
            }
        }
    }

    return worked;
}

// Makes at most one picture and returns true only if it did. It needs a ready entry and at least 8
// pixels each way.
bool HelpOverlay::SkinLocker::renderSideRelief (const juce::String& skinRef, int side, int width, int height)
{
    auto* entry = findPictures (skinRef);
    if (entry == nullptr || ! entry->ready || width <= 7 || height <= 7)
        return false;

    entry->lastUsedMs = owner->clock();
    side = side > 0 ? 1 : 0;
    // Both sides share one stored size, so a new size discards both pictures, not just the one
    // asked for.
    if (width != entry->sideReliefWidth || height != entry->sideReliefHeight)
    {
        entry->sideRelief = {};
        entry->sideReliefWidth = width;
        entry->sideReliefHeight = height;
    }
    if (entry->sideRelief[(size_t) side].isValid())
        return false;

    const auto mesh = reliefMesh();
    entry->sideRelief[(size_t) side] = toPictureImageType (
        qs3d::renderReliefPicture (reliefWork[1], *mesh, entry->flat, width, height, sideReliefView (side), 2));
    return true;
}

bool HelpOverlay::SkinLocker::renderGridRelief (const juce::String& skinRef, int width, int height)
{
    auto* entry = findPictures (skinRef);
    if (entry == nullptr || ! entry->ready || width <= 7 || height <= 7)
        return false;

    // Marks the entry as used even when its picture is already there, so a shown card does not age
    // out of the cache.
    entry->lastUsedMs = owner->clock();
    if (entry->gridRelief.isValid() && entry->gridRelief.getWidth() == width && entry->gridRelief.getHeight() == height)
        return false;

    const auto mesh = reliefMesh();
    entry->gridRelief = toPictureImageType (
        qs3d::renderReliefPicture (reliefWork[2], *mesh, entry->flat, width, height, gridReliefView(), 2));
    return true;
}

// Built on first use and then kept. Sharing the ownership lets a job on the worker thread hold on
// to the mesh independently of this holder.
std::shared_ptr<qs3d::Mesh> HelpOverlay::SkinLocker::reliefMesh()
{
    if (reliefMeshHolder == nullptr)
        reliefMeshHolder = qs3d::buildReliefMesh (owner->reliefSpec ? owner->reliefSpec() : qs3d::Spec());
    return reliefMeshHolder;
}

// Returns the picture unchanged when there is no target type yet or the picture is empty.
juce::Image HelpOverlay::SkinLocker::toPictureImageType (const juce::Image& picture) const
{
    return pictureImageType != nullptr && picture.isValid() ? pictureImageType->convert (picture) : picture;
}

// A skin that is not ready is queued and nothing is drawn for it in this paint. Otherwise the
// slot's picture is renewed if the pose, size or look changed enough, and then drawn into rect.
void HelpOverlay::SkinLocker::drawLiveRelief (juce::Graphics& g, const juce::String& skinRef, juce::Rectangle<float> rect,
                                               float yaw, float alpha, bool hero, int workspace, float pitch, int quality,
                                               float roll, float sheen)
{
    auto* entry = findPictures (skinRef);
    if (entry == nullptr || ! entry->ready)
    {
        queuePicture (skinRef);
        return;
    }
    // Collected before the comparison below, so that it sees the newest picture. A frozen hero
    // keeps the one it has.
    if (hero && ! heroFrozen)
        takeHeroPicture();

    // A rolled card needs room.
    entry->lastUsedMs = owner->clock();
    if (std::abs (roll) > 0.001f)
        rect = rect.withSizeKeepingCentre (rect.getWidth(), rect.getHeight() * 1.3f);

    // Pixel size and render quality.
    const float f = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    // Upper limits for the rendered pixels; the drawing stretches the result. A 400 x 300 hero at
    // scale 2 and quality 2 wants 800 x 600, is reduced by 0.8 to 640 x 480 and, having over
    // 160000 pixels, is rendered at quality 1.
    const float maxW = hero ? (quality < 2 ? 480.0f : 640.0f) : 420.0f;
    const float maxH = hero ? (quality < 2 ? 460.0f : 620.0f) : 420.0f;
    const float t = juce::jmin (1.0f, maxW / juce::jmax (1.0f, rect.getWidth() * f), maxH / juce::jmax (1.0f, rect.getHeight() * f));
    const int pw = juce::jmax (8, nearest (rect.getWidth() * f * t));
    const int ph = juce::jmax (8, nearest (rect.getHeight() * f * t));
    const int renderQuality = (quality < 2 || (juce::int64) pw * ph >= 160000) ? 1 : 2;

    const auto slotIndex = (size_t) juce::jlimit (0, 2, workspace);
    auto& slot = liveRelief[slotIndex];
    const bool slotHoldsRef = slot.key == skinRef && slot.picture.isValid();

    // The sheen moves with the panel's clock, except while the reveal effect animates the hero.
    const bool frameKept = hero && ! reveal.isIdle() && slotHoldsRef;
    // Time in steps of a twentieth of a second: a clock of 1.37 gives frame 27 and a view time of
    // 1.35. Without sheen the frame stays 0, so time alone causes no new rendering.
    const int frame = frameKept ? slot.frame : (sheen > 0.0f ? (int) std::floor (20.0f * clock) : 0);

    // Glint bands that follow the stage's spotlight beams.
    qs3d::View view;
    view.yaw = yaw;
    view.pitch = pitch;
    view.zoom = 1.0f;
    view.rimColour = view.sheenColour = cardLightColour;
    view.rimStrength = hero ? 0.45f : 0.3f;
    view.roll = roll;
    view.sheenStrength = sheen;
    view.time = (float) frame / 20.0f;
    view.stripeWidth = 0.03f;
    if (hero && sheen > 0.0f && ! stageRect.isEmpty() && rect.getWidth() >= 1.0f)
    {
        const float F = (float) frame / 20.0f;
        view.stripeCount = 7;
        for (int i = 0; i < 7; ++i)
        {
            const float m = std::sin ((0.07f * (float) i + 0.3f) * F + 1.7f * (float) i) * 0.5f * stageRect.getWidth() * 1.05f
                           / ((stageRect.getY() + stageRect.getHeight()) * rect.getWidth());
            // The beam hangs from the stage's centre at height 4 and swings. The offset is its
            // place at the card's top edge in card widths, the slope how far it shifts down the
            // whole card. With a stage 1000 wide ending at 500 and a card 250 x 200, a full swing
            // gives m = 525 / (500 x 250) = 0.0042 and a slope of 0.84.
            view.stripeOffset[(size_t) i] = (stageRect.getCentreX() - rect.getX()) / rect.getWidth() + (rect.getY() - 4.0f) * m;
            view.stripeSlope[(size_t) i] = rect.getHeight() * m;
        }
        view.stripeWidth = 9.0f / rect.getWidth();
    }

    // Reuse the last picture while the pose barely moved. A hero picture on its way from the render thread
    // counts as made: it is compared with what that job was asked for.
    const bool frozen = hero && heroFrozen && slotHoldsRef;
    // Freezing holds only while the slot shows this skin; after a change of skin the card is
    // rendered once even when frozen.
    if (! frozen)
    {
        const bool awaited = hero && heroRequestPending && heroRequestedWorkspace == slotIndex && heroRequested.key == skinRef;
        const auto& made = awaited ? heroRequested : slot;
        // The changes add up: yaw off by 0.008 and pitch by 0.003 make 0.011, still under 0.012,
        // so the picture is reused. During the reveal effect up to 0.06 is accepted, which means
        // fewer renders.
        const float moved = std::abs (pitch - made.pitch) + std::abs (yaw - made.yaw) + std::abs (roll - made.roll);
        const bool same = slotHoldsRef && made.pixelWidth == pw && made.pixelHeight == ph && made.quality == renderQuality
                       && made.frame == frame && made.sheen == sheen && made.rim == view.rimStrength
                       && moved <= (frameKept ? 0.06f : 0.012f);
        if (! same)
        {
            // Everything the comparison above reads. It travels with the job, so the finished
            // picture arrives with the pose it was made for, not the present one.
            LiveReliefSlot keys;
            keys.key = skinRef;
            keys.pixelWidth = pw;
            keys.pixelHeight = ph;
            keys.quality = renderQuality;
            keys.frame = frame;
            keys.yaw = yaw;
            keys.pitch = pitch;
            keys.roll = roll;
            keys.sheen = sheen;
            keys.rim = view.rimStrength;

            if (hero && renderHeroOnWorker && slotHoldsRef)
            {
                // The card already shows this skin: it keeps its picture until the new one is made.
                if (heroJobFlatRef != skinRef || heroJobFlatSource != entry->flat.picture)
                {
                    // Copied once per texture, not per job. Keeping a handle on the source image
                    // also means its identity cannot be taken over by a later image, which would
                    // make the comparison miss a change.
                    heroJobFlatRef = skinRef;
                    heroJobFlatSource = entry->flat.picture;
                    heroJobFlat = entry->flat;
                    heroJobFlat.picture = entry->flat.picture.isValid() ? entry->flat.picture.createCopy() : juce::Image();
                    heroJobFlat.mask = entry->flat.mask.isValid() ? entry->flat.mask.createCopy() : juce::Image();
                }
                HeroReliefJob job;
                job.mesh = reliefMesh();
                job.flat = heroJobFlat;
                job.view = view;
                job.width = pw;
                job.height = ph;
                job.quality = renderQuality;
                job.keys = keys;
                job.workspace = slotIndex;
                // Lets takeHeroPicture tell the answer to the newest request from an earlier one
                // that is still coming in.
                job.serial = ++heroRequestSerial;
                if (heroWorker == nullptr)
                    heroWorker = std::make_unique<HeroReliefWorker>();
                heroWorker->request (std::move (job));
                heroRequested = keys;
                heroRequestedWorkspace = slotIndex;
                heroRequestPending = true;
            }
            else
            {
                // Otherwise an older pose finishing on the worker could replace the picture made
                // here.
                if (hero)
                    dropHeroJobs();
                const auto mesh = reliefMesh();
                keys.picture = toPictureImageType (qs3d::renderReliefPicture (reliefWork[slotIndex], *mesh, entry->flat,
                                                                              pw, ph, view, renderQuality));
                slot = std::move (keys);
            }
        }
    }

    // Applied after the rendering, so a change of scale only stretches the picture and never
    // causes a new one.
    if (hero && std::abs (heroScale - 1.0f) > 0.001f)
        rect = rect.withSizeKeepingCentre (rect.getWidth() * heroScale, rect.getHeight() * heroScale);

    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (juce::jlimit (0.0f, 1.0f, alpha));
    g.setImageResamplingQuality (quality < 2 ? juce::Graphics::mediumResamplingQuality : juce::Graphics::highResamplingQuality);
    drawPictureInto (g, slot.picture, rect);
}

// Moves a finished picture from the worker into its slot, if there is one, and never waits for it.
void HelpOverlay::SkinLocker::takeHeroPicture()
{
    HeroReliefResult done;
    if (heroWorker == nullptr || ! heroWorker->takeFinished (done))
        return;
    // An earlier job's picture is still shown, but the newest request stays pending until its own
    // result comes.
    if (done.serial == heroRequestSerial)
        heroRequestPending = false;

    // A card that moved on to another skin meanwhile got that skin's picture at once; this one is late.
    auto& slot = liveRelief[juce::jmin (done.workspace, liveRelief.size() - 1)];
    if (slot.key != done.keys.key || ! slot.picture.isValid())
        return;
    // Converted here, on the calling thread; the worker delivers the picture just as the renderer
    // made it.
    done.keys.picture = toPictureImageType (done.picture);
    slot = std::move (done.keys);
}

void HelpOverlay::SkinLocker::dropHeroJobs()
{
    if (heroWorker != nullptr)
        heroWorker->cancel();
    // Has to go with the cancelling: drawLiveRelief would otherwise take the cancelled pose for
    // one already made and wait for a picture that never comes.
    heroRequestPending = false;
}

void drawPictureInto (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> rect)
{
    // A picture made at the card's own pixel size (its size on the device, rounded) needs no resampling: blitting
    // it at the nearest device pixel is far cheaper and looks the same, at most half a pixel off.
    if (const auto t = pixelGridTransform (g))
    {
        // A width of 300.4 device pixels matches a picture of 300, while 301 does not and is
        // stretched below.
        const auto device = rect.transformedBy (*t);
        if (std::abs ((float) picture.getWidth() - device.getWidth()) <= 0.5f
            && std::abs ((float) picture.getHeight() - device.getHeight()) <= 0.5f)
        {
            blitAtDevicePixel (g, picture, device.getPosition().roundToInt(), *t);
            return;
        }
    }
    g.drawImage (picture, rect, juce::RectanglePlacement::stretchToFit);
}

// Gives the transform from units to device pixels, but only if it is an even, positive scale plus
// a shift. With a rotation, a skew or an unknown scale there is none, and callers must draw the
// ordinary way.
std::optional<juce::AffineTransform> pixelGridTransform (juce::Graphics& g)
{
    auto t = softwareDeviceTransform (g);
    if (! t.has_value())
    {
        // Other renderers do not show their transform; at one pixel per unit, units are taken for pixels.
        if (g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
            return juce::AffineTransform();
        return std::nullopt;
    }
    // The two scales may differ by a hundred-thousandth of their size, which allows for rounding.
    const bool even = t->mat01 == 0.0f && t->mat10 == 0.0f && t->mat00 > 0.0f
                      && std::abs (t->mat00 - t->mat11) <= 1.0e-5f * t->mat00;
    if (! even || ! std::isfinite (t->mat02) || ! std::isfinite (t->mat12))
        return std::nullopt;
    return t;
}

namespace
{
// True only for shifts by whole pixels, which can be cast to int without loss.
bool isWholeTranslation (const juce::AffineTransform& t)
{
    return t.isOnlyTranslation() && t.getTranslationX() == std::floor (t.getTranslationX())
           && t.getTranslationY() == std::floor (t.getTranslationY());
}

/** Runs clip in device pixels: the context's units are its pixels meanwhile, and its own transform after. */
template <typename Clip>
void inDevicePixels (juce::Graphics& g, const juce::AffineTransform& toDevice, Clip&& clip)
{
    // No saved state is used here, since restoring it would undo the clip as well. Only the
    // transform is taken back by hand afterwards. toDevice has to be the context's present
    // transform, or its units would not become pixels.
    if (isWholeTranslation (toDevice))
    {
        const juce::Point<int> offset ((int) toDevice.getTranslationX(), (int) toDevice.getTranslationY());
        g.setOrigin (-offset);
        clip();
        g.setOrigin (offset);
        return;
    }
    // A new transform is applied before the existing one, so the inverse cancels it and adding
    // toDevice again restores it.
    g.addTransform (toDevice.inverted());
    clip();
    g.addTransform (toDevice);
}
} // namespace

void excludeDevicePixels (juce::Graphics& g, const juce::RectangleList<int>& pixels, const juce::AffineTransform& toDevice)
{
    if (! pixels.isEmpty())
        inDevicePixels (g, toDevice, [&]
        {
            for (const auto& r : pixels)
                g.excludeClipRegion (r);
        });
}

// Returns whether anything is left to draw in. An empty list is passed on, unlike in
// excludeDevicePixels, because clipping to nothing leaves nothing, while excluding nothing changes
// nothing.
bool reduceToDevicePixels (juce::Graphics& g, const juce::RectangleList<int>& pixels, const juce::AffineTransform& toDevice)
{
    bool any = false;
    inDevicePixels (g, toDevice, [&] { any = g.reduceClipRegion (pixels); });
    return any;
}

void blitAtDevicePixel (juce::Graphics& g, const juce::Image& picture, juce::Point<int> pixel,
                        const juce::AffineTransform& toDevice)
{
    if (isWholeTranslation (toDevice))
    {
        // The context adds its shift again: for device pixel 100 and a shift of 20 the picture is
        // drawn at 80.
        g.drawImageAt (picture, pixel.x - (int) toDevice.getTranslationX(), pixel.y - (int) toDevice.getTranslationY());
        return;
    }
    // The renderer copies a picture unscaled only when it lands less than 1/8 pixel past a whole pixel; aiming
    // 1/32 past keeps rounding from tipping it just short of one, where it would be resampled.
    constexpr float nudge = 1.0f / 32.0f;
    // At scale 2 without a shift, pixel 100 becomes 100.03125 and then 50.015625 units, which the
    // context doubles again. The picture's own pixels are halved and doubled in the same way, so
    // they stay at full size.
    g.drawImageTransformed (picture, juce::AffineTransform::translation ((float) pixel.x + nudge, (float) pixel.y + nudge)
                                         .followedBy (toDevice.inverted()));
}

// A render in progress is finished before the join returns, but a job still queued is not started.
// The flag is set under the lock so that the thread cannot miss it between its test and its wait.
HeroReliefWorker::~HeroReliefWorker()
{
    {
        const std::lock_guard<std::mutex> held (lock);
        stopping = true;
    }
    wake.notify_one();
    if (thread.joinable())
        thread.join();
}

// Only one job waits at a time; a newer one takes its place, so the worker skips poses that are
// already out of date. The thread object is not covered by the lock, so call this from the thread
// that also destroys the worker.
void HeroReliefWorker::request (HeroReliefJob job)
{
    std::optional<HeroReliefJob> incoming (std::move (job));
    {
        const std::lock_guard<std::mutex> held (lock);
        // Stamps the job with the present generation, so that a later cancel can be recognised
        // when the job is done.
        incoming->generation = generation;
        queued.swap (incoming);
    }
    // The job it replaced (if any) is let go outside the lock.
    incoming.reset();
    // Started with the first job. A thread that begins after the notification still finds the job,
    // as it tests the queue before it sleeps.
    if (! thread.joinable())
        thread = std::thread ([this] { run(); });
    wake.notify_one();
}

// Hands over each result once. When there is none, out is left as it was.
bool HeroReliefWorker::takeFinished (HeroReliefResult& out)
{
    std::optional<HeroReliefResult> done;
    {
        const std::lock_guard<std::mutex> held (lock);
        done.swap (finished);
    }
    if (! done.has_value())
        return false;
    out = std::move (*done);
    return true;
}

// Does not wait for a running render; raising the generation makes its result be thrown away. The
// lock is declared last and so released first, which lets the dropped images be freed outside it.
void HeroReliefWorker::cancel()
{
    std::optional<HeroReliefJob> dropped;
    std::optional<HeroReliefResult> unused;
    const std::lock_guard<std::mutex> held (lock);
    ++generation;
    dropped.swap (queued);
    unused.swap (finished);
}

// A finished result that nobody has taken yet does not count as busy.
bool HeroReliefWorker::isBusy()
{
    const std::lock_guard<std::mutex> held (lock);
    return running || queued.has_value();
}

void HeroReliefWorker::run()
{
    for (;;)
    {
        std::optional<HeroReliefJob> job;
        {
            std::unique_lock<std::mutex> held (lock);
            // The condition is tested before sleeping and after each wake-up, so neither an early
            // notification nor a wake-up without cause does harm.
            wake.wait (held, [this] { return stopping || queued.has_value(); });
            if (stopping)
                return;
            job.swap (queued);
            // Set in the same locked section that takes the job, so isBusy never sees a moment in
            // which the job is neither queued nor running.
            running = true;
        }

        // Rendered without the lock, so request, cancel and takeFinished do not have to wait for
        // it.
        std::optional<HeroReliefResult> done (HeroReliefResult {
            job->keys, job->workspace, job->serial,
            qs3d::renderReliefPicture (scratch, *job->mesh, job->flat, job->width, job->height, job->view, job->quality) });

        {
            const std::lock_guard<std::mutex> held (lock);
            running = false;
            // A job stamped 4 no longer matches after a cancel has raised the generation to 5, and
            // its picture is discarded. Otherwise it replaces an earlier result that was not
            // collected.
            if (job->generation == generation)
                finished.swap (done);
        }
        // Whatever was replaced or cancelled is let go here, outside the lock.
    }
}
