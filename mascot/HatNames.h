#pragma once

// The mascot's hats by index; 0 is "NO HAT".
inline constexpr int hatCount = 18;
extern const char* const hatNames[hatCount];

/** The name of a hat index, clamped to 0..17. */
const char* hatName (int hat) noexcept;
