/*
 * Draws a shaded picture of a relief mesh in software, with no graphics card involved. Vertices
 * are first turned, projected, lit and coloured into the caller's scratch buffers; triangles are
 * then filled from those buffers into an enlarged colour and depth grid, and the grid is finally
 * averaged down to an ARGB image. The depth grid holds reciprocal distances, so zero means nothing
 * drawn yet and larger means nearer. Skin and mask pixels come through one image reader each,
 * opened once per render, and the fill loop relies on every check made before it, since it indexes
 * the buffers without testing.
 */
#include "ui/pad/relief/ReliefRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <emmintrin.h>

namespace qs3d
{
namespace
{
// In design units, measured from the plane z = 0. The focal length is the fitted scale times this
// value, so a point on that plane is drawn at exactly the fitted scale and nearer points come out
// larger.
constexpr float cameraDistance = 3000.0f;

/** Reads an image's channels as bytes; one bitmap for the whole render. */
class ImageReader
{
public:
    explicit ImageReader (const juce::Image& image)
        : data (image, juce::Image::BitmapData::readOnly), format (image.getFormat())
    {
    }

    int width() const noexcept { return data.width; }
    int height() const noexcept { return data.height; }

    /** Premultiplied blue, green, red, alpha. */
    void read (int x, int y, float (&bgra)[4]) const noexcept
    {
        const auto* p = data.getPixelPointer (x, y);

        if (format == juce::Image::ARGB)
        {
            const auto* px = reinterpret_cast<const juce::PixelARGB*> (p);
            bgra[0] = px->getBlue(); bgra[1] = px->getGreen(); bgra[2] = px->getRed(); bgra[3] = px->getAlpha();
        }
        else if (format == juce::Image::RGB)
        {
            // RGB pixels carry no alpha, so they count as fully opaque.
            const auto* px = reinterpret_cast<const juce::PixelRGB*> (p);
            bgra[0] = px->getBlue(); bgra[1] = px->getGreen(); bgra[2] = px->getRed(); bgra[3] = 255.0f;
        }
        else
        {
            // Other formats are read as one byte per pixel, copied to all four channels so that it
            // serves as colour and as alpha alike.
            const auto a = (float) *p;
            bgra[0] = bgra[1] = bgra[2] = bgra[3] = a;
        }
    }

    /** Bilinear at texture pixel (x, y), already clamped; along x first. */
    void bilinear (float x, float y, float (&out)[4]) const noexcept
    {
        // ARGB takes the four-lane path; the scalar code below serves the other formats and does
        // its arithmetic in the same order.
        if (format == juce::Image::ARGB)
        {
            std::uint32_t quad[4];
            float fx = 0.0f, fy = 0.0f;
            quadAt (x, y, quad, fx, fy);
            _mm_storeu_ps (out, blendQuad (quad, fx, fy));
            return;
        }

        // Truncation equals rounding down here because the coordinates are never negative. The min
        // repeats the last column or row when the image is only one pixel wide or high.
        const auto x0 = (int) x, y0 = (int) y;
        const auto x1 = std::min (x0 + 1, data.width - 1), y1 = std::min (y0 + 1, data.height - 1);
        const auto fx = x - (float) x0, fy = y - (float) y0;
        float p00[4], p10[4], p01[4], p11[4];
        read (x0, y0, p00); read (x1, y0, p10); read (x0, y1, p01); read (x1, y1, p11);

        for (int c = 0; c < 4; ++c)
        {
            const auto top = p00[c] + (p10[c] - p00[c]) * fx;
            const auto bottom = p01[c] + (p11[c] - p01[c]) * fx;
            out[c] = top + (bottom - top) * fy;
        }
    }

    bool isArgb() const noexcept { return format == juce::Image::ARGB; }

    /** ARGB only: the four texels that bilinear() blends at (x, y), row by row, and the blend weights. */
    void quadAt (float x, float y, std::uint32_t (&quad)[4], float& fx, float& fy) const noexcept
    {
        const auto x0 = (int) x, y0 = (int) y;
        const auto x1 = std::min (x0 + 1, data.width - 1), y1 = std::min (y0 + 1, data.height - 1);
        fx = x - (float) x0;
        fy = y - (float) y0;
        quad[0] = argbAt (x0, y0); quad[1] = argbAt (x1, y0); quad[2] = argbAt (x0, y1); quad[3] = argbAt (x1, y1);
    }

    /** bilinear() of four ARGB texels, on four lanes at once; each lane rounds as the scalar code does. */
    static __m128 blendQuad (const std::uint32_t (&quad)[4], float fx, float fy) noexcept
    {
        // Each step has the form a + (b - a) * f, so equal neighbours give a difference of zero
        // and the value passes through unchanged.
        const auto q00 = lanes (quad[0]), q10 = lanes (quad[1]), q01 = lanes (quad[2]), q11 = lanes (quad[3]);
        const auto vx = _mm_set1_ps (fx);
        const auto top = _mm_add_ps (q00, _mm_mul_ps (_mm_sub_ps (q10, q00), vx));
        const auto bottom = _mm_add_ps (q01, _mm_mul_ps (_mm_sub_ps (q11, q01), vx));
        return _mm_add_ps (top, _mm_mul_ps (_mm_sub_ps (bottom, top), _mm_set1_ps (fy)));
    }

    /** The alpha channel alone of bilinear(). */
    float bilinearAlpha (float x, float y) const noexcept
    {
        const auto x0 = (int) x, y0 = (int) y;
        const auto x1 = std::min (x0 + 1, data.width - 1), y1 = std::min (y0 + 1, data.height - 1);
        const auto a00 = alphaAt (x0, y0), a10 = alphaAt (x1, y0), a01 = alphaAt (x0, y1), a11 = alphaAt (x1, y1);

        // Inside or outside a mask's outline the four values usually agree, and the blend would
        // return that same value, so the arithmetic is skipped.
        if (a00 == a10 && a00 == a01 && a00 == a11)
            return a00;

        const auto fx = x - (float) x0, fy = y - (float) y0;
        const auto top = a00 + (a10 - a00) * fx;
        const auto bottom = a01 + (a11 - a01) * fx;
        return top + (bottom - top) * fy;
    }

    /** Blue, green, red, alpha as floats. */
    static __m128 lanes (std::uint32_t argb) noexcept
    {
        // Interleaving with zero twice widens each byte to an unsigned 32-bit integer, so 255
        // stays 255 instead of turning negative. The lowest byte lands in lane 0.
        const auto zero = _mm_setzero_si128();
        return _mm_cvtepi32_ps (_mm_unpacklo_epi16 (_mm_unpacklo_epi8 (_mm_cvtsi32_si128 ((int) argb), zero), zero));
    }

private:
    std::uint32_t argbAt (int x, int y) const noexcept
    {
        // Valid for ARGB images only, because the pixel is reinterpreted without looking at the
        // format.
        return reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y))->getNativeARGB();
    }

    float alphaAt (int x, int y) const noexcept
    {
        const auto* p = data.getPixelPointer (x, y);

        if (format == juce::Image::ARGB)
            return (float) reinterpret_cast<const juce::PixelARGB*> (p)->getAlpha();
        if (format == juce::Image::RGB)
            return 255.0f;
        return (float) *p;
    }

    // Keeps the pixels accessible for as long as the reader lives, which spares opening the image
    // for each texel.
    juce::Image::BitmapData data;
    juce::Image::PixelFormat format;
};

/** Picture pixel of a design coordinate: scaled, half-pixel shifted, kept inside; NaN becomes 0. */
float texel (float scale, float design, int size) noexcept
{
    // Pixel i has its centre at i + 0.5, hence the shift. With scale 2, design coordinate 10 gives
    // 19.5, halfway between pixels 19 and 20.
    const auto t = scale * design - 0.5f;

    // Written as a negated comparison so that NaN, which fails every comparison, takes this branch
    // too.
    if (! (t > 0.0f))
        return 0.0f;

    // Stopping just short of the last pixel keeps the right-hand neighbour inside: for size 100
    // the limit is 98.999, which blends pixels 98 and 99.
    return std::min (t, std::max (0.0f, (float) size - 1.001f));
}

struct Rgb
{
    float r, g, b;
};

/** The colour divided by its alpha, the three divisions in one. */
Rgb unpremultiplied (const TextureSample& t) noexcept
{
    // The caller must have ruled out a zero alpha. _mm_set_ps takes the highest lane first, so
    // c[0] is red; the fourth lane is only filler.
    alignas (16) float c[4];
    _mm_store_ps (c, _mm_div_ps (_mm_set_ps (1.0f, t.b, t.g, t.r), _mm_set1_ps (t.a)));
    return { c[0], c[1], c[2] };
}

TextureSample sampleWith (const ImageReader& reader, float scale, float u, float v) noexcept
{
    // The reader delivers blue, green, red, alpha in 0..255; the result is reordered to red first
    // and scaled to 0..1, still premultiplied.
    alignas (16) float c[4];
    reader.bilinear (texel (scale, u, reader.width()), texel (scale, v, reader.height()), c);
    _mm_store_ps (c, _mm_div_ps (_mm_load_ps (c), _mm_set1_ps (255.0f)));
    return { c[2], c[1], c[0], c[3] };
}

/** A texture sample and its colour without alpha, kept while neighbouring pixels read the same plain stretch of
    texels (plain skins and the plain parts of patterned ones). */
struct TextureMemo
{
    // The texel value shared by all four blended texels; it means something only while `valid` is
    // set.
    std::uint32_t pixel = 0;
    bool valid = false;
    TextureSample sample;
    Rgb colour { 0.0f, 0.0f, 0.0f };
};

// Returns a reference to the memo itself, so the result lasts only until the next call with the
// same memo. The key is the texel value alone, without image or scale, so one memo must stay with
// one picture.
const TextureMemo& sampleRemembered (const ImageReader& reader, float scale, float u, float v, TextureMemo& memo) noexcept
{
    const auto x = texel (scale, u, reader.width()), y = texel (scale, v, reader.height());
    alignas (16) float c[4];

    if (reader.isArgb())
    {
        std::uint32_t quad[4];
        float fx = 0.0f, fy = 0.0f;
        reader.quadAt (x, y, quad, fx, fy);
        const auto uniform = quad[0] == quad[1] && quad[0] == quad[2] && quad[0] == quad[3];

        if (uniform && memo.valid && quad[0] == memo.pixel)
            return memo;

        // Four equal texels blend to their own value exactly.
        _mm_store_ps (c, uniform ? ImageReader::lanes (quad[0]) : ImageReader::blendQuad (quad, fx, fy));
        // A blended quad stores its first texel as well, but clearing `valid` keeps the next call
        // from taking that blend for a plain stretch.
        memo.pixel = quad[0];
        memo.valid = uniform;
    }
    else
    {
        reader.bilinear (x, y, c);
        memo.valid = false;
    }

    _mm_store_ps (c, _mm_div_ps (_mm_load_ps (c), _mm_set1_ps (255.0f)));
    memo.sample = { c[2], c[1], c[0], c[3] };
    // Nearly transparent samples get black instead of a division by a tiny alpha. The fill loop
    // tests the same limit before using the colour.
    memo.colour = memo.sample.a > 0.01f ? unpremultiplied (memo.sample) : Rgb { 0.0f, 0.0f, 0.0f };
    return memo;
}

// The result is on the 0..255 scale, not 0..1, which is why the caller compares it with 127.5.
float maskWith (const ImageReader& reader, float scale, float u, float v) noexcept
{
    return reader.bilinearAlpha (texel (scale, u, reader.width()), texel (scale, v, reader.height()));
}

// The top byte, alpha, is ignored.
Rgb splitColour (std::uint32_t argb) noexcept
{
    return { (float) ((argb >> 16) & 0xffu) / 255.0f, (float) ((argb >> 8) & 0xffu) / 255.0f, (float) (argb & 0xffu) / 255.0f };
}

struct Vec3
{
    float x, y, z;
};

Vec3 normalised (Vec3 v) noexcept
{
    const auto len = std::sqrt (v.x * v.x + v.y * v.y + v.z * v.z);

    // A vector too short to have a direction, or one with NaN, becomes zero; its dot products are
    // then zero, so it adds no light.
    if (! (len > 1.0e-12f))
        return { 0.0f, 0.0f, 0.0f };

    return { v.x / len, v.y / len, v.z / len };
}

float dot (Vec3 a, Vec3 b) noexcept { return a.x * b.x + a.y * b.y + a.z * b.z; }

bool drawnFrom (Facing facing, float f) noexcept
{
    switch (facing)
    {
        case Facing::frontOnly: return f > -0.15f;
        case Facing::backOnly:  return f < 0.15f;
        case Facing::both:      break;
    }

    return true;
}

// There is no clipping against the camera plane: a vertex level with or behind the camera fails
// the `iw` test and its whole triangle is dropped. Rejecting NaN and infinity here also protects
// the later conversions to pixel indices.
bool finite (const ProjectedVertex& p) noexcept
{
    return std::isfinite (p.x) && std::isfinite (p.y) && std::isfinite (p.iw) && p.iw > 0.0f
        && std::isfinite (p.u) && std::isfinite (p.v) && std::isfinite (p.diffuse) && std::isfinite (p.specular)
        && std::isfinite (p.r) && std::isfinite (p.g) && std::isfinite (p.b)
        && std::isfinite (p.sheen) && std::isfinite (p.sheenSpecular);
}

/** The darker oval, grip ridges and holes of the back shell, as a factor on the base colour. */
float backShellFactor (float u, float v) noexcept
{
    // An ellipse around (660, 430) with radii 250 and 120. Its centre gives e = 0 and factor 0.68;
    // at (660, 545) e is about 0.92, which falls in the darker ring at 0.612; outside it the
    // factor is 0.85.
    const auto ev = (v - 430.0f) / 120.0f, eu = (u - 660.0f) / 250.0f;
    const auto e = ev * ev + eu * eu;
    auto k = e <= 0.9f ? 0.85f * 0.8f : (e < 1.0f ? 0.85f * 0.72f : 0.85f);

    // 64 is the squared radius, so each hole is a disc of radius 8.
    const auto near = [u, v] (float cx, float cy) { return (u - cx) * (u - cx) + (v - cy) * (v - cy) < 64.0f; };

    if (near (430.0f, 560.0f) || near (890.0f, 560.0f))
        k *= 0.45f;

    // Diagonal ripples in the two lower corners, because the sine runs over u + v. They scale the
    // factor between 0.8 and 1.
    if (v > 690.0f && (u < 330.0f || u > 990.0f))
        k *= 0.9f + 0.1f * std::sin (0.35f * (u + v));

    return k;
}

std::uint8_t channelByte (float value) noexcept
{
    // Catches negative values and NaN; converting either straight to an unsigned byte would not be
    // well defined.
    if (! (value > 0.0f))
        return 0;

    // Fractions are cut off, so 0.5 gives 127, and overbright values stop at 255.
    return (std::uint8_t) std::min (255.0f, std::trunc (value * 255.0f));
}
} // namespace

TextureSample sampleTexture (const FlatPadPicture& texture, float u, float v)
{
    if (! texture.picture.isValid())
        return {};

    // Opens the bitmap for this one sample, so loops should keep a reader of their own as
    // renderReliefPicture does.
    const ImageReader reader (texture.picture);
    return sampleWith (reader, texture.scale, u, v);
}

// The scratch buffers are overwritten on every call and keep their storage between calls, so one
// Scratch must not serve two renders at the same time.
juce::Image renderReliefPicture (Scratch& scratch, const Mesh& mesh, const FlatPadPicture& texture,
                                 int width, int height, const View& view, int supersample)
{
    // Sizes below 8 are raised to 8, so the returned image can be larger than requested.
    const auto W = std::max (width, 8), H = std::max (height, 8);
    const auto s = juce::jlimit (1, 3, supersample);
    const auto Ws = W * s, Hs = H * s;
    const auto pixelCount = (size_t) Ws * (size_t) Hs;

    if (scratch.depth.size() != pixelCount)
        scratch.depth.resize (pixelCount);
    if (scratch.colour.size() != pixelCount)
        scratch.colour.resize (pixelCount);

    // Depth zero lies behind every drawable point, since those have a positive reciprocal
    // distance. Colour zero marks a sample as uncovered for the final averaging.
    std::fill (scratch.depth.begin(), scratch.depth.end(), 0.0f);
    std::fill (scratch.colour.begin(), scratch.colour.end(), 0u);

    const auto vertexCount = mesh.vertices.size();
    scratch.projected.resize (vertexCount);
    scratch.rim.resize (vertexCount);

    // Camera.
    const auto cy = std::cos (view.yaw), sy = std::sin (view.yaw);
    const auto cp = std::cos (view.pitch), sp = std::sin (view.pitch);
    const auto cr = std::cos (view.roll), sr = std::sin (view.roll);
    // The mesh extent is widened for roll, then padded by 1.22 in height and 1.08 in width; the
    // smaller fit wins. Without roll and at zoom 1, a 1000 by 500 mesh on a 1080 by 610 grid gives
    // 1 for both. Zoom acts on the width fit only, so the height fit caps it.
    const auto fitA = (float) Hs / ((std::abs (cr) * mesh.height + std::abs (sr) * mesh.width) * 1.22f);
    const auto fitB = (float) Ws * view.zoom / ((std::abs (sr) * mesh.height + std::abs (cr) * mesh.width) * 1.08f);
    const auto focal = std::min (fitA, fitB) * cameraDistance;
    const auto centreX = (float) Ws * 0.5f, centreY = (float) Hs * 0.5f;

    // Lights.
    const auto light = normalised ({ -0.45f, -0.62f, 0.64f });
    // The half vector between the light and a viewer along +z. Both are fixed relative to the
    // viewer, so highlights travel over the body as it turns.
    const auto halfMain = normalised ({ light.x, light.y, light.z + 1.0f });
    const auto facingFactor = cy * cp;
    const auto withSheen = view.sheenStrength > 0.001f;
    // Stripes and shimmer exclude each other: any positive stripe count turns the shimmer off.
    const auto withShimmer = view.stripeCount <= 0;
    // The limit also bounds the indices into the view's slope and offset lists.
    const auto stripes = juce::jlimit (0, 8, (int) view.stripeCount);
    // Kept above zero because the fill loop divides by it.
    const auto stripeWidth = std::max (view.stripeWidth, 0.001f);

    // Texture.
    std::optional<ImageReader> picture, mask;

    if (texture.picture.isValid())
        picture.emplace (texture.picture);

    // The mask is read with the picture's scale, so it is used only when both have the same pixel
    // size.
    if (picture && texture.mask.isValid() && texture.mask.getWidth() == texture.picture.getWidth()
        && texture.mask.getHeight() == texture.picture.getHeight())
        mask.emplace (texture.mask);

    const auto base = splitColour (texture.averageColour.getARGB());
    const auto rimColour = splitColour (view.rimColour);
    const auto sheenColour = splitColour (view.sheenColour);

    // Vertices.
    for (size_t i = 0; i < vertexCount; ++i)
    {
        const auto& vx = mesh.vertices[i];
        auto& p = scratch.projected[i];

        // Yaw about y, then pitch about x, then roll about z. The normal below must go through the
        // same order, or the lighting would slide off the shape.
        const auto xa = vx.x * cy + vx.z * sy, za = vx.z * cy - vx.x * sy;
        const auto yb = vx.y * cp - za * sp, zb = vx.y * sp + za * cp;
        const auto xc = xa * cr - yb * sr, yc = xa * sr + yb * cr;

        const auto nxa = vx.nx * cy + vx.nz * sy, nza = vx.nz * cy - vx.nx * sy;
        const auto nyb = vx.ny * cp - nza * sp, nzb = vx.ny * sp + nza * cp;
        const Vec3 n { nxa * cr - nyb * sr, nxa * sr + nyb * cr, nzb };

        // Larger means nearer. At zb = 0 this is 1/3000 and at zb = 300 it is 1/2700, so the
        // nearer point is drawn about 11 percent larger.
        p.iw = 1.0f / (cameraDistance - zb);
        p.x = focal * xc * p.iw + centreX;
        p.y = focal * yc * p.iw + centreY;
        p.u = vx.u;
        p.v = vx.v;
        p.diffuse = std::max (0.0f, dot (light, n));
        p.specular = std::pow (std::max (0.0f, dot (halfMain, n)), 28.0f);
        p.sheen = 0.0f;
        p.sheenSpecular = 0.0f;

        if (withSheen)
        {
            // This light sits at a point above the mesh and in front of it, so its direction
            // differs from vertex to vertex, unlike the main light.
            const auto ls = normalised ({ -xc, -1.4f * mesh.height - yc, 260.0f - zb });
            // Brighter towards the top: 1.3 half a mesh height above the centre, 0.6 half a height
            // below.
            const auto fh = juce::jlimit (0.6f, 1.3f, 0.95f - 0.7f * yc / mesh.height);
            const auto q = xc / (0.62f * mesh.width);
            // Fades to zero at 0.62 mesh widths on either side of the centre.
            const auto fw = std::max (0.0f, 1.0f - q * q);
            // The product of the two sines stays within -1..1, so the shimmer runs from 0.44 to 1.
            const auto shimmer = withShimmer ? 0.72f + 0.28f * std::sin (0.017f * xc + 1.3f * view.time)
                                                                 * std::sin (0.006f * xc - 0.55f * view.time + 1.3f)
                                             : 1.0f;
            p.sheen = std::max (0.0f, dot (ls, n)) * view.sheenStrength * fw * fh * shimmer;
            const auto hs = normalised ({ ls.x, ls.y, ls.z + 1.0f });
            p.sheenSpecular = fw * view.sheenStrength * std::pow (std::max (0.0f, dot (hs, n)), 24.0f) * 0.55f;
        }

        // Cubing confines the glow to steep angles: a normal with z = 0.5 gets 0.125 of the
        // strength, one turned fully sideways or away gets all of it.
        const auto facingAway = 1.0f - std::max (n.z, 0.0f);
        scratch.rim[i] = facingAway * facingAway * facingAway * view.rimStrength;

        Rgb colour = base;

        // Vertex colours are what the walls blend between, so a wall takes on the skin's colour at
        // its texture point. Where the skin is almost transparent, the average colour stays.
        if (picture)
        {
            const auto t = sampleWith (*picture, texture.scale, vx.u, vx.v);

            if (t.a > 0.05f)
                colour = { t.r / t.a, t.g / t.a, t.b / t.a };
        }

        p.r = colour.r;
        p.g = colour.g;
        p.b = colour.b;
    }

    // Where the glint stripes cross each row, and each column's place across the picture.
    TextureMemo memo;

    if (stripes > 0)
    {
        // These tables depend only on the column or the row, so the fill loop looks them up
        // instead of computing them per pixel. Stripe i of row y is at y * stripes + i.
        scratch.columnX.resize ((size_t) Ws);
        scratch.stripeCentres.resize ((size_t) Hs * (size_t) stripes);

        for (int x = 0; x < Ws; ++x)
            scratch.columnX[(size_t) x] = ((float) x + 0.5f) / (float) Ws;

        for (int y = 0; y < Hs; ++y)
        {
            const auto sy2 = ((float) y + 0.5f) / (float) Hs;

            for (int i = 0; i < stripes; ++i)
                scratch.stripeCentres[(size_t) y * (size_t) stripes + (size_t) i] = sy2 * view.stripeSlope[(size_t) i] + view.stripeOffset[(size_t) i];
        }
    }

    // Triangles.
    for (const auto& tri : mesh.triangles)
    {
        if (! drawnFrom (tri.facing, facingFactor))
            continue;

        const std::int32_t index[3] = { tri.a, tri.b, tri.c };

        // A triangle with an index outside the vertex list is skipped whole, before any pointer is
        // formed from it.
        if (std::any_of (std::begin (index), std::end (index), [vertexCount] (std::int32_t k) { return k < 0 || (size_t) k >= vertexCount; }))
            continue;

        const ProjectedVertex* v[3] = { &scratch.projected[(size_t) index[0]], &scratch.projected[(size_t) index[1]],
                                        &scratch.projected[(size_t) index[2]] };

        if (! finite (*v[0]) || ! finite (*v[1]) || ! finite (*v[2]))
            continue;

        const double x0 = v[0]->x, y0 = v[0]->y, x1 = v[1]->x, y1 = v[1]->y, x2 = v[2]->x, y2 = v[2]->y;
        // Twice the signed area. Either winding is accepted: dividing by the signed value makes
        // the weights positive inside the triangle in both cases.
        const auto area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);

        // Drops slivers that would blow up the divisions below; the negated form drops NaN as
        // well.
        if (! (std::abs (area) >= 0.0001) || ! std::isfinite (area))
            continue;

        float D[3], S[3], rim[3];
        const auto kind = tri.kind;

        for (int k = 0; k < 3; ++k)
        {
            const auto& p = *v[k];
            const auto shade = mesh.vertices[(size_t) index[k]].shade;
            rim[k] = scratch.rim[(size_t) index[k]];

            // Front and top faces keep a high base brightness so the skin stays readable; back and
            // walls depend more on the light and are also scaled by the vertex shade.
            switch (kind)
            {
                case FaceKind::front: D[k] = 0.8f + 0.34f * p.diffuse; S[k] = 0.3f * p.specular; break;
                case FaceKind::back:  D[k] = (0.32f + 0.8f * p.diffuse) * shade; S[k] = 0.28f * p.specular; break;
                case FaceKind::top:   D[k] = 0.78f + 0.36f * p.diffuse; S[k] = 0.35f * p.specular; break;
                case FaceKind::wall:
                default:              D[k] = (0.32f + 0.8f * p.diffuse) * shade; S[k] = 0.28f * p.specular; break;
            }
        }

        const auto textured = kind == FaceKind::front || kind == FaceKind::top;
        // The body's two faces are cut to the mask pixel by pixel, so their outline can be finer
        // than the mesh.
        const auto outlined = (kind == FaceKind::front || kind == FaceKind::back) && mask.has_value();

        // Bounds, clamped in floating point before any integer conversion.
        const auto minX = std::max (0.0, std::floor (std::min ({ x0, x1, x2 })));
        const auto maxX = std::min ((double) (Ws - 1), std::ceil (std::max ({ x0, x1, x2 })));
        const auto minY = std::max (0.0, std::floor (std::min ({ y0, y1, y2 })));
        const auto maxY = std::min ((double) (Hs - 1), std::ceil (std::max ({ y0, y1, y2 })));

        if (minX > maxX || minY > maxY)
            continue;

        // All four values now lie within the grid, so the conversions cannot overflow.
        const auto left = (int) minX, right = (int) maxX, top = (int) minY, bottom = (int) maxY;
        // The change of each corner weight per pixel to the right. They add up to zero, which
        // keeps the weights' sum at 1 along the row.
        const auto d0 = (y1 - y2) / area, d1 = (y2 - y0) / area, d2 = -(d0 + d1);
        const double steps[3] = { d0, d1, d2 };

        for (int y = top; y <= bottom; ++y)
        {
            const auto px = left + 0.5, py = y + 0.5;
            double lambda[3];
            // Weights at the centre of the row's leftmost pixel; later pixels are reached by
            // adding steps.
            lambda[0] = ((x1 - px) * (y2 - py) - (y1 - py) * (x2 - px)) / area;
            lambda[1] = ((y0 - py) * (x2 - px) - (x0 - px) * (y2 - py)) / area;
            lambda[2] = 1.0 - lambda[0] - lambda[1];

            // Narrow the row to where every weight is non-negative, never past the row's own ends.
            double first = left, last = right;

            for (int k = 0; k < 3; ++k)
            {
                // A rising weight moves the start. With weight -2 and step 0.5 at left = 10, the
                // quotient just under 4 rounds up to 4, so the row starts at 14. The small
                // tolerance keeps pixels lying exactly on an edge, so triangles sharing it leave
                // no gap.
                if (steps[k] > 1.0e-9)
                    first = std::max (first, left + std::ceil ((-lambda[k] - 0.00001) / steps[k]));
                else if (steps[k] < -1.0e-9)
                    last = std::min (last, left + std::floor ((lambda[k] + 0.00001) / -steps[k]));
                else if (lambda[k] < -0.00001)
                    last = first - 1.0;
            }

            if (! (first <= last))
                continue;

            const auto rowStart = (int) first, rowEnd = (int) last;
            const auto rowOffset = (size_t) y * (size_t) Ws;

            for (int x = rowStart; x <= rowEnd; ++x)
            {
                const auto dx = (double) (x - left);
                // The tolerance can leave a weight slightly negative, hence the clamp. Multiplying
                // by `iw` makes the sum z the pixel's own reciprocal distance.
                const auto w0 = (float) std::max (0.0, lambda[0] + d0 * dx) * v[0]->iw;
                const auto w1 = (float) std::max (0.0, lambda[1] + d1 * dx) * v[1]->iw;
                const auto w2 = (float) std::max (0.0, lambda[2] + d2 * dx) * v[2]->iw;
                const auto z = w0 + w1 + w2;
                auto& depth = scratch.depth[rowOffset + (size_t) x];

                // On equal depth the pixel drawn first stays, so triangle order decides ties.
                // Passing this test also means z is positive, so the division below is sound.
                if (! (z > depth))
                    continue;

                alignas (16) float w[4];
                // Perspective-correct weights: midway on screen between corners at distances 2000
                // and 3000, they come to 0.6 and 0.4 in favour of the nearer one.
                _mm_store_ps (w, _mm_div_ps (_mm_set_ps (0.0f, w2, w1, w0), _mm_set1_ps (z)));
                const auto mix = [&w] (float a, float b, float c) { return w[0] * a + w[1] * b + w[2] * c; };
                const auto u = mix (v[0]->u, v[1]->u, v[2]->u);
                const auto vv = mix (v[0]->v, v[1]->v, v[2]->v);

                // Leaves before colour and depth are written, so whatever lies behind the cut-away
                // part can still show.
                if (outlined && maskWith (*mask, texture.scale, u, vv) < 127.5f)
                    continue;

                Rgb c = base;

                if (kind == FaceKind::back)
                {
                    const auto k = backShellFactor (u, vv);
                    c = { k * base.r, k * base.g, k * base.b };
                }
                else if (textured)
                {
                    if (picture)
                    {
                        const auto& t = sampleRemembered (*picture, texture.scale, u, vv, memo);

                        // Without a mask the skin's own alpha cuts the outline of the front.
                        // Raised tops are not cut and fall back to the average colour where the
                        // skin is transparent.
                        if (kind == FaceKind::front && ! mask && t.sample.a < 0.5f)
                            continue;

                        if (t.sample.a > 0.01f)
                            c = t.colour;
                    }
                }
                else
                {
                    c = { mix (v[0]->r, v[1]->r, v[2]->r), mix (v[0]->g, v[1]->g, v[2]->g), mix (v[0]->b, v[1]->b, v[2]->b) };
                }

                const auto Dp = mix (D[0], D[1], D[2]), Sp = mix (S[0], S[1], S[2]), rimP = mix (rim[0], rim[1], rim[2]);
                auto sheen = mix (v[0]->sheen, v[1]->sheen, v[2]->sheen);
                auto sheenSpec = mix (v[0]->sheenSpecular, v[1]->sheenSpecular, v[2]->sheenSpecular);

                // Very weak sheen skips the stripe loop, as the change would hardly be visible.
                if (stripes > 0 && sheen > 0.002f)
                {
                    const auto sx = scratch.columnX[(size_t) x];
                    const auto* centres = scratch.stripeCentres.data() + (size_t) y * (size_t) stripes;
                    float g = 0.0f;

                    // A stripe a whole width away or more adds nothing; the division is the costly part.
                    for (int i = 0; i < stripes; ++i)
                    {
                        const auto d = std::abs (sx - centres[i]);

                        if (! (d >= stripeWidth))
                            g += std::max (0.0f, 1.0f - d / stripeWidth);
                    }

                    // Between stripes the sheen drops to 0.55, on a single stripe's centre it
                    // reaches 1.45, and overlapping stripes stop at 1.9.
                    const auto factor = std::min (g, 1.5f) * 0.9f + 0.55f;
                    sheen *= factor;
                    sheenSpec *= factor;
                }

                // Diffuse light and tinted sheen scale the surface colour, while highlight, rim
                // and sheen gloss are added on top and so show even on black.
                const auto lit = [&] (float cc, float rc, float sc)
                { return (sheen * sc + Dp) * cc + Sp + rimP * rc * 0.6f + (0.12f * sheen + sheenSpec) * sc; };

                const auto red = channelByte (lit (c.r, rimColour.r, sheenColour.r));
                const auto green = channelByte (lit (c.g, rimColour.g, sheenColour.g));
                const auto blue = channelByte (lit (c.b, rimColour.b, sheenColour.b));

                // The full top byte marks the sample as covered, which keeps a black pixel
                // distinct from an empty one. Depth is stored only together with a colour.
                scratch.colour[rowOffset + (size_t) x] = 0xff000000u | ((std::uint32_t) red << 16) | ((std::uint32_t) green << 8) | blue;
                depth = z;
            }
        }
    }

    // Down-sample with coverage as alpha.
    juce::Image result (juce::Image::ARGB, W, H, true, juce::SoftwareImageType());
    {
        // The enclosing block releases the pixel access before the image is returned.
        const juce::Image::BitmapData out (result, juce::Image::BitmapData::writeOnly);
        const auto samples = (float) (s * s);

        for (int y = 0; y < H; ++y)
        {
            for (int x = 0; x < W; ++x)
            {
                std::uint32_t red = 0, green = 0, blue = 0, count = 0;

                for (int j = 0; j < s; ++j)
                {
                    const auto* row = scratch.colour.data() + (size_t) (y * s + j) * (size_t) Ws + (size_t) (x * s);

                    for (int i = 0; i < s; ++i)
                    {
                        const auto c = row[i];

                        // A top byte of zero means no triangle reached this sample.
                        if (c < 0x01000000u)
                            continue;

                        red += (c >> 16) & 0xffu;
                        green += (c >> 8) & 0xffu;
                        blue += c & 0xffu;
                        ++count;
                    }
                }

                // The image was created cleared, so uncovered pixels are already transparent.
                if (count == 0)
                    continue;

                auto* px = reinterpret_cast<juce::PixelARGB*> (out.getPixelPointer (x, y));
                // Colour sums are divided by all samples, not just the covered ones, which gives
                // the premultiplied values PixelARGB holds. With s = 2 and three covered samples
                // of red 200, alpha is 191 and red is 150.
                px->setARGB ((juce::uint8) ((float) count / samples * 255.0f), (juce::uint8) ((float) red / samples),
                             (juce::uint8) ((float) green / samples), (juce::uint8) ((float) blue / samples));
            }
        }
    }

    return result;
}
} // namespace qs3d
