/*
 * Fits a view of fixed design size into a plug-in or standalone window. Size requests go through
 * setScale, which limits the scale to the display and sets the editor's size; resized then turns
 * the real size back into the view's transform. Two states divert that path: while parked, the
 * view lives in popHolder and the editor shows a card, and in full screen the view is centred in
 * the size given. Requests from the view arrive through callbacks, and a timer repeats the checks
 * that windows opening or changing late make necessary.
 */
#include "ui/editor/PluginEditor.h"

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/WindowRenderer.h"

#include <cmath>

namespace
{
constexpr int designWidth = QSMainView::designWidth;
constexpr int designHeight = QSMainView::designHeight;

// Pixel sizes round half to even, as the frame's scaled sizes do everywhere.
int roundEven (double v)
{
    // Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int> (std::nearbyint (v));
}
}

NewProjectAudioProcessorEditor::NewProjectAudioProcessorEditor (NewProjectAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      audioProcessor (p),
      standalone (p.wrapperType == juce::AudioProcessor::wrapperType_Standalone),
      view (p)
{
    darkLook.setColour (juce::ResizableWindow::backgroundColourId, juce::Colour (0xff040508));
    // A host's window around the editor is a framework component that paints with the default look.
    useWindowRendererByDefault();

    // The program's own INPUT switch decides whether the live input is heard, not the framework's mute.
    if (standalone)
        if (auto* holder = juce::StandalonePluginHolder::getInstance())
            holder->getMuteInputValue().setValue (false);

    addAndMakeVisible (view);
    view.setBounds (0, 0, designWidth, designHeight);
    setSize (designWidth, designHeight);
    // The program's window skips painting its background under an opaque editor. A host's window is left as it
    // was: an opaque component would get another kind of native window there.
    setOpaque (standalone);

    const auto& s = view.settings;
    // Only the program's shaped window, outside mode 2, loses its resize edges.
    const bool resizable = ! (standalone && s.shapedWindow2 && s.windowMode != 2);
    setResizable (resizable, resizable);
    applySizeLimits (firstScaleLimit);

    bindViewCallbacks();

    // No window exists yet, so the fit uses the primary display and the default margins.
    const float first = juce::jmin (fitScale (nullptr, nullptr), firstScaleLimit);
    setScale (first);
    // wantedScale keeps the opening size so later checks can restore it if the new window imposes
    // another.
    wantedScale = scale = first;

    if (! standalone && s.keepWindowOpen2)
        parkView();

    // Runs once the constructor has returned and pending messages are handled. The SafePointer
    // turns null if the editor is deleted first.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<NewProjectAudioProcessorEditor> (this)]
    {
        if (safe != nullptr)
            safe->checkSizeAsync();
    });

    // Starts with quick ticks while the window settles; timerCallback slows them later.
    startTimer (200);
}

NewProjectAudioProcessorEditor::~NewProjectAudioProcessorEditor()
{
    // Stopped first, so no tick can reach members that are being taken apart.
    stopTimer();
    // Leaves kiosk mode only when this editor's own window holds it, since the desktop has one
    // kiosk component for the whole process.
    if (fullScreen && juce::Desktop::getInstance().getKioskModeComponent() == getTopLevelComponent())
        juce::Desktop::getInstance().setKioskModeComponent (nullptr);
    if (popWindow != nullptr)
    {
        // Must be read while the window exists; the save at the end of the destructor writes it
        // out.
        view.settings.popX = popWindow->getX();
        view.settings.popY = popWindow->getY();
        // The content is let go before the window is destroyed, so the window no longer refers to
        // it.
        popWindow->clearContentComponent();
        popWindow.reset();
    }
    if (view.getParentComponent() == &popHolder)
        popHolder.removeChildComponent (&view);

    // The standalone window may hold one of the looks that go with this editor.
    if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
    {
        // Both looks are destroyed with the editor, while the window may live on and would be left
        // with a dangling pointer.
        auto* lf = &top->getLookAndFeel();
        if (lf == &invisibleLook || lf == &darkLook)
        {
            top->setLookAndFeel (nullptr);
            top->sendLookAndFeelChange();
        }
    }
    view.settings.save();
}

void NewProjectAudioProcessorEditor::bindViewCallbacks()
{
    view.onZoomRequest = [this] (float s) { setScale (s); };
    view.onWindowShapeChanged = [this] { rebuildWindowRegion (true); };
    view.onRenderEngineRefresh = [this] { refreshRenderers(); };
    view.onPopOutMoved = [this] (juce::Point<int> where)
    {
        popOutPosition = where;
        if (popWindow != nullptr)
            popWindow->setTopLeftPosition (where);
    };
    // Asked at paint time, so a change of shape or mode needs no new hook.
    invisibleLook.backgroundHook = [this] (juce::Graphics&, int, int) { return windowBackgroundIsClear(); };

    using Safe = juce::Component::SafePointer<NewProjectAudioProcessorEditor>;
    // Changes to the window wait for a later message, so the view's handler has returned before
    // its window is altered beneath it. The two callbacks that follow do the same.
    view.onWindowModeChanged = [this]
    {
        juce::MessageManager::callAsync ([safe = Safe (this)]
        {
            if (safe != nullptr)
                safe->applyWindowMode();
        });
    };
    view.onKeepWindowOpenChanged = [this]
    {
        juce::MessageManager::callAsync ([safe = Safe (this)]
        {
            if (safe != nullptr)
            {
                safe->closedByUser = false;
                // Reads the setting when the message runs, not when it was posted, so after two
                // quick toggles both messages apply the latest value.
                safe->setPoppedOut (safe->view.settings.keepWindowOpen2);
            }
        });
    };
    view.onBackToHostWindow = [this]
    {
        juce::MessageManager::callAsync ([safe = Safe (this)]
        {
            if (safe != nullptr)
            {
                safe->popOutQueued = false;
                safe->returnFromPopOut();
            }
        });
    };
    view.onQuitRequest = [] { juce::JUCEApplicationBase::quit(); };
    view.onTerminateRequest = [] { qsPlatform::answerTerminateRequest(); };
    view.onMinimiseRequest = [this]
    {
        if (auto* window = dynamic_cast<juce::ResizableWindow*> (getTopLevelComponent()))
            window->setMinimised (true);
    };
    view.onShellDragStart = [this] (const juce::MouseEvent& e)
    {
        // A frameless window has no title bar to drag, so the view's shell takes that part. The
        // event is converted to window coordinates because the dragger moves the window, not the
        // view.
        if (frameless)
            if (auto* top = getTopLevelComponent())
                shellDragger.startDraggingComponent (top, e.getEventRelativeTo (top));
    };
    view.onShellDrag = [this] (const juce::MouseEvent& e)
    {
        if (frameless)
            if (auto* top = getTopLevelComponent())
                shellDragger.dragComponent (top, e.getEventRelativeTo (top), nullptr);
    };
}

bool NewProjectAudioProcessorEditor::isFramelessMode() const
{
    const auto& s = view.settings;
    // Mode 1 is frameless whatever the shape; a shaped window is frameless in every mode but 2.
    return s.windowMode == 1 || (s.shapedWindow2 && s.windowMode != 2);
}

//==============================================================================
float NewProjectAudioProcessorEditor::fitScaleForArea (std::optional<juce::Rectangle<int>> userArea, int marginX, int marginY)
{
    if (! userArea)
        return maxScale;
    // The tighter of height and width decides, so the whole design fits inside the area left after
    // the margins.
    const float s = juce::jmin ((float) (userArea->getHeight() - marginY) / (float) designHeight,
                                (float) (userArea->getWidth() - marginX) / (float) designWidth);
    return juce::jlimit (minScale, maxScale, s);
}

float NewProjectAudioProcessorEditor::firstScaleForArea (std::optional<juce::Rectangle<int>> userArea)
{
    return juce::jmin (fitScaleForArea (userArea), firstScaleLimit);
}

float NewProjectAudioProcessorEditor::fitScale (juce::Component* window, juce::Component* content)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const juce::Displays::Display* display = nullptr;
    // Uses the display the window is on, which may differ from the primary one in size.
    if (window != nullptr && window->isOnDesktop())
        display = displays.getDisplayForRect (window->getScreenBounds());
    else
        display = displays.getPrimaryDisplay();
    if (display == nullptr)
        return maxScale;

    int marginX = 40, marginY = 80;
    if (window != nullptr && content != nullptr && window != content && window->isOnDesktop())
    {
        // Once a real window exists, its title bar and borders replace the default margins. The
        // clamps bound the effect of a window and content whose sizes briefly disagree.
        marginX = juce::jlimit (0, 120, window->getWidth() - content->getWidth());
        marginY = juce::jlimit (0, 160, window->getHeight() - content->getHeight());
    }
    return fitScaleForArea (display->userArea, marginX, marginY);
}

// Asks for a scale; the display may grant less. It does not change wantedScale, so a later startup
// check can still compare with the opening size.
void NewProjectAudioProcessorEditor::setScale (float x)
{
    const float c = juce::jlimit (minScale, maxScale, x);
    // The view is elsewhere while parked, so the request resizes the pop-out window, or the holder
    // if there is no window, and leaves the editor's size alone.
    if (parked)
    {
        const float s = juce::jmin (fitScale (popWindow.get(), &popHolder), c);
        const int w = roundEven (designWidth * s), h = roundEven (designHeight * s);
        if (popWindow != nullptr)
            popWindow->setContentComponentSize (w, h);
        else
            popHolder.setSize (w, h);
        return;
    }
    // The display sets the size in full screen, so only the layout is redone.
    if (fullScreen)
    {
        resized();
        return;
    }

    auto* top = getTopLevelComponent();
    juce::Component* window = top != this ? top : nullptr;
    const float s = juce::jmin (fitScale (window, this), c);
    const int w = roundEven (designWidth * s), h = roundEven (designHeight * s);
    // Frameless limits allow exactly one size, so they move to the new size before the editor
    // takes it.
    if (standalone && isFramelessMode())
        applySizeLimits (s);
    // Setting an unchanged size triggers no resized call, so the transform is refreshed directly.
    if (getWidth() == w && getHeight() == h)
        resized();
    else
        setSize (w, h);

    // The program's window stays on its display.
    if (standalone && window != nullptr && window->isOnDesktop())
    {
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        if (const auto* d = displays.getDisplayForRect (window->getScreenBounds()))
        {
            const auto area = d->userArea;
            const auto b = window->getBounds();
            // The inner maximum keeps the range valid when the window is larger than the area. On
            // an area from 0 to 1920, a window 800 wide at x = 1500 moves to 1120.
            const int nx = juce::jlimit (area.getX(), area.getX() + juce::jmax (area.getWidth() - b.getWidth(), 0), b.getX());
            const int ny = juce::jlimit (area.getY(), area.getY() + juce::jmax (area.getHeight() - b.getHeight(), 0), b.getY());
            // A window wider than the area stays where it is.
            if ((nx != b.getX() || ny != b.getY()) && b.getWidth() <= area.getWidth())
                window->setTopLeftPosition (nx, ny);
        }
    }
}

void NewProjectAudioProcessorEditor::applySizeLimits (float x)
{
    if (! standalone || ! isFramelessMode() || fullScreen)
    {
        // The editor only ever uses its default constrainer, which this installs (with the corner) when unset.
        setResizeLimits (396, 297, 1980, 1485);
    }
    else
    {
        // Equal minimum and maximum lock a frameless window to this scale, so its size changes
        // through setScale alone.
        const float c = juce::jlimit (minScale, maxScale, x);
        const int w = roundEven (designWidth * c), h = roundEven (designHeight * c);
        setResizeLimits (w, h, w, h);
    }
    if (auto* limits = getConstrainer())
    {
        limits->setFixedAspectRatio (1.3333333333333333);
        // Applies the limits to the current bounds at once, which can itself resize the editor.
        limits->checkComponentBounds (this);
    }
}

void NewProjectAudioProcessorEditor::setViewTransform (juce::AffineTransform transform)
{
    viewTransform = transform;
    view.setTransform (transform);
}

//==============================================================================
void NewProjectAudioProcessorEditor::resized()
{
    // The view is not a child here while parked, so its transform must stay as the pop-out needs
    // it.
    if (parked)
    {
        repaint();
        return;
    }
    if (fullScreen)
    {
        // The smaller ratio shows the whole design, and half the leftover space goes to each side.
        // maxScale is not applied, so a large display can exceed it.
        const float s = juce::jmax (juce::jmin ((float) getHeight() / designHeight, (float) getWidth() / designWidth), minScale);
        setViewTransform (juce::AffineTransform::scale (s).translated ((getWidth() - designWidth * s) * 0.5f,
                                                                       (getHeight() - designHeight * s) * 0.5f));
        view.updateTextScale();
        repaint();
    }
    else
    {
        // Width alone gives the scale, because the constrainer holds the aspect ratio.
        const float s = juce::jlimit (minScale, maxScale, (float) getWidth() / designWidth);
        setViewTransform (juce::AffineTransform::scale (s));
        view.setUiScale (s);
    }
    rebuildWindowRegion (false);
}

// Restores the opening scale if the window came up with another size. The 0.01 tolerance absorbs
// rounding to whole pixels, which would otherwise cause needless resizing.
void NewProjectAudioProcessorEditor::checkSizeAsync()
{
    if (fullScreen || parked || wantedScale <= 0.0f)
        return;
    if (std::abs ((float) getWidth() / designWidth - wantedScale) > 0.01f)
    {
        setScale (wantedScale);
        view.setUiScale (wantedScale);
        rebuildWindowRegion (true);
    }
}

void NewProjectAudioProcessorEditor::timerCallback()
{
    refreshRenderers();

    if (! firstWindowSeen)
        if (auto* top = getTopLevelComponent(); top != this && top != nullptr && top->getPeer() != nullptr)
        {
            // Set before the mode is applied, so this happens once. A stored mode of 2 has to wait
            // for a native window, which the constructor does not have.
            firstWindowSeen = true;
            if (view.settings.windowMode == 2)
                applyWindowMode();
        }

    if (fullScreen && juce::Desktop::getInstance().getKioskModeComponent() == nullptr
        && juce::Process::isForegroundProcess())
    {
        // Kiosk mode ended without this flag being cleared. Clearing it first lets applyWindowMode
        // start from the real state; the foreground test delays this while another program is in
        // front.
        fullScreen = false;
        applyWindowMode();
    }

    applyWindowStyle();

    // Limited to the first twelve ticks, about four seconds, so that a later resize by the user is
    // not undone.
    if (upkeepTicks < 12 && wantedScale > 0.0f && ! fullScreen && isFramelessMode()
        && std::abs ((float) getWidth() / designWidth - wantedScale) > 0.01f)
    {
        setScale (wantedScale);
        view.setUiScale (wantedScale);
        rebuildWindowRegion (true);
    }

    // Written on the second tick, so several moves close together can share one save.
    if (moveSavePending && ++moveSaveTicks >= 2)
    {
        moveSavePending = false;
        moveSaveTicks = 0;
        view.settings.save();
    }

    if (! standalone)
        popOutUpkeep();

    // Tests for equality so the timer is restarted once, after about two seconds of quick ticks.
    if (++upkeepTicks == 10)
        startTimer (1000);
}

void NewProjectAudioProcessorEditor::mouseDown (const juce::MouseEvent&)
{
    // The parked card acts as one large button for the pop-out window.
    if (! parked || popWindow == nullptr)
        return;
    // Restored first, since raising a minimised window would not bring its content into view.
    if (popWindow->isMinimised())
        popWindow->setMinimised (false);
    popWindow->setVisible (true);
    popWindow->toFront (true);
}

// Runs when the editor gains, changes or loses its window, so what depends on the top-level
// component is refreshed without waiting for a tick.
void NewProjectAudioProcessorEditor::parentHierarchyChanged()
{
    refreshRenderers();
    applyWindowStyle();
    queuePopOut();
}

void NewProjectAudioProcessorEditor::paint (juce::Graphics& g)
{
    // When neither branch applies, the editor is frameless and paints nothing, leaving the ground
    // outside the shape to the window.
    if (parked)
        paintParkedCard (g, getWidth(), getHeight());
    else if (! frameless)
    {
        // The view lays the same ground over all it covers; its rim keeps this fill for the pixels it covers
        // only in part.
        if (view.isVisible() && view.getParentComponent() == this && view.getAlpha() >= 1.0f && ! view.groundSeeThrough())
            g.excludeClipRegion (view.getBoundsInParent().reduced (1));
        g.fillAll (juce::Colour (0xff040508));
    }
}

void NewProjectAudioProcessorEditor::paintParkedCard (juce::Graphics& g, int width, int height)
{
    const float w = (float) width, h = (float) height;
    // Text and margins scale with height: 264 gives 1, and the floor of 0.5 keeps small cards from
    // shrinking the text further.
    const float k = juce::jmax (h / 264.0f, 0.5f);
    g.fillAll (juce::Colour (0xff070a12));
    g.setColour (juce::Colour (0xff1c2a48));
    g.drawRoundedRectangle (juce::Rectangle<float> (8.0f, 8.0f, juce::jmax (w - 16.0f, 0.0f), juce::jmax (h - 16.0f, 0.0f)), 14.0f, 2.0f);

    const float x = 24.0f * k, columnWidth = juce::jmax (w - 48.0f * k, 0.0f);
    // top and room are the cursor of a downward layout; each line takes its box from both.
    float top = 24.0f * k, room = juce::jmax (h - 48.0f * k, 0.0f);
    auto line = [&] (const char* english, juce::uint32 colour, float size, float boxHeight, juce::Justification j, int lines)
    {
        // Translated before the font is chosen, because the font depends on the characters of the
        // final text.
        const auto text = translate (english);
        g.setColour (juce::Colour (colour));
        g.setFont (fontForText (bodyFont (size, true), text));
        g.drawFittedText (text, roundBoxToEven ({ x, top, columnWidth, boxHeight }), j, lines, 0.0f);
        top += boxHeight;
        room = juce::jmax (room - boxHeight, 0.0f);
    };
    // At height 264, room is 216 and this box takes 97.2 of it. After the gap of 10 the next line
    // starts at 131.2 with 108.8 left.
    line ("GLIMMERKNOLL IS IN ITS OWN WINDOW", 0xfff0f3f8, 17.0f * k, 0.45f * room, juce::Justification::centredBottom, 2);
    // Never more than the remaining room, so a very low card cannot push room below zero.
    const float gap = juce::jmin (room, 10.0f * k);
    top += gap;
    room -= gap;
    line ("CLICK HERE TO BRING IT UP", 0xff6ea8ff, 13.0f * k, juce::jmin (room, 22.0f * k), juce::Justification::centred, 1);
    line ("CLOSE THAT WINDOW TO PUT IT BACK HERE", 0xff8a95a8, 10.5f * k, juce::jmin (room, 34.0f * k),
          juce::Justification::centred, 2);
}
