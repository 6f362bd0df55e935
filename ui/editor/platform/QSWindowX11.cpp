// The X11 side of the window services. The framework's own display connection is used, so our requests are
// ordered with its own (mapping, resizing) and nothing else needs flushing but our calls.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "ui/editor/platform/QSWindow.h"

#include <X11/extensions/shape.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <algorithm>
#include <unistd.h>

namespace qsWin
{
namespace
{
::Display* display()
{
    // Opened by the framework (or now, the first time); none when there is no X server.
    if (auto* system = juce::XWindowSystem::getInstance())
        return system->getDisplay();
    return nullptr;
}

// X errors inside one of our calls (a window that went away meanwhile) are caught here and make the call fail
// instead of reaching the framework's handler.
int trappedErrors = 0;
int trapError (::Display*, XErrorEvent*)
{
    ++trappedErrors;
    return 0;
}

class ErrorTrap
{
public:
    explicit ErrorTrap (::Display* d) : x (d)
    {
        XSync (x, False);
        trappedErrors = 0;
        previous = XSetErrorHandler (trapError);
    }
    ~ErrorTrap()
    {
        XSync (x, False);
        XSetErrorHandler (previous);
    }
    bool failed()
    {
        XSync (x, False);
        return trappedErrors != 0;
    }

private:
    // The framework's lock on its display: other threads of it (OpenGL) may use the connection too.
    juce::XWindowSystemUtilities::ScopedXLock lock;
    ::Display* x;
    int (*previous) (::Display*, XErrorEvent*) = nullptr;
};

::Region region (const Region& r)
{
    return static_cast<::Region> (r.getNative());
}

Atom atom (::Display* x, const char* name, bool create = false)
{
    return XInternAtom (x, name, create ? False : True);
}

// One property as a list of 32-bit items (atoms, windows, cardinals).
std::vector<unsigned long> longProperty (::Display* x, Window w, Atom property, Atom type)
{
    std::vector<unsigned long> items;
    if (property == None)
        return items;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty (x, w, property, 0, 4096, False, type, &actualType, &format, &count, &after, &data) == Success
        && data != nullptr)
    {
        if (format == 32)
        {
            auto* values = reinterpret_cast<unsigned long*> (data);
            items.assign (values, values + count);
        }
        XFree (data);
    }
    return items;
}

bool hasWmState (::Display* x, Window w)
{
    const Atom state = atom (x, "WM_STATE");
    if (state == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty (x, w, state, 0, 2, False, AnyPropertyType, &type, &format, &count, &after,
                                           &data) == Success && type != None;
    if (data != nullptr)
        XFree (data);
    return found;
}

// The client window inside a window manager's frame: the first window down the tree that carries WM_STATE.
Window findClient (::Display* x, Window w, int depth)
{
    if (hasWmState (x, w))
        return w;
    if (depth > 3)
        return None;
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (x, w, &root, &parent, &children, &count) == 0)
        return None;
    Window found = None;
    for (unsigned int i = count; i-- > 0 && found == None;)
        found = findClient (x, children[i], depth + 1);
    if (children != nullptr)
        XFree (children);
    return found;
}
}

//==============================================================================
Region::~Region()
{
    if (native != nullptr)
        XDestroyRegion (static_cast<::Region> (native));
}

Region::Region (Region&& o) noexcept : native (o.native)
{
    o.native = nullptr;
}

Region& Region::operator= (Region&& o) noexcept
{
    if (this != &o)
    {
        if (native != nullptr)
            XDestroyRegion (static_cast<::Region> (native));
        native = o.native;
        o.native = nullptr;
    }
    return *this;
}

Region Region::fromPolygon (const Polygon& polygon)
{
    if (polygon.size() < 3)
        return {};
    std::vector<XPoint> points;
    points.reserve (polygon.size());
    for (auto p : polygon)
        points.push_back ({ (short) juce::jlimit (-32768, 32767, p.x), (short) juce::jlimit (-32768, 32767, p.y) });
    return Region (XPolygonRegion (points.data(), (int) points.size(), WindingRule));
}

Region Region::fromRect (int x, int y, int width, int height)
{
    ::Region r = XCreateRegion();
    if (r != nullptr && width > 0 && height > 0)
    {
        XRectangle box { (short) x, (short) y, (unsigned short) width, (unsigned short) height };
        XUnionRectWithRegion (&box, r, r);
    }
    return Region (r);
}

bool Region::isEmpty() const
{
    return native == nullptr || XEmptyRegion (static_cast<::Region> (native));
}

void Region::unite (const Region& other)
{
    if (other.native == nullptr)
        return;
    if (native == nullptr)
        native = XCreateRegion();
    XUnionRegion (static_cast<::Region> (native), region (other), static_cast<::Region> (native));
}

void Region::intersect (const Region& other)
{
    if (native == nullptr)
        return;
    if (other.native == nullptr)
    {
        XDestroyRegion (static_cast<::Region> (native));
        native = XCreateRegion();
        return;
    }
    XIntersectRegion (static_cast<::Region> (native), region (other), static_cast<::Region> (native));
}

Rect Region::bounds() const
{
    if (isEmpty())
        return {};
    XRectangle box {};
    XClipBox (static_cast<::Region> (native), &box);
    return { box.x, box.y, box.width, box.height };
}

bool Region::contains (int x, int y) const
{
    return native != nullptr && XPointInRegion (static_cast<::Region> (native), x, y);
}

//==============================================================================
bool isAvailable()
{
    return display() != nullptr;
}

namespace
{
bool noShapeForTests = false;
}

void pretendNoShapeExtension (bool pretend)
{
    noShapeForTests = pretend;
}

bool hasShapeExtension()
{
    if (noShapeForTests)
        return false;
    auto* x = display();
    int event = 0, error = 0;
    return x != nullptr && XShapeQueryExtension (x, &event, &error);
}

namespace
{
int eventsQueued (int mode)
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* x = system != nullptr ? system->getDisplay() : nullptr;
    if (x == nullptr)
        return 0;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return XEventsQueued (x, mode);
}
}

int queuedEvents()
{
    return eventsQueued (QueuedAlready);
}

int pendingEvents()
{
    // Reads what has arrived on the connection without waiting for more.
    return eventsQueued (QueuedAfterReading);
}

// The framework's X11 peer passes repaints on from a timer of its own.
void flushHeldRepaints (juce::Component&) {}

void dispatchQueuedEvents()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* x = system != nullptr ? system->getDisplay() : nullptr;
    if (x != nullptr && pendingEvents() > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (ConnectionNumber (x));
}

Handle handleOf (const juce::Component* component)
{
    if (component == nullptr || display() == nullptr)
        return 0;
    if (auto* peer = component->getPeer())
        return reinterpret_cast<Handle> (peer->getNativeHandle());
    return 0;
}

bool setShape (Handle window, const Region& r, bool redraw)
{
    auto* x = display();
    if (x == nullptr || window == 0 || r.isNull() || ! hasShapeExtension())
        return false;
    ErrorTrap trap (x);
    XShapeCombineRegion (x, (Window) window, ShapeBounding, 0, 0, region (r), ShapeSet);
    if (redraw)
        XClearArea (x, (Window) window, 0, 0, 0, 0, True);
    return ! trap.failed();
}

bool removeShape (Handle window, bool redraw)
{
    auto* x = display();
    if (x == nullptr || window == 0 || ! hasShapeExtension())
        return false;
    ErrorTrap trap (x);
    XShapeCombineMask (x, (Window) window, ShapeBounding, 0, 0, None, ShapeSet);
    if (redraw)
        XClearArea (x, (Window) window, 0, 0, 0, 0, True);
    return ! trap.failed();
}

std::optional<Rect> shapeBox (Handle window)
{
    auto* x = display();
    if (x == nullptr || window == 0 || ! hasShapeExtension())
        return std::nullopt;
    ErrorTrap trap (x);
    Bool bounding = False, clip = False;
    int bx = 0, by = 0, cx = 0, cy = 0;
    unsigned int bw = 0, bh = 0, cw = 0, ch = 0;
    const Status ok = XShapeQueryExtents (x, (Window) window, &bounding, &bx, &by, &bw, &bh, &clip, &cx, &cy, &cw, &ch);
    if (trap.failed() || ok == 0 || ! bounding)
        return std::nullopt;
    return Rect { bx, by, (int) bw, (int) bh };
}

std::optional<Rect> windowRect (Handle window)
{
    auto* x = display();
    if (x == nullptr || window == 0)
        return std::nullopt;
    ErrorTrap trap (x);
    XWindowAttributes a {};
    if (XGetWindowAttributes (x, (Window) window, &a) == 0 || trap.failed())
        return std::nullopt;
    int sx = 0, sy = 0;
    Window child = None;
    XTranslateCoordinates (x, (Window) window, a.root, 0, 0, &sx, &sy, &child);
    if (trap.failed())
        return std::nullopt;
    return Rect { sx, sy, a.width, a.height };
}

Handle rootAncestor (Handle window)
{
    auto* x = display();
    if (x == nullptr || window == 0)
        return 0;
    ErrorTrap trap (x);
    Window w = (Window) window;
    for (int guard = 0; guard < 64; ++guard)
    {
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (x, w, &root, &parent, &children, &count) == 0)
            return 0;
        if (children != nullptr)
            XFree (children);
        if (parent == root || parent == None)
            break;
        w = parent;
    }
    // Under a window manager the top window is its frame; the client inside carries WM_STATE.
    const Window client = hasWmState (x, w) ? w : findClient (x, w, 0);
    if (trap.failed())
        return 0;
    return (Handle) (client != None ? client : w);
}

Handle ownerOf (Handle window)
{
    auto* x = display();
    if (x == nullptr || window == 0)
        return 0;
    ErrorTrap trap (x);
    Window owner = None;
    if (XGetTransientForHint (x, (Window) window, &owner) == 0 || trap.failed())
        return 0;
    return (Handle) owner;
}

bool setOwner (Handle window, Handle owner)
{
    auto* x = display();
    if (x == nullptr || window == 0 || owner == 0)
        return false;
    ErrorTrap trap (x);
    XSetTransientForHint (x, (Window) window, (Window) owner);
    return ! trap.failed();
}

bool isVisible (Handle window)
{
    auto* x = display();
    if (x == nullptr || window == 0)
        return false;
    ErrorTrap trap (x);
    XWindowAttributes a {};
    return XGetWindowAttributes (x, (Window) window, &a) != 0 && ! trap.failed() && a.map_state == IsViewable;
}

bool isMinimised (Handle window)
{
    auto* x = display();
    if (x == nullptr || window == 0)
        return false;
    ErrorTrap trap (x);
    const Atom wmState = atom (x, "WM_STATE");
    if (wmState != None)
    {
        const auto state = longProperty (x, (Window) window, wmState, wmState);
        if (! state.empty() && state[0] == IconicState)
            return true;
    }
    const Atom hidden = atom (x, "_NET_WM_STATE_HIDDEN");
    if (hidden != None)
        for (auto a : longProperty (x, (Window) window, atom (x, "_NET_WM_STATE"), XA_ATOM))
            if (a == hidden)
                return true;
    return false;
}

juce::String titleOf (Handle window, int maxChars)
{
    auto* x = display();
    if (x == nullptr || window == 0)
        return {};
    ErrorTrap trap (x);
    juce::String title;
    const Atom utf8 = atom (x, "UTF8_STRING");
    for (const char* name : { "_NET_WM_NAME", "WM_NAME" })
    {
        const Atom property = atom (x, name);
        if (property == None)
            continue;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty (x, (Window) window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                                &after, &data) == Success && data != nullptr)
        {
            if (format == 8 && count > 0)
                title = type == utf8 ? juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) count)
                                     : juce::String (reinterpret_cast<const char*> (data), (size_t) count);
            XFree (data);
        }
        if (title.isNotEmpty())
            break;
    }
    if (trap.failed())
        return {};
    return title.substring (0, maxChars);
}

bool isToolWindow (Handle window)
{
    auto* x = display();
    if (x == nullptr || window == 0)
        return false;
    ErrorTrap trap (x);
    for (auto type : longProperty (x, (Window) window, atom (x, "_NET_WM_WINDOW_TYPE"), XA_ATOM))
        for (const char* name : { "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_TOOLBAR", "_NET_WM_WINDOW_TYPE_MENU",
                                  "_NET_WM_WINDOW_TYPE_DOCK", "_NET_WM_WINDOW_TYPE_SPLASH" })
            if (type != None && type == atom (x, name))
                return true;
    const Atom skip = atom (x, "_NET_WM_STATE_SKIP_TASKBAR");
    if (skip != None)
        for (auto a : longProperty (x, (Window) window, atom (x, "_NET_WM_STATE"), XA_ATOM))
            if (a == skip)
                return true;
    return false;
}

std::vector<Handle> processWindows()
{
    std::vector<Handle> found;
    auto* x = display();
    if (x == nullptr)
        return found;
    ErrorTrap trap (x);
    const Window root = DefaultRootWindow (x);
    std::vector<Window> candidates;
    for (auto w : longProperty (x, root, atom (x, "_NET_CLIENT_LIST"), XA_WINDOW))
        candidates.push_back ((Window) w);
    if (candidates.empty())
    {
        // No window manager keeps a client list: the root's children, bottom to top.
        Window r = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (x, root, &r, &parent, &children, &count) != 0 && children != nullptr)
        {
            candidates.assign (children, children + count);
            XFree (children);
        }
    }
    const Atom pidAtom = atom (x, "_NET_WM_PID");
    const auto self = (unsigned long) ::getpid();
    for (auto w : candidates)
    {
        const Window client = hasWmState (x, w) ? w : findClient (x, w, 0);
        const Window top = client != None ? client : w;
        const auto pid = longProperty (x, top, pidAtom, XA_CARDINAL);
        if (! pid.empty() && pid[0] == self)
            found.push_back ((Handle) top);
    }
    if (trap.failed())
        found.erase (std::remove_if (found.begin(), found.end(), [x] (Handle h)
                     {
                         XWindowAttributes a {};
                         return XGetWindowAttributes (x, (Window) h, &a) == 0;
                     }), found.end());
    return found;
}

bool setFullScreenState (Handle window, bool on)
{
    auto* x = display();
    if (x == nullptr || window == 0)
        return false;
    ErrorTrap trap (x);
    const Atom state = atom (x, "_NET_WM_STATE", true), full = atom (x, "_NET_WM_STATE_FULLSCREEN", true);
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = (Window) window;
    e.xclient.message_type = state;
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? 1 : 0;
    e.xclient.data.l[1] = (long) full;
    e.xclient.data.l[3] = 1;
    XSendEvent (x, DefaultRootWindow (x), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    return ! trap.failed();
}

bool sendKey (Handle window, unsigned long keysym, unsigned int modifiers)
{
    auto* x = display();
    if (x == nullptr || window == 0 || keysym == 0)
        return false;
    const KeyCode code = XKeysymToKeycode (x, (KeySym) keysym);
    if (code == 0)
        return false;
    ErrorTrap trap (x);
    XEvent e {};
    e.xkey.display = x;
    e.xkey.window = (Window) window;
    e.xkey.root = DefaultRootWindow (x);
    e.xkey.subwindow = None;
    e.xkey.time = CurrentTime;
    e.xkey.same_screen = True;
    e.xkey.keycode = code;
    e.xkey.state = modifiers;
    e.xkey.type = 2; // KeyPress (the framework undefines the name)
    XSendEvent (x, (Window) window, True, KeyPressMask, &e);
    e.xkey.type = KeyRelease;
    XSendEvent (x, (Window) window, True, KeyReleaseMask, &e);
    return ! trap.failed();
}
}
