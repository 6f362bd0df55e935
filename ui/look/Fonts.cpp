#include "ui/look/Fonts.h"
#include "ui/look/LookState.h"

#include "GlimmerknollFonts.h"

#include <vector>

namespace
{
// An embedded face laid on the pixel grid. The framework draws each glyph with its baseline on a whole pixel but
// leaves every height where the outline puts it: at the editor's sizes the x-height falls between two rows and the
// gap under the dot of an "i" or "j", less than a pixel, fills in, so "live" reads "llve". For each pixel size this
// face moves the x-height onto a whole pixel and keeps a whole empty row or more between the dots and the stems;
// the outlines, widths and spacing stay those of the font file.
class GridFittedTypeface final : public juce::Typeface
{
public:
    explicit GridFittedTypeface (juce::Typeface::Ptr fileFace)
        : juce::Typeface (fileFace->getName(), fileFace->getStyle()), face (std::move (fileFace))
    {
        xHeight = outlineOf ('x').getBounds().getY();
        // The dot of the "i": the part of its outline that ends above the x-height.
        for (const auto& part : partsOf (outlineOf ('i')))
            if (part.getBottom() < xHeight - 0.005f)
                dotBottom = juce::jmax (dotBottom, part.getBottom());
        if (xHeight >= 0.0f)
            xHeight = 0.0f;
    }

    float getAscent() const override { return face->getAscent(); }
    float getDescent() const override { return face->getDescent(); }
    float getHeightToPointsFactor() const override { return face->getHeightToPointsFactor(); }
    float getStringWidth (const juce::String& text) override { return face->getStringWidth (text); }
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override
    {
        face->getGlyphPositions (text, glyphs, xOffsets);
    }
    bool getOutlineForGlyph (int glyph, juce::Path& path) override { return face->getOutlineForGlyph (glyph, path); }

    juce::EdgeTable* getEdgeTableForGlyph (int glyph, const juce::AffineTransform& t, float) override
    {
        juce::Path path;
        if (! face->getOutlineForGlyph (glyph, path) || path.isEmpty())
            return nullptr;

        // Only a glyph drawn upright at its pixel size with its baseline at the origin (how the renderer's glyph
        // cache asks) can be fitted; the renderer then puts that origin on a whole pixel.
        const float pixels = t.mat11;
        if (t.mat01 == 0.0f && t.mat10 == 0.0f && t.mat02 == 0.0f && t.mat12 == 0.0f && pixels >= 3.0f && pixels < 48.0f
            && xHeight < 0.0f)
            fitToPixels (path, pixels);

        return new juce::EdgeTable (path.getBoundsTransformed (t).getSmallestIntegerContainer().expanded (1, 0), path, t);
    }

private:
    juce::Typeface::Ptr face;
    float xHeight = 0.0f;        ///< top of the "x", in font heights (negative: above the baseline)
    float dotBottom = -1.0e6f;   ///< bottom of the dot of the "i"; very negative when the face has none

    juce::Path outlineOf (juce::juce_wchar c)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        face->getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
        juce::Path path;
        if (! glyphs.isEmpty())
            face->getOutlineForGlyph (glyphs[0], path);
        return path;
    }

    static std::vector<juce::Rectangle<float>> partsOf (const juce::Path& path)
    {
        std::vector<juce::Rectangle<float>> parts;
        juce::Path part;
        const auto finish = [&]
        {
            if (! part.isEmpty())
                parts.push_back (part.getBounds());
            part.clear();
        };
        for (juce::Path::Iterator i (path); i.next();)
            switch (i.elementType)
            {
                case juce::Path::Iterator::startNewSubPath: finish(); part.startNewSubPath (i.x1, i.y1); break;
                case juce::Path::Iterator::lineTo: part.lineTo (i.x1, i.y1); break;
                case juce::Path::Iterator::quadraticTo: part.quadraticTo (i.x1, i.y1, i.x2, i.y2); break;
                case juce::Path::Iterator::cubicTo: part.cubicTo (i.x1, i.y1, i.x2, i.y2, i.x3, i.y3); break;
                case juce::Path::Iterator::closePath: part.closeSubPath(); break;
                default: break;
            }
        finish();
        return parts;
    }

    /** Moves the outline's heights (font heights, baseline 0) for a size of pixels: the baseline stays, the
        x-height lands on a whole pixel, the dots end a whole number of pixels (at least one) above it, and what
        lies higher moves with them. */
    void fitToPixels (juce::Path& path, float pixels) const
    {
        const float x = xHeight, fittedX = std::round (xHeight * pixels) / pixels;
        const bool dotted = dotBottom > -1.0f;
        const float gapPixels = (x - dotBottom) * pixels;
        const float fittedDot = dotted ? fittedX - juce::jmax (1.0f, std::round (gapPixels)) / pixels : 0.0f;
        const auto fit = [&] (float y)
        {
            if (y >= 0.0f)
                return y;
            if (y >= x)
                return y * (fittedX / x);
            if (dotted && y >= dotBottom)
                return fittedX + (y - x) * (fittedDot - fittedX) / (dotBottom - x);
            return y + (dotted ? fittedDot - dotBottom : fittedX - x);
        };

        juce::Path fitted;
        for (juce::Path::Iterator i (path); i.next();)
            switch (i.elementType)
            {
                case juce::Path::Iterator::startNewSubPath: fitted.startNewSubPath (i.x1, fit (i.y1)); break;
                case juce::Path::Iterator::lineTo: fitted.lineTo (i.x1, fit (i.y1)); break;
                case juce::Path::Iterator::quadraticTo: fitted.quadraticTo (i.x1, fit (i.y1), i.x2, fit (i.y2)); break;
                case juce::Path::Iterator::cubicTo:
                    fitted.cubicTo (i.x1, fit (i.y1), i.x2, fit (i.y2), i.x3, fit (i.y3));
                    break;
                case juce::Path::Iterator::closePath: fitted.closeSubPath(); break;
                default: break;
            }
        fitted.setUsingNonZeroWinding (path.isUsingNonZeroWinding());
        path.swapWithPath (fitted);
    }
};

#if JUCE_WINDOWS
juce::uint32 bigEndian32 (const juce::uint8* p) noexcept
{
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
}

void putBigEndian32 (juce::MemoryOutputStream& out, juce::uint32 v)
{
    out.writeIntBigEndian ((int) v);
}

// The font file that a WOFF file wraps. Windows' font loader takes TrueType and OpenType data only (FreeType on
// Linux reads WOFF itself). Each table is stored as it is or zlib-compressed; any table that does not unpack to
// its stated length, or lies outside the file, gives an empty block.
juce::MemoryBlock sfntFromWoff (const void* data, size_t size)
{
    const auto* bytes = static_cast<const juce::uint8*> (data);

    if (size < 44 || bigEndian32 (bytes) != 0x774f4646) // "wOFF"
        return {};

    const auto tableCount = (int) ((bytes[12] << 8) | bytes[13]);

    if (tableCount == 0 || 44 + (size_t) tableCount * 20 > size)
        return {};

    int searchRange = 1, entrySelector = 0;
    while (searchRange * 2 <= tableCount)
    {
        searchRange *= 2;
        ++entrySelector;
    }

    juce::MemoryOutputStream out;
    putBigEndian32 (out, bigEndian32 (bytes + 4)); // the wrapped file's own signature
    out.writeShortBigEndian ((short) tableCount);
    out.writeShortBigEndian ((short) (searchRange * 16));
    out.writeShortBigEndian ((short) entrySelector);
    out.writeShortBigEndian ((short) (tableCount * 16 - searchRange * 16));

    std::vector<juce::MemoryBlock> tables;
    auto offset = (juce::uint32) (12 + tableCount * 16);

    for (int i = 0; i < tableCount; ++i)
    {
        const auto* entry = bytes + 44 + i * 20;
        const auto at = bigEndian32 (entry + 4), stored = bigEndian32 (entry + 8), length = bigEndian32 (entry + 12);

        if ((size_t) at + stored > size || stored > length || length > (64u << 20))
            return {};

        juce::MemoryBlock table;

        if (stored == length)
        {
            table.append (bytes + at, length);
        }
        else
        {
            juce::GZIPDecompressorInputStream unpack (new juce::MemoryInputStream (bytes + at, stored, false), true,
                                                      juce::GZIPDecompressorInputStream::zlibFormat);
            table.setSize (length);

            if (unpack.read (table.getData(), (int) length) != (int) length)
                return {};
        }

        putBigEndian32 (out, bigEndian32 (entry));      // tag
        putBigEndian32 (out, bigEndian32 (entry + 16)); // checksum of the unpacked table
        putBigEndian32 (out, offset);
        putBigEndian32 (out, length);
        offset += (length + 3u) & ~3u;
        tables.push_back (std::move (table));
    }

    for (const auto& table : tables)
    {
        out.write (table.getData(), table.getSize());
        out.writeRepeatedByte (0, ((table.getSize() + 3u) & ~(size_t) 3u) - table.getSize());
    }

    return out.getMemoryBlock();
}
#endif

juce::Typeface::Ptr typefaceFromMemory (const char* data, int size)
{
    jassert (data != nullptr && size > 0);
#if JUCE_WINDOWS
    const auto unwrapped = sfntFromWoff (data, (size_t) size);
    auto fileFace = unwrapped.isEmpty() ? juce::Typeface::createSystemTypefaceFor (data, (size_t) size)
                                        : juce::Typeface::createSystemTypefaceFor (unwrapped.getData(), unwrapped.getSize());
#else
    auto fileFace = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
#endif
    if (fileFace == nullptr)
        return {};
    return new GridFittedTypeface (fileFace);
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

#if ! JUCE_WINDOWS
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

#endif

#if JUCE_WINDOWS
// Windows: the first installed family that draws both kana and hangul, else the first that draws kana. The
// framework's loader takes no font collections (.ttc), so the faces are asked for by name.
bool drawsCharacter (juce::Typeface& face, juce::juce_wchar c)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    face.getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
    return glyphs.size() == 1 && glyphs[0] > 0 && glyphs[0] != 0xffff;
}

juce::Typeface::Ptr installedCjkFace (bool bold)
{
    juce::Typeface::Ptr kanaOnly;

    for (auto* family : { "Noto Sans CJK JP", "Source Han Sans JP", "Yu Gothic UI", "Meiryo UI", "Meiryo",
                          "MS UI Gothic", "Malgun Gothic" })
    {
        auto face = juce::Typeface::createSystemTypefaceFor (
            juce::Font (family, 16.0f, bold ? juce::Font::bold : juce::Font::plain));

        if (face == nullptr || face->getAscent() <= 0.0f || ! drawsCharacter (*face, 0x8a9e)) // 語
            continue;

        if (drawsCharacter (*face, 0xc5b8)) // 언
            return face;

        if (kanaOnly == nullptr && drawsCharacter (*face, 0x30dc)) // ボ
            kanaOnly = face;
    }

    return kanaOnly;
}
#endif

#if ! JUCE_WINDOWS
juce::StringArray cjkFontFiles (const char* weight)
{
    juce::StringArray files;

    for (auto* folder : { "/usr/share/fonts/opentype/noto", "/usr/share/fonts/noto-cjk",
                          "/usr/share/fonts/google-noto-cjk", "/usr/share/fonts/opentype/noto-cjk" })
        files.add (juce::String (folder) + "/NotoSansCJK-" + weight + ".ttc");

    return files;
}
#endif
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
#if JUCE_WINDOWS
    static const juce::Typeface::Ptr regular = installedCjkFace (false);
#else
    static const juce::Typeface::Ptr regular = loadSystemFontFile (cjkFontFiles ("Regular"));
#endif

    if (! bold)
        return regular;

    static const juce::Typeface::Ptr boldFace = [] {
#if JUCE_WINDOWS
        auto face = installedCjkFace (true);
#else
        auto face = loadSystemFontFile (cjkFontFiles ("Bold"));
#endif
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
