/*
 * Switches the editor's top-level window between framed, frameless and full screen, cuts the
 * frameless one to the outline of the drawing, and moves the plug-in's view into a window of its
 * own and back. The flags frameless, fullScreen and parked record which state has been entered,
 * and the mode methods test them so that repeated calls do not redo the change. For the shape,
 * rebuildWindowRegion compares a text key with regionKey, builds a path in design units and passes
 * it through applyWindowRegion and pathToRegion to the native window. Work that must wait for the
 * current call to end is posted with callAsync behind a SafePointer, because the editor may be
 * deleted before it runs.
 */
#include "ui/editor/PluginEditor.h"

#include "ui/look/Logo.h"
#include "ui/pad/PadGeometry.h"

#include <cmath>

// Window modes of the standalone program, the plug-in's pop-out window and the standalone window's region.
// Everything native goes through qsWin, which refuses quietly where there is no X11: the editor then stays a
// plain rectangle in Normal mode and embedded in the host.

namespace
{
using Safe = juce::Component::SafePointer<NewProjectAudioProcessorEditor>;

constexpr int designWidth = QSMainView::designWidth;
constexpr int designHeight = QSMainView::designHeight;
constexpr juce::uint32 windowBackground = 0xff040508;
constexpr int normalTitleBarHeight = 26;
const char* const productName = "GLIMMERKNOLL";

// Null when the editor is itself the top-level component, when there is no top-level component,
// and when that component is not a DocumentWindow.
juce::DocumentWindow* documentWindowOf (juce::Component* top, const juce::Component* editor)
{
    return top != editor ? dynamic_cast<juce::DocumentWindow*> (top) : nullptr;
}

float limitedScale (float s)
{
    return juce::jlimit (NewProjectAudioProcessorEditor::minScale, NewProjectAudioProcessorEditor::maxScale, s);
}

// Halves round away from zero, as the native region calls expect of their integer points.
int roundAway (float v)
{
    // The sign is split off because floor alone would take -2.5 to -2: here -2.5 becomes -floor
    // (3.0) = -3, and 2.5 becomes 3.
    return (int) (v < 0.0f ? -std::floor (-v + 0.5f) : std::floor (v + 0.5f));
}
}

//==============================================================================
// Window modes (standalone).

void NewProjectAudioProcessorEditor::applyWindowMode()
{
    juce::MessageManager::callAsync ([safe = Safe (this)]
    {
        if (safe != nullptr)
            safe->refreshRenderers();
    });

    auto* window = documentWindowOf (getTopLevelComponent(), this);
    if (! standalone || window == nullptr)
        return;

    auto& s = view.settings;
    const int mode = s.windowMode;
    // Read before the branch below clears fullScreen; while full screen is on, the scale to return
    // to is the one saved on entry, not the current zoom2.
    const float target = fullScreen ? scaleBeforeFullScreen : limitedScale (s.zoom2);

    if (mode != 2)
    {
        // Sets scale and region once more after the changes below have run. The fullScreen test
        // drops the request if full screen was entered again in the meantime.
        juce::MessageManager::callAsync ([safe = Safe (this), target]
        {
            if (safe != nullptr && ! safe->fullScreen)
            {
                safe->setScale (target);
                safe->rebuildWindowRegion (true);
            }
        });

        if (fullScreen)
        {
            fullScreen = false;
            qsWin::setFullScreenState (qsWin::handleOf (window), false);
            juce::Desktop::getInstance().setKioskModeComponent (nullptr);
            window->setTitleBarHeight (frameless ? 0 : normalTitleBarHeight);
            if (frameless)
                view.setWindowControlsVisible (true);
            applySizeLimits (scaleBeforeFullScreen);
            setScale (scaleBeforeFullScreen);
        }

        // The frameless case returns here, before removeWindowStyle can undo the style just
        // applied. The forced rebuild sets the shape even where the key has not changed.
        if (isFramelessMode())
        {
            applyWindowStyle();
            setResizable (false, false);
            rebuildWindowRegion (true);
            return;
        }
        removeWindowStyle();
    }
    else if (! fullScreen)
    {
        if (! frameless)
        {
            removeWindowStyle();
        }
        else
        {
            // A frameless window keeps its frameless flag through full screen, so only the
            // controls are hidden. The cleared key makes the next rebuildWindowRegion take the
            // shape off, since mode 2 is handled there as a plain rectangle.
            view.setWindowControlsVisible (false);
            regionKey.clear();
            updateDirectShapedFlag();
        }

        // Saved before the window grows; the way out of full screen reads it for both the size
        // limits and the scale.
        scaleBeforeFullScreen = limitedScale (s.zoom2);
        fullScreen = true;
        window->setTitleBarHeight (0);
        if (auto* limits = getConstrainer())
        {
            // A ratio of 0 lifts the fixed proportions. Without this and the wide limits, the
            // constrainer could hold the editor back from the display's size and shape.
            limits->setFixedAspectRatio (0.0);
            limits->setSizeLimits (200, 150, 30000, 30000);
        }

        juce::Desktop::getInstance().setKioskModeComponent (window, false);
        qsWin::setFullScreenState (qsWin::handleOf (window), true);

        // Fits the window to its display after this call has returned. Everything is checked
        // again, as the editor may be gone, full screen may have ended or the editor may have left
        // its window by then.
        juce::MessageManager::callAsync ([safe = Safe (this)]
        {
            if (safe == nullptr || ! safe->fullScreen)
                return;
            auto* top = safe->getTopLevelComponent();
            if (top == nullptr)
                return;
            if (const auto* d = juce::Desktop::getInstance().getDisplays().getDisplayForRect (top->getScreenBounds()))
            {
                const auto area = d->totalArea;
                top->setBounds (area);
                // The editor keeps its position, so its offset from the top comes off the height:
                // at y 10 on a 1920 by 1080 display it gets 1920 by 1070.
                safe->setBounds (safe->getX(), safe->getY(), area.getWidth(), area.getHeight() - safe->getY());
            }
        });
    }

    resized();
}

// Can be called repeatedly: the block under the frameless test runs once per change into the
// style, while the shadow, the hidden children and the region are checked on each call. The icon
// is set for a framed window too, because that step comes before the isFramelessMode test.
void NewProjectAudioProcessorEditor::applyWindowStyle()
{
    if (! standalone)
        return;
    auto* top = getTopLevelComponent();
    if (top == nullptr || top == this || top->getPeer() == nullptr)
        return;

    // Once per native window: the icon is a large property the server would otherwise get on every tick.
    if (top->getPeer() != iconPeer)
    {
        iconPeer = top->getPeer();
        iconPeer->setIcon (appIconImage());
    }

    auto* window = dynamic_cast<juce::DocumentWindow*> (top);
    if (window == nullptr || ! isFramelessMode())
        return;

    const bool shaped = view.settings.shapedWindow2 && view.settings.windowMode != 2;
    // Shadow and shape exclude each other, so equal values mean a change is due: shaped with a
    // shadow turns it off, unshaped without one turns it on.
    if (window->isDropShadowEnabled() == shaped)
        window->setDropShadowEnabled (! shaped);

    if (! frameless)
    {
        // Set before the calls below, because rebuildWindowRegion returns at once and
        // updateDirectShapedFlag yields false while this is unset.
        frameless = true;
        setOpaque (false);
        view.setWindowControlsVisible (true);
        // The window does not take ownership of the look, so the member has to stay alive for as
        // long as the window uses it.
        window->setLookAndFeel (&invisibleLook);
        window->setBackgroundColour (juce::Colour (windowBackground));
        window->setTitleBarHeight (0);
        if (window->isResizable())
            window->setResizable (false, false);
        const float z = view.settings.zoom2;
        applySizeLimits (z);
        setScale (z);
        view.setUiScale (z);
        // Right and bottom edges rather than width and height, so the editor's offset is included:
        // 800 by 600 at (4, 4) asks for 804 by 604.
        if (window->getContentComponent() != nullptr)
            window->setContentComponentSize (getRight(), getBottom());
    }

    // The title bar's buttons and whatever the program's window adds beside the editor. After the look change:
    // a new look makes the window build its title bar buttons anew, shown.
    for (auto* child : window->getChildren())
        if (dynamic_cast<juce::Button*> (child) != nullptr)
            child->setVisible (false);
    if (auto* content = window->getContentComponent(); content != nullptr && content != this)
        for (auto* child : content->getChildren())
            if (child != this)
                child->setVisible (false);

    updateDirectShapedFlag();
    rebuildWindowRegion (false);
}

// Undoes applyWindowStyle and does nothing unless that style is on, which lets applyWindowMode
// call it freely. The editor's own flags are reset first, so they are right even when no
// DocumentWindow is found and the window part is skipped.
void NewProjectAudioProcessorEditor::removeWindowStyle()
{
    if (! frameless)
        return;
    frameless = false;
    setOpaque (standalone);
    view.setWindowControlsVisible (false);
    // An empty key matches no built key, so a later return to the frameless style cannot mistake
    // the old shape for a current one.
    regionKey.clear();
    updateDirectShapedFlag();

    auto* window = documentWindowOf (getTopLevelComponent(), this);
    if (window == nullptr)
        return;

    qsWin::removeShape (qsWin::handleOf (window), true);
    // The look goes back before the buttons are shown, since changing it makes the window build
    // new title bar buttons. The comparison avoids that rebuild when the dark look is already set.
    if (&window->getLookAndFeel() != &darkLook)
        window->setLookAndFeel (&darkLook);
    window->setBackgroundColour (juce::Colour (windowBackground));
    window->setTitleBarHeight (normalTitleBarHeight);
    window->setDropShadowEnabled (true);
    for (auto* child : window->getChildren())
        if (dynamic_cast<juce::Button*> (child) != nullptr)
            child->setVisible (true);
    window->setResizable (true, false);

    setResizable (true, true);
    const float z = view.settings.zoom2;
    applySizeLimits (z);
    setScale (z);
    if (window->getContentComponent() != nullptr)
        window->setContentComponentSize (getRight(), getBottom());
    window->repaint();
}

//==============================================================================
// Renderer choice: Linux windows offer the software renderer only, so this keeps what they have.

void NewProjectAudioProcessorEditor::refreshRenderers()
{
    chooseRenderer (getPeer());
    if (popWindow != nullptr)
        chooseRenderer (popWindow->getPeer());
}

// Picks the last engine whose name contains "direct2d", or engine 0 if none does. With fewer than
// two engines there is no choice, and direct2DActive keeps its value.
void NewProjectAudioProcessorEditor::chooseRenderer (juce::ComponentPeer* peer)
{
    if (peer == nullptr)
        return;
    const auto engines = peer->getAvailableRenderingEngines();
    if (engines.size() < 2)
        return;
    int wanted = 0;
    for (int i = 0; i < engines.size(); ++i)
        if (engines[i].containsIgnoreCase ("direct2d"))
            wanted = i;
    if (peer->getCurrentRenderingEngine() != wanted)
    {
        peer->setCurrentRenderingEngine (wanted);
        // The cached body was drawn under the previous engine, so it is dropped before the
        // repaint.
        view.pad.invalidateBodyCache();
        view.repaint();
    }
    // Only the editor's own peer decides direct2DActive; the pop-out window's peer passes through
    // here too and must not change it.
    if (peer == getPeer())
    {
        direct2DActive = engines[peer->getCurrentRenderingEngine()].containsIgnoreCase ("direct2d");
        updateDirectShapedFlag();
    }
}

// Recomputes view.directShapedMode from the renderer, the style flags and the settings. Call it
// after changing one of these. Both the view and the top-level window are repainted, but only when
// the result changes, so frequent calls cost little.
void NewProjectAudioProcessorEditor::updateDirectShapedFlag()
{
    const bool shaped = view.settings.shapedWindow2 && view.settings.windowMode != 2;
    const bool d = direct2DActive && frameless && standalone && shaped;
    if (d == view.directShapedMode)
        return;
    view.directShapedMode = d;
    view.repaint();
    if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
        top->repaint();
}

// An open panel or the star buddy also makes rebuildWindowRegion remove the shape, so the
// background is not reported clear while the window is a full rectangle.
bool NewProjectAudioProcessorEditor::windowBackgroundIsClear() const
{
    return view.directShapedMode && ! view.isAnyPanelOpen() && ! view.overlay.isStarBuddyOnView();
}

//==============================================================================
// The plug-in's pop-out window.

void NewProjectAudioProcessorEditor::queuePopOut()
{
    // Refuses while a request is already waiting, after the user closed the window, and when the
    // view is already in its pop-out window.
    if (standalone || popOutQueued || closedByUser || getPeer() == nullptr || ! view.settings.keepWindowOpen2
        || (parked && popWindow != nullptr))
        return;
    popOutQueued = true;
    juce::MessageManager::callAsync ([safe = Safe (this)]
    {
        if (safe == nullptr)
            return;
        // Cleared before the checks, so a request that comes to nothing does not block later ones.
        // Peer and setting are read again because both can change before the message arrives.
        safe->popOutQueued = false;
        if (safe->getPeer() != nullptr && safe->view.settings.keepWindowOpen2)
            safe->setPoppedOut (true);
    });
}

// With true, does whichever of the two steps is still missing, parking the view or creating its
// window, so a creation that failed for lack of a peer can be tried again. With false, takes the
// view back into the editor if it was parked.
void NewProjectAudioProcessorEditor::setPoppedOut (bool out)
{
    if (! standalone && out)
    {
        if (! parked)
            parkView();
        if (popWindow == nullptr)
            createPopWindow();
        return;
    }
    if (! parked)
        return;

    const float z = view.settings.zoom2;
    // Cleared first, because the holder's resize callback tests it and must not rescale the view
    // while the window is being taken apart.
    parked = false;
    ownedPopHandle = 0;
    if (popWindow != nullptr)
    {
        view.settings.popX = popWindow->getX();
        view.settings.popY = popWindow->getY();
        // The position is stored and the callbacks are cut before the teardown, so nothing that
        // happens to the dying window can overwrite popX and popY or ask for another close. The
        // holder is a member and not owned by the window, so it is detached, not deleted.
        popWindow->onMoved = nullptr;
        popWindow->onClose = nullptr;
        popWindow->clearContentComponent();
        popWindow.reset();
    }
    popHolder.onResized = nullptr;
    addAndMakeVisible (view);
    view.settings.save();
    setScale (limitedScale (z));
    repaint();
    view.showScreenMessage ("BACK IN THE DAW WINDOW");
}

void NewProjectAudioProcessorEditor::returnFromPopOut()
{
    setPoppedOut (false);
}

// Moves the view from the editor into popHolder, which createPopWindow then uses as its content.
// From here on the holder's size sets the view's scale, not the editor's.
void NewProjectAudioProcessorEditor::parkView()
{
    if (parked)
        return;
    parked = true;
    ownedPopHandle = 0;

    const float c = limitedScale (view.settings.zoom2);
    popHolder.setSize (juce::roundToInt (designWidth * c), juce::roundToInt (designHeight * c));
    popHolder.addAndMakeVisible (view);

    popHolder.onResized = [this]
    {
        const int w = popHolder.getWidth(), h = popHolder.getHeight();
        if (! parked || w <= 0 || h <= 0)
            return;
        // The smaller ratio keeps the whole design visible and the rest is split evenly. A holder
        // 1.5 design widths wide and 1.2 design heights tall gives s = 1.2, leaving 0.15 design
        // widths free on each side.
        const float s = juce::jmin ((float) h / designHeight, (float) w / designWidth);
        setViewTransform (juce::AffineTransform::scale (s).translated ((w - designWidth * s) * 0.5f,
                                                                       (h - designHeight * s) * 0.5f));
        view.setUiScale (limitedScale (s));
    };
    // The holder got its size before the callback was installed, so the first layout has to be
    // asked for by hand.
    popHolder.onResized();

    setSize (396, 297);
    repaint();
}

// Needs a parked view and an editor that is on the desktop. The order matters: the window gets its
// native peer, then its position, then its callbacks and owner, and is shown last.
void NewProjectAudioProcessorEditor::createPopWindow()
{
    if (! parked || popWindow != nullptr || getPeer() == nullptr)
        return;

    popWindow = std::make_unique<PopWindow>();
    auto& w = *popWindow;
    w.setUsingNativeTitleBar (true);
    w.setContentNonOwned (&popHolder, true);
    w.setResizable (true, false);
    w.setResizeLimits (396, 297, 2640, 1980);
    w.setBoundsConstrained (w.getBounds());
    w.addToDesktop (w.getDesktopWindowStyleFlags());

    auto& s = view.settings;
    // Tests a point a little inside the window's top left corner, so that part of it can be
    // reached. With one display 1920 wide, a stored x of 1900 probes 1960, which is outside, and
    // the window opens at the editor's position instead.
    const juce::Point<int> probe (s.popX + 60, s.popY + 12);
    bool onDisplay = false;
    for (const auto& d : juce::Desktop::getInstance().getDisplays().displays)
        onDisplay = onDisplay || d.userArea.contains (probe);
    if (onDisplay)
        w.setTopLeftPosition (s.popX, s.popY);
    else if (isShowing())
        w.setTopLeftPosition (getScreenPosition());
    else
        w.centreWithSize (w.getWidth(), w.getHeight());

    // Installed after the placement above, so that is not recorded as a move. A minimised window's
    // position is ignored, as it is not one to return to. Each move restarts the tick count.
    w.onMoved = [this]
    {
        if (popWindow == nullptr || popWindow->isMinimised() || qsWin::isMinimised (qsWin::handleOf (popWindow.get())))
            return;
        view.settings.popX = popWindow->getX();
        view.settings.popY = popWindow->getY();
        moveSavePending = true;
        moveSaveTicks = 0;
    };
    w.onClose = [safe = Safe (this)]
    {
        if (safe == nullptr)
            return;
        // Set at once, so neither queuePopOut nor popOutUpkeep reopens the window. The rest is
        // deferred because setPoppedOut destroys the window, and with it this very callback, while
        // it would still be running.
        safe->closedByUser = true;
        juce::MessageManager::callAsync ([safe]
        {
            if (safe != nullptr)
                safe->setPoppedOut (false);
        });
    };
    w.onKey = [this] (const juce::KeyPress& key)
    {
        return popWindow != nullptr && forwardKeyToOwner (qsWin::handleOf (popWindow.get()), key);
    };
    w.onFocus = [this]
    {
        if (view.isShowing())
            view.grabKeyboardFocus();
    };

    // Forced because the window is not visible yet, and attachToHostWindow would otherwise return
    // without setting an owner.
    updatePopOwner (true);
    w.setVisible (true);
    chooseRenderer (w.getPeer());
    w.toFront (false);
    repaint();
    view.showScreenMessage ("KEEP WINDOW OPEN - IT HAS ITS OWN WINDOW NOW");
}

void NewProjectAudioProcessorEditor::updatePopOwner (bool force)
{
    const auto pop = qsWin::handleOf (popWindow.get());
    const auto editorWindow = qsWin::handleOf (this);
    if (pop == 0 || editorWindow == 0)
        return;
    const int r = attachToHostWindow (pop, editorWindow, force);
    if (r != 0)
    {
        ownedPopHandle = pop;
        // An owner found by searching is a best guess, so popOutUpkeep keeps asking again; one
        // found by following the owner chain stays until the window's handle changes.
        ownerFromSearch = r == 2;
    }
}

// Meant to be called regularly: it compares the present state with the last call's, opens the
// window if it is due and renews the owner where needed.
void NewProjectAudioProcessorEditor::popOutUpkeep()
{
    const auto editorWindow = qsWin::handleOf (this);
    if (editorWindow == 0)
        return;

    const bool showing = isShowing() && qsWin::isVisible (editorWindow)
                         && ! qsWin::isMinimised (qsWin::rootAncestor (editorWindow));
    // Going from hidden to showing lifts the user's close. A closed pop-out therefore stays closed
    // until the editor has been hidden or minimised and shown again.
    if (showing && ! editorWasShowing)
        closedByUser = false;
    editorWasShowing = showing;

    if (view.settings.keepWindowOpen2 && ! closedByUser && (! parked || popWindow == nullptr))
        setPoppedOut (true);

    if (parked && popWindow != nullptr)
        if (const auto pop = qsWin::handleOf (popWindow.get()); pop != 0 && (pop != ownedPopHandle || ownerFromSearch))
            updatePopOwner (false);
}

// Makes a host window the owner of the pop-out window. Returns 0 if no owner could be used, 1 if
// the owner came from the chain or the call was left early for a hidden window, and 2 if it had to
// be searched for.
int NewProjectAudioProcessorEditor::attachToHostWindow (qsWin::Handle pop, qsWin::Handle editorWindow, bool force)
{
    if (pop == 0 || editorWindow == 0)
        return 0;
    if (! force && ! qsWin::isVisible (pop))
        return 1;

    const auto root = qsWin::rootAncestor (editorWindow);
    auto owner = root;
    // Climbs from the editor's root to the topmost visible owner. The limit of 8 steps ends the
    // walk even if owners form a loop.
    for (int step = 0; step < 8 && owner != 0; ++step)
    {
        const auto next = qsWin::ownerOf (owner);
        if (next == 0 || ! qsWin::isVisible (next))
            break;
        owner = next;
    }

    auto areaOf = [] (qsWin::Handle w) -> juce::int64
    {
        const auto r = qsWin::windowRect (w);
        // Widened before multiplying, so large sizes cannot overflow an int. A window without a
        // rectangle counts as 0.
        return r ? (juce::int64) r->width * r->height : 0;
    };

    bool searched = false;
    if (owner == root)
    {
        searched = true;
        qsWin::Handle candidate = 0;
        juce::int64 best = 0;
        // The root enters the search as the first candidate unless its title carries the product
        // name, as a window of the plug-in's own may.
        if (root != 0 && qsWin::isVisible (root) && ! qsWin::titleOf (root).containsIgnoreCase (productName))
        {
            candidate = root;
            best = areaOf (root);
        }
        for (const auto w : qsWin::processWindows())
        {
            // Leaves visible, ownerless, ordinary windows of this process; the title test below
            // drops the unnamed ones and our own.
            if (w == root || w == pop || ! qsWin::isVisible (w) || qsWin::ownerOf (w) != 0 || qsWin::isToolWindow (w))
                continue;
            const auto title = qsWin::titleOf (w);
            if (title.isEmpty() || title.containsIgnoreCase (productName))
                continue;
            const auto area = areaOf (w);
            // The largest area wins, and on a tie the earlier one stays: a root of 800 by 600
            // (480000) loses to a window of 1920 by 1080 (2073600).
            if (candidate == 0 || area > best)
            {
                candidate = w;
                best = area;
            }
        }
        owner = candidate != 0 ? candidate : root;
    }

    if (owner == 0 || owner == pop)
        return 0;
    // Set only when it differs, so the repeated calls from popOutUpkeep do not touch a correct
    // owner.
    if (qsWin::ownerOf (pop) != owner)
        qsWin::setOwner (pop, owner);
    return searched ? 2 : 1;
}

bool NewProjectAudioProcessorEditor::forwardKeyToOwner (qsWin::Handle window, const juce::KeyPress& key)
{
    // Only ever the owner found above; never broadcast.
    if (window == 0)
        return false;
    const auto owner = qsWin::ownerOf (window);
    if (owner == 0)
        return false;
    // A window of this process (a host built on the framework, in-process) hands every key it gets to the focused
    // component, which is in our window: the key would come straight back, round and round.
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        if (auto* peer = juce::ComponentPeer::getPeer (i))
            if ((qsWin::Handle) (juce::pointer_sized_uint) peer->getNativeHandle() == owner)
                return false;
    // A key without a keysym cannot be expressed as a native key event, so it is reported as not
    // forwarded.
    const auto keysym = qsWin::keysymForKeyCode (key.getKeyCode());
    if (keysym == 0)
        return false;
    return qsWin::sendKey (owner, keysym, qsWin::modifierMask (key.getModifiers()));
}

//==============================================================================
// The shaped window.

juce::Path NewProjectAudioProcessorEditor::shellRegionPath (bool strip, bool panel) const
{
    // All coordinates are design units; rebuildWindowRegion scales them. The parts may overlap
    // freely, because pathToRegion unites each sub-path separately.
    juce::Path s;
    const auto& outline = controllerOutline();
    s.addPath (outline);
    s.addPath (outline, juce::AffineTransform::translation (0.0f, 10.0f));
    s.addRoundedRectangle (168.0f, 18.0f, 280.0f, 45.0f, 14.0f);
    s.addRoundedRectangle (140.0f, 42.0f, 330.0f, 41.0f, 12.0f);
    s.addRoundedRectangle (872.0f, 18.0f, 280.0f, 45.0f, 14.0f);
    s.addRoundedRectangle (850.0f, 42.0f, 330.0f, 41.0f, 12.0f);
    for (bool right : { false, true })
    {
        const auto r = mediaPillRect (right);
        s.addRoundedRectangle (r.getX() - 4.0f, r.getY() - 4.0f, r.getWidth() + 8.0f, r.getHeight() + 12.0f, 15.0f);
    }
    if (strip)
        s.addRoundedRectangle (350.0f, 722.0f, 620.0f, 30.0f, 13.0f);
    // A hidden DEV button would only punch a hole of bare window background into the desktop.
    if (view.devButton.isVisible() && ! view.devButton.getBounds().isEmpty())
        s.addRoundedRectangle (view.devButton.getBounds().toFloat(), 10.0f);
    if (panel)
    {
        auto box = view.devPanel.getBounds().toFloat();
        if (! view.devPanel.getTransform().isIdentity())
            box = box.transformedBy (view.devPanel.getTransform());
        s.addRoundedRectangle (box, 18.0f * view.devPanel.panelScale);
    }
    return s;
}

// Brings the native shape in line with the view. It is cheap when nothing has changed, since the
// key holds the values the shape was made from. Force skips that comparison, but not the "menu"
// and "rect" cases, which remove the shape once on entry.
void NewProjectAudioProcessorEditor::rebuildWindowRegion (bool force)
{
    if (! frameless)
        return;
    auto* top = getTopLevelComponent();
    if (top == nullptr || top == this || top->getWidth() <= 0 || top->getHeight() <= 0)
        return;
    const auto handle = qsWin::handleOf (top);
    if (handle == 0)
        return;

    // Comes before the key, because directShapedMode decides both the key's text and how the
    // extras are added to the shape.
    updateDirectShapedFlag();
    const float s = (float) getWidth() / designWidth;
    const auto offset = top->getLocalPoint (this, juce::Point<float>());

    if (view.isAnyPanelOpen() || view.overlay.isStarBuddyOnView())
    {
        // An open panel or the star buddy may reach beyond the outline, so the window becomes a
        // full rectangle. The word "menu" contains no bar and cannot equal a built key, so the
        // shape is rebuilt afterwards.
        if (regionKey != "menu")
        {
            qsWin::removeShape (handle, true);
            regionKey = "menu";
            top->repaint();
        }
        return;
    }

    const auto& settings = view.settings;
    if (! settings.shapedWindow2 || settings.windowMode == 2)
    {
        if (regionKey != "rect")
        {
            qsWin::removeShape (handle, true);
            regionKey = "rect";
        }
        return;
    }

    const bool extras = view.hasShellExtras();
    const bool moving = extras && ! view.directShapedMode && view.isShellExtrasMoving();
    const bool strip = view.playState.zoneMode != -1;
    const bool panel = view.devPanel.isVisible() && ! view.devPanel.ownWindow;

    juce::Path extra;
    if (extras && ! view.directShapedMode)
        extra = view.shellExtrasPath();

    auto boxText = [] (juce::Rectangle<int> r)
    {
        return juce::String (r.getX()) + "," + juce::String (r.getY()) + "," + juce::String (r.getWidth()) + ","
               + juce::String (r.getHeight());
    };
    juce::String key = juce::String::toHexString ((juce::int64) handle);
    key << "|" << juce::String (s, 4) << "|" << juce::String (offset.x, 1) << "," << juce::String (offset.y, 1) << "|"
        << top->getWidth() << "x" << top->getHeight() << "|";
    if (const auto r = qsWin::windowRect (handle))
        key << r->width << "x" << r->height;
    else
        key << "0x0";
    key << "|" << (! extras ? juce::String ("-") : view.directShapedMode ? juce::String ("box")
                                                                         : boxText (extra.getBounds().getSmallestIntegerContainer()));
    key << (strip ? "|strip" : "") << "|";
    if (panel)
    {
        auto box = view.devPanel.getBounds().toFloat();
        if (! view.devPanel.getTransform().isIdentity())
            box = box.transformedBy (view.devPanel.getTransform());
        key << boxText (box.getSmallestIntegerContainer());
    }
    else
    {
        key << "-";
    }
    key << (moving ? "|moving" : "");

    // A matching key is not enough: the native window must still report a shape, or it is set
    // again.
    if (! force && key == regionKey && qsWin::shapeBox (handle))
        return;

    auto shell = shellRegionPath (strip, panel);
    // In direct mode the extras get one fixed box instead of their exact path, so their movement
    // does not call for new regions.
    if (extras && view.directShapedMode)
        shell.addRectangle (298.0f, 682.0f, 724.0f, 296.0f);
    // Scale first, then offset: with s = 1.5 and an offset of (0, 10), the design point (168, 18)
    // lands on (252, 37).
    const auto toWindow = juce::AffineTransform::scale (s).translated (offset);
    shell.applyTransform (toWindow);
    extra.applyTransform (toWindow);

    // The key is stored only on success, so a failed attempt is repeated on the next call.
    if (applyWindowRegion (handle, shell, extra, moving, top->getWidth(), top->getHeight()))
    {
        const bool wasMenu = regionKey == "menu";
        regionKey = key;
        if (wasMenu)
            top->repaint();
    }
}

namespace
{
// The extras' region from the last rebuild made while they moved.
qsWin::Region& storedExtraRegion()
{
    static qsWin::Region region;
    return region;
}
}

// Unites the shell with the extras and hands the result to the native window. False means that no
// shape was set, for example for want of a window rectangle or because the shell came out empty.
bool NewProjectAudioProcessorEditor::applyWindowRegion (qsWin::Handle window, const juce::Path& shell,
                                                        const juce::Path& extra, bool moving, int w, int h)
{
    if (window == 0 || w <= 0 || h <= 0)
        return false;
    const auto rect = qsWin::windowRect (window);
    if (! rect || rect->width <= 0 || rect->height <= 0)
        return false;

    // Component pixels to the native window's pixels (the desktop scale factor included).
    const auto t = juce::AffineTransform::scale ((float) rect->width / (float) w, (float) rect->height / (float) h);
    auto r = pathToRegion (shell, t);
    if (r.isNull())
        return false;

    auto& stored = storedExtraRegion();
    qsWin::Region x;
    if (! extra.isEmpty())
        x = pathToRegion (extra, t);
    if (! x.isNull())
    {
        // While the extras move, only the area covered both now and in the previous rebuild is
        // added. The first rebuild of a movement has nothing stored and adds the whole of them.
        if (moving && ! stored.isNull())
        {
            auto both = pathToRegion (extra, t);
            both.intersect (stored);
            r.unite (both);
        }
        else
        {
            r.unite (x);
        }
    }
    // Emptied each time and refilled only during movement, so a new movement does not start from
    // an old position. The region x can be moved from here because r already holds its area.
    stored = qsWin::Region();
    if (! x.isNull() && moving)
        stored = std::move (x);

    return qsWin::setShape (window, r, ! moving);
}

// Flattens the curves and returns one polygon per sub-path, in whole native pixels. The transform
// is applied before flattening, so the 0.4 tolerance is in native pixels as well.
std::vector<qsWin::Polygon> NewProjectAudioProcessorEditor::pathToPolygons (const juce::Path& path,
                                                                           const juce::AffineTransform& t)
{
    std::vector<qsWin::Polygon> polygons;
    qsWin::Polygon current;
    auto finish = [&]
    {
        // Fewer than three points enclose no area. The clear after the move puts the vector back
        // into a known empty state for the next sub-path.
        if (current.size() >= 3)
            polygons.push_back (std::move (current));
        current.clear();
    };
    auto point = [] (float x, float y) { return juce::Point<int> (roundAway (x), roundAway (y)); };

    for (juce::PathFlatteningIterator it (path, t, 0.4f); it.next();)
    {
        if (current.empty())
            current.push_back (point (it.x1, it.y1));
        current.push_back (point (it.x2, it.y2));
        if (it.closesSubPath || it.isLastInSubpath())
            finish();
    }
    // Catches a last sub-path that the loop did not finish; with nothing left over it does
    // nothing.
    finish();
    return polygons;
}

// Unites the polygons one by one, so overlapping parts do not cancel out, and a contour inside
// another adds its area rather than cutting a hole. An empty path gives a null region, which
// applyWindowRegion checks for.
qsWin::Region NewProjectAudioProcessorEditor::pathToRegion (const juce::Path& path, const juce::AffineTransform& t)
{
    qsWin::Region result;
    for (const auto& polygon : pathToPolygons (path, t))
    {
        auto piece = qsWin::Region::fromPolygon (polygon);
        if (! piece.isNull())
            result.unite (piece);
    }
    return result;
}
