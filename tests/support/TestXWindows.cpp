/*
 * Acts as a second X client: it makes windows, sets their hints and reads back properties, shapes,
 * pixels and key events from the server. Xlib buffers requests, so methods that change something
 * end with XSync, and those that read begin with one. Top-level windows are recorded in made and
 * destroyed with the object. The methods use the connection without checking it, so ok() has to be
 * true before any of them is called.
 */
#include "support/TestXWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace testenv
{
// Without DISPLAY, or when the server does not answer, x stays null and ok() reports it.
TestX::TestX() : x (std::getenv ("DISPLAY") != nullptr ? XOpenDisplay (nullptr) : nullptr) {}

TestX::~TestX()
{
    if (x == nullptr)
        return;
    // Windows must go before the connection they were made on. destroy() takes its window out of
    // the list, so none is destroyed twice.
    for (auto w : made)
        XDestroyWindow (x, w);
    XCloseDisplay (x);
}

TestX::Win TestX::makeWindow (int left, int top, int width, int height, const std::string& title, bool mapped)
{
    const Window w = XCreateSimpleWindow (x, DefaultRootWindow (x), left, top, (unsigned) width, (unsigned) height, 0, 0,
                                          0x203040);
    made.push_back (w);
    if (! title.empty())
        XStoreName (x, w, title.c_str());
    // Xlib expects format 32 data as an array of long, even where long has 64 bits, so the id is
    // widened before its address is passed. isOurs compares this property.
    const unsigned long pid = (unsigned long) ::getpid();
    XChangeProperty (x, w, XInternAtom (x, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (&pid), 1);
    // takeKeyEvents can only find key events that were selected here.
    XSelectInput (x, w, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
    if (mapped)
        XMapWindow (x, w);
    XSync (x, False);
    return w;
}

// The child is not added to made, because the server destroys it together with its parent. It also
// carries no process id and selects no events.
TestX::Win TestX::makeChild (Win parent, int width, int height)
{
    const Window w = XCreateSimpleWindow (x, parent, 0, 0, (unsigned) width, (unsigned) height, 0, 0, 0);
    XMapWindow (x, w);
    XSync (x, False);
    return w;
}

void TestX::destroy (Win w)
{
    made.erase (std::remove (made.begin(), made.end(), w), made.end());
    XDestroyWindow (x, w);
    XSync (x, False);
}

void TestX::setOwner (Win w, Win owner)
{
    // This only sets a property on w, which ownerOf reads back; the server itself does not act on
    // it.
    XSetTransientForHint (x, w, owner);
    XSync (x, False);
}

void TestX::markAsTool (Win w)
{
    const Atom type = XInternAtom (x, "_NET_WM_WINDOW_TYPE", False);
    const Atom utility = XInternAtom (x, "_NET_WM_WINDOW_TYPE_UTILITY", False);
    XChangeProperty (x, w, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*> (&utility), 1);
    XSync (x, False);
}

namespace
{
// Takes the place of Xlib's default handler, which would end the process on an error such as a
// window that has just gone.
int ignoreErrors (Display*, XErrorEvent*)
{
    return 0;
}

// Either property may match, and the comparison is byte for byte. Any property type is accepted,
// since the two names are commonly stored with different text types.
bool hasTitle (Display* x, Window w, const std::string& wanted)
{
    for (const char* property : { "_NET_WM_NAME", "WM_NAME" })
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // The length counts 32-bit units, so 256 reads up to 1024 bytes. For format 8, items is
        // the number of bytes returned.
        if (XGetWindowProperty (x, w, XInternAtom (x, property, False), 0, 256, False, AnyPropertyType, &type, &format,
                                &items, &after, &data) == Success && data != nullptr)
        {
            const bool same = format == 8 && std::string (reinterpret_cast<char*> (data), items) == wanted;
            XFree (data);
            if (same)
                return true;
        }
    }
    return false;
}
}

namespace
{
bool isOurs (Display* x, Window w)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    bool ours = false;
    if (XGetWindowProperty (x, w, XInternAtom (x, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format, &items,
                            &after, &data) == Success && data != nullptr)
    {
        // Format 32 data comes back as long too, so it is read at that width. A window without the
        // property is not counted as ours.
        ours = format == 32 && items == 1 && *reinterpret_cast<unsigned long*> (data) == (unsigned long) ::getpid();
        XFree (data);
    }
    return ours;
}
}

TestX::Win TestX::findViewableWindow (const std::string& title)
{
    // The error handler is shared by the whole process. Syncing first lets errors from earlier
    // requests on this connection reach the handler in force until now.
    XSync (x, False);
    // Windows of other clients can go while they are listed.
    auto* previous = XSetErrorHandler (ignoreErrors);
    Window found = 0, root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (x, DefaultRootWindow (x), &root, &parent, &children, &count) != 0 && children != nullptr)
    {
        // Only direct children of the root are examined, from the bottom of the stacking order
        // upwards, so the lowest of several matches is returned.
        for (unsigned int i = 0; i < count && found == 0; ++i)
        {
            XWindowAttributes a {};
            if (XGetWindowAttributes (x, children[i], &a) != 0 && a.map_state == IsViewable && hasTitle (x, children[i], title)
                && isOurs (x, children[i]))
                found = children[i];
        }
        XFree (children);
    }
    // Errors arrive asynchronously. They have to be collected while they are still ignored, before
    // the previous handler returns.
    XSync (x, False);
    XSetErrorHandler (previous);
    return found;
}

TestX::Win TestX::ownerOf (Win w)
{
    XSync (x, False);
    Window owner = None;
    return XGetTransientForHint (x, w, &owner) != 0 ? owner : 0;
}

bool TestX::Shape::contains (int px, int py) const
{
    if (! shaped)
        return true;
    // Right and bottom edges are exclusive: a rectangle at x 10 with width 5 covers 10 to 14. A
    // shaped window without rectangles contains no pixel.
    for (const auto& r : rectangles)
        if (px >= r.x && py >= r.y && px < r.x + r.width && py < r.y + r.height)
            return true;
    return false;
}

// Only the bounding shape counts; a clip shape alone leaves shaped false, and then width, height
// and rectangles stay empty. Coordinates are relative to the window's origin.
TestX::Shape TestX::shapeOf (Win w)
{
    XSync (x, False);
    Shape s;
    Bool bounding = False, clip = False;
    int cx = 0, cy = 0;
    unsigned int bw = 0, bh = 0, cw = 0, ch = 0;
    if (XShapeQueryExtents (x, w, &bounding, &s.x, &s.y, &bw, &bh, &clip, &cx, &cy, &cw, &ch) != 0 && bounding)
    {
        s.shaped = true;
        s.width = (int) bw;
        s.height = (int) bh;
        int count = 0, ordering = 0;
        if (XRectangle* r = XShapeGetRectangles (x, w, ShapeBounding, &count, &ordering))
        {
            for (int i = 0; i < count; ++i)
                s.rectangles.push_back ({ r[i].x, r[i].y, r[i].width, r[i].height });
            XFree (r);
        }
    }
    return s;
}

std::vector<unsigned int> TestX::captureScreen (int& width, int& height)
{
    std::vector<unsigned int> pixels;
    XSync (x, False);
    const Window root = DefaultRootWindow (x);
    XWindowAttributes a {};
    XGetWindowAttributes (x, root, &a);
    // The size is set even when the image cannot be read and the returned pixels are empty.
    width = a.width;
    height = a.height;
    if (XImage* image = XGetImage (x, root, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap))
    {
        pixels.resize ((size_t) width * (size_t) height);
        // Only the low 24 bits are kept, which drops any padding or alpha byte. At width 1920,
        // pixel (5, 2) lands at index 3845.
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px)
                pixels[(size_t) py * (size_t) width + (size_t) px] = (unsigned int) (XGetPixel (image, px, py) & 0xffffff);
        XDestroyImage (image);
    }
    return pixels;
}

void TestX::paintDesktop()
{
    const Window root = DefaultRootWindow (x);
    const int screen = DefaultScreen (x);
    Pixmap tile = XCreatePixmap (x, root, 32, 32, (unsigned) DefaultDepth (x, screen));
    GC gc = XCreateGC (x, tile, 0, nullptr);
    XSetForeground (x, gc, 0x8a9a78);
    XFillRectangle (x, tile, gc, 0, 0, 32, 32);
    XSetForeground (x, gc, 0x6f7f60);
    // Two diagonal 16-pixel squares make the tile repeat as a check: (8, 8) and (40, 8) get this
    // colour, (20, 8) the lighter one.
    XFillRectangle (x, tile, gc, 0, 0, 16, 16);
    XFillRectangle (x, tile, gc, 16, 16, 16, 16);
    XSetWindowBackgroundPixmap (x, root, tile);
    // Setting a background does not repaint what is already shown; clearing does. The server keeps
    // the tile for the background, so the pixmap can be freed afterwards.
    XClearWindow (x, root);
    XFreeGC (x, gc);
    XFreePixmap (x, tile);
    XSync (x, False);
}

std::pair<int, int> TestX::takeKeyEvents (Win w)
{
    // False keeps the queued events; True would discard the key events about to be counted.
    XSync (x, False);
    int presses = 0, releases = 0;
    XEvent e;
    // Matching events are removed, so each is counted once. Other events, such as structure
    // changes, stay queued.
    while (XCheckWindowEvent (x, w, KeyPressMask | KeyReleaseMask, &e))
        (e.type == KeyPress ? presses : releases) += 1;
    return { presses, releases };
}
}
