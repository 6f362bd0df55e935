#pragma once

// Stored key maps keep the key numbers of the Windows build (65536 + virtual-key code for arrows, function keys
// and the navigation block; the character code for everything else). JUCE on Linux numbers those keys
// differently, so every key compared with or written into a map goes through this bridge.
namespace qsKeys
{
/** A key code as JUCE delivers it here → the stored number. Keys with a character pass unchanged. */
int toStoredKeyCode (int platformKeyCode) noexcept;
/** A stored number → the key code JUCE delivers here. */
int fromStoredKeyCode (int storedKeyCode) noexcept;
}
