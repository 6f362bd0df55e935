#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testenv
{
/** Gives the window back the keyboard focus it had before another window took it (one of the process's own, or,
    where tests share an X server, another program's), so that a typed key reaches the component it was typed into. */
inline void restoreWindowFocus (juce::ComponentPeer& peer)
{
    auto& window = peer.getComponent();
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr || (focused != &window && ! window.isParentOf (focused)))
        peer.handleFocusGain();
}

/** A key press as the window gets it: to the focused component, then up its parents. */
inline bool pressInWindow (juce::ComponentPeer& peer, const juce::KeyPress& press)
{
    restoreWindowFocus (peer);
    return peer.handleKeyPress (press);
}
}
