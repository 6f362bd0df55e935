#pragma once

#include <cstdint>

/** Rows of premultiplied ARGB pixels (0xAARRGGBB words) laid over other rows, with the framework's own integer
    arithmetic, so the result is bit for bit what its pixel blend gives, several pixels at a time. A source
    pixel that is all zero leaves its destination as it is, and a run of opaque ones is a copy. */
namespace fastblend
{
/** d = s + d * (256 - alpha(s)) / 256 per channel, clamped: the framework's PixelARGB::blend (src). */
void overRow (std::uint32_t* dest, const std::uint32_t* src, int count) noexcept;

/** The same with the source first scaled by extraAlpha / 256 (0..256): PixelARGB::blend (src, extraAlpha). */
void overRowScaled (std::uint32_t* dest, const std::uint32_t* src, int count, std::uint32_t extraAlpha) noexcept;

/** One colour laid over a row: PixelARGB::blend (colour) on every pixel. */
void overColourRow (std::uint32_t* dest, std::uint32_t colour, int count) noexcept;

/** One pixel of either kind (the reference the rows agree with). */
std::uint32_t over (std::uint32_t dest, std::uint32_t src) noexcept;
std::uint32_t overScaled (std::uint32_t dest, std::uint32_t src, std::uint32_t extraAlpha) noexcept;
}
