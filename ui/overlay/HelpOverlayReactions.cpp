/*
 * Steps the mascot through its hats, lets it remark on a changed setting, and runs and paints the
 * card that pictures the changed row. queueReaction stores a topic and starts a delay;
 * updateReactions counts it down and makes the mascot speak. updatePreviewCard opens, moves and
 * closes the card from selectedRow and decides when a new snapshot is taken; paintPreviewCard then
 * draws from previewOpen, previewFlash and snapshot. Both update methods need regular calls, since
 * the countdowns and fades advance by dt.
 */
#include "ui/overlay/HelpOverlay.h"

#include "mascot/SaidLines.h"
#include "mascot/StarBuddy.h"
#include "ui/collect/challenges/Challenges.h"
#include "ui/overlay/PreviewCard.h"

// Around the rows: the hats row, STARZY's reactions to a changed setting, and the card under a changed row that
// shows what the change looks like.

namespace
{
using Lines = std::vector<const char*>;

const Lines lockedHatLines { "ooh... that one's locked. CHALLENGES?", "i can see it but i can't wear it", "one day, hat. one day." };

const Lines bonnetLines { "bonnet on. time to be a NUISANCE", "i'm about to be SO annoying in this", "nuisance mode: activated",
                          "don't mind me, just being a menace", "bonnet on, manners off", "i will be clicking everything. EVERYTHING." };

// The group index is the mood drawn in stepHat, 0 to 4. updateReactions passes 6 + group to say,
// so group 2 goes with 8; keep the order and the count of five, here and in colourLines.
const Lines hatLines[5] {
    { "this hat? LOVE.", "i was born to wear this", "heart eyes for the hat" },
    { "i look like a legend", "star quality. literally.", "the crowd goes wild" },
    { "whoa it's heavy *wobble*", "spun round to see the back", "hat hair incoming" },
    { "drip level: maximum", "fresh fit, don't touch", "certified hat moment" },
    { "wait - how do i look - no really - how do i look", "tell the hats i said thanks", "should i wear it sideways?" } };

const Lines colourLines[5] {
    { "ohh i LOVE this on me", "is it hot in here or is it just my new color", "heart eyes. heart EYES." },
    { "i look like a whole superstar", "star eyes activated", "ok THIS is my color" },
    { "whoa whoa... *spins* ...new me", "the color change made me dizzy", "wheeeee new paint" },
    { "call me shiny", "fresh drip, don't touch", "bling bling, new color just dropped" },
    { "wait wait let me see - ok yeah - no - yeah - YES", "tell everyone i got a glow up", "is this me?? this is me now" } };

// The list must not be empty, as there would be no element to index.
const char* pickFrom (const Lines& lines, juce::Random& random)
{
    return lines[(size_t) random.nextInt ((int) lines.size())];
}

juce::StringArray bankOf (const Lines& lines)
{
    juce::StringArray bank;
    for (auto* line : lines)
        bank.add (line);
    return bank;
}

/** The largest rectangle of an aspect ratio (width / height) centred in a box. */
juce::Rectangle<float> centredAspect (juce::Rectangle<float> box, float heightPerWidth, float widthPerHeight)
{
    // The two ratios must be reciprocals. For a box of 400 x 200 with 0.75 and 4/3, h is min (200,
    // 300) = 200 and w is min (400, 266.7) = 266.7.
    const float h = juce::jmin (box.getHeight(), heightPerWidth * box.getWidth());
    const float w = juce::jmin (box.getWidth(), widthPerHeight * box.getHeight());
    return juce::Rectangle<float> (w, h).withCentre (box.getCentre());
}
} // namespace

//==============================================================================
// The hats row and the mascot's look.

void HelpOverlay::stepHat (int dir)
{
    const int from = hatPreview >= 0 ? hatPreview : settings->starzyHat;
    // The second modulo keeps a backward step in 0 to 17: from 0 with dir -1, -1 % 18 is -1, and
    // adding 18 gives 17. The sum is made in 64 bits so that it cannot overflow.
    const int hat = (int) ((((juce::int64) from + dir) % 18 + 18) % 18);
    hatPreview = hat;
    topic = "STARZY'S HATS";
    topicTimeMs = clock();
    hatPreviewTimer = 2.6f;

    if (isHatAvailable (*settings, hat))
    {
        // Hat 17 has lines of its own and so a mood outside the five that index hatLines.
        hatMood = hat == 17 ? 6 : reactionRng.nextInt (5);
        settings->starzyHat = hat;
        // The hat is worn now, so updateReactions and the next step must read it from the settings
        // again.
        hatPreview = -1;
        syncStarzyLook();
        settingsChanged();
    }
    else
    {
        // The worn hat stays; the next step goes on from the locked one.
        hatMood = 5;
        if (playCue)
            playCue (55);
        queueReaction();
    }
    repaint();
}

void HelpOverlay::syncStarzyLook()
{
    // Comparing first spares a repaint when the look has not changed.
    if (LookState::starzyHue == settings->starzyHue && LookState::starzySat == settings->starzySat
        && LookState::starzyHat == settings->starzyHat)
        return;
    LookState::starzyHue = settings->starzyHue;
    LookState::starzySat = settings->starzySat;
    LookState::starzyHat = settings->starzyHat;
    repaint();
}

//==============================================================================
// Reactions.

void HelpOverlay::queueReaction()
{
    // Each call that finds a topic restarts the delay, so a burst of changes gets one remark after
    // the last of them. A call that finds none leaves an earlier pending topic alone.
    if (! (open && page == 17))
        return;
    juce::String chosen;
    if (padDriven)
    {
        // cursorRow counts within the tab; rowsOfTab turns it into an index into rows.
        const auto tabRows = rowsOfTab (tab);
        if (juce::isPositiveAndBelow (cursorRow, (int) tabRows.size()))
            chosen = rows[(size_t) tabRows[(size_t) cursorRow]].label;
    }
    else if (topic.isNotEmpty() && clock() - topicTimeMs < 4000.0)
    {
        chosen = topic;
    }
    if (chosen.isNotEmpty())
    {
        pendingTopic = chosen;
        reactionDelay = 0.9f;
    }
}

void HelpOverlay::updateReactions (float dt)
{
    reactionCooldown = juce::jmax (0.0f, reactionCooldown - dt);
    // A negative delay means that nothing is pending.
    if (reactionDelay < 0.0f)
        return;
    reactionDelay -= dt;
    if (reactionDelay > 0.0f)
        return;
    if (reactionCooldown > 0.0f)
    {
        // Said right after the cool-down instead.
        reactionDelay = 0.05f;
        return;
    }
    // The request is used up before a speaker is looked for, so a remark that nobody can say is
    // dropped, not kept for later.
    reactionDelay = -1.0f;

    StarBuddy* speaker = roamingOn && roamingBuddy != nullptr ? roamingBuddy.get() : buddy.get();
    if (! settings->starBuddy || speaker == nullptr || (speaker == buddy.get() && ! buddy->isVisible()))
        return;

    // The toggle is read now, not when the change was queued: one flipped on and off again within
    // the delay counts as off.
    bool isToggle = false, isOn = false;
    for (const auto& row : rows)
        if (row.kind == SettingsRowKind::toggle && pendingTopic == row.label && ! row.controls.empty())
            if (auto* button = dynamic_cast<juce::Button*> (row.controls.front()))
            {
                isToggle = true;
                isOn = button->getToggleState();
            }

    if (pendingTopic == "STARZY'S HATS")
    {
        const int hat = hatPreview >= 0 ? hatPreview : settings->starzyHat;
        if (! isHatAvailable (*settings, hat))
            speaker->say (pickFrom (lockedHatLines, reactionRng), 3);
        else if (hat == 17)
            speaker->say (pickFrom (bonnetLines, reactionRng), 5);
        else
        {
            // hatMood can still be 5 or 6 from an earlier step, and hatLines has five groups; the
            // clamp turns 6 into 4.
            const int group = juce::jlimit (0, 4, hatMood);
            speaker->say (pickFrom (hatLines[group], reactionRng), 6 + group);
        }
        reactionCooldown = 2.0f;
        return;
    }
    if (pendingTopic == "STARZY COLOR")
    {
        const int group = reactionRng.nextInt (5);
        speaker->say (pickFrom (colourLines[group], reactionRng), 6 + group);
        reactionCooldown = 2.0f;
        return;
    }

    for (const auto& entry : starzyReactionLines())
    {
        if (pendingTopic != entry.title)
            continue;
        // An empty on or off list falls back to the changed lines, which also serve rows that are
        // no toggle.
        const auto& lines = isToggle && isOn && ! entry.on.empty()     ? entry.on
                            : isToggle && ! isOn && ! entry.off.empty() ? entry.off
                                                                        : entry.changed;
        const auto line = pickFreshLine (bankOf (lines), reactionRng);
        if (line.isNotEmpty())
        {
            static const int poses[] { 0, 1, 3, 5 };
            speaker->say (line, poses[reactionRng.nextInt (4)]);
            // The cool-down starts only if something was said, and is longer than the 2 s after
            // hats and colours.
            reactionCooldown = 5.0f;
        }
        return;
    }
}

//==============================================================================
// The preview card.

void HelpOverlay::updatePreviewCard (float dt)
{
    if (previewCard == nullptr)
    {
        previewCard = std::make_unique<PreviewCard> (*this);
        addChildComponent (*previewCard);
    }

    if (open && page == 17 && juce::isPositiveAndBelow (selectedRow, rowCountInTab()))
    {
        previewFlash = juce::jmax (0.0f, previewFlash - 1.5f * dt);
        if (previewRow != selectedRow)
        {
            // Only a card that was gone unrolls from zero; one already open keeps its state and
            // glides to the new row.
            if (previewRow == -1)
                previewOpen = 0.0f;
            previewRow = selectedRow;
        }
    }
    else
    {
        // Also reached when selectedRow is too large for the current tab. From here on a negative
        // selectedRow means that the card is closing.
        selectedRow = -1;
        previewFlash = juce::jmax (0.0f, previewFlash - 1.5f * dt);
        if (! open || page != 17)
        {
            // Off the page the card goes at once, with no closing animation.
            previewRow = -1;
            previewOpen = 0.0f;
        }
    }

    // At most one picture per 60 ms; the last change of a burst is always pictured, a little later.
    if (snapshotPending && previewRow >= 0 && ! previewScreen && ! previewController && snapshotProvider)
    {
        const double now = clock();
        if (now - lastSnapshotMs > 60.0)
        {
            snapshot = snapshotProvider();
            lastSnapshotMs = now;
            snapshotPending = false;
        }
    }

    if (selectedRow < 0)
    {
        previewOpen = juce::jmax (0.0f, previewOpen - 6.5f * dt);
        if (previewOpen <= 0.0f && previewRow >= 0)
        {
            // previewRow is reset first, so maxScroll is asked with the card already gone.
            previewRow = -1;
            scrollTarget = juce::jlimit (0.0f, maxScroll(), scrollTarget);
        }
    }
    else
    {
        previewOpen = juce::jmin (1.0f, previewOpen + 5.5f * dt);
    }

    const bool show = previewRow >= 0;
    if (show != previewCard->isVisible())
    {
        // Starts right under the row, or the card would glide in from wherever it was last shown.
        if (show)
            cardY = rowArea (previewRow).getBottom() + 8.0f;
        else
            repaint (previewCard->getBounds());
        previewCard->setVisible (show);
    }
    if (! show)
        return;
    const auto r = rowArea (previewRow);
    // Covers a share of the remaining way per call, about 27 % at 60 calls a second. The cap at 1
    // makes a long frame land on the target instead of overshooting.
    cardY += (r.getBottom() + 8.0f - cardY) * juce::jmin (1.0f, 16.0f * dt);
    // The component is 6 px wider than the row on both sides; paintPreviewCard insets the face by
    // the same 6 px, so the face lines up with the row.
    const juce::Rectangle<int> bounds (juce::roundToInt (r.getX() - 6.0f), juce::roundToInt (cardY),
                                       juce::roundToInt (r.getWidth() + 12.0f), 330);
    if (bounds != previewCard->getBounds())
        previewCard->setBounds (bounds);
    // Brought forward without taking the keyboard focus.
    previewCard->toFront (false);
    previewCard->repaint();
}

void HelpOverlay::paintPreviewCard (juce::Graphics& g, juce::Rectangle<float> bounds)
{
    const float w = bounds.getWidth(), h = bounds.getHeight();
    // Cubic ease-out: fast at first, slow at the end. Half open (0.5) gives 1 - 0.125 = 0.875.
    const float e = 1.0f - std::pow (1.0f - juce::jlimit (0.0f, 1.0f, previewOpen), 3.0f);
    // Painting uses the card's own coordinates, while listArea is in the overlay's; the card's
    // position converts between them.
    const auto card = previewCard != nullptr ? previewCard->getPosition().toFloat() : juce::Point<float>();
    const auto list = listArea();
    const juce::Colour skin (look->skinColour);

    juce::Graphics::ScopedSaveState state (g);
    // The card never leaves the list (8 px margins at the sides); it unrolls downward and slides down 18 px.
    g.reduceClipRegion (juce::Rectangle<float> (list.getX() - 8.0f - card.x, list.getY() - card.y, list.getWidth() + 16.0f,
                                                list.getHeight()).getSmallestIntegerContainer());
    // Must come before the transform, or the unrolling edge would slide along with the contents.
    // At e = 0.875 a card 330 high shows about 289 px and sits 2.25 px above its final place.
    g.reduceClipRegion (juce::Rectangle<float> (0.0f, 0.0f, w, h * e).getSmallestIntegerContainer());
    g.addTransform (juce::AffineTransform::translation (0.0f, -(1.0f - e) * 18.0f));

    g.setColour (juce::Colour (0x80000000));
    g.fillRoundedRectangle (6.0f, 8.0f, w - 12.0f, h - 8.0f, 12.0f);
    const juce::Rectangle<float> face (6.0f, 4.0f, w - 12.0f, h - 8.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfd121622), 0.0f, face.getY(), juce::Colour (0xfd07080c), 0.0f,
                                             face.getBottom(), false));
    g.fillRoundedRectangle (face, 12.0f);
    g.setColour (skin.withAlpha ((juce::uint8) 0xbf));
    g.drawRoundedRectangle (face, 12.0f, 1.4f);

    const juce::Rectangle<float> picture (16.0f, 14.0f, juce::jmax (0.0f, w - 32.0f), juce::jmax (0.0f, h - 28.0f));
    if (previewController && paintControllerInto)
    {
        {
            juce::Graphics::ScopedSaveState inner (g);
            paintControllerInto (g, picture);
        }
        g.setColour (juce::Colours::black);
        g.drawRoundedRectangle (picture, 10.0f, 2.0f);
    }
    else if (previewScreen)
    {
        // The ratios are those of the 512 x 272 SCREEN below: 272 / 512 = 0.53125.
        const auto screen = centredAspect (picture, 0.53125f, 1.882353f);
        if (paintScreenInto)
        {
            juce::Graphics::ScopedSaveState inner (g);
            paintScreenInto (g, screen);
        }
        g.setColour (juce::Colours::black);
        g.drawRoundedRectangle (screen, 14.0f, 2.0f);
    }
    else
    {
        // The controller as it was pictured, with the SCREEN live where it sits in the 1320 x 990 controller.
        const auto q = centredAspect (picture, 0.75f, 4.0f / 3.0f);
        if (snapshot.isValid())
        {
            // drawImage takes its opacity from the current colour, which the border left partly
            // transparent; without this the picture would be dimmed.
            g.setOpacity (1.0f);
            g.drawImage (snapshot, q, juce::RectanglePlacement::centred);
        }
        if (paintScreenInto)
        {
            // Scales controller coordinates to the picture: with q 660 wide, s is 0.5 and the
            // SCREEN is drawn 202, 46 from q's corner at 256 x 136.
            const float s = q.getWidth() / 1320.0f;
            juce::Graphics::ScopedSaveState inner (g);
            paintScreenInto (g, { q.getX() + 404.0f * s, q.getY() + 92.0f * s, 512.0f * s, 272.0f * s });
        }
    }

    if (previewFlash > 0.0f)
    {
        g.setColour (skin.withAlpha (juce::jlimit (0.0f, 1.0f, 0.8f * previewFlash)));
        g.drawRoundedRectangle (8.0f, 6.0f, w - 16.0f, h - 12.0f, 10.0f, 2.0f);
    }
}
