#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/SettleWindows.h"
#include "support/TestXWindows.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/PluginEditor.h"
#include "ui/i18n/Translate.h"
#include "ui/pad/PadGeometry.h"

#include <functional>

// The window modes, the pop-out window and the shaped window, checked by what the program asks of the X server:
// shapes, owners and keys are read back through the test's own connection.
namespace
{
using Editor = NewProjectAudioProcessorEditor;
using testenv::TestX;

bool windowTestsCanRun (TestX& x)
{
    return x.ok() && qsWin::isAvailable() && qsWin::hasShapeExtension();
}

// Pumps until the condition holds; false when it still does not after a minute. Generous: the editor's upkeep runs
// on its own real timer, which a busy machine or a sanitizer build holds up.
bool pumpUntil (const std::function<bool()>& condition)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + 60000.0;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return false;
        testenv::pumpMessages (20);
    }
    testenv::settleWindowSystem();
    return true;
}
}

//==============================================================================
TEST (WindowRegion, PathsBecomeIntegerPolygonsWithTheWindingRule)
{
    // Halves round away from zero on both sides of the origin.
    juce::Path box;
    box.addRectangle (-1.5f, 0.5f, 10.0f, 4.0f);
    const auto polygons = Editor::pathToPolygons (box, {});
    ASSERT_EQ (polygons.size(), 1u);
    std::vector<juce::Point<int>> corners (polygons[0].begin(), polygons[0].end());
    EXPECT_NE (std::find (corners.begin(), corners.end(), juce::Point<int> (-2, 1)), corners.end());
    EXPECT_NE (std::find (corners.begin(), corners.end(), juce::Point<int> (9, 5)), corners.end());

    // Each sub-path is a polygon; a curve is flattened finely enough that its edge stays within half a pixel.
    juce::Path two;
    two.addEllipse (0.0f, 0.0f, 100.0f, 100.0f);
    two.addRectangle (200.0f, 0.0f, 20.0f, 20.0f);
    const auto pieces = Editor::pathToPolygons (two, juce::AffineTransform::scale (2.0f));
    ASSERT_EQ (pieces.size(), 2u);
    EXPECT_GT (pieces[0].size(), 30u) << "the circle is not a coarse polygon";
    for (auto p : pieces[0])
        EXPECT_NEAR (p.toFloat().getDistanceFrom ({ 100.0f, 100.0f }), 100.0f, 1.3f);

    if (! qsWin::isAvailable())
        GTEST_SKIP() << "regions need the X11 layer";

    // The union covers both; two nested outlines of one direction fill their middle (winding, not even-odd).
    const auto region = Editor::pathToRegion (two, juce::AffineTransform::scale (2.0f));
    ASSERT_FALSE (region.isNull());
    EXPECT_EQ (region.bounds(), (qsWin::Rect { 0, 0, 440, 200 }));
    EXPECT_TRUE (region.contains (100, 100));
    EXPECT_FALSE (region.contains (300, 100));
    juce::Path nested;
    nested.addRectangle (0.0f, 0.0f, 100.0f, 100.0f);
    nested.addRectangle (25.0f, 25.0f, 50.0f, 50.0f);
    EXPECT_TRUE (Editor::pathToRegion (nested, {}).contains (50, 50));

    // Paths that give no polygon give no region.
    juce::Path line;
    line.startNewSubPath (0.0f, 0.0f);
    line.lineTo (50.0f, 0.0f);
    for (const auto& empty : { juce::Path(), line })
        EXPECT_TRUE (Editor::pathToRegion (empty, {}).isNull());
}

TEST (WindowKeys, FrameworkKeyCodesBecomeKeysyms)
{
    const struct
    {
        int code;
        unsigned long keysym;
    } cases[] {
        { juce::KeyPress::returnKey, 0xff0d }, { juce::KeyPress::tabKey, 0xff09 },
        { juce::KeyPress::escapeKey, 0xff1b }, { juce::KeyPress::backspaceKey, 0xff08 },
        { juce::KeyPress::F5Key, 0xffc2 },     { juce::KeyPress::leftKey, 0xff51 },
        { 'A', 0x41 },                         { 0xe9, 0xe9 },
        { 0x3042, 0x01003042 },                { 0, 0 },
        { -5, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (qsWin::keysymForKeyCode (c.code), c.keysym) << c.code;
    EXPECT_EQ (qsWin::modifierMask (juce::ModifierKeys (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier)), 5u);
}

TEST (WindowModes, WithoutANativeWindowEverythingRefusesAndTheEditorStaysNormal)
{
    EXPECT_EQ (qsWin::handleOf (nullptr), 0u);
    EXPECT_FALSE (qsWin::setShape (0, qsWin::Region::fromRect (0, 0, 10, 10), true));
    EXPECT_FALSE (qsWin::removeShape (0, true));
    EXPECT_FALSE (qsWin::shapeBox (0).has_value());
    EXPECT_FALSE (qsWin::windowRect (0).has_value());
    EXPECT_EQ (qsWin::rootAncestor (0), 0u);
    EXPECT_FALSE (qsWin::sendKey (0, 0xff0d, 0));
    EXPECT_EQ (Editor::attachToHostWindow (0, 0, true), 0);
    EXPECT_FALSE (Editor::forwardKeyToOwner (0, juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_FALSE (Editor::applyWindowRegion (0, juce::Path(), juce::Path(), false, 100, 100));

    for (bool standalone : { true, false })
    {
        editortest::writeSettings ([] (AppSettings& s) { s.keepWindowOpen2 = true; });
        auto processor = editortest::makeProcessor (standalone);
        Editor editor (*processor);
        auto& s = editor.getView().settings;
        s.windowMode = 1;
        s.shapedWindow2 = true;
        editor.applyWindowMode();
        editor.applyWindowStyle();
        editor.rebuildWindowRegion (true);
        editor.setPoppedOut (true);
        testenv::pumpMessages (60);
        EXPECT_FALSE (editor.isFrameless()) << standalone;
        EXPECT_FALSE (editor.isFullScreen());
        EXPECT_EQ (editor.getPopWindow(), nullptr) << "no pop-out window before the editor is on screen";
        EXPECT_EQ (editor.isParked(), ! standalone) << "the plug-in parks at once; the window waits";
    }
}

//==============================================================================
// The standalone program's window, made as the program makes it: a document window holding the editor.

class StandaloneWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! windowTestsCanRun (x))
            GTEST_SKIP() << "needs an X server with SHAPE";
        editortest::writeSettings ([] (AppSettings&) {});
        processor = editortest::makeProcessor (true);
        editor = std::make_unique<Editor> (*processor);
        window = std::make_unique<juce::DocumentWindow> ("GLIMMERKNOLL", juce::Colours::black,
                                                         juce::DocumentWindow::minimiseButton
                                                             | juce::DocumentWindow::closeButton);
        window->setContentNonOwned (editor.get(), true);
        window->setTopLeftPosition (60, 40);
        window->setVisible (true);
        testenv::pumpMessages (200);
        testenv::settleWindowSystem();
    }

    void TearDown() override
    {
        if (window != nullptr)
            window->clearContentComponent();
        editor.reset();
        window.reset();
    }

    void setMode (int mode, bool shaped)
    {
        auto& s = editor->getView().settings;
        s.windowMode = mode;
        s.shapedWindow2 = shaped;
        editor->getView().onWindowModeChanged();
        testenv::pumpMessages (150);
        testenv::settleWindowSystem();
    }

    TestX::Shape shape() { return x.shapeOf ((TestX::Win) qsWin::handleOf (window.get())); }

    // The outline's box at the editor's scale, in window pixels: the outline and its thickness below it, the
    // shoulder buttons and the media pills.
    juce::Rectangle<float> expectedShellBox() const
    {
        // Bounds of the flattened outline: a path's own bounds hold its curves' control points.
        float left = 1.0e9f, top = 1.0e9f, right = -1.0e9f, bottom = -1.0e9f;
        for (juce::PathFlatteningIterator it (controllerOutline()); it.next();)
            for (auto p : { juce::Point<float> (it.x1, it.y1), juce::Point<float> (it.x2, it.y2) })
            {
                left = juce::jmin (left, p.x);
                top = juce::jmin (top, p.y);
                right = juce::jmax (right, p.x);
                bottom = juce::jmax (bottom, p.y);
            }
        auto box = juce::Rectangle<float>::leftTopRightBottom (left, top, right, bottom);
        box = box.getUnion (box.translated (0.0f, 10.0f));
        for (auto r : { juce::Rectangle<float> (168, 18, 280, 45), { 140, 42, 330, 41 }, { 872, 18, 280, 45 },
                        { 850, 42, 330, 41 } })
            box = box.getUnion (r);
        for (bool right : { false, true })
        {
            const auto p = mediaPillRect (right);
            box = box.getUnion ({ p.getX() - 4, p.getY() - 4, p.getWidth() + 8, p.getHeight() + 12 });
        }
        const float s = editor->getWidth() / 1320.0f;
        const auto offset = window->getLocalPoint (editor.get(), juce::Point<float>());
        return (box * s) + offset;
    }

    bool windowButtonsVisible() const
    {
        bool any = false;
        for (auto* child : window->getChildren())
            if (dynamic_cast<juce::Button*> (child) != nullptr)
                any = any || child->isVisible();
        return any;
    }

    TestX x;
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<juce::DocumentWindow> window;
};

TEST_F (StandaloneWindow, ModesSwitchBothWaysAndRestoreTheWindow)
{
    auto& view = editor->getView();
    ASSERT_NE (qsWin::handleOf (window.get()), 0u);
    EXPECT_EQ (window->getTitleBarHeight(), 26);
    EXPECT_FALSE (shape().shaped);
    EXPECT_TRUE (windowButtonsVisible());
    const auto normalBounds = window->getBounds();

    // Normal to full screen and back: the title bar and the window's place and size return.
    setMode (2, false);
    EXPECT_TRUE (editor->isFullScreen());
    EXPECT_EQ (window->getTitleBarHeight(), 0);
    EXPECT_FALSE (editor->isFrameless());
    setMode (0, false);
    EXPECT_FALSE (editor->isFullScreen());
    EXPECT_EQ (window->getTitleBarHeight(), 26);
    EXPECT_EQ (window->getBounds(), normalBounds);
    EXPECT_EQ (editor->getConstrainer()->getMinimumWidth(), 396);
    EXPECT_DOUBLE_EQ (editor->getConstrainer()->getFixedAspectRatio(), 4.0 / 3.0);

    // Borderless: no title bar or buttons, a fixed size, a rectangle; the shell's window buttons take over.
    setMode (1, false);
    EXPECT_TRUE (editor->isFrameless());
    EXPECT_EQ (window->getTitleBarHeight(), 0);
    EXPECT_FALSE (windowButtonsVisible());
    EXPECT_TRUE (view.pad.showWindowButtons);
    EXPECT_FALSE (window->isResizable());
    EXPECT_FALSE (shape().shaped);
    EXPECT_EQ (editor->getRegionKey(), "rect");
    ASSERT_NE (editor->getConstrainer(), nullptr);
    EXPECT_EQ (editor->getConstrainer()->getMinimumWidth(), editor->getConstrainer()->getMaximumWidth());

    // Shaped: cut to the controller at its scale; the window's corner lets clicks through.
    setMode (1, true);
    auto cut = shape();
    ASSERT_TRUE (cut.shaped);
    const auto wanted = expectedShellBox();
    EXPECT_NEAR (cut.x, wanted.getX(), 2.0);
    EXPECT_NEAR (cut.y, wanted.getY(), 2.0);
    EXPECT_NEAR (cut.width, wanted.getWidth(), 3.0);
    EXPECT_NEAR (cut.height, wanted.getHeight(), 3.0);
    EXPECT_FALSE (cut.contains (1, 1));
    const auto centre = (juce::Point<float> (660.0f, 500.0f) * (editor->getWidth() / 1320.0f)).toInt();
    EXPECT_TRUE (cut.contains (centre.x, centre.y));
    EXPECT_FALSE (window->isDropShadowEnabled());
    const auto shapedBounds = window->getBounds();

    // Full screen: the whole display, no shape, no window buttons.
    setMode (2, true);
    EXPECT_TRUE (editor->isFullScreen());
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window->getScreenBounds());
    ASSERT_NE (display, nullptr);
    EXPECT_EQ (window->getBounds(), display->totalArea);
    EXPECT_EQ (editor->getWidth(), display->totalArea.getWidth());
    EXPECT_FALSE (shape().shaped);
    EXPECT_FALSE (view.pad.showWindowButtons);
    EXPECT_EQ (juce::Desktop::getInstance().getKioskModeComponent(), window.get());

    // Back to shaped: the frameless look stays, the size and place come back, the cut returns.
    setMode (0, true);
    EXPECT_FALSE (editor->isFullScreen());
    EXPECT_EQ (juce::Desktop::getInstance().getKioskModeComponent(), nullptr);
    EXPECT_TRUE (editor->isFrameless());
    EXPECT_EQ (window->getTitleBarHeight(), 0);
    EXPECT_EQ (window->getBounds(), shapedBounds);
    EXPECT_TRUE (view.pad.showWindowButtons);
    EXPECT_TRUE (shape().shaped);

    // Normal: title bar, buttons, border and drop shadow again, resizable, rectangular.
    setMode (0, false);
    EXPECT_FALSE (editor->isFrameless());
    EXPECT_EQ (window->getTitleBarHeight(), 26);
    EXPECT_TRUE (windowButtonsVisible());
    EXPECT_TRUE (window->isResizable());
    EXPECT_TRUE (editor->isResizable());
    EXPECT_TRUE (window->isDropShadowEnabled());
    EXPECT_FALSE (shape().shaped);
    EXPECT_FALSE (view.pad.showWindowButtons);
    EXPECT_EQ (editor->getRegionKey(), "");
    EXPECT_EQ (editor->getConstrainer()->getMaximumWidth(), 1980);
}

TEST_F (StandaloneWindow, CoveringPanelsOpenTheShapeAndShellPartsJoinIt)
{
    auto& view = editor->getView();
    setMode (0, true);
    ASSERT_TRUE (shape().shaped);
    const float s = editor->getWidth() / 1320.0f;
    const auto offset = window->getLocalPoint (editor.get(), juce::Point<float>());
    auto inWindow = [&] (float px, float py) { return (juce::Point<float> (px, py) * s + offset).toInt(); };

    // The settings overlay and the roaming mascot cover the whole window: the cut goes while they show.
    const std::function<void (bool)> covers[] {
        [&view] (bool on) { view.playState.settingsOverlayOpen = on; },
        [&view] (bool on) { view.overlay.setStarBuddyOnView (&view, on); },
    };
    for (const auto& cover : covers)
    {
        cover (true);
        view.onWindowShapeChanged();
        EXPECT_FALSE (shape().shaped);
        EXPECT_EQ (editor->getRegionKey(), "menu");
        cover (false);
        view.onWindowShapeChanged();
        EXPECT_TRUE (shape().shaped);
        EXPECT_NE (editor->getRegionKey(), "menu");
    }

    // The knob-zone strip belongs to the window while the zones are on; find a strip pixel the shell leaves out.
    juce::Point<float> stripOnly { -1.0f, -1.0f };
    const auto shell = editor->shellRegionPath (false, false);
    for (float px = 356.0f; px < 966.0f && stripOnly.x < 0.0f; px += 4.0f)
        for (float py = 728.0f; py < 748.0f && stripOnly.x < 0.0f; py += 4.0f)
            if (! shell.contains (px, py))
                stripOnly = { px, py };
    EXPECT_GE (stripOnly.x, 0.0f) << "the strip reaches past the shell";
    if (stripOnly.x >= 0.0f)
    {
        const auto p = inWindow (stripOnly.x, stripOnly.y);
        EXPECT_FALSE (shape().contains (p.x, p.y));
        view.playState.zoneMode = 0;
        view.onWindowShapeChanged();
        EXPECT_TRUE (shape().contains (p.x, p.y)) << "strip pixel " << stripOnly.toString();
        view.playState.zoneMode = -1;
        view.onWindowShapeChanged();
        EXPECT_FALSE (shape().contains (p.x, p.y));
    }

    // The sticker book sticks out of the shell and joins the window while it shows; so does the developer panel.
    for (juce::Component* part : { (juce::Component*) &view.stickerBook, (juce::Component*) &view.devPanel })
    {
        const bool wasVisible = part->isVisible();
        const auto wasBounds = part->getBounds();
        view.stickerBook.slide = 1.0f; // the book all the way up
        part->setBounds (1200, 20, 110, 90);
        part->setVisible (true);
        view.onWindowShapeChanged();
        const auto inside = inWindow (1290.0f, 60.0f);
        EXPECT_TRUE (shape().contains (inside.x, inside.y)) << part->getName();
        part->setVisible (false);
        view.onWindowShapeChanged();
        EXPECT_FALSE (shape().contains (inside.x, inside.y)) << part->getName();
        part->setBounds (wasBounds);
        part->setVisible (wasVisible);
    }

    // An unchanged key keeps the region; a changed scale rebuilds it at the new size.
    const auto before = shape();
    editor->rebuildWindowRegion (false);
    EXPECT_EQ (shape().width, before.width);
    view.onZoomRequest (0.5f);
    const auto smaller = shape();
    ASSERT_TRUE (smaller.shaped);
    EXPECT_NEAR (smaller.width, before.width * (0.5f / s), 4.0);
}

TEST_F (StandaloneWindow, WithoutShapeTheShapedWindowStaysAFramelessRectangle)
{
    qsWin::pretendNoShapeExtension (true);
    setMode (0, true);
    qsWin::pretendNoShapeExtension (false);
    EXPECT_TRUE (editor->isFrameless());
    EXPECT_EQ (window->getTitleBarHeight(), 0);
    EXPECT_FALSE (shape().shaped);
    EXPECT_TRUE (editor->getRegionKey().isEmpty()) << "nothing set, so the next rebuild tries again";

    // Once the server can cut windows the next rebuild does, and the way back to Normal stays open.
    editor->getView().onWindowShapeChanged();
    EXPECT_TRUE (shape().shaped);
    setMode (0, false);
    EXPECT_EQ (window->getTitleBarHeight(), 26);
    EXPECT_FALSE (shape().shaped);
}

TEST (WindowRegion, ExtrasOnTheMoveJoinOnlyWhereTheyWereAndAreThenAllOfThemJoin)
{
    TestX x;
    if (! windowTestsCanRun (x))
        GTEST_SKIP() << "needs an X server with SHAPE";
    const auto w = x.makeWindow (0, 0, 400, 300, "shaped");
    juce::Path shell, first, second;
    shell.addRectangle (0.0f, 0.0f, 100.0f, 100.0f);
    first.addRectangle (200.0f, 0.0f, 100.0f, 100.0f);
    second.addRectangle (250.0f, 0.0f, 100.0f, 100.0f);

    // A component of half the window's size: the native window has twice as many pixels.
    ASSERT_TRUE (Editor::applyWindowRegion (w, shell, {}, false, 200, 150));
    auto s = x.shapeOf (w);
    EXPECT_EQ (s.width, 200);
    EXPECT_EQ (s.height, 200);

    ASSERT_TRUE (Editor::applyWindowRegion (w, shell, first, true, 400, 300));
    s = x.shapeOf (w);
    EXPECT_TRUE (s.contains (250, 50)) << "the first place of the panel";
    EXPECT_EQ (s.width, 300);

    // Still moving: only what lay in both places.
    ASSERT_TRUE (Editor::applyWindowRegion (w, shell, second, true, 400, 300));
    s = x.shapeOf (w);
    EXPECT_TRUE (s.contains (260, 50));
    EXPECT_FALSE (s.contains (320, 50));
    EXPECT_FALSE (s.contains (210, 50));

    // Stopped: the whole panel.
    ASSERT_TRUE (Editor::applyWindowRegion (w, shell, second, false, 400, 300));
    s = x.shapeOf (w);
    EXPECT_TRUE (s.contains (320, 50));
    EXPECT_TRUE (s.contains (50, 50));
    EXPECT_FALSE (s.contains (150, 50));

    // A shell that gives no polygon fails and keeps the old region.
    EXPECT_FALSE (Editor::applyWindowRegion (w, juce::Path(), second, false, 400, 300));
    EXPECT_TRUE (x.shapeOf (w).contains (320, 50));
}

//==============================================================================
// The owner search, against plain Xlib windows standing in for a host's.

TEST (PopOutOwner, TheHostsMainWindowOwnsThePopOutWindow)
{
    TestX x;
    if (! windowTestsCanRun (x))
        GTEST_SKIP() << "needs an X server";

    // A host whose plug-in window is owned: the top visible owner of the chain, no search.
    {
        const auto main = x.makeWindow (0, 0, 800, 600, "Host");
        const auto mixer = x.makeWindow (20, 20, 400, 300, "Mixer");
        const auto plugin = x.makeWindow (40, 40, 300, 200, "Plug-in");
        const auto hidden = x.makeWindow (60, 60, 300, 200, "Hidden", false);
        const auto editorWindow = x.makeChild (plugin, 100, 100);
        const auto pop = x.makeWindow (100, 100, 200, 150, "GLIMMERKNOLL");
        x.setOwner (plugin, mixer);
        x.setOwner (mixer, main);
        EXPECT_EQ (Editor::attachToHostWindow (pop, editorWindow, true), 1);
        EXPECT_EQ (x.ownerOf (pop), main);

        // The chain stops at an invisible link.
        x.setOwner (mixer, hidden);
        EXPECT_EQ (Editor::attachToHostWindow (pop, editorWindow, true), 1);
        EXPECT_EQ (x.ownerOf (pop), mixer);

        // Not forced, an invisible pop-out window is left alone.
        const auto unmappedPop = x.makeWindow (0, 0, 50, 50, "GLIMMERKNOLL", false);
        EXPECT_EQ (Editor::attachToHostWindow (unmappedPop, editorWindow, false), 1);
        EXPECT_EQ (x.ownerOf (unmappedPop), 0u);
        for (auto w : { main, mixer, plugin, hidden, pop, unmappedPop })
            x.destroy (w);
    }

    // A host whose plug-in window has no owner: the largest titled window of the process that qualifies.
    const struct
    {
        const char* name;
        const char* title;
        bool tool, mapped, owned, expectTheBigOne;
    } cases[] {
        { "a larger main window", "My DAW", false, true, false, true },
        { "a tool window", "Palette", true, false, false, false },
        { "a window titled with the product", "glimmerknoll - chain", false, true, false, false },
        { "an untitled window", "", false, true, false, false },
        { "an owned window", "Dialog", false, true, true, false },
        { "a hidden window", "Hidden", false, false, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto plugin = x.makeWindow (40, 40, 300, 200, "Plug-in");
        const auto editorWindow = x.makeChild (plugin, 100, 100);
        const auto big = x.makeWindow (0, 0, 1000, 700, c.title, c.mapped || c.tool);
        if (c.tool)
            x.markAsTool (big);
        if (c.owned)
            x.setOwner (big, plugin);
        const auto pop = x.makeWindow (100, 100, 200, 150, "GLIMMERKNOLL");
        EXPECT_EQ (Editor::attachToHostWindow (pop, editorWindow, true), 2);
        EXPECT_EQ (x.ownerOf (pop), c.expectTheBigOne ? big : plugin);
        for (auto w : { plugin, big, pop })
            x.destroy (w);
    }
}

//==============================================================================
// The plug-in inside a host's window (a plain Xlib window of the test).

TEST (PopOutWindow, OpensOwnedByTheHostForwardsKeysAndComesBack)
{
    TestX x;
    if (! windowTestsCanRun (x))
        GTEST_SKIP() << "needs an X server";
    // A fixed quality: on a slow machine (a sanitizer build) the automatic one steps down and says so on the
    // screen, over the messages this test reads.
    editortest::writeSettings ([] (AppSettings& s) { s.keepWindowOpen2 = true; s.quality2 = 0; });
    auto processor = editortest::makeProcessor (false);
    const auto host = x.makeWindow (30, 30, 1000, 760, "Test DAW");

    Editor editor (*processor);
    EXPECT_TRUE (editor.isParked()) << "keeping its own window, the editor parks at once";
    editor.addToDesktop (0, (void*) host);
    editor.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return editor.getPopWindow() != nullptr; }));
    auto& view = editor.getView();

    // The host's window owns the pop-out window; the editor shows the parked card.
    auto* pop = editor.getPopWindow();
    const auto popHandle = qsWin::handleOf (pop);
    ASSERT_NE (popHandle, 0u);
    EXPECT_EQ (x.ownerOf (popHandle), host);
    EXPECT_EQ (qsWin::titleOf (popHandle), "GLIMMERKNOLL");
    EXPECT_EQ (editor.getWidth(), 396);
    EXPECT_EQ (editor.getHeight(), 297);
    EXPECT_EQ (view.getParentComponent(), &editor.getPopHolder());
    EXPECT_EQ (view.screenMessage, "KEEP WINDOW OPEN - IT HAS ITS OWN WINDOW NOW");
    auto* limits = pop->getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 396);
    EXPECT_EQ (limits->getMaximumWidth(), 2640);
    EXPECT_EQ (limits->getMinimumHeight(), 297);
    EXPECT_EQ (limits->getMaximumHeight(), 1980);

    // Keys the view leaves alone reach the owner, press and release; a key without a key code stays here.
    x.takeKeyEvents (host);
    for (int code : { juce::KeyPress::returnKey, juce::KeyPress::tabKey, (int) 'A', juce::KeyPress::F5Key })
        EXPECT_TRUE (pop->onKey (juce::KeyPress (code))) << code;
    EXPECT_EQ (x.takeKeyEvents (host), std::make_pair (4, 4));
    EXPECT_FALSE (pop->onKey (juce::KeyPress (0x3042, {}, 0x3042))) << "あ has no key code";
    EXPECT_EQ (x.takeKeyEvents (host), std::make_pair (0, 0));
    {
        // An owner window of this very process sends every key to the focused component, in the pop-out window:
        // a key handed to it would come back at once, without end.
        juce::Component inProcessHost;
        inProcessHost.setSize (300, 200);
        inProcessHost.addToDesktop (0);
        ASSERT_TRUE (qsWin::setOwner (popHandle, qsWin::handleOf (&inProcessHost)));
        EXPECT_FALSE (pop->onKey (juce::KeyPress (juce::KeyPress::returnKey)));
        ASSERT_TRUE (qsWin::setOwner (popHandle, host));
    }
    // The focus coming back to the window itself (as the window system gives it back) goes on to the view, whose
    // keys they are.
    pop->grabKeyboardFocus();
    EXPECT_TRUE (view.hasKeyboardFocus (false));

    // A move is stored two upkeep ticks later.
    pop->setTopLeftPosition (150, 120);
    EXPECT_EQ (view.settings.popX, 150);
    auto stored = [] { AppSettings s; s.load(); return juce::Point<int> (s.popX, s.popY); };
    EXPECT_NE (stored(), juce::Point<int> (150, 120)) << "not at once";
    EXPECT_TRUE (pumpUntil ([&] { return stored() == juce::Point<int> (150, 120); }));

    // Closing it puts the view back into the host's window, and it stays there.
    pop->closeButtonPressed();
    ASSERT_TRUE (pumpUntil ([&] { return editor.getPopWindow() == nullptr; }));
    EXPECT_FALSE (editor.isParked());
    EXPECT_EQ (view.getParentComponent(), &editor);
    EXPECT_EQ (view.screenMessage, "BACK IN THE DAW WINDOW");
    EXPECT_EQ (editor.getWidth(), 924);
    testenv::pumpMessages (1200);
    EXPECT_EQ (editor.getPopWindow(), nullptr) << "closed by the user";

    // The host hides and shows its editor again: the view pops out again at its stored place.
    editor.setVisible (false);
    testenv::pumpMessages (1200);
    editor.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return editor.getPopWindow() != nullptr; }));
    EXPECT_EQ (editor.getPopWindow()->getPosition(), juce::Point<int> (150, 120));
    EXPECT_EQ (x.ownerOf (qsWin::handleOf (editor.getPopWindow())), host);

    editor.removeFromDesktop();
}

TEST (PopOutWindow, TheParkedCardDrawsItsThreeLinesInTheirColours)
{
    // Title, the call to click and the hint, at the parked size and larger, in English and Japanese: each colour
    // shows, and no line is cut off at the card's edges.
    for (int language : { 0, 6 })
        for (auto [w, h] : { std::pair { 396, 297 }, { 924, 693 } })
        {
            SCOPED_TRACE (juce::String (language) + " " + juce::String (w));
            currentLanguage = language;
            juce::Image image (juce::Image::RGB, w, h, true, juce::SoftwareImageType());
            {
                juce::Graphics g (image);
                Editor::paintParkedCard (g, w, h);
            }
            for (juce::uint32 colour : { 0xfff0f3f8u, 0xff6ea8ffu, 0xff8a95a8u })
            {
                const juce::Colour wanted (colour);
                int count = 0, left = w, right = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                    {
                        const auto c = image.getPixelAt (x, y);
                        if (std::abs (c.getRed() - wanted.getRed()) < 10 && std::abs (c.getGreen() - wanted.getGreen()) < 10
                            && std::abs (c.getBlue() - wanted.getBlue()) < 10)
                        {
                            ++count;
                            left = juce::jmin (left, x);
                            right = juce::jmax (right, x);
                        }
                    }
                EXPECT_GT (count, 30) << juce::String::toHexString ((juce::int64) colour);
                EXPECT_GT (left, 16) << "inside the card's frame";
                EXPECT_LT (right, w - 16);
            }
        }
    currentLanguage = 0;
}

TEST (StandaloneStart, AnEditorBuiltShapedStylesItsFirstWindow)
{
    TestX x;
    if (! windowTestsCanRun (x))
        GTEST_SKIP() << "needs an X server with SHAPE";
    editortest::writeSettings ([] (AppSettings& s) { s.shapedWindow2 = true; });
    auto processor = editortest::makeProcessor (true);
    Editor editor (*processor);
    EXPECT_FALSE (editor.isResizable());
    juce::DocumentWindow window ("GLIMMERKNOLL", juce::Colours::black,
                                 juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton);
    window.setContentNonOwned (&editor, true);
    window.setVisible (true);
    EXPECT_TRUE (pumpUntil ([&] { return x.shapeOf ((TestX::Win) qsWin::handleOf (&window)).shaped; }));
    EXPECT_TRUE (editor.isFrameless());
    EXPECT_EQ (window.getTitleBarHeight(), 0);
    window.clearContentComponent();
}
