#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdio>

// What the gallery tools share: each picture goes to a PNG file and is named on the console.
namespace testenv
{
inline bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    const bool ok = stream.openedOk() && png.writeImageToStream (image, stream);
    std::printf ("%s %s\n", ok ? "wrote" : "could not write", file.getFullPathName().toRawUTF8());
    return ok;
}
}
