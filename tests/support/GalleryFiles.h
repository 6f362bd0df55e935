#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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

/** A component and its children painted into a picture of its size. */
inline juce::Image renderComponent (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}
}
