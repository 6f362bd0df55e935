#include "ui/pad/pictures/SkinPictures.h"

#include "skins/locker/SkinRef.h"
#include "skins/model/SkinColours.h"
#include "ui/look/ThemeTables.h"
#include "ui/pad/PadGeometry.h"
#include "ui/pad/QSPad.h"

#include <array>
#include <cmath>

juce::uint32 skinTintColour (const juce::String& skinRef)
{
    int finish = 0, value = 0;
    parseSkinString (skinRef, finish, value);
    return tintForBaseColour (finish == 18 ? skinBaseColour ((SkinSeed) value) : juce::Colour (shellFinishColour (finish)));
}

juce::uint32 tintForBaseColour (juce::Colour base)
{
    const auto p = perceivedBrightness (base.getARGB());
    const auto s = base.getSaturation(), b = base.getBrightness();
    const auto s2 = p > 0.55f ? juce::jmin (1.0f, s * 1.3f + 0.06f) : juce::jmin (1.0f, s * 1.15f);
    const auto b2 = p > 0.55f ? juce::jmax (0.16f, b - 0.42f) : juce::jmin (0.92f, b + 0.26f);
    return juce::Colour::fromHSV (base.getHue(), s2, b2, base.getFloatAlpha()).withAlpha (base.getAlpha()).getARGB();
}

namespace
{
int levelOf (const juce::PixelARGB& px)
{
    const auto a = (int) px.getAlpha();
    const auto l = (77 * (int) px.getRed() + 150 * (int) px.getGreen() + 29 * (int) px.getBlue()) / 256;
    return juce::jmin (255, l * 255 / a);
}
} // namespace

juce::Image duotonePicture (const juce::Image& picture, juce::uint32 colour)
{
    auto copy = picture.convertedToFormat (juce::Image::ARGB).createCopy();
    juce::Image::BitmapData data (copy, juce::Image::BitmapData::readWrite);

    std::array<int, 256> histogram {};
    int total = 0;
    for (int y = 0; y < data.height; y += 2)
        for (int x = 0; x < data.width; x += 2)
        {
            const auto* px = reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
            if (px->getAlpha() >= 128)
            {
                ++histogram[(size_t) levelOf (*px)];
                ++total;
            }
        }

    const auto n = total / 20;
    int lo = 0, hi = 255;
    for (int k = 0, sum = 0; k < 256; ++k)
        if ((sum += histogram[(size_t) k]) >= n) { lo = k; break; }
    for (int k = 255, sum = 0; k >= 0; --k)
        if ((sum += histogram[(size_t) k]) >= n) { hi = k; break; }

    const juce::Colour c (colour);
    const juce::Colour dark ((juce::uint8) (c.getRed() * 0.4761905f), (juce::uint8) (c.getGreen() * 0.4761905f),
                             (juce::uint8) (c.getBlue() * 0.4761905f), c.getAlpha());
    const auto lift = [] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) * 0.5263158f); };
    const juce::Colour light (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());

    std::array<juce::PixelARGB, 256> ramp;
    for (int k = 0; k < 256; ++k)
    {
        const auto t = hi - lo >= 10 ? juce::jlimit (0.0f, 1.0f, (float) (k - lo) / (float) (hi - lo)) : 0.5f;
        const auto e = t < 0.5f ? dark.interpolatedWith (c, 2.0f * t) : c.interpolatedWith (light, 2.0f * t - 1.0f);
        ramp[(size_t) k] = e.getPixelARGB();
    }

    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
        {
            auto* px = reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y));
            const auto a = (juce::uint32) px->getAlpha();
            if (a == 0)
                continue;

            const auto& e = ramp[(size_t) levelOf (*px)];
            px->setARGB ((juce::uint8) a, (juce::uint8) (e.getRed() * a / 255), (juce::uint8) (e.getGreen() * a / 255),
                         (juce::uint8) (e.getBlue() * a / 255));
        }

    return copy;
}

juce::Image QSPad::renderSkinPicture (int finish, int value, float scale, bool wantLowDetail)
{
    const auto oldLowDetail = lowDetail;
    const auto oldSeed = activeSkinSeed;
    const auto oldFinish = look->finish;
    lowDetail = wantLowDetail;
    activeSkinSeed = value;
    look->finish = finish;

    const auto side = [scale] (float frame) { return juce::jmax (8, (int) std::nearbyint ((double) scale * (double) frame)); };
    juce::Image picture (juce::Image::ARGB, side (padFrameWidth), side (padFrameHeight), true, juce::SoftwareImageType());
    {
        juce::Graphics g (picture);
        g.addTransform (juce::AffineTransform::scale (scale));
        paintShell (g);
    }

    activeSkinSeed = oldSeed;
    look->finish = oldFinish;
    lowDetail = oldLowDetail;
    return picture;
}

void QSPad::setSkinPreview (const juce::String& skinRef)
{
    if (skinRef.isEmpty() || ! skinRef.containsChar (':'))
    {
        skinPreviewOn = false;
        repaint();
        return;
    }

    int finish = 0, value = 0;
    parseSkinString (skinRef, finish, value);
    skinPreviewTint = skinTintColour (skinRef);
    ++skinPreviewGeneration;

    auto found = previewPictures.find (skinRef);
    if (found == previewPictures.end())
    {
        if (previewPictures.size() > 24)
            previewPictures.clear();
        found = previewPictures.emplace (skinRef, duotonePicture (renderSkinPicture (finish, value, 0.5f, true), skinPreviewTint)).first;
    }

    skinPreviewPicture = found->second;
    skinPreviewOn = true;
    repaint();
}

const juce::Image& QSPad::activeSkinDuotone()
{
    const auto key = juce::String (look->finish) + ":" + juce::String (activeSkinSeed);
    if (key == activeDuotoneKey && activeDuotonePicture.isValid())
        return activeDuotonePicture;

    activeDuotoneKey = key;
    activeDuotonePicture = duotonePicture (renderSkinPicture (look->finish, activeSkinSeed, 0.5f, true), buttonBaseColour());
    return activeDuotonePicture;
}
