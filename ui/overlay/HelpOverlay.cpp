/*
 * Sets up the settings rows and the search box, opens and closes the layer, and advances it one
 * frame at a time. openPage and closeOverlay flip the open flag; tick then eases fade toward it,
 * glides the scroll positions and repaints as small an area as it can. A changed setting ends in
 * settingsChanged, which sets a deadline that tick, closeOverlay or flushPendingSave later turns
 * into one save. The mascot and the skin locker are driven from the same tick, and a visible
 * locker comes first for pad input and Back. Painting and repainting share tickCount, so both must
 * place the scan-line band by the same formula.
 */
#include "ui/overlay/HelpOverlay.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

#include "mascot/StarBuddy.h"
#include "skins/locker/SkinLocker.h"
#include "ui/i18n/Translate.h"
#include "ui/look/DrawingHelpers.h"
#include "ui/look/Fonts.h"
#include "ui/overlay/PreviewCard.h"

namespace
{
// The scroll detent markers follow the shown scroll of every overlay of the process (one for the settings list, one
// for the guide body), so that two editors tick as one.
float& listDetentMarker()
{
    // Made on the first call and kept for the life of the process; the reference lets a caller
    // move the marker itself.
    static float marker = 0.0f;
    return marker;
}

float& bodyDetentMarker()
{
    static float marker = 0.0f;
    return marker;
}

// One step of a glide toward its target at rate per second, snapping within 0.3; true when it moved.
bool glide (float& shown, float target, float rate, float dt)
{
    // A gap of 0.3 or less counts as arrived and reports no movement, so callers stop repainting
    // once the glide is over.
    if (std::abs (target - shown) <= 0.3f)
        return false;
    // The step is a share of the remaining gap, so it slows near the target: from 0 to 100 at rate
    // 16 and dt 0.016 the first step is 25.6. The cap at 1 keeps a long frame from shooting past
    // the target.
    shown += juce::jmin (rate * dt, 1.0f) * (target - shown);
    if (std::abs (target - shown) <= 0.3f)
        shown = target;
    return true;
}
}

// Both records are kept as plain pointers, so they must outlive the overlay. The order of the body
// matters: the catalogue fills the rows before refreshRows reads the settings into the controls
// and before the loop at the end gives each control a parent.
HelpOverlay::HelpOverlay (LookRecord& lookRecord, AppSettings& appSettings)
    : look (&lookRecord),
      settings (&appSettings),
      standalone (juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone)
{
    // The guide's pages.
    buildGuidePages();

    // The rows and their controls, bound to their settings.
    buildCatalogue();
    // The stored language is limited to 0..7 before it picks a name, so a value outside that range
    // still yields a caption.
    languageButton.setButtonText (languageName (juce::jlimit (0, 7, currentLanguage.load())));

    // The overlay itself takes the keyboard while open (else the focus would fall to the search box).
    setWantsKeyboardFocus (true);

    // The search box and its button.
    searchBox.setFont (bodyFont (14.0f, true));
    searchBox.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff0b0e16));
    searchBox.setColour (juce::TextEditor::outlineColourId, juce::Colours::white.withAlpha (0.2f));
    searchBox.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (look->skinColour));
    searchBox.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    searchBox.setJustification (juce::Justification::centredLeft);
    searchBox.setIndents (12, 0);
    searchBox.addListener (this);
    // Registered as a key listener too, so the overlay sees keys typed while the box has the
    // focus; the destructor undoes both registrations.
    searchBox.addKeyListener (this);
    addChildComponent (searchBox);
    searchButton.setWantsKeyboardFocus (false);
    searchButton.onClick = [this]
    {
        if (padDriven)
            startSearch();
        else
            focusSearchBox();
    };
    addChildComponent (searchButton);

    refreshRows();

    // Row presses are watched; the row controls live in the scrolled list, everything else on the overlay.
    listViewport.setInterceptsMouseClicks (false, true);
    // The containers let clicks through but their children still receive them, so a press on the
    // empty part of a row reaches the overlay underneath.
    listContent.setInterceptsMouseClicks (false, true);
    addChildComponent (listViewport);
    listViewport.addAndMakeVisible (listContent);
    for (auto* c : allRowControls())
    {
        // The overlay keeps the keyboard: a clicked control must not take the arrows and Return from it.
        c->setWantsKeyboardFocus (false);
        // The flag true also reports presses on children nested inside the control, such as a
        // slider's text box; RowClickWatcher::mouseDown therefore checks parents as well.
        c->addMouseListener (&rowClickWatcher, true);
        // The wheel scrolls the list, also over a slider.
        if (auto* slider = dynamic_cast<juce::Slider*> (c))
            slider->setScrollWheelEnabled (false);
        // These two buttons stay direct children of the overlay, so they do not move when the list
        // scrolls.
        if (c != &restoreDefaultsButton && c != &openSaveFolderButton)
            listContent.addChildComponent (c);
        else
            addChildComponent (c);
    }
    addChildComponent (padReadings);
    addChildComponent (rollRowButton);
}

HelpOverlay::~HelpOverlay()
{
    // The box holds raw pointers to the overlay as its listener, so they are withdrawn while the
    // overlay is still whole.
    searchBox.removeKeyListener (this);
    searchBox.removeListener (this);
}

bool HelpOverlay::isLockerShowing() const
{
    return skinLocker != nullptr && skinLocker->isVisible();
}

//==============================================================================
// Opening and closing.

void HelpOverlay::openPage (int newPage)
{
    // A negative page leaves the current one, with its slide and scroll state, untouched.
    if (newPage >= 0)
        setPage (newPage);
    open = true;
    refreshRows();
    updateChildVisibility();
    // The reachable range may have shrunk since the last time, so the target is limited again. The
    // list then jumps there, since a glide on opening would show rows running past.
    scrollTarget = juce::jlimit (0.0f, maxScroll(), scrollTarget);
    scroll = scrollTarget;
    listContent.setTopLeftPosition (0, -juce::roundToInt (scroll));

    // The unsigned comparison catches both ends at once: -1 turns into a huge number and fails
    // like an index past the last row.
    if ((unsigned) cursorRow >= (unsigned) rowCountInTab())
        cursorRow = 0;

    toFront (false);
    // JUCE expects a component to be on screen when it takes the focus, so a hidden overlay skips
    // this.
    if (isShowing())
        grabKeyboardFocus();
    if (onOpenChanged)
        onOpenChanged();
}

void HelpOverlay::closeOverlay()
{
    // A deadline above 0 means a change is still unsaved; it is written now instead of waiting for
    // a later tick.
    if (saveDeadlineMs > 0.0)
        saveNow();
    open = false;
    selectedRow = -1;
    clearSearch (false);
    updateChildVisibility();
    if (onOpenChanged)
        onOpenChanged();
}

void HelpOverlay::setPage (int newPage)
{
    newPage = juce::jlimit (0, 17, newPage);
    // Asking for the page already shown restarts neither the slide nor the body's scroll.
    if (newPage != page)
    {
        // Going to a higher page slides in from the right (1), to a lower one from the left (-1);
        // tick multiplies the 30 pixel offset by this sign.
        slideDir = newPage > page ? 1.0f : -1.0f;
        page = newPage;
        pageAnim = 0.0f;
        subItemIndex = 0;
        subItemProgress = 1.0f;
        bodyScroll = bodyScrollTarget = 0.0f;
    }
    updateChildVisibility();
}

void HelpOverlay::refreshAndRepaint()
{
    refreshRows();
    repaint();
}

//==============================================================================
// Saving.

void HelpOverlay::settingsChanged()
{
    queueReaction();
    // Each change pushes the deadline back, so a dragged slider causes one save: changes at 0, 300
    // and 600 ms are written by the first tick after 1000 ms.
    saveDeadlineMs = clock() + 400.0;
    if (onSettingsChanged)
        onSettingsChanged();
    repaint();
}

void HelpOverlay::flushPendingSave()
{
    if (saveDeadlineMs > 0.0)
        saveNow();
}

void HelpOverlay::saveNow()
{
    // Cleared before the attempt, so a failing save is not repeated on every tick; the next change
    // sets a new deadline.
    saveDeadlineMs = 0.0;
    const bool failed = ! settings->save();
    // Only a switch between success and failure repaints, since a repeated result leaves the
    // picture as it was.
    if (failed != lastSaveFailed)
    {
        lastSaveFailed = failed;
        repaint();
    }
}

//==============================================================================
// The frame.

void HelpOverlay::tick (float dt)
{
    // Fade and page slide.
    const float target = open ? 1.0f : 0.0f;
    // Taken before fade and pageAnim advance, so the frame in which they reach their end still
    // counts as moving and gets its full repaint.
    const bool moving = std::abs (target - fade) > 0.002f || pageAnim < 1.0f;
    fade += juce::jmin (10.0f * dt, 1.0f) * (target - fade);
    if (std::abs (target - fade) <= 0.002f)
        fade = target;
    // At 5 per second a page slide takes 0.2 s.
    pageAnim = juce::jmin (pageAnim + 5.0f * dt, 1.0f);
    // Cubic ease-out: half way through the fade (0.5) the list already has an alpha of 0.875.
    const float eased = 1.0f - std::pow (1.0f - fade, 3.0f);
    // Changes below 0.01 are skipped to spare repaints; the second condition makes sure the list
    // still ends fully opaque.
    if (std::abs (listViewport.getAlpha() - eased) > 0.01f || (eased == 1.0f && listViewport.getAlpha() != 1.0f))
        listViewport.setAlpha (eased);

    // The rows follow a new text size or language (the window's size changes the text factor): measured again,
    // with their controls, before the next paint.
    if (open && page == 17 && rebuildRowGeometry())
        layoutSettingsPage();

    // A steady locker gets the frame to itself.
    if (isLockerShowing() && open && ! moving)
    {
        // This short path leaves out the list, the preview card and the page repaints below.
        // Whatever must go on under a visible locker has to be done here as well, which is why the
        // save deadline is checked a second time.
        tickLocker (dt);
        if (buddy != nullptr && buddy->isVisible())
        {
            buddy->visiting = false;
            buddy->setVisible (false);
        }
        if (saveDeadlineMs > 0.0 && clock() > saveDeadlineMs)
            saveNow();
        return;
    }

    // The list glides with detent ticks; the results glide; the flash of a found row runs down.
    if (glide (scroll, scrollTarget, 16.0f, dt))
    {
        followWithDetents (listDetentMarker(), scroll, 36.0f);
        // The content moves against the scroll: a scroll of 120 puts its top at -120 within the
        // viewport.
        listContent.setTopLeftPosition (0, -juce::roundToInt (scroll));
        repaint (listRepaintArea());
    }
    if (glide (resultsScroll, resultsScrollTarget, 16.0f, dt))
        repaint (listRepaintArea());
    if (resultFlash > 0.0f)
    {
        resultFlash = juce::jmax (0.0f, resultFlash - dt);
        repaint (listRepaintArea());
    }

    updatePreviewCard (dt);
    hatPreviewTimer = juce::jmax (0.0f, hatPreviewTimer - dt);

    // The LOOK tab's mascots move: only the rows that draw by the clock repaint, not the whole list.
    if (open && page == 17 && tab == 0 && tickCount % 2 == 0)
        for (const auto& area : animatedRowAreas())
            repaint (area);

    // Wheel aiming ends with its row; the pad's hint shows while the pad has the wheel row.
    if (wheelActive && ! isWheelRowSelected())
        wheelActive = false;
    const bool hint = padDriven && isWheelRowSelected();
    // Compared first, so the wheel repaints only when one of its two flags has changed.
    if (starzyWheel.aiming != wheelActive || starzyWheel.hintShown != hint)
    {
        starzyWheel.aiming = wheelActive;
        starzyWheel.hintShown = hint;
        starzyWheel.repaint();
    }

    tickStarBuddy (dt);
    tickLocker (dt);
    // The waiting time is refreshed at most four times a second, and lastRollTextMs starts far in
    // the past so that the first tick writes it.
    if (const double now = clock(); now - lastRollTextMs >= 250.0)
    {
        lastRollTextMs = now;
        updateRollRowText();
    }

    if (saveDeadlineMs > 0.0 && clock() > saveDeadlineMs)
        saveNow();

    // The guide page's sub-item and body.
    if (open && page < 17)
    {
        // The old values are kept for comparison, so a body at rest costs no repaint. When
        // something moved, the whole overlay repaints and the smaller repaints further down are
        // not needed.
        const float progress = subItemProgress, body = bodyScroll;
        subItemProgress = juce::jmin (1.0f, subItemProgress + 5.0f * dt);
        if (glide (bodyScroll, bodyScrollTarget, 14.0f, dt))
            followWithDetents (bodyDetentMarker(), bodyScroll, 36.0f);
        if (progress != subItemProgress || body != bodyScroll)
        {
            repaint();
            return;
        }
    }

    ++tickCount;
    if (moving)
    {
        repaint();
        return;
    }
    if (! open)
        return;
    if (page < 17 && tickCount % 2 == 0)
    {
        // The guide's figures animate by the clock alone: their box, every second tick.
        const float w = (float) getWidth(), h = (float) getHeight();
        const float p = 1.0f - std::pow (1.0f - pageAnim, 3.0f);
        // By this point the slide is over: moving was false, so pageAnim was already 1 and the
        // offset comes to 0.
        const float slide = (1.0f - p) * 30.0f * slideDir;
        repaint (guidePageLayout ({ 48.0f + slide, 40.0f, w - 96.0f, h - 76.0f }).figureBox.expanded (4.0f).getSmallestIntegerContainer());
    }
    if (page == 17 && tab == 1 && settings->scanlines > 0.001f && tickCount % 3 == 0)
    {
        // Only the sweep's band moved: where it was drawn last and where the next paints may put it.
        juce::Rectangle<int> band;
        // The sweep repaints every third tick, but another repaint may have drawn the band in
        // between. The union covers the three ticks back and the two ahead, at 0.9 pixels each, so
        // no stale strip is left.
        for (int k = -3; k <= 2; ++k)
            band = band.getUnion (scanBandArea (tickCount + k));
        repaint (band);
    }
    repaintHover();
}

juce::Rectangle<float> HelpOverlay::restingCard() const
{
    // An 800 x 600 overlay gives a card of 752 x 560 at (24, 20); a window smaller than the
    // margins gives zero size, not a negative one.
    const float w = (float) getWidth(), h = (float) getHeight();
    return { 24.0f, 20.0f, juce::jmax (0.0f, w - 48.0f), juce::jmax (0.0f, h - 40.0f) };
}

juce::Rectangle<int> HelpOverlay::scanBandArea (int ticks) const
{
    const float w = (float) juce::jmax (getWidth() - 48, 0), h = (float) juce::jmax (getHeight() - 40, 0);
    // Must stay the same as the formula in paintOverChildren, or the repainted strip misses the
    // drawn one. With h = 560 the centre runs from -20 to 620 and wraps; the band reaches 30
    // either way, so it is outside the card (20 to 580) at both ends and the jump is not seen.
    const float y = std::fmod ((float) ticks * 0.9f, h + 80.0f) - 20.0f;
    return juce::Rectangle<float> (24.0f, y - 30.0f, w, 60.0f).getSmallestIntegerContainer().expanded (1)
           .getIntersection ({ 24, 20, (int) w, (int) h });
}

// Tests the fixed parts first, then those of the current page, and returns an empty rectangle when
// nothing under the mouse has a highlight. The 2 pixel margin takes in soft edges.
juce::Rectangle<int> HelpOverlay::hoverArea (juce::Point<int> mouse) const
{
    const auto p = mouse.toFloat();
    const auto near = [] (juce::Rectangle<float> r) { return r.expanded (2.0f).getSmallestIntegerContainer(); };
    const juce::Rectangle<float> cross ((float) getWidth() - 64.0f, 32.0f, 28.0f, 28.0f);
    if (cross.contains (p))
        return near (cross);
    for (int i = 0; i < 7; ++i)
        if (tabArea (i).contains (p))
            return near (tabArea (i));
    if (page < 17)
    {
        const juce::Rectangle<float> prev (48.0f, (float) getHeight() - 70.0f, 120.0f, 32.0f);
        if (prev.contains (p))
            return near (prev);
        if (nextButtonArea().contains (p))
            return near (nextButtonArea());
        return {};
    }
    const auto list = listArea();
    if (! list.contains (p))
        return {};
    // While there is search text the results stand in place of the rows, so the rows are not
    // tested.
    if (searchText.isNotEmpty())
    {
        for (int i = 0; i < (int) searchResults.size(); ++i)
            if (resultArea (i).contains (p))
                return near (resultArea (i).getIntersection (list));
        return {};
    }
    for (int i = 0; i < (int) rowGeometry.size(); ++i)
        if (rowArea (i).contains (p))
            return near (rowArea (i).getIntersection (list));
    return {};
}

void HelpOverlay::repaintHover()
{
    // The hover highlights follow the mouse at paint time: what the mouse left and what it entered repaint.
    const auto mouse = getMouseXYRelative();
    if (mouse == lastMouse)
        return;
    // A union with an empty rectangle is the other rectangle, so entering from or leaving to bare
    // ground repaints just one highlight.
    const auto area = hoverArea (lastMouse).getUnion (hoverArea (mouse));
    lastMouse = mouse;
    if (! area.isEmpty())
        repaint (area);
}

std::vector<juce::Rectangle<int>> HelpOverlay::animatedRowAreas() const
{
    // The hat row's mascot moves on every paint; the skin row counts down to the next roll while it shows the
    // dice. The mascot reaches a little above and below its row.
    std::vector<juce::Rectangle<int>> areas;
    const auto list = listRepaintArea();
    const auto tabRows = rowsOfTab (tab);
    for (size_t r = 0; r < tabRows.size(); ++r)
    {
        const auto& row = rows[(size_t) tabRows[r]];
        // A shownFinish of -1 means the row follows the saved setting, so the test for 18 falls
        // back to settings->shell.
        const bool moves = row.kind == SettingsRowKind::hatStepper
                           || (row.kind == SettingsRowKind::skinStepper && (shownFinish >= 0 ? shownFinish : settings->shell) == 18);
        if (! moves)
            continue;
        // rowArea counts within the tab, while rows is indexed over all tabs; hence r here and
        // tabRows[r] above.
        const auto area = rowArea ((int) r).expanded (4.0f, 24.0f).getSmallestIntegerContainer().getIntersection (list);
        if (! area.isEmpty())
            areas.push_back (area);
    }
    return areas;
}

juce::Rectangle<int> HelpOverlay::listRepaintArea() const
{
    return listArea().expanded (4.0f, 30.0f).getSmallestIntegerContainer();
}

//==============================================================================
// Back and navigation.

void HelpOverlay::handleNavInput (int code)
{
    // The page codes are settled before anything else: they scroll the settings list and are
    // dropped on a guide page or while the locker shows.
    if (code == 8 || code == 9)
    {
        if (! isLockerShowing() && open && page == 17)
            scrollPage (code == 8 ? -1 : 1);
        return;
    }
    if (isLockerShowing())
    {
        skinLocker->handlePadInput (code);
        return;
    }
    if (open && page == 17 && searchText.isNotEmpty())
    {
        padDriven = true;
        const int n = (int) searchResults.size();
        if ((code == 0 || code == 1) && n > 0)
        {
            // Adding n before the remainder keeps Up from going negative: with five results, Up
            // from 0 gives (0 + 5 - 1) % 5 = 4.
            selectedResult = (selectedResult + n + (code == 0 ? -1 : 1)) % n;
            scrollResultsToSelection();
            repaint();
            return;
        }
        if (code == 4)
        {
            jumpToResult (selectedResult);
            return;
        }
        // Left and Right are swallowed, so they cannot change the setting of a row hidden behind
        // the results. B and the shoulder codes go on to handlePadButton.
        if (code == 2 || code == 3)
            return;
    }
    handlePadButton (code);
}

// Each press undoes one layer, in this order: the locker (which may first use the press itself),
// the search, the selected row, the overlay.
bool HelpOverlay::backPressed()
{
    if (isLockerShowing())
    {
        if (! skinLocker->backPressed())
            skinLocker->setVisible (false);
    }
    else if (page == 17 && searchText.isNotEmpty())
    {
        clearSearch (false);
        if (isShowing())
            grabKeyboardFocus();
    }
    else if (selectedRow >= 0)
    {
        selectedRow = -1;
    }
    else
    {
        closeOverlay();
    }
    return true;
}

//==============================================================================
// The companions.

void HelpOverlay::tickStarBuddy (float dt)
{
    if (buddy == nullptr)
    {
        buddy = std::make_unique<StarBuddy> (*this);
        addChildComponent (*buddy);
    }

    const bool shown = open && page == 17 && fade > 0.98f;
    // With the companion out on the main view the strip's own one stays hidden, so there are never
    // two; reactions still run while the settings page is fully up.
    if (roamingOn && roamingBuddy != nullptr)
    {
        buddy->visiting = false;
        buddy->setVisible (false);
        if (shown)
            updateReactions (dt);
        return;
    }
    if (! shown)
    {
        buddy->visiting = false;
        buddy->setVisible (false);
        return;
    }

    buddy->setBounds (28, -4, juce::jmax (getWidth() - 48, 0) - 8, 130);
    syncStarzyLook();
    updateReactions (dt);
    buddy->setVisible (true);

    if (! buddy->visiting && settings->starBuddy)
    {
        // The countdown stands still during a visit, so the pause is measured from the end of one
        // visit to the start of the next.
        nextVisitIn -= dt;
        if (nextVisitIn <= 0.0f)
        {
            buddy->startVisit();
            // Gives a pause of 14 s up to about 34 s; a random value of 0.5 makes it 24 s.
            nextVisitIn = 14.0f + 20.0f * juce::jmin (juce::Random::getSystemRandom().nextFloat(), 0.9999999f);
        }
    }
    buddy->update (dt);
}

void HelpOverlay::setStarBuddyOnView (juce::Component* parent, bool on)
{
    roamingParent = parent;
    // Without a parent the request counts as off, so the code below may use parent freely.
    roamingOn = on && parent != nullptr;

    if (roamingOn)
    {
        if (roamingBuddy == nullptr)
            roamingBuddy = std::make_unique<StarBuddy> (*this);
        roamingBuddy->scale = 1.65f;
        parent->addAndMakeVisible (*roamingBuddy);
        roamingBuddy->roaming = true;
        roamingBuddy->setBounds (0, 0, parent->getWidth(), parent->getHeight());
        if (! roamingBuddy->visiting)
            roamingBuddy->startVisit();
        return;
    }

    if (roamingBuddy == nullptr)
        return;
    // He is not deleted, so he can walk off by himself and be used again at the next call.
    roamingBuddy->roaming = false;
    if (roamingBuddy->visiting)
    {
        roamingBuddy->pressed = roamingBuddy->dragging = roamingBuddy->flying = false;
        roamingBuddy->vx = roamingBuddy->vy = 0.0f;
        // In a view 800 wide, x = 300 lies in the left half and gives -1, x = 500 gives 1. Drag,
        // flight and speed are cleared first, so the single leaving step starts from rest.
        const float side = roamingBuddy->x < (float) roamingBuddy->getWidth() / 2.0f ? -1.0f : 1.0f;
        roamingBuddy->steps.assign (1, VisitStep { 18, 2.2f, side, false });
        roamingBuddy->stepIndex = 0;
        roamingBuddy->beginStep();
    }
}

//==============================================================================
// Hosting the locker.

void HelpOverlay::tickLocker (float dt)
{
    if (skinLocker == nullptr)
        return;

    // The locker lives only on the open settings page; leaving it any other way hides the locker
    // and forgets the locker-only mode.
    if (! (open && page == 17))
    {
        skinLocker->setVisible (false);
        lockerOnly = false;
        return;
    }

    juce::Rectangle<int> bounds;
    if (lockerOnly)
    {
        // In this mode the overlay has nothing else to show, so a locker that was closed takes the
        // overlay with it.
        if (! skinLocker->isVisible())
        {
            lockerOnly = false;
            closeOverlay();
            return;
        }
        // An 800 x 600 overlay gives the locker 772 x 532 here, and 704 x 394 in the smaller box
        // used over the settings page.
        bounds = { 14, 54, juce::jmax (getWidth() - 28, 0), juce::jmax (juce::jmax (getHeight() - 28, 0) - 40, 0) };
    }
    else
    {
        if (! skinLocker->isVisible())
        {
            // Run although the locker is hidden, because this call is what hides the backdrop too.
            placeLocker();
            return;
        }
        bounds = { 48, 130, juce::jmax (getWidth() - 96, 0), juce::jmax (getHeight() - 206, 0) };
    }

    skinLocker->setBounds (bounds);
    skinLocker->toFront (false);
    skinLocker->tick (dt);
    placeLocker();
}

void HelpOverlay::placeLocker()
{
    auto* parent = getParentComponent();
    // isLockerShowing comes before the use of skinLocker, so a null locker ends the test early.
    // Under another modal component the backdrop is withdrawn.
    const bool needed = parent != nullptr && isLockerShowing() && isVisible() && ! isCurrentlyBlockedByAnotherModalComponent()
                        && ! skinLocker->isCurrentlyBlockedByAnotherModalComponent();
    if (needed)
    {
        if (lockerShield.getParentComponent() != parent)
            parent->addChildComponent (lockerShield);
        // The backdrop is a sibling of the overlay, so the locker's bounds are shifted by the
        // overlay's position into the parent's coordinates.
        const auto bounds = skinLocker->getBounds() + getPosition();
        if (lockerShield.getBounds() != bounds)
            lockerShield.setBounds (bounds);
        // Moved only when it is not directly behind the overlay, since this runs every frame and
        // reordering siblings causes work.
        if (parent->getIndexOfChildComponent (&lockerShield) != parent->getIndexOfChildComponent (this) - 1)
            lockerShield.toBehind (this);
    }
    lockerShield.setVisible (needed);
}

//==============================================================================
// Watching row presses.

void HelpOverlay::RowClickWatcher::mouseDown (const juce::MouseEvent& e)
{
    owner.padDriven = false;
    const auto tabRows = owner.rowsOfTab (owner.tab);
    for (size_t i = 0; i < tabRows.size(); ++i)
    {
        for (auto* control : owner.rows[(size_t) tabRows[i]].controls)
            if (control == e.eventComponent || control->isParentOf (e.eventComponent))
            {
                owner.topic = owner.rows[(size_t) tabRows[i]].label;
                owner.topicTimeMs = owner.clock();
                // A press on another row drops the selection; on the selected row it stays.
                if ((int) i != owner.selectedRow)
                    owner.selectedRow = -1;
                return;
            }
    }
}

//==============================================================================
// The scan-line sweep over the SCREEN tab.

void HelpOverlay::paintOverChildren (juce::Graphics& g)
{
    if (! (open && page == 17 && tab == 1 && fade > 0.5f && settings->scanlines > 0.001f))
        return;

    const float w = (float) juce::jmax (getWidth() - 48, 0), h = (float) juce::jmax (getHeight() - 40, 0);
    juce::Graphics::ScopedSaveState state (g);
    // The band's centre travels beyond the card at the top and bottom, and the clip keeps it from
    // painting there.
    g.reduceClipRegion (juce::Rectangle<float> (24.0f, 20.0f, w, h).toNearestInt());
    const float y = std::fmod ((float) tickCount * 0.9f, h + 80.0f) - 20.0f;
    // Strength follows the setting gently: scanlines at 0.6 gives 0.06, an alpha of 15 out of 255.
    const auto a = (juce::uint8) juce::roundToInt (255.0f * juce::jlimit (0.0f, 1.0f, settings->scanlines * 0.05f / 0.6f + 0.01f));
    juce::ColourGradient band (juce::Colours::white.withAlpha ((juce::uint8) 0), 0.0f, y - 30.0f,
                               juce::Colours::white.withAlpha ((juce::uint8) 0), 0.0f, y + 30.0f, false);
    // Clear at both edges and strongest in the middle, so the 60 pixel band has no hard border.
    band.addColour (0.5, juce::Colours::white.withAlpha (a));
    g.setGradientFill (band);
    g.fillRect (juce::Rectangle<float> (24.0f, y - 30.0f, w, 60.0f));
}

//==============================================================================
// The collision report.

juce::String HelpOverlay::settingsLayoutReport()
{
    // The measuring below really switches tabs and lays out the controls, so the tab and scroll
    // are noted here and put back at the end.
    const int keptTab = tab;
    const float keptScroll = scroll;
    juce::String text;
    int lines = 0;

    for (int t = 0; t <= 5; ++t)
    {
        tab = t;
        scroll = scrollTarget = 0.0f;
        layoutSettingsPage();

        struct Named { juce::String name; juce::Rectangle<float> box; };
        std::vector<Named> boxes;
        const auto list = listArea();
        const auto tabRows = rowsOfTab (t);
        for (size_t i = 0; i < tabRows.size(); ++i)
        {
            const auto& row = rows[(size_t) tabRows[i]];
            // Rows run downward, so the first one reaching past the list ends the tab; rows
            // further down are not measured.
            if (rowArea ((int) i).getBottom() > list.getBottom())
                break;
            boxes.push_back ({ juce::String (row.label) + " text", labelArea ((int) i) });
            for (size_t k = 0; k < row.controls.size(); ++k)
                boxes.push_back ({ juce::String (row.label) + " ctl" + juce::String ((int) k),
                                   getLocalArea (row.controls[k]->getParentComponent(), row.controls[k]->getBounds()).toFloat() });
        }

        const juce::Rectangle<float> scrollbar (list.getRight() - 5.0f, list.getY(), 5.0f, list.getHeight());
        for (const auto& b : boxes)
            if (b.box.intersects (scrollbar))
            {
                text << "tab " << t << ": " << b.name << " x SCROLLBAR\n";
                ++lines;
            }

        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
            {
                // Shrinking both by 1 pixel ignores touching edges and overlaps up to 2 pixels: 0
                // to 100 and 98.5 to 200 become 1 to 99 and 99.5 to 199. Boxes left without size,
                // such as controls never laid out, are skipped.
                const auto a = boxes[i].box.reduced (1.0f), b = boxes[j].box.reduced (1.0f);
                if (a.getWidth() > 0.0f && a.getHeight() > 0.0f && b.getWidth() > 0.0f && b.getHeight() > 0.0f && a.intersects (b))
                {
                    text << "tab " << t << ": " << boxes[i].name << " x " << boxes[j].name << "\n";
                    ++lines;
                }
            }
    }

    tab = keptTab;
    // The target is set to the same place, so a glide that was under way ends where it stood.
    scroll = scrollTarget = keptScroll;
    updateChildVisibility();
    text << lines << " settings collisions\n";
    return text;
}
