#pragma once

#include "settings/AppSettings.h"

class Random48;

// The profile list's own rules, shared by the main view's profile operations and the profiles panel.
namespace profiles
{
inline constexpr int maxProfiles = 8;
inline constexpr int pictureCount = 20;
inline constexpr int nameLength = 16;
/** The shell finish a new profile wears: the rolled skin. */
inline constexpr int newProfileShell = 18;

/** The active index when it names a profile, else -1. */
int validActive (const AppSettings& s) noexcept;

/** Every letter that has a capital in its capital form (Latin with accents, Greek, Cyrillic, full-width Latin),
    the same under every locale; other characters unchanged. */
juce::String upperCaseLetters (const juce::String& text);

/** A typed name as stored: control characters dropped, outer spaces trimmed, at most 16 characters, upper case.
    Empty when nothing printable is left. */
juce::String cleanName (const juce::String& typed);

/** Appends "PLAYER n" (n the new count) with picture old count mod 20, the rolled-skin shell, a fresh UNCOMMON seed,
    no stick cap and no stickers. False (nothing added) when the list is full. Does not switch or save. */
bool appendNewProfile (AppSettings& s, Random48& generator);

/** Removes the active profile (later ones move up) and points activeProfile at min(old index, count - 1).
    Refused (false, nothing changed) with fewer than 2 profiles; an index out of range is clamped first. Does not save. */
bool removeActiveProfile (AppSettings& s);

/** Steps the active profile's picture by delta, wrapping over 0..19; false when no profile is active. */
bool stepActiveIcon (AppSettings& s, int delta);
}
