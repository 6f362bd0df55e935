#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/PluginProcessor.h"
#include "ui/editor/QSMainView.h"
#include "ui/editor/platform/QSWindow.h"
#include "ui/look/DarkWindowLook.h"
#include "ui/look/InvisibleWindowLook.h"

/** The plug-in's editor and the standalone program's window content. It owns the main view, which always works in
    its 1320 x 990 frame and is drawn scaled into the editor through a transform; the editor keeps 4:3 within
    396 x 297 .. 1980 x 1485. Message thread only; closing it leaves the processor running. */
class NewProjectAudioProcessorEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit NewProjectAudioProcessorEditor (NewProjectAudioProcessor&);
    ~NewProjectAudioProcessorEditor() override;

    void mouseDown (const juce::MouseEvent&) override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override {}
    void resized() override;

    /** The view's placeholder while the view lives in its own window. */
    class PopHolder : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff040508)); }
        void resized() override
        {
            if (onResized)
                onResized();
        }

        std::function<void()> onResized;
    };

    /** The plug-in's own window for the main view: it reports moves, the close button and the keys the view
        left alone. */
    class PopWindow : public juce::DocumentWindow
    {
    public:
        PopWindow()
            : juce::DocumentWindow ("GLIMMERKNOLL", juce::Colour (0xff040508),
                                    juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false)
        {
        }
        ~PopWindow() override
        {
            onClose = nullptr;
            onMoved = nullptr;
            onKey = nullptr;
            onFocus = nullptr;
        }

        bool keyPressed (const juce::KeyPress& key) override { return onKey ? onKey (key) : false; }
        // Focus coming back to the window itself (the window system's focus returning to it) belongs to the view.
        void focusGained (FocusChangeType) override
        {
            if (onFocus)
                onFocus();
        }
        void moved() override
        {
            juce::DocumentWindow::moved();
            if (onMoved)
                onMoved();
        }
        void closeButtonPressed() override
        {
            if (onClose)
                onClose();
        }

        std::function<void()> onClose;
        std::function<void()> onMoved;
        std::function<bool (const juce::KeyPress&)> onKey;
        std::function<void()> onFocus;
    };

    static constexpr float minScale = 0.3f, maxScale = 1.5f, firstScaleLimit = 0.7f;

    /** Applies a wanted UI scale (limited to 0.3..1.5 and to what fits the display). */
    void setScale (float scale);
    /** The largest scale, 0.3..1.5, at which the 1320 x 990 frame fits the display of window (or the main
        display); both arguments may be null. 1.5 without a display. */
    static float fitScale (juce::Component* window, juce::Component* content);
    /** fitScale for a display's user area (none: 1.5) and the window's margins. */
    static float fitScaleForArea (std::optional<juce::Rectangle<int>> userArea, int marginX = 40, int marginY = 80);
    /** The scale a new editor opens at: fitScale, at most 0.7. */
    static float firstScaleForArea (std::optional<juce::Rectangle<int>> userArea);
    /** Resize limits 396 x 297 .. 1980 x 1485 at 4:3, or one fixed size in the standalone frameless modes. */
    void applySizeLimits (float scale);
    void setViewTransform (juce::AffineTransform transform);

    QSMainView& getView() noexcept { return view; }
    float getWantedScale() const noexcept { return wantedScale; }
    bool isStandalone() const noexcept { return standalone; }
    /** A frameless mode: borderless, or the shaped window outside full screen. */
    bool isFramelessMode() const;

    // Window modes, the pop-out window and the window region.
    void applyWindowMode();
    void applyWindowStyle();
    void removeWindowStyle();
    void refreshRenderers();
    void rebuildWindowRegion (bool forced);
    void setPoppedOut (bool poppedOut);
    void queuePopOut();
    void parkView();
    void returnFromPopOut();
    void popOutUpkeep();
    /** The standalone window leaves its background unpainted (a see-through shaped window). */
    bool windowBackgroundIsClear() const;
    void createPopWindow();
    void updatePopOwner (bool force);
    void chooseRenderer (juce::ComponentPeer* peer);
    void updateDirectShapedFlag();

    /** Makes the host's main window the owner of the pop-out window: 0 nothing set, 1 owner from the owner
        chain (or nothing to do), 2 owner found by searching this process's windows. */
    static int attachToHostWindow (qsWin::Handle popWindow, qsWin::Handle editorWindow, bool force);
    /** Sends a key the view left alone to the owner of window; false when there is none or the key has no key
        code, so the framework handles it. */
    static bool forwardKeyToOwner (qsWin::Handle window, const juce::KeyPress& key);
    /** Cuts the window to shell plus extra (component pixels of a w x h top-level component); while the
        extras move only what lay in both their old and new place joins. */
    static bool applyWindowRegion (qsWin::Handle window, const juce::Path& shell, const juce::Path& extra, bool moving,
                                   int width, int height);
    /** The path flattened under transform into integer polygons (halves away from zero), one per sub-path. */
    static std::vector<qsWin::Polygon> pathToPolygons (const juce::Path& path, const juce::AffineTransform& transform);
    /** The polygons of the path united with the winding rule; null when the path gives none. */
    static qsWin::Region pathToRegion (const juce::Path& path, const juce::AffineTransform& transform);
    /** The shell's outline in the design frame: controller, its thickness, shoulders, media pills, the knob-zone
        strip, the DEV button and the developer panel while it shows. */
    juce::Path shellRegionPath (bool strip, bool panel) const;

    bool isParked() const noexcept { return parked; }
    bool isFullScreen() const noexcept { return fullScreen; }
    bool isFrameless() const noexcept { return frameless; }
    const juce::String& getRegionKey() const noexcept { return regionKey; }
    PopWindow* getPopWindow() const noexcept { return popWindow.get(); }
    PopHolder& getPopHolder() noexcept { return popHolder; }

    /** The card the editor shows while the view lives in its own window, at width x height. */
    static void paintParkedCard (juce::Graphics&, int width, int height);

private:
    void timerCallback() override;
    void checkSizeAsync();
    void bindViewCallbacks();

    NewProjectAudioProcessor& audioProcessor;
    const bool standalone;

    bool parked = false;
    qsWin::Handle ownedPopHandle = 0;
    bool ownerFromSearch = false;
    bool moveSavePending = false;
    int moveSaveTicks = 0;
    bool popOutQueued = false;
    bool closedByUser = false;
    bool editorWasShowing = false;
    bool fullScreen = false;
    bool firstWindowSeen = false;
    float scaleBeforeFullScreen = 1.0f;
    bool direct2DActive = false;
    int upkeepTicks = 0;
    float wantedScale = 0.0f;
    float scale = 0.0f;
    bool frameless = false;
    juce::ComponentPeer* iconPeer = nullptr;
    juce::String regionKey;
    juce::String statusText;
    InvisibleWindowLook invisibleLook;
    DarkWindowLook darkLook;
    juce::ComponentDragger shellDragger;
    QSMainView view;
    PopHolder popHolder;
    std::unique_ptr<PopWindow> popWindow;
    juce::Point<int> popOutPosition { -100000, -100000 };
    juce::AffineTransform viewTransform;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NewProjectAudioProcessorEditor)
};
