#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstring>

namespace testenv
{
enum class SizeCheck
{
    sameSize,        // pictures of different sizes differ
    firstPictureOnly // only the first picture's area is compared; the second one must cover it
};

enum class PixelValue
{
    colour,     // as getPixelAt reads it
    storedBytes // the bytes as stored (premultiplied), so what lies under zero alpha counts too
};

/** Whether two pictures hold the same pixels, compared as its two settings say. A test file that compares
    otherwise than the default names its own: const testenv::PixelMatch samePixels { ... }; */
struct PixelMatch
{
    SizeCheck sizes = SizeCheck::sameSize;
    PixelValue value = PixelValue::colour;

    bool operator() (const juce::Image& a, const juce::Image& b) const
    {
        if (sizes == SizeCheck::sameSize && (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()))
            return false;

        if (value == PixelValue::storedBytes)
        {
            const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
            for (int y = 0; y < a.getHeight(); ++y)
                if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
                    return false;
            return true;
        }

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }
};

inline constexpr PixelMatch samePixels {};
}
