#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <optional>
#include <vector>

/** The few native window services the editor needs beyond the framework: window regions (shapes), owner
    windows, window states and keys sent to another window. On Linux this speaks X11 with the SHAPE extension
    on the framework's own display connection. Where there is no X11 (no display, no native window, a build
    without the libraries) or no SHAPE, every call refuses quietly: it returns false, none or an empty value.
    Message thread only. */
namespace qsWin
{
/** A native top-level or child window (an X window id); 0 is none. */
using Handle = std::uintptr_t;

struct Rect
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator== (const Rect& o) const noexcept
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

/** A polygon in a native window's pixels. */
using Polygon = std::vector<juce::Point<int>>;

/** An area of pixels, built from polygons (winding rule) and rectangles, united and intersected. Regions need
    no display. A null region is "none" (as opposed to an empty one). */
class Region
{
public:
    Region() = default;
    ~Region();
    Region (Region&&) noexcept;
    Region& operator= (Region&&) noexcept;
    Region (const Region&) = delete;
    Region& operator= (const Region&) = delete;

    /** The polygon filled with the winding rule; null when it cannot be made (fewer than 3 points, no X11). */
    static Region fromPolygon (const Polygon&);
    static Region fromRect (int x, int y, int width, int height);

    bool isNull() const noexcept { return native == nullptr; }
    bool isEmpty() const;
    void unite (const Region&);
    void intersect (const Region&);
    /** The smallest rectangle holding the region; all zero when empty or null. */
    Rect bounds() const;
    bool contains (int x, int y) const;

    void* getNative() const noexcept { return native; }

private:
    explicit Region (void* r) noexcept : native (r) {}
    void* native = nullptr;
};

/** A display connection and the SHAPE extension are there. */
bool isAvailable();
bool hasShapeExtension();
/** Tests: act as on a server without SHAPE (every X server at hand has it). */
void pretendNoShapeExtension (bool pretend);

/** Events that a round trip (ours or the framework's) read off the connection wait in the client library's
    queue, where the framework's event loop, which only wakes when bytes arrive, does not look: a close request
    could wait there until some other event comes, which without a window manager may be never. And while frames
    take longer than their period the framework's message queue never runs dry, so its loop does not get to the
    connection at all. Hands such events, and those that have arrived but are not read yet, to the framework's
    own handler now. Message thread only. */
void dispatchQueuedEvents();
/** Events read off the connection and not handled yet. */
int queuedEvents();
/** The same with whatever has arrived on the connection read first (for tests). */
int pendingEvents();

/** Hands the repaints that the component's window holds back to the window now and paints them. Windows' peer
    passes repaints on only when the display reports a vertical blank, which some systems (Wine) never do; a view
    whose paints stopped arriving calls this. Does nothing where the framework's own pump does not stall (X11),
    and nothing when no repaint is waiting. */
void flushHeldRepaints (juce::Component& component);

/** The native window of a component's peer (0 without one). */
Handle handleOf (const juce::Component* component);

/** Cuts the window to the region (in its own pixels; clicks outside fall through). redraw asks the window to
    paint itself again. */
bool setShape (Handle window, const Region& region, bool redraw);
/** The window is a whole rectangle again. */
bool removeShape (Handle window, bool redraw);
/** The bounding box of the window's shape, none while the window is not shaped (or cannot be asked). */
std::optional<Rect> shapeBox (Handle window);

/** The window's rectangle in screen pixels; none when it cannot be read. */
std::optional<Rect> windowRect (Handle window);
/** The top-level (client) window holding window. */
Handle rootAncestor (Handle window);
/** The window's owner (transient-for); 0 without one. */
Handle ownerOf (Handle window);
bool setOwner (Handle window, Handle owner);
bool isVisible (Handle window);
bool isMinimised (Handle window);
/** The window's title, at most maxChars characters. */
juce::String titleOf (Handle window, int maxChars = 127);
/** A utility, toolbar, menu, dock or splash window, or one kept off the task bar. */
bool isToolWindow (Handle window);
/** The top-level windows that belong to this process. */
std::vector<Handle> processWindows();
/** Asks for the full-screen state (EWMH); a server without a window manager ignores it. */
bool setFullScreenState (Handle window, bool on);

/** The keysym for a framework key code: special keys, the four plain control keys, Latin-1 and other
    characters; 0 for codes below 1. */
unsigned long keysymForKeyCode (int keyCode) noexcept;
/** The native modifier mask for the framework's modifier keys. */
unsigned int modifierMask (juce::ModifierKeys) noexcept;
/** Sends a key press and release of keysym with the modifier mask to the window; false when the keysym has no
    key code on this keyboard or nothing could be sent. */
bool sendKey (Handle window, unsigned long keysym, unsigned int modifiers);
}
