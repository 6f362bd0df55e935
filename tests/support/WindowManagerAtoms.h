#pragma once

#include <X11/Xlib.h>

#include <cstdlib>

namespace testenv
{
/** A bare X server has no window manager, which would create these atoms; the framework only uses the ones that
    exist when it first opens the display, and a window made without them fails. Call before JUCE opens it;
    the connection stays open for the process. */
inline void internWindowManagerAtoms()
{
    const char* name = std::getenv ("DISPLAY");
    if (name == nullptr)
        return;
    // Kept open, and kept where the process can still reach it at exit: a server whose last client leaves resets
    // and forgets its atoms.
    static ::Display* const x = XOpenDisplay (name);
    if (x != nullptr)
    {
        for (const char* atom : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "WM_STATE",
                                  "WM_CHANGE_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
                                  "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
            XInternAtom (x, atom, False);
        XSync (x, False);
    }
}
}
