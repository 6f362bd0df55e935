#include "ui/editor/QSMainView.h"

#include "engine/Parameters.h"
#include "ui/pad/PadGeometry.h"

#include <array>

namespace
{
const juce::StringArray silenceLines { "waiting for your sound", "play something - we're listening",
                                       "the screen misses your music", "ready when you are" };
const juce::StringArray generalLines { "this sounds like you", "it's starting to feel right", "keep this one",
                                       "you're closer than you think", "someone's going to love this",
                                       "this has a feeling nobody else has", "trust where this is going", "stars must burn" };
const juce::StringArray loudLines { "okay, this is the one", "the whole room just leaned in",
                                    "you know exactly what you're doing", "this is main character energy",
                                    "don't stop now", "this is going somewhere good" };
const juce::StringArray bassLines { "that low end feels like home", "you can feel this one in your chest",
                                    "the floor remembers this bass", "heavy, but it's carrying you",
                                    "something big is moving under this", "the ground agrees with you" };
const juce::StringArray quietLines { "quiet ones stay the longest", "this feels like a secret worth keeping",
                                     "soft, but it says a lot", "take your time, it's working", "gentle suits you",
                                     "this sounds like a good memory" };
const juce::StringArray brightLines { "this sounds like morning light", "everything sparkles when you do that",
                                      "so clear it almost glows", "the air feels lighter now",
                                      "this one shines on its own", "bright like the first level" };

// The frame units the controller's outline covers, as three rectangles: the body down to the top of the gap
// between the grips, and each grip below it. Built once from the outline itself.
const std::array<juce::Rectangle<int>, 3>& outlineRepaintAreas()
{
    static const auto areas = []
    {
        const auto& outline = controllerOutline();
        const auto bounds = outline.getBounds();
        const float middle = bounds.getCentreX();
        std::vector<juce::Point<float>> points;
        // The gap's top is where the outline crosses the middle lowest down.
        float gapTop = bounds.getY();
        juce::PathFlatteningIterator it (outline, juce::AffineTransform(), 0.5f);
        while (it.next())
        {
            points.emplace_back (it.x1, it.y1);
            points.emplace_back (it.x2, it.y2);
            if (juce::jmin (it.x1, it.x2) <= middle && middle <= juce::jmax (it.x1, it.x2))
                gapTop = juce::jmax (gapTop, it.x1 == it.x2 ? juce::jmax (it.y1, it.y2)
                                                            : it.y1 + (it.y2 - it.y1) * (middle - it.x1) / (it.x2 - it.x1));
        }
        // Each grip's extent: the outline's points below the gap's top on its side.
        juce::Rectangle<float> left, right;
        for (const auto& p : points)
            if (p.y >= gapTop)
            {
                auto& side = p.x < middle ? left : right;
                side = side.isEmpty() ? juce::Rectangle<float> (p.x, p.y, 0.001f, 0.001f)
                                      : side.getUnion (juce::Rectangle<float> (p.x, p.y, 0.001f, 0.001f));
            }
        // A margin for the edge's smoothing and for the flattening's chords.
        constexpr float margin = 3.0f;
        const auto grow = [] (juce::Rectangle<float> r) { return r.expanded (margin).getSmallestIntegerContainer(); };
        if (left.isEmpty() || right.isEmpty())
            return std::array<juce::Rectangle<int>, 3> { grow (bounds), {}, {} };
        return std::array<juce::Rectangle<int>, 3> { grow (bounds.withBottom (gapTop)), grow (left), grow (right) };
    }();
    return areas;
}
} // namespace

std::uint64_t QSMainView::screenRestKey() const
{
    if (playState.bigScreen || settings.quadView || visuals.currentView() != 5 || settings.visPalette == 5
        || ! screenDriftsOnly() || processor->isRecording() || screenPreview)
        return 0;
    // The rows in the order they are drawn, newest first: in silence a ring of equal rows turns without a change.
    auto key = layerKeySeed;
    const auto& history = visuals.bandHistory;
    constexpr int rows = ScreenVisuals::historyRows;
    for (int a = 0; a < rows; ++a)
        for (const float value : history[(size_t) (((visuals.historyIndex - 1 - a) % rows + rows) % rows)])
            key = mixKey (key, value);
    key = mixKey (key, analyser.loudnessValue);
    key = mixKey (key, settings.visPalette);
    key = mixKey (key, LookState::visHue);
    key = mixKey (key, settings.visBg);
    key = mixKey (key, settings.scanlines);
    key = mixKey (key, (unsigned int) lookRecord.skinColour);
    key = mixKey (key, lookRecord.animate);
    key = mixKey (key, screenView.getWidth());
    key = mixKey (key, screenView.getHeight());
    return key == 0 ? 1 : key;
}

juce::Rectangle<int> QSMainView::moodLineRows() const
{
    if (weirdLine.index < 0)
        return {};
    const float top = (float) screenView.getHeight() * weirdLine.position.y;
    return juce::Rectangle<float> (0.0f, top - 2.0f, (float) screenView.getWidth(), 18.0f).getSmallestIntegerContainer();
}

void QSMainView::repaintScreenPicture()
{
    // At rest only the WATERFALL's sky, the sheen and the mood line move; the rest of the picture is as it was
    // last drawn, once it has been drawn whole at rest.
    const auto restKey = screenRestKey();
    const float w = (float) screenView.getWidth(), h = (float) screenView.getHeight();
    const float sheen = screenSheenCentre (lookRecord.time, 0.0f, h);
    const auto moodLine = moodLineRows();
    const bool still = restKey != 0 && restKey == screenShown.restKey;
    if (still)
    {
        const auto view = screenViewArea (screenView.getLocalBounds().toFloat());
        screenView.repaint (waterfallSkyArea (view, screenFeed.steerY).expanded (1.0f).getSmallestIntegerContainer());
        if (lookRecord.animate)
        {
            // The band sweeps down and starts again above the top; the rows it crossed since it was last drawn.
            const auto band = [&] (float from, float to)
            {
                screenView.repaint (juce::Rectangle<float> (0.0f, from - 31.0f, w, to - from + 62.0f).getSmallestIntegerContainer());
            };
            if (sheen >= screenShown.sheenCentre)
                band (screenShown.sheenCentre, sheen);
            else
            {
                band (screenShown.sheenCentre, h + 40.0f);
                band (-40.0f, sheen);
            }
        }
        for (const auto& r : { screenShown.moodLine, moodLine })
            if (! r.isEmpty())
                screenView.repaint (r);
    }
    screenShown = { restKey, sheen, moodLine };
    if (still)
        return;

    if (! playState.bigScreen)
    {
        screenView.repaint();
        return;
    }
    for (const auto& r : outlineRepaintAreas())
        if (! r.isEmpty())
            screenView.repaint (r);
}

void QSMainView::tickScreen (float dt)
{
    auto& p = *processor;
    const auto tickCount = tickState.tickCount;
    const bool big = playState.bigScreen;
    screenGlitch = juce::jmax (0.0f, screenGlitch - dt);

    // The recorder stops by itself when its 60 seconds are full: save the take as if the user had stopped it.
    if (recording && ! p.isRecording())
    {
        recording = false;
        const auto file = p.saveRecording();
        if (file.existsAsFile())
        {
            dragChip.filePath = file.getFullPathName();
            showScreenMessage ("60S MAX - SAVED");
        }
    }

    // The analyser only runs while the SCREEN can be seen.
    const bool screenActive = (screenView.isVisible() && ! overlay.isOpen()) || overlay.holdsPadFocus();
    const bool analyseNow = ! settings.performanceMode || tickCount % 2 == 0;
    if (screenActive && analyseNow)
    {
        analyserUpdate (analyser, p.analysisRingL.data(), p.analysisRingR.data(), NewProjectAudioProcessor::analysisRingSize,
                        p.analysisWritePos.load(), p.preparedSampleRate());
        screenFeed.dry = p.scopeRingDry.data();
        screenFeed.wet = p.scopeRingWet.data();
        screenFeed.length = NewProjectAudioProcessor::scopeRingSize;
        screenFeed.writeIndex = p.scopeWritePos.load();
        visuals.advance (analyser, settings.performanceMode ? 2.0f * dt : dt, screenFeed, lookRecord.animate);
    }

    tickMoodLine (dt);

    // The tab strip's era badge and shoulder chips.
    const int era = p.getEra();
    const juce::String badge = era < 0 ? juce::String() : eraNames[juce::jlimit (0, eraNames.size() - 1, era)]
                                                              + (p.isAccurateMode() ? " ACC" : "");
    const bool shoulders = playState.zoneMode == 1;
    if (badge != pageTabs.badgeText || shoulders != pageTabs.shoulderHints)
    {
        pageTabs.badgeText = badge;
        pageTabs.shoulderHints = shoulders;
        pageTabs.repaint();
    }

    // The picker offers its SAVE tab on the SCREEN page only, and stays over the big screen while it is open.
    screenOverlay.showSaveButton = screenView.isVisible() && ! big && settings.page == 0;
    screenOverlay.setVisible (! big || screenOverlay.isPickerOpen());
    screenOverlay.tick (dt);

    dragChip.tickCount = (int) tickCount;
    const bool chipWanted = screenView.isVisible() && ! big && ! screenOverlay.isPickerOpen()
                            && (p.isRecording() || dragChip.isFileReady());
    if (chipWanted != dragChip.isVisible())
    {
        dragChip.setVisible (chipWanted);
        if (chipWanted)
            dragChip.toFront (false);
    }
    if (chipWanted && p.isRecording() && tickCount % 4 == 0)
        dragChip.repaint();

    // The FLIP page (shown only by an embedding): a flip option's stepper dims while its flip is off.
    if (flipPage.isVisible())
    {
        static constexpr int stepperFlip[7] { 0, 2, 3, 4, 6, -1, -1 };
        for (int i = 0; i < 7; ++i)
        {
            auto& stepper = *flipSteppers[(size_t) i];
            const int flip = stepperFlip[i];
            const bool dim = flip >= 0 && ! (powerButtons[(size_t) (8 + flip)].getToggleState()
                                             && flipSliders[(size_t) flip].getValue() > 0.5);
            if (dim != stepper.dimmed)
            {
                stepper.dimmed = dim;
                stepper.repaint();
            }
            stepper.tick (dt);
        }
        if (tickCount % 2 == 0)
            flipTimeline.repaint();
    }

    // The big screen's comets run round its outline a step per analysed tick, however often it is painted.
    if (big && screenActive && analyseNow)
        outlineTrailPhase += 0.02f * analyser.loudness() + 0.004f;

    // The SCREEN follows sound, steering and changes at every tick; with nothing of that its stars, lines and
    // comets drift slowly, and every second tick shows them as smoothly. Under AUTO a SCREEN whose frames run over
    // their budget also repaints on every second tick, unless someone steers it.
    const bool halved = screenRateHalved (screenActive);
    if (screenActive && analyseNow && (tickCount % 2 == 0 || (! halved && ! screenDriftsOnly())))
        repaintScreenPicture();
}

bool QSMainView::screenRateHalved (bool screenActive)
{
    if (screenActive)
    {
        if (screenFrameCost)
            screenPace.measured (screenFrameCost());
        else if (screenView.paints != screenPacedPaints)
            screenPace.measured (screenView.lastPaintMs);
        screenPacedPaints = screenView.paints;
    }
    const bool steered = screenView.dragged || std::abs (screenFeed.steerX) + std::abs (screenFeed.steerY) >= 1.0e-3f;
    return settings.quality2 == 3 && screenPace.halved && ! steered;
}

bool QSMainView::screenDriftsOnly() const
{
    return analyser.silentBlock && analyser.loudnessValue < 1.0e-3f && analyser.onset < 1.0e-3f
           && visuals.transition <= 0.0f && screenMessageLife == 0 && screenGlitch <= 0.0f && ! screenView.dragged
           && std::abs (screenFeed.steerX) + std::abs (screenFeed.steerY) < 1.0e-3f && ! processor->loadScreenOn.load();
}

void QSMainView::tickMoodLine (float dt)
{
    if (! settings.weirdMessages || processor->loadScreenOn.load())
    {
        weirdLine.index = -1;
        return;
    }
    weirdLine.countdown -= dt;
    if (weirdLine.index < 0)
    {
        if (weirdLine.countdown > 0.0f)
            return;
        juce::Random first;
        weirdLine.index = first.nextInt (14);
        const float L = analyser.loudness(), B = analyser.bassLevel(), H = analyser.highLevel(), M = analyser.midLevel();
        juce::Random pick;
        const juce::StringArray* list = &generalLines;
        if (L < 0.04f)
            list = &silenceLines;
        else if (pick.nextFloat() < 0.25f)
            list = &generalLines;
        else if (L > 0.75f)
            list = &loudLines;
        else if (B > 0.6f && B > H + 0.15f)
            list = &bassLines;
        else if (H > 0.5f && H > M)
            list = &brightLines;
        else if (L < 0.35f)
            list = &quietLines;
        weirdLine.text = (*list)[pick.nextInt (list->size())];
        weirdLine.age = 0.0f;
        weirdLine.position = { pick.nextFloat() * 0.4f + 0.08f, pick.nextFloat() * 0.45f + 0.3f };
        return;
    }
    weirdLine.age += dt;
    if (weirdLine.age > 3.6f)
    {
        weirdLine.index = -1;
        weirdLine.countdown = juce::Random().nextFloat() * 12.0f + 14.0f;
    }
}
