/*
 * Decodes the embedded logo and renders the app icon, holding both in function-local statics so
 * later calls reuse the pixels. drawLogo works out how many physical pixels the logo will cover
 * and asks logoImageScaled for that size, which serves a kept copy or makes one from logoImage.
 * The logo and its scaled copies are emptied by shutdown hooks registered on first use, and a
 * later call fills them again.
 */
#include "ui/look/Logo.h"
#include "ui/look/ShutdownHooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "GlimmerknollArt.h"

#include <deque>
#include <map>

namespace
{
constexpr int logoWidth = 560, logoHeight = 302;
constexpr size_t maxScaledLogos = 13;

struct ScaledLogo
{
    int width, height;
    juce::Image picture;
};

juce::Image& heldLogo()
{
    // The hook is registered inside the static's initialiser, so it is added exactly once, on
    // first use, however often the logo is emptied and decoded again.
    static juce::Image logo = [] {
        addShutdownHook ([] { heldLogo() = {}; });
        return juce::Image();
    }();
    return logo;
}

std::deque<ScaledLogo>& scaledLogos()
{
    static std::deque<ScaledLogo> copies = [] {
        addShutdownHook ([] { scaledLogos().clear(); });
        return std::deque<ScaledLogo>();
    }();
    return copies;
}

juce::Image decodeLogo()
{
    // The false makes the stream read the embedded array in place instead of copying it.
    juce::MemoryInputStream stream (GlimmerknollArt::logo_png, (size_t) GlimmerknollArt::logo_pngSize, false);

    // Each registered format probes the stream in turn (rewound after every probe).
    if (auto* format = juce::ImageFileFormat::findImageFormatForStream (stream))
        return format->decodeImage (stream);

    return {};
}
}

const juce::Image& logoImage()
{
    auto& logo = heldLogo();

    // An emptied logo and one that failed to decode look the same here, so either leads to a new
    // decode on the next call.
    if (! logo.isValid())
        logo = decodeLogo();

    return logo;
}

juce::Image logoImageScaled (int width, int height)
{
    auto& copies = scaledLogos();

    for (auto& copy : copies)
        if (copy.width == width && copy.height == height)
            return copy.picture;

    auto picture = logoImage();

    if (picture.isValid())
    {
        // Halving stops before either side would drop to the target or below. For 100 x 54 the 560
        // x 302 logo goes to 280 x 151, then 140 x 75, and the last step resamples that to 100 x
        // 54.
        while (2 * width < picture.getWidth() && 2 * height < picture.getHeight())
            picture = picture.rescaled (picture.getWidth() / 2, picture.getHeight() / 2, juce::Graphics::highResamplingQuality);

        picture = picture.rescaled (juce::jmax (1, width), juce::jmax (1, height), juce::Graphics::highResamplingQuality);
    }

    // Entries leave in the order they were made; a hit does not move a copy to the back.
    if (copies.size() >= maxScaledLogos)
        copies.pop_front();

    copies.push_back ({ width, height, picture });
    return picture;
}

void drawLogo (juce::Graphics& g, juce::Rectangle<float> area, float opacity)
{
    if (! logoImage().isValid() || area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;

    // In a 280 x 280 area the logo becomes 280 x 151 with its top at 64.5; at a pixel scale of 2
    // the picture requested is then 560 x 302.
    const auto target = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                            .appliedTo (juce::Rectangle<float> (0.0f, 0.0f, (float) logoWidth, (float) logoHeight), area);
    const auto s = juce::jmax (0.25f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto pixelWidth = juce::jmax (1, juce::roundToInt (target.getWidth() * s));
    const auto pixelHeight = juce::jmax (1, juce::roundToInt (target.getHeight() * s));

    g.setOpacity (juce::jlimit (0.0f, 1.0f, opacity));
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (logoImageScaled (pixelWidth, pixelHeight), target, juce::RectanglePlacement::stretchToFit);
    // The opacity ends at 1, not at the value the caller had set before.
    g.setOpacity (1.0f);
}

juce::Image appIconImage()
{
    static std::map<int, juce::Image> icons;
    constexpr int size = 256;

    if (auto found = icons.find (size); found != icons.end())
        return found->second;

    juce::Image icon (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());

    if (auto svg = juce::XmlDocument::parse (juce::String::fromUTF8 (GlimmerknollArt::appicon_svg, GlimmerknollArt::appicon_svgSize)))
    {
        if (auto drawable = juce::Drawable::createFromSVG (*svg))
        {
            juce::Graphics g (icon);
            drawable->drawWithin (g, juce::Rectangle<float> (0.0f, 0.0f, (float) size, (float) size),
                                  juce::RectanglePlacement::centred, 1.0f);
        }
    }

    // The icon is stored even when the drawing could not be read, so the SVG is parsed only once.
    icons.emplace (size, icon);
    return icon;
}
