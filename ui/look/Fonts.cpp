#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"

#include "GlimmerknollFonts.h"

namespace
{
juce::Typeface::Ptr typefaceFromMemory (const char* data, int size)
{
    jassert (data != nullptr && size > 0);
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}

struct BodyFaces
{
    juce::Typeface::Ptr semiBold, bold;
};

const BodyFaces& bodyFaces()
{
    static const BodyFaces faces = []
    {
        BodyFaces f;
        f.semiBold = typefaceFromMemory (GlimmerknollFonts::titilliumweblatin600normal_woff,
                                         GlimmerknollFonts::titilliumweblatin600normal_woffSize);
        f.bold = typefaceFromMemory (GlimmerknollFonts::titilliumweblatin700normal_woff,
                                     GlimmerknollFonts::titilliumweblatin700normal_woffSize);
        return f;
    }();
    return faces;
}

float textFactor() noexcept
{
    return LookState::textScale * LookState::textBoost;
}

juce::Font makeFont (juce::Typeface::Ptr face, float height, float kerning, float horizontalScale)
{
    juce::Font font (face);
    font.setHeight (height);
    font.setExtraKerningFactor (kerning);
    font.setHorizontalScale (horizontalScale);
    return font;
}

// The Latin range of the embedded web subsets (the same for all three files).
bool embeddedFacesCover (juce::juce_wchar c) noexcept
{
    if (c <= 0xff)
        return true;

    if (c >= 0x2000 && c <= 0x206f)
        return true;

    switch (c)
    {
        case 0x131: case 0x152: case 0x153: case 0x2bb: case 0x2bc: case 0x2c6: case 0x2da: case 0x2dc:
        case 0x304: case 0x308: case 0x329: case 0x20ac: case 0x2122: case 0x2191: case 0x2193:
        case 0x2212: case 0x2215: case 0xfeff: case 0xfffd:
            return true;
        default:
            return false;
    }
}

juce::Typeface::Ptr loadSystemFontFile (const juce::StringArray& candidates)
{
    for (auto& path : candidates)
    {
        const juce::File file (path);

        if (! file.existsAsFile())
            continue;

        juce::MemoryMappedFile mapped (file, juce::MemoryMappedFile::readOnly);

        if (mapped.getData() == nullptr || mapped.getSize() == 0)
            continue;

        // The typeface keeps its own copy of the bytes, so the mapping may go.
        if (auto face = juce::Typeface::createSystemTypefaceFor (mapped.getData(), mapped.getSize()))
            if (face->getAscent() > 0.0f)
                return face;
    }

    return {};
}

juce::StringArray cjkFontFiles (const char* weight)
{
    juce::StringArray files;

    for (auto* folder : { "/usr/share/fonts/opentype/noto", "/usr/share/fonts/noto-cjk",
                          "/usr/share/fonts/google-noto-cjk", "/usr/share/fonts/opentype/noto-cjk" })
        files.add (juce::String (folder) + "/NotoSansCJK-" + weight + ".ttc");

    return files;
}
}

juce::Typeface::Ptr displayTypeface()
{
    static const juce::Typeface::Ptr face = typefaceFromMemory (GlimmerknollFonts::michromalatin400normal_woff,
                                                                GlimmerknollFonts::michromalatin400normal_woffSize);
    return face;
}

juce::Typeface::Ptr bodyTypeface (bool bold)
{
    const auto& faces = bodyFaces();
    return bold ? faces.bold : faces.semiBold;
}

juce::Font bodyFont (float size, bool bold)
{
    return makeFont (bodyTypeface (bold || LookState::boldText), size * 1.12f * textFactor(), 0.03f, 1.06f);
}

juce::Font bodyFontPlain (float size, bool bold)
{
    return makeFont (bodyTypeface (bold || LookState::boldText), size * 1.1f * textFactor(), 0.0f, 1.0f);
}

juce::Font displayFont (float size)
{
    return makeFont (displayTypeface(), size * textFactor(), 0.06f, 1.0f);
}

juce::Font displayFontCapped (float size)
{
    return makeFont (displayTypeface(), size * juce::jmin (textFactor(), 1.25f), 0.06f, 1.0f);
}

bool textNeedsCjkTypeface (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (! embeddedFacesCover (p.getAndAdvance()))
            return true;

    return false;
}

juce::Typeface::Ptr cjkTypeface (bool bold)
{
    static const juce::Typeface::Ptr regular = loadSystemFontFile (cjkFontFiles ("Regular"));

    if (! bold)
        return regular;

    static const juce::Typeface::Ptr boldFace = [] {
        auto face = loadSystemFontFile (cjkFontFiles ("Bold"));
        return face != nullptr ? face : regular;
    }();
    return boldFace;
}

juce::Font fontForText (const juce::Font& font, const juce::String& text)
{
    if (! textNeedsCjkTypeface (text))
        return font;

    const auto current = font.getTypefacePtr();
    const auto bold = current == bodyTypeface (true) || font.isBold();
    auto face = cjkTypeface (bold);

    if (face == nullptr || current == face || current == cjkTypeface (! bold))
        return font;

    return makeFont (face, font.getHeight(), font.getExtraKerningFactor(), font.getHorizontalScale());
}
