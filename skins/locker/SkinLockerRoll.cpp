/*
 * Runs a locker roll from the request to the stored skin. A negative revealTime means no reveal is
 * running; beginReveal sets it to zero, updateRollReveal moves it forward on each step, and
 * finishReveal ends it, announces the rarity and files the skin. revealRef is the skin being
 * revealed and revealFromRef the one the card shows, so the two being equal tells the other
 * methods that the swap has happened. A roll with no place in the locker stays in unsavedRoll.
 * keepPendingRoll is the short way out, filing the skin without the show.
 */
#include "skins/locker/SkinLocker.h"

#include <cmath>
#include <utility>

#include "skins/locker/SkinRef.h"
#include "skins/model/SkinColours.h"
#include "skins/model/SkinModel.h"

// A roll made in the locker is presented, not simply stored: the hero card spins for 1.9 s and slows to face the
// front, swapping to the new skin's picture on the way; the reveal effect of its rarity charges so that its burst
// lands on the end of the spin; then the banner, the jingle, the hand-over of its stickers and button set, LAST
// ROLLS, and the save when the locker has room. The roll itself was saved before the spin began.

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

/** The spin speed in radians per second at a reveal fraction t. */
float spinSpeed (float t)
{
    // Falls from 22.5 at t = 0 to 2.48 at t = 0.7 (22 x 0.09 + 0.5). The constant 0.5 keeps the
    // speed above zero up to t = 1, so the tick countdown that uses it never stalls.
    return 22.0f * (1.0f - t) * (1.0f - t) + 0.5f;
}

// One cue of a jingle: its number and its delay, counted from the start of the jingle and not from
// the note before. Two notes with the same delay sound together.
struct Note
{
    int note;
    float delay;
};

/** The jingle of each rarity class 1..11 (class 0 plays nothing). */
const std::vector<Note>& jingleOf (int rarityClass)
{
    // Built once, on the first call, and shared afterwards. A list's position is its rarity class,
    // so the order must match the numbers that announceRarity picks.
    static const std::array<std::vector<Note>, 12> lists {
        std::vector<Note> {},
        { { 72, 0 }, { 76, 0.07f }, { 79, 0.14f } },
        { { 72, 0 }, { 76, 0.07f }, { 79, 0.14f }, { 84, 0.21f } },
        { { 71, 0 }, { 74, 0.07f }, { 78, 0.14f }, { 83, 0.21f }, { 86, 0.30f } },
        { { 69, 0 }, { 73, 0.06f }, { 76, 0.12f }, { 81, 0.18f }, { 85, 0.24f }, { 88, 0.34f } },
        { { 72, 0 }, { 74, 0.05f }, { 76, 0.10f }, { 79, 0.15f }, { 81, 0.20f }, { 84, 0.25f }, { 88, 0.34f }, { 91, 0.46f } },
        { { 67, 0 }, { 72, 0.10f }, { 76, 0.20f }, { 79, 0.30f }, { 84, 0.46f }, { 88, 0.46f }, { 91, 0.62f } },
        { { 48, 0 }, { 55, 0.12f }, { 43, 0.26f }, { 96, 0.30f }, { 60, 0.40f }, { 94, 0.52f }, { 36, 0.60f } },
        { { 40, 0 }, { 43, 0.06f }, { 47, 0.12f }, { 52, 0.20f }, { 71, 0.30f }, { 76, 0.38f } },
        { { 36, 0 }, { 40, 0.07f }, { 43, 0.14f }, { 48, 0.22f }, { 67, 0.32f }, { 71, 0.40f }, { 74, 0.48f }, { 79, 0.58f } },
        { { 36, 0 }, { 39, 0.08f }, { 43, 0.16f }, { 46, 0.26f }, { 64, 0.38f }, { 69, 0.48f }, { 72, 0.58f }, { 76, 0.68f },
          { 81, 0.80f }, { 88, 0.80f }, { 93, 0.98f } },
        { { 62, 0 }, { 69, 0.10f }, { 74, 0.20f }, { 78, 0.30f }, { 81, 0.44f }, { 86, 0.44f }, { 90, 0.62f }, { 93, 0.80f } },
    };
    // The clamp keeps a class outside 0..11 from reading past the lists.
    return lists[(size_t) juce::jlimit (0, 11, rarityClass)];
}

/** Each channel c becomes trunc (255 - (255 - c) x keep), alpha kept. */
juce::Colour towardWhite (juce::Colour c, float keep)
{
    // With keep = 0.5, a channel of 55 becomes 255 - 200 x 0.5 = 155. A keep between 0 and 1 holds
    // the result between the old value and 255, so the cast to a byte cannot overflow.
    const auto channel = [keep] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) * keep); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}
} // namespace

// Gives the label and colour under which a skin is listed in the recent rolls. announceRarity
// compares this label as text, so a changed word here must be changed there too.
RecentRoll recentRollOf (const juce::String& skinRef)
{
    int finish = 0, value = 0;
    parseSkinString (skinRef, finish, value);
    if (finish == 20)
        return { "SIGNATURE", juce::Colour (0xffe8282e) };
    // Only finish 18 carries a seed in its value, so only there can a tier be worked out from it.
    if (finish == 18)
    {
        const int tier = skinTier (value);
        return { rarityName (tier), rarityColour (tier) };
    }
    return { "CLASSIC", juce::Colour (0xff4f8a8b) };
}

//==============================================================================

void HelpOverlay::SkinLocker::roll()
{
    // A second roll while one is revealed would spend the clock and drop the first.
    if (revealTime >= 0.0f)
        return;

    const auto seed = owner->rollSkin();
    // -1 means that no roll was made. The countdown is shown and no reveal state is touched, so
    // the card stays as it was.
    if (seed == -1)
    {
        showMessage ("NEXT ROLL IN " + formatMinutesSeconds (owner->msUntilNextRoll()), 1.6f);
        if (owner->playCue)
            owner->playCue (60);
        return;
    }
    // Copied now and kept through the spin, because finishReveal needs it for the banner.
    // beginReveal leaves it alone.
    revealGuaranteed = owner->lastRollGuaranteed;
    beginReveal ("18:" + juce::String (seed));
}

// Clears what the last reveal or an open page left behind, chooses the skin the card shows at
// first, and starts the clock. With an empty skinRef the card only spins: finishReveal then awards
// nothing.
void HelpOverlay::SkinLocker::beginReveal (const juce::String& skinRef)
{
    reveal.reset();
    lastPaintMs = paintMsSmoothed = 0.0;
    paintCostCount = 0;
    gridMode = false;
    oddsOpen = false;
    replaceCandidate.clear();

    // The spin starts from the card's present angle.
    revealSpin = std::fmod (currentPose().yaw, twoPi);
    // From here on the reveal counts as running, since the other methods test for revealTime >= 0.
    revealTime = 0.0f;
    settleTime = 0.0f;
    // -1 marks the settling angle as not yet taken; updateRollReveal fills it in when the
    // slow-down begins.
    spinSettleFrom = -1.0f;
    poseBlend = -1.0f;

    // The card starts with what the player was looking at: the unsaved roll if there is one,
    // otherwise the saved skin nearest the centre (a position of 2.6 gives slot 3), otherwise no
    // skin.
    if (unsavedRoll.isNotEmpty())
        revealFromRef = unsavedRoll;
    else if (! owner->settings->locker.isEmpty())
        revealFromRef = lockerRefAt ((int) std::lround (carouselPos));
    else
        revealFromRef.clear();

    revealRef = skinRef;
    // Asked for at the start so that the picture has the first 45 % of the spin to become ready.
    queuePicture (revealRef);
    if (owner->playCue)
        owner->playCue (67);
}

void HelpOverlay::SkinLocker::updateRollReveal (float dt)
{
    // One step of the reveal. The order matters: spin and ticks first, then the picture swap,
    // which may hold the clock, then the effect, and only then the clock itself.
    if (revealTime < 0.0f)
        return;
    const float t = revealTime / revealLength;

    // The spin, then the slow-down onto the next-but-one whole turn, facing the front exactly at t = 1.
    if (t < 0.7f)
    {
        revealSpin += spinSpeed (t) * dt;
    }
    else
    {
        if (spinSettleFrom < 0.0f)
        {
            // Taken once, on the first step past 70 %. Taking it again on later steps would move
            // the start of the curve while it is being followed.
            spinSettleFrom = revealSpin;
            // The target lies more than one and at most two turns ahead. From 8 radians, 8 / 6.283
            // rounds down to 1, so the card settles at 3 turns, 18.85 radians. A whole number of
            // turns is what makes it face the front.
            spinSettleTo = (std::floor (spinSettleFrom / twoPi) + 2.0f) * twoPi;
        }
        const float u = juce::jlimit (0.0f, 1.0f, (t - 0.7f) / 0.3f);
        // A cubic ease-out: halfway through the settling, at u = 0.5, the card has covered 1 -
        // 0.125 = 87.5 % of the remaining way.
        revealSpin = spinSettleFrom + (spinSettleTo - spinSettleFrom) * (1.0f - std::pow (1.0f - u, 3.0f));
    }

    // Ticks that slow down and fall in pitch with the spin.
    revealTickPhase -= spinSpeed (t) * dt;
    if (revealTickPhase <= 0.0f)
    {
        // One tick for each half turn. The phase is set anew, not added to, so a long step gives
        // one tick and not a burst of them. The cue falls from 86 at the start to 72 at the end.
        revealTickPhase = juce::MathConstants<float>::pi;
        if (owner->playCue)
            owner->playCue (86 - (int) std::nearbyint (14.0f * t));
    }

    // The new skin takes the card once its picture is ready; without it the reveal waits at 60 %.
    if (t >= 0.45f && revealRef.isNotEmpty() && revealRef != revealFromRef)
    {
        if (arePicturesReady (revealRef))
        {
            // Making the two references equal also records that the swap is done, which the effect
            // below and skipReveal wait for.
            revealFromRef = revealRef;
        }
        else
        {
            queuePicture (revealRef);
            if (t >= 0.6f)
            {
                // The clock is put back to 60 % and the return skips its advance, so the reveal
                // cannot end before the picture exists. The card keeps turning meanwhile, because
                // 0.6 is still in the free spin.
                revealTime = 0.6f * revealLength;
                return;
            }
        }
    }

    // The effect starts late enough for its burst to land on the end of the spin.
    if (reveal.isIdle() && owner->settings->animations && revealTime >= 1.05f && revealRef.isNotEmpty()
        && revealFromRef == revealRef && arePicturesReady (revealRef))
    {
        const auto request = makeRevealRequest (revealRef);
        const auto preset = revealPreset (request.presetRow, request.reduced);
        // If charge and hold take 0.6 s together, the effect begins at 1.3 s of the 1.9 s. The
        // reduced flag goes into the preset, so the times compared here are those of the variant
        // that will play.
        if (revealTime >= revealLength - (preset.chargeTime + preset.holdTime))
            reveal.begin (request, carouselCardBounds (0.0f));
    }

    revealTime += dt;
    if (revealTime >= revealLength)
        finishReveal();
}

// Ends the reveal and files the skin. The state is cleared first, the banner is written next, and
// the outcome of the saving is appended to it last.
void HelpOverlay::SkinLocker::finishReveal()
{
    revealTime = -1.0f;
    revealSpin = 0.0f;
    spinSettleFrom = -1.0f;
    poseBlend = -1.0f;
    startIdleStyle (0.0f);
    statsDirty = true;
    if (revealRef.isEmpty())
    {
        revealFromRef.clear();
        revealGuaranteed = false;
        return;
    }
    // Held as unsaved first, and cleared below only when the locker has the skin. Every path
    // therefore leaves it either in the locker or here.
    unsavedRoll = revealRef;

    int finish = 0, value = 0;
    parseSkinString (unsavedRoll, finish, value);
    // The top two bits of the value: 2 is dark matter and 1 is legendary. The unsigned cast
    // matters, since a negative value such as 0x80000000 would otherwise shift to -2 and not to 2.
    const auto top = (std::uint32_t) value >> 30;
    const auto entry = recentRollOf (unsavedRoll);
    announceRarity (entry, top == 2, top == 1 || top == 2);

    if (revealGuaranteed)
    {
        // Must follow announceRarity, which assigns toastText and would wipe the prefix.
        toastText = "GUARANTEE HIT  -  " + toastText;
        revealGuaranteed = false;
    }

    recentRolls.insert (recentRolls.begin(), entry);
    if ((int) recentRolls.size() > recentRollLimit)
        recentRolls.pop_back();

    // Claimed whether or not the locker has room, and its text is kept for the end of the banner.
    const auto extra = owner->claimSkinExtras (unsavedRoll);

    auto& locker = owner->settings->locker;
    juce::String status;
    // Looked up before the room is checked, so a repeated skin is reported as such even when the
    // locker is full.
    if (const int present = locker.indexOf (unsavedRoll); present >= 0)
    {
        // Rolled again: it is saved already, so it is shown, not kept twice.
        status = "ALREADY IN YOUR LOCKER";
        carouselTarget = (float) present;
        unsavedRoll.clear();
    }
    else if (locker.size() < lockerCapacity)
    {
        locker.add (unsavedRoll);
        owner->settingsChanged();
        // Position and target are set together, so the carousel stands on the new last card at
        // once. For a skin already saved only the target changes.
        carouselPos = carouselTarget = (float) (locker.size() - 1);
        centredIndex = locker.size() - 1;
        unsavedRoll.clear();
        status = "SAVED";
    }
    else
    {
        status = "LOCKER FULL - SAVE TO SWAP";
    }

    toastText << "  -  " << status;
    if (extra.isNotEmpty())
        toastText << "  " << extra;
    // Extra time for reading the longer text: a RARE roll has 0.6 + 1.4 = 2.0 from announceRarity
    // and ends up with 3.2.
    toastTime += 1.2f;
}

// Turns a skin reference into what the reveal effect needs: a preset row, a style, colours, a
// picture and a strength. The rows use the same numbers as the classes in announceRarity, except
// that a classic finish has row 0 here and class 1 there.
RevealRequest HelpOverlay::SkinLocker::makeRevealRequest (const juce::String& skinRef)
{
    int finish = 0, value = 0;
    parseSkinString (skinRef, finish, value);

    RevealRequest r;
    std::array<juce::Colour, 4> colours;
    juce::Colour rarity;
    if (finish == 20)
    {
        r.presetRow = 11;
        r.effectStyle = 10;
        colours = { juce::Colour (0xffe8261a), juce::Colour (0xffff8a1e), juce::Colour (0xfffff0b0), juce::Colour (0xffeadbb8) };
        rarity = juce::Colour (0xffe8282e);
    }
    else if (finish != 18)
    {
        r.presetRow = 0;
        r.effectStyle = finish % 3 == 0 ? 4 : 0;
        const auto base = juce::Colour (owner->look->skinColour);
        for (int i = 0; i < 4; ++i)
            colours[(size_t) i] = base.withRotatedHue (0.08f * (float) i);
        rarity = juce::Colour (0xff4f8a8b);
    }
    else
    {
        const int tier = skinTier (value);
        rarity = rarityColour (tier);
        colours = skinColours (value);
        // Dark matter and legendary are settled by tier before the creature test, so only the
        // remaining skins reach it.
        if (tier == darkMatterTier)
        {
            r.presetRow = 7;
            r.effectStyle = 8;
        }
        else if (tier == legendaryTier)
        {
            r.presetRow = 6;
            r.effectStyle = 9;
        }
        else if (skinClassOf (value) == SkinClass::beast)
        {
            const int creature = creatureIndexOf (value);
            // Creatures 0 to 59, 60 to 89 and 90 to 99 form three groups, the same borders that
            // rebuildCollectionStats counts by.
            r.presetRow = creature < 60 ? 8 : creature < 90 ? 9 : 10;
            r.effectStyle = 10;
            r.creatureStyle = creatureAt (creature).style;
        }
        else
        {
            // Tiers 0 to 4 become rows 1 to 5; the clamp keeps ordinary skins away from row 0 and
            // from the special rows above.
            r.presetRow = juce::jlimit (1, 5, tier + 1);
            r.effectStyle = ordinarySkinMotion (value);
        }
    }
    fillRevealColours (r, colours.data(), rarity);

    // Without stored pictures r.picture keeps its default.
    if (const auto* pictures = findPictures (skinRef))
        r.picture = pictures->flat.picture;

    const auto& s = *owner->settings;
    // Lower quality and lower density multiply: with density setting 1 in performance mode the
    // strength is 0.7 x 0.75 = 0.525.
    const float q = s.getEffectiveQuality() >= 1 || s.performanceMode ? 0.7f : 1.0f;
    static constexpr std::array<float, 3> density { 0.5f, 0.75f, 1.0f };
    r.intensity = q * density[(size_t) juce::jlimit (0, 2, s.fxDensity)];
    r.reduced = ! s.animations || s.performanceMode || s.lowCpu;
    return r;
}

void HelpOverlay::SkinLocker::skipReveal()
{
    // A charging effect bursts now. The clock then jumps to just before the end, so the next
    // update finishes the reveal in the usual way. Until the new skin is on the card the clock is
    // left alone, and jmax keeps it from ever going back.
    if (reveal.isCharging())
        reveal.burst();
    if (revealTime >= 0.0f && revealRef.isNotEmpty() && revealFromRef == revealRef)
        revealTime = juce::jmax (revealTime, revealLength - 0.001f);
}

void HelpOverlay::SkinLocker::announceRarity (const RecentRoll& entry, bool darkMatter, bool legendary)
{
    const juce::String label (entry.label);
    // The creature and signature labels are tested before the two flags. finishReveal sets both
    // flags for dark matter, so darkMatter has to be asked before legendary.
    const int c = label == "BEAST LEGENDARY" ? 10
                : label == "BEAST EPIC"      ? 9
                : label == "BEAST"           ? 8
                : label == "SIGNATURE"       ? 11
                : darkMatter                 ? 7
                : legendary                  ? 6
                : label == "MYTHIC"          ? 5
                : label == "EXOTIC"          ? 4
                : label == "EPIC"            ? 3
                : label == "RARE"            ? 2
                                             : 1;
    // Strength of the show for each class, which does not rise with the class number: BEAST is
    // class 8 but has 4.5, between EXOTIC with 4 and MYTHIC with 5.
    static constexpr std::array<float, 12> levels { 0, 1, 2, 3, 4, 5, 6, 7, 4.5f, 5.5f, 5.8f, 7 };
    const float L = levels[(size_t) c];

    toastText = L < 4.5f && c != 11 ? label + " SKIN" : label;
    toastTime = 0.3f * L + 1.4f;

    // Three cases: an idle effect leaves the show to the locker, a charging one is made to burst,
    // and one that has already burst, for example through skipReveal, gets nothing more.
    if (reveal.isIdle())
    {
        // Without the effect the locker makes the show itself.
        flash = juce::jmin (1.0f, 0.1f * L + 0.5f);
        burstParticles (50 + (int) (18.0f * L), entry.colour, 440.0f + 40.0f * L, 3.0f, 0);
        ringTime = 0.0f;
        ringLength = 0.08f * L + 0.6f;
        ringStrength = 0.1f * L + 0.9f;
        ringColour = entry.colour;
        if (L >= 2.0f)
            burstParticles (20 + (int) (8.0f * L), towardWhite (entry.colour, 0.625f), 300.0f, 2.0f, 1);
        if (L >= 4.0f)
            burstParticles (40 + (int) (10.0f * L), juce::Colours::white, 260.0f, 2.5f, 2);
        // Stacks on top of the earlier bursts: strength 5.8 adds 120 particles, 6 and above add
        // 160.
        if (L >= 5.8f)
            burstParticles (L >= 6.0f ? 160 : 120, entry.colour, 360.0f, 5.0f, 2);
        if (owner->requestRumble)
            owner->requestRumble (juce::jmin (1.0f, 0.1f * L + 0.35f), 150 + (int) (110.0f * L));
    }
    else if (reveal.isCharging())
    {
        // The effect's own burst takes the place of the locker's.
        reveal.burst();
    }

    // The jingle plays with or without the effect. If queueCue is not set, only the notes without
    // delay are heard.
    for (const auto& n : jingleOf (c))
    {
        if (n.delay <= 0.0f)
        {
            if (owner->playCue)
                owner->playCue (n.note);
        }
        else if (owner->queueCue)
        {
            owner->queueCue (n.delay, n.note);
        }
    }
}

// Ends a running reveal at once and files its skin without banner or jingle. With silent set, it
// changes the settings directly and neither reports nor saves them, so that is left to the caller.
void HelpOverlay::SkinLocker::keepPendingRoll (bool silent)
{
    if (revealTime < 0.0f)
        return;

    // What is being revealed is taken before the reveal is cleared: it is a paid roll.
    const auto ref = revealRef;

    reveal.reset();
    revealTime = -1.0f;
    revealSpin = 0.0f;
    spinSettleFrom = -1.0f;
    poseBlend = -1.0f;
    revealGuaranteed = false;
    revealRef.clear();
    revealFromRef.clear();
    statsDirty = true;
    if (ref.isEmpty())
        return;

    recentRolls.insert (recentRolls.begin(), recentRollOf (ref));
    if ((int) recentRolls.size() > recentRollLimit)
        recentRolls.pop_back();

    auto& s = *owner->settings;
    if (silent)
    {
        int finish = 0, value = 0;
        parseSkinString (ref, finish, value);
        // The silent path hands out the extras itself: stickers only for finish 18, and neither a
        // sticker nor a button set twice.
        if (finish == 18)
            for (const auto id : skinStickers (value))
                s.stickersOwned.addIfNotAlreadyThere (juce::String (id));
        if (! s.buttonStyles.contains (ref) && s.buttonStyles.size() < buttonStyleLimit)
            s.buttonStyles.add (ref);
    }
    else
    {
        owner->claimSkinExtras (ref);
    }

    if (const int present = s.locker.indexOf (ref); present >= 0)
    {
        carouselTarget = (float) present;
        // Cleared only when it is the same skin; a different roll that was still waiting to be
        // saved must stay.
        if (unsavedRoll == ref)
            unsavedRoll.clear();
    }
    else if (s.locker.size() < lockerCapacity)
    {
        s.locker.add (ref);
        carouselPos = carouselTarget = (float) (s.locker.size() - 1);
        centredIndex = s.locker.size() - 1;
        if (unsavedRoll == ref)
            unsavedRoll.clear();
    }
    else
    {
        unsavedRoll = ref;
    }

    if (! silent)
    {
        // Reported even when the locker was full, because the extras may have changed the
        // settings. The immediate save is asked for only while a save deadline is set.
        owner->settingsChanged();
        if (owner->saveDeadlineMs > 0.0)
            owner->saveNow();
    }
}
