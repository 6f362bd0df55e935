/*
 * Turns gestures at design points into pointer, wheel and key events on the editor's window peer,
 * and reads the outcome back from parameters, the settings on disk and the painted window. Two
 * times run side by side: the gestures advance eventTime, which stamps pointer events, while only
 * wait() advances the fake clock and ticks the view. A gesture therefore delivers its posted
 * messages but draws no frame, so a test calls wait() before it looks at anything animated. The
 * constructor changes process-wide state, which the destructor sets back so that the next journey
 * starts alike.
 */
#include "journey/Journey.h"

#include <gtest/gtest.h>

#include "settings/DataFolder.h"
#include "support/MessagePump.h"
#include "support/SettleWindows.h"
#include "support/WindowFocus.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/i18n/Translate.h"

#include <cmath>

namespace journey
{
namespace
{
// Has to agree with waitSeconds, which counts 60 frames to a second: waitSeconds (0.5) runs 30
// frames and moves the fake clock 500 ms.
constexpr double frameMs = 1000.0 / 60.0;
// A fresh press this long after the last event is never part of a double click.
constexpr juce::int64 betweenClicksMs = 600;
}

Journey::Journey (Start start)
{
    editortest::writeSettings ([&start] (AppSettings& s)
    {
        // These values go in before the caller's function runs, so a journey can override any of
        // them, including those that firstRun chose.
        s.bootIntro = false;
        s.momentsTip = true;
        s.language = start.firstRun ? -1 : 0;
        s.tourDone = ! start.firstRun;
        if (start.settings)
            start.settings (s);
    });
    // Static, so it outlives a journey; it is set before the editor exists.
    QSMainView::languagePickerDecided() = ! start.firstRun;
    proc = editortest::makeProcessor (start.standalone);
    ed.reset (dynamic_cast<NewProjectAudioProcessorEditor*> (proc->createEditorIfNeeded()));

    // The view's frames follow the fake clock and run only when the journey lets time pass.
    auto& v = view();
    // The last tick is put on the fake clock together with the clock itself, so the two can be
    // compared from the first frame on.
    v.clock = clock.fn();
    v.lastTickMs = clock.now.load();
    v.ticksByHand = true;
    v.updateVBlank();
    v.firstUpdateCheck.stopTimer();

    if (start.standalone)
    {
        // As the standalone program holds it: a document window with its title bar around the editor.
        window = std::make_unique<juce::DocumentWindow> ("GLIMMERKNOLL", juce::Colours::black,
                                                         juce::DocumentWindow::minimiseButton
                                                             | juce::DocumentWindow::closeButton);
        // The window only borrows the editor, which ed keeps owning; true makes the window take
        // its size from the editor.
        window->setContentNonOwned (ed.get(), true);
        window->setTopLeftPosition (40, 40);
        window->setVisible (true);
    }
    else
    {
        ed->setTopLeftPosition (40, 40);
        ed->addToDesktop (0);
        ed->setVisible (true);
    }
    // The editor settles at its first size; then the window takes the journey's, as a user's resize would.
    testenv::settleWindowSystem();
    // A width of 924 gives 924 / 1320 = 0.7, the factor between design units and window pixels.
    ed->setScale ((float) start.width / (float) QSMainView::designWidth);
    testenv::settleWindowSystem();
    // The view's width on screen, wherever it lives (the plug-in may hold it in a window of its own).
    const auto shown = peer().getComponent().getLocalArea (&view(), view().getLocalBounds()).getWidth();
    // Two pixels are allowed for rounding. The failure is recorded without stopping the
    // constructor, so the journey still runs on.
    if (std::abs (shown - start.width) > 2)
        ADD_FAILURE() << "the editor shows " << shown << " wide, not " << start.width;
    // Real time is read just this once; from here on the gestures add fixed steps, so the gaps
    // between events don't depend on how fast the test runs.
    eventTime = juce::Time::currentTimeMillis();
    wait (2);
}

Journey::~Journey()
{
    juce::ModifierKeys::currentModifiers = {};
    // The order matters: the window lets go of the borrowed editor before that is deleted, and the
    // editor goes before the processor it belongs to.
    if (window != nullptr)
        window->clearContentComponent();
    ed.reset();
    window.reset();
    proc.reset();
    currentLanguage = 0;
    QSMainView::languagePickerDecided() = true;
}

//==============================================================================
juce::ComponentPeer& Journey::peer()
{
    // The window the view is in: the plug-in may hold it in a window of its own.
    auto* p = view().getPeer();
    jassert (p != nullptr);
    return *p;
}

juce::Point<float> Journey::inPeer (juce::Point<float> design)
{
    // The conversion follows the whole chain of parents with their scale: at a scale of 0.7 design
    // x 660 lies 462 pixels right of the view's left edge.
    return peer().getComponent().getLocalPoint (&view(), design);
}

void Journey::deliverMessages()
{
    // Ends as soon as the queue is empty; the cap keeps a message that posts itself again from
    // holding the test forever.
    for (int i = 0; i < 2000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

// The buttons are those held after the event, not a change: the framework compares them with the
// previous state to tell press, drag and release apart, so {} means a release or a plain move.
// Keyboard modifiers already held stay.
void Journey::mouse (juce::Point<float> design, juce::ModifierKeys buttons)
{
    // As the X layer does: the modifier state changes first, then the event carries it.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons().withFlags (
        buttons.getRawFlags());
    peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer (design),
                             juce::ModifierKeys::currentModifiers, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, eventTime);
}

void Journey::moveTo (juce::Point<float> at)
{
    eventTime += 16;
    mouse (at, {});
    deliverMessages();
}

void Journey::click (juce::Point<float> at, bool rightButton)
{
    const juce::ModifierKeys button (rightButton ? juce::ModifierKeys::rightButtonModifier
                                                 : juce::ModifierKeys::leftButtonModifier);
    moveTo (at);
    eventTime += betweenClicksMs;
    mouse (at, button);
    eventTime += 60;
    mouse (at, {});
    deliverMessages();
}

// The second press comes 130 ms after the first (50 held, 80 released), close enough to count as a
// double click. Messages wait until the end, so nothing posted by the first click runs in between.
void Journey::doubleClick (juce::Point<float> at)
{
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    moveTo (at);
    eventTime += betweenClicksMs;
    for (int i = 0; i < 2; ++i)
    {
        mouse (at, left);
        eventTime += 50;
        mouse (at, {});
        eventTime += 80;
    }
    deliverMessages();
}

void Journey::drag (juce::Point<float> from, juce::Point<float> to, int steps)
{
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    moveTo (from);
    eventTime += betweenClicksMs;
    mouse (from, left);
    // From x 100 to 200 in 10 steps the moves land on 110, 120 and so on up to 200. At least one
    // step is made, so zero steps neither divides by zero nor releases at a point the drag never
    // reached.
    for (int i = 1; i <= juce::jmax (1, steps); ++i)
    {
        eventTime += 16;
        mouse (from + (to - from) * ((float) i / (float) juce::jmax (1, steps)), left);
        deliverMessages();
    }
    eventTime += 16;
    mouse (to, {});
    deliverMessages();
}

void Journey::wheel (juce::Point<float> at, int notches)
{
    moveTo (at);
    // One notch of an X wheel, as the framework reads it: 50/256 up or down.
    juce::MouseWheelDetails w;
    w.deltaX = 0.0f;
    // The framework takes a negative deltaY as scrolling down, hence the flipped sign. Each notch
    // goes out as an event of its own, and zero notches just move the pointer.
    w.deltaY = notches > 0 ? -50.0f / 256.0f : 50.0f / 256.0f;
    w.isReversed = w.isSmooth = w.isInertial = false;
    for (int i = 0; i < std::abs (notches); ++i)
    {
        eventTime += 30;
        peer().handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, inPeer (at), eventTime, w);
        deliverMessages();
    }
}

void Journey::press (const juce::KeyPress& key)
{
    // The window the user types into has the focus; it may also have handed it to another window of ours (the
    // parked editor) that the pointer now rests over.
    testenv::restoreWindowFocus (peer());
    const auto before = juce::ModifierKeys::currentModifiers;
    // The key's own modifiers replace the keyboard ones while held mouse buttons stay, so a key
    // can be pressed in the middle of a drag; the former state returns after the key is up.
    juce::ModifierKeys::currentModifiers = before.withOnlyMouseButtons().withFlags (key.getModifiers().getRawFlags());
    peer().handleKeyUpOrDown (true);
    peer().handleKeyPress (key.getKeyCode(), key.getTextCharacter());
    deliverMessages();
    peer().handleKeyUpOrDown (false);
    juce::ModifierKeys::currentModifiers = before;
    deliverMessages();
}

void Journey::press (int keyCode, juce::ModifierKeys mods)
{
    // Printable keys carry their character as the X layer gives it.
    const bool printable = keyCode >= 0x20 && keyCode < 0x7f;
    // 'S' without shift keeps key code 'S' but carries the text 's'; with shift the text stays
    // 'S'. Keys outside 0x20 to 0x7e carry no text.
    juce::juce_wchar text = printable ? (juce::juce_wchar) keyCode : 0;
    if (printable && ! mods.isShiftDown())
        text = juce::CharacterFunctions::toLowerCase (text);
    press (juce::KeyPress (keyCode, mods, text));
}

void Journey::click (juce::Component& c, bool rightButton)
{
    click (designBounds (c).getCentre(), rightButton);
}

bool Journey::wheelUntilClickable (juce::Component& c, juce::Point<float> over)
{
    // The upward pass starts where the downward one ended, so it covers what lay above the
    // starting position too. Once the control is clickable neither loop wheels again.
    for (int direction : { 1, -1 })
        for (int notch = 0; notch < 150 && ! canBeClicked (c); ++notch)
        {
            const auto before = designBounds (c);
            wheel (over, direction);
            wait (12);
            // The first notch of a direction is never taken for the end, even when the box has not
            // moved.
            if (designBounds (c) == before && notch > 0)
                break;   // the page went as far as it goes
        }
    return canBeClicked (c);
}

void Journey::wait (int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        // The clock moves first so the tick sees the new time. The picker follows the view, which
        // may just have opened it, and is taken off its real timer before messages are delivered.
        clock.advance (frameMs);
        view().timerCallback();
        stepLanguagePicker();
        deliverMessages();
    }
}

void Journey::stepLanguagePicker()
{
    // The picker, which the view opens from its frame, runs on a timer of its own at 30 steps a second: here it
    // steps at every second frame instead, never on real time.
    auto& picker = view().langPick;
    // A running timer means the picker was just started or restarted, so counting begins anew: the
    // first frame does nothing, the second steps it.
    if (picker.isTimerRunning())
    {
        picker.stopTimer();
        pickerByHand = true;
        pickerFrames = 0;
    }
    if (! pickerByHand)
        return;
    if (! picker.isVisible())
    {
        pickerByHand = false;
        return;
    }
    if (++pickerFrames % 2 == 0)
        picker.timerCallback();
}

//==============================================================================
float Journey::parameter (const juce::String& id)
{
    auto* p = proc->parameters.getParameter (id);
    if (p == nullptr)
    {
        ADD_FAILURE() << "no parameter " << id;
        return 0.0f;
    }
    // A choice of five stored as 0.5 comes back as index 2.
    return p->convertFrom0to1 (p->getValue());
}

juce::String Journey::savedSetting (const juce::String& attribute) const
{
    const auto xml = juce::XmlDocument::parse (settingsFile());
    return xml != nullptr ? xml->getStringAttribute (attribute) : juce::String();
}

juce::String Journey::message() const
{
    return ed->getView().screenMessageShown();
}

juce::Image Journey::snapshot()
{
    auto& top = peer().getComponent();
    // At scale 1 image pixels match the peer component's own coordinates, which the area readers
    // below rely on.
    return top.createComponentSnapshot (top.getLocalBounds(), true, 1.0f);
}

juce::Image Journey::picture (juce::Rectangle<float> designArea)
{
    const auto image = snapshot();
    const auto area = peer().getComponent().getLocalArea (&view(), designArea).getSmallestIntegerContainer()
                          .getIntersection (image.getBounds());
    // A clipped image shares its pixels with the full snapshot; the copy stands alone.
    return image.getClippedImage (area).createCopy();
}

void Journey::keepPicture (const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("JOURNEY_PICTURES", {});
    if (folder.isEmpty())
        return;
    const auto file = juce::File (folder).getChildFile (name + ".png");
    // A file stream appends to an existing file, so an earlier picture has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (snapshot(), out);
}

namespace
{
// The area must lie inside the image; callers intersect it with the image's bounds beforehand.
template <typename Visit>
void eachPixel (const juce::Image& image, juce::Rectangle<int> area, Visit&& visit)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            visit (data.getPixelColour (x, y));
}
}

juce::Colour Journey::meanColour (juce::Rectangle<float> designArea)
{
    const auto image = snapshot();
    const auto area = peer().getComponent().getLocalArea (&view(), designArea).getSmallestIntegerContainer()
                          .getIntersection (image.getBounds());
    double r = 0, g = 0, b = 0;
    int n = 0;
    eachPixel (image, area, [&] (juce::Colour c)
    {
        r += c.getRed();
        g += c.getGreen();
        b += c.getBlue();
        ++n;
    });
    // An area wholly outside the window has no pixels and gives transparent black instead of a
    // division by zero.
    if (n == 0)
        return {};
    return juce::Colour ((juce::uint8) std::lround (r / n), (juce::uint8) std::lround (g / n), (juce::uint8) std::lround (b / n));
}

int Journey::brightnessRange (juce::Rectangle<float> designArea)
{
    const auto image = snapshot();
    const auto area = peer().getComponent().getLocalArea (&view(), designArea).getSmallestIntegerContainer()
                          .getIntersection (image.getBounds());
    int lo = 255, hi = 0;
    eachPixel (image, area, [&] (juce::Colour c)
    {
        // Brightness is the plain mean of the channels, so pure red and pure blue both count as 85
        // and show no spread between them.
        const int v = (c.getRed() + c.getGreen() + c.getBlue()) / 3;
        lo = juce::jmin (lo, v);
        hi = juce::jmax (hi, v);
    });
    // With no pixels hi - lo stays at 0 - 255, which is raised to 0.
    return juce::jmax (0, hi - lo);
}

juce::Rectangle<float> Journey::designBounds (juce::Component& c)
{
    return view().getLocalArea (&c, c.getLocalBounds().toFloat());
}

juce::Component* Journey::componentAt (juce::Point<float> at)
{
    return peer().getComponent().getComponentAt (inPeer (at).roundToInt());
}

bool Journey::canBeClicked (juce::Component& c)
{
    if (! c.isShowing())
        return false;
    const auto middle = designBounds (c).getCentre();
    // A control scrolled out of its page still counts as showing, so its middle is tested against
    // each parent below the view.
    for (auto* parent = c.getParentComponent(); parent != nullptr && parent != &view(); parent = parent->getParentComponent())
        if (! designBounds (*parent).contains (middle))
            return false;
    // The search starts at the window's top component, so anything lying over the control is found
    // instead and makes the answer false.
    auto* hit = componentAt (middle);
    return hit == &c || c.isParentOf (hit);
}

juce::Button* Journey::button (const juce::String& labelStart)
{
    // Depth first, an exact label anywhere beats a mere prefix: with "PRESETS" before "PRESET",
    // asking for "PRESET" gives the second. Otherwise the first prefix match is kept. Visibility
    // isn't checked, so a hidden button can be returned.
    juce::Button* prefix = nullptr;
    std::function<juce::Button* (juce::Component&)> find = [&] (juce::Component& parent) -> juce::Button*
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* b = dynamic_cast<juce::Button*> (child))
            {
                if (b->getButtonText() == labelStart)
                    return b;
                if (prefix == nullptr && b->getButtonText().startsWith (labelStart))
                    prefix = b;
            }
            if (auto* found = find (*child))
                return found;
        }
        return nullptr;
    };
    if (auto* exact = find (view()))
        return exact;
    return prefix;
}
}
