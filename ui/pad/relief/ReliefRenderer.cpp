#include "ui/pad/relief/ReliefRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qs3d
{
namespace
{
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
            const auto* px = reinterpret_cast<const juce::PixelRGB*> (p);
            bgra[0] = px->getBlue(); bgra[1] = px->getGreen(); bgra[2] = px->getRed(); bgra[3] = 255.0f;
        }
        else
        {
            const auto a = (float) *p;
            bgra[0] = bgra[1] = bgra[2] = bgra[3] = a;
        }
    }

    /** Bilinear at texture pixel (x, y), already clamped; along x first. */
    void bilinear (float x, float y, float (&out)[4]) const noexcept
    {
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

private:
    juce::Image::BitmapData data;
    juce::Image::PixelFormat format;
};

/** Picture pixel of a design coordinate: scaled, half-pixel shifted, kept inside; NaN becomes 0. */
float texel (float scale, float design, int size) noexcept
{
    const auto t = scale * design - 0.5f;

    if (! (t > 0.0f))
        return 0.0f;

    return std::min (t, std::max (0.0f, (float) size - 1.001f));
}

TextureSample sampleWith (const ImageReader& reader, float scale, float u, float v) noexcept
{
    float c[4];
    reader.bilinear (texel (scale, u, reader.width()), texel (scale, v, reader.height()), c);
    return { c[2] / 255.0f, c[1] / 255.0f, c[0] / 255.0f, c[3] / 255.0f };
}

float maskWith (const ImageReader& reader, float scale, float u, float v) noexcept
{
    float c[4];
    reader.bilinear (texel (scale, u, reader.width()), texel (scale, v, reader.height()), c);
    return c[3];
}

struct Rgb
{
    float r, g, b;
};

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
    const auto ev = (v - 430.0f) / 120.0f, eu = (u - 660.0f) / 250.0f;
    const auto e = ev * ev + eu * eu;
    auto k = e <= 0.9f ? 0.85f * 0.8f : (e < 1.0f ? 0.85f * 0.72f : 0.85f);

    const auto near = [u, v] (float cx, float cy) { return (u - cx) * (u - cx) + (v - cy) * (v - cy) < 64.0f; };

    if (near (430.0f, 560.0f) || near (890.0f, 560.0f))
        k *= 0.45f;

    if (v > 690.0f && (u < 330.0f || u > 990.0f))
        k *= 0.9f + 0.1f * std::sin (0.35f * (u + v));

    return k;
}

std::uint8_t channelByte (float value) noexcept
{
    if (! (value > 0.0f))
        return 0;

    return (std::uint8_t) std::min (255.0f, std::trunc (value * 255.0f));
}
} // namespace

TextureSample sampleTexture (const FlatPadPicture& texture, float u, float v)
{
    if (! texture.picture.isValid())
        return {};

    const ImageReader reader (texture.picture);
    return sampleWith (reader, texture.scale, u, v);
}

juce::Image renderReliefPicture (Scratch& scratch, const Mesh& mesh, const FlatPadPicture& texture,
                                 int width, int height, const View& view, int supersample)
{
    const auto W = std::max (width, 8), H = std::max (height, 8);
    const auto s = juce::jlimit (1, 3, supersample);
    const auto Ws = W * s, Hs = H * s;
    const auto pixelCount = (size_t) Ws * (size_t) Hs;

    if (scratch.depth.size() != pixelCount)
        scratch.depth.resize (pixelCount);
    if (scratch.colour.size() != pixelCount)
        scratch.colour.resize (pixelCount);

    std::fill (scratch.depth.begin(), scratch.depth.end(), 0.0f);
    std::fill (scratch.colour.begin(), scratch.colour.end(), 0u);

    const auto vertexCount = mesh.vertices.size();
    scratch.projected.resize (vertexCount);
    scratch.rim.resize (vertexCount);

    // Camera.
    const auto cy = std::cos (view.yaw), sy = std::sin (view.yaw);
    const auto cp = std::cos (view.pitch), sp = std::sin (view.pitch);
    const auto cr = std::cos (view.roll), sr = std::sin (view.roll);
    const auto fitA = (float) Hs / ((std::abs (cr) * mesh.height + std::abs (sr) * mesh.width) * 1.22f);
    const auto fitB = (float) Ws * view.zoom / ((std::abs (sr) * mesh.height + std::abs (cr) * mesh.width) * 1.08f);
    const auto focal = std::min (fitA, fitB) * cameraDistance;
    const auto centreX = (float) Ws * 0.5f, centreY = (float) Hs * 0.5f;

    // Lights.
    const auto light = normalised ({ -0.45f, -0.62f, 0.64f });
    const auto halfMain = normalised ({ light.x, light.y, light.z + 1.0f });
    const auto facingFactor = cy * cp;
    const auto withSheen = view.sheenStrength > 0.001f;
    const auto withShimmer = view.stripeCount <= 0;
    const auto stripes = juce::jlimit (0, 8, (int) view.stripeCount);

    // Texture.
    std::optional<ImageReader> picture, mask;

    if (texture.picture.isValid())
        picture.emplace (texture.picture);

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

        const auto xa = vx.x * cy + vx.z * sy, za = vx.z * cy - vx.x * sy;
        const auto yb = vx.y * cp - za * sp, zb = vx.y * sp + za * cp;
        const auto xc = xa * cr - yb * sr, yc = xa * sr + yb * cr;

        const auto nxa = vx.nx * cy + vx.nz * sy, nza = vx.nz * cy - vx.nx * sy;
        const auto nyb = vx.ny * cp - nza * sp, nzb = vx.ny * sp + nza * cp;
        const Vec3 n { nxa * cr - nyb * sr, nxa * sr + nyb * cr, nzb };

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
            const auto ls = normalised ({ -xc, -1.4f * mesh.height - yc, 260.0f - zb });
            const auto fh = juce::jlimit (0.6f, 1.3f, 0.95f - 0.7f * yc / mesh.height);
            const auto q = xc / (0.62f * mesh.width);
            const auto fw = std::max (0.0f, 1.0f - q * q);
            const auto shimmer = withShimmer ? 0.72f + 0.28f * std::sin (0.017f * xc + 1.3f * view.time)
                                                                 * std::sin (0.006f * xc - 0.55f * view.time + 1.3f)
                                             : 1.0f;
            p.sheen = std::max (0.0f, dot (ls, n)) * view.sheenStrength * fw * fh * shimmer;
            const auto hs = normalised ({ ls.x, ls.y, ls.z + 1.0f });
            p.sheenSpecular = fw * view.sheenStrength * std::pow (std::max (0.0f, dot (hs, n)), 24.0f) * 0.55f;
        }

        const auto facingAway = 1.0f - std::max (n.z, 0.0f);
        scratch.rim[i] = facingAway * facingAway * facingAway * view.rimStrength;

        Rgb colour = base;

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

    // Triangles.
    for (const auto& tri : mesh.triangles)
    {
        if (! drawnFrom (tri.facing, facingFactor))
            continue;

        const std::int32_t index[3] = { tri.a, tri.b, tri.c };

        if (std::any_of (std::begin (index), std::end (index), [vertexCount] (std::int32_t k) { return k < 0 || (size_t) k >= vertexCount; }))
            continue;

        const ProjectedVertex* v[3] = { &scratch.projected[(size_t) index[0]], &scratch.projected[(size_t) index[1]],
                                        &scratch.projected[(size_t) index[2]] };

        if (! finite (*v[0]) || ! finite (*v[1]) || ! finite (*v[2]))
            continue;

        const double x0 = v[0]->x, y0 = v[0]->y, x1 = v[1]->x, y1 = v[1]->y, x2 = v[2]->x, y2 = v[2]->y;
        const auto area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);

        if (! (std::abs (area) >= 0.0001) || ! std::isfinite (area))
            continue;

        float D[3], S[3], rim[3];
        const auto kind = tri.kind;

        for (int k = 0; k < 3; ++k)
        {
            const auto& p = *v[k];
            const auto shade = mesh.vertices[(size_t) index[k]].shade;
            rim[k] = scratch.rim[(size_t) index[k]];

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
        const auto outlined = (kind == FaceKind::front || kind == FaceKind::back) && mask.has_value();

        // Bounds, clamped in floating point before any integer conversion.
        const auto minX = std::max (0.0, std::floor (std::min ({ x0, x1, x2 })));
        const auto maxX = std::min ((double) (Ws - 1), std::ceil (std::max ({ x0, x1, x2 })));
        const auto minY = std::max (0.0, std::floor (std::min ({ y0, y1, y2 })));
        const auto maxY = std::min ((double) (Hs - 1), std::ceil (std::max ({ y0, y1, y2 })));

        if (minX > maxX || minY > maxY)
            continue;

        const auto left = (int) minX, right = (int) maxX, top = (int) minY, bottom = (int) maxY;
        const auto d0 = (y1 - y2) / area, d1 = (y2 - y0) / area, d2 = -(d0 + d1);
        const double steps[3] = { d0, d1, d2 };

        for (int y = top; y <= bottom; ++y)
        {
            const auto px = left + 0.5, py = y + 0.5;
            double lambda[3];
            lambda[0] = ((x1 - px) * (y2 - py) - (y1 - py) * (x2 - px)) / area;
            lambda[1] = ((y0 - py) * (x2 - px) - (x0 - px) * (y2 - py)) / area;
            lambda[2] = 1.0 - lambda[0] - lambda[1];

            // Narrow the row to where every weight is non-negative, never past the row's own ends.
            double first = left, last = right;

            for (int k = 0; k < 3; ++k)
            {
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
                const auto w0 = (float) std::max (0.0, lambda[0] + d0 * dx) * v[0]->iw;
                const auto w1 = (float) std::max (0.0, lambda[1] + d1 * dx) * v[1]->iw;
                const auto w2 = (float) std::max (0.0, lambda[2] + d2 * dx) * v[2]->iw;
                const auto z = w0 + w1 + w2;
                auto& depth = scratch.depth[rowOffset + (size_t) x];

                if (! (z > depth))
                    continue;

                const float w[3] = { w0 / z, w1 / z, w2 / z };
                const auto mix = [&w] (float a, float b, float c) { return w[0] * a + w[1] * b + w[2] * c; };
                const auto u = mix (v[0]->u, v[1]->u, v[2]->u);
                const auto vv = mix (v[0]->v, v[1]->v, v[2]->v);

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
                        const auto t = sampleWith (*picture, texture.scale, u, vv);

                        if (kind == FaceKind::front && ! mask && t.a < 0.5f)
                            continue;

                        if (t.a > 0.01f)
                            c = { t.r / t.a, t.g / t.a, t.b / t.a };
                    }
                }
                else
                {
                    c = { mix (v[0]->r, v[1]->r, v[2]->r), mix (v[0]->g, v[1]->g, v[2]->g), mix (v[0]->b, v[1]->b, v[2]->b) };
                }

                const auto Dp = mix (D[0], D[1], D[2]), Sp = mix (S[0], S[1], S[2]), rimP = mix (rim[0], rim[1], rim[2]);
                auto sheen = mix (v[0]->sheen, v[1]->sheen, v[2]->sheen);
                auto sheenSpec = mix (v[0]->sheenSpecular, v[1]->sheenSpecular, v[2]->sheenSpecular);

                if (stripes > 0 && sheen > 0.002f)
                {
                    const auto sx = ((float) x + 0.5f) / (float) Ws, sy2 = ((float) y + 0.5f) / (float) Hs;
                    const auto stripeWidth = std::max (view.stripeWidth, 0.001f);
                    float g = 0.0f;

                    for (int i = 0; i < stripes; ++i)
                        g += std::max (0.0f, 1.0f - std::abs (sx - (sy2 * view.stripeSlope[(size_t) i] + view.stripeOffset[(size_t) i])) / stripeWidth);

                    const auto factor = std::min (g, 1.5f) * 0.9f + 0.55f;
                    sheen *= factor;
                    sheenSpec *= factor;
                }

                const auto lit = [&] (float cc, float rc, float sc)
                { return (sheen * sc + Dp) * cc + Sp + rimP * rc * 0.6f + (0.12f * sheen + sheenSpec) * sc; };

                const auto red = channelByte (lit (c.r, rimColour.r, sheenColour.r));
                const auto green = channelByte (lit (c.g, rimColour.g, sheenColour.g));
                const auto blue = channelByte (lit (c.b, rimColour.b, sheenColour.b));

                scratch.colour[rowOffset + (size_t) x] = 0xff000000u | ((std::uint32_t) red << 16) | ((std::uint32_t) green << 8) | blue;
                depth = z;
            }
        }
    }

    // Down-sample with coverage as alpha.
    juce::Image result (juce::Image::ARGB, W, H, true, juce::SoftwareImageType());
    {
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

                        if (c < 0x01000000u)
                            continue;

                        red += (c >> 16) & 0xffu;
                        green += (c >> 8) & 0xffu;
                        blue += c & 0xffu;
                        ++count;
                    }
                }

                if (count == 0)
                    continue;

                auto* px = reinterpret_cast<juce::PixelARGB*> (out.getPixelPointer (x, y));
                px->setARGB ((juce::uint8) ((float) count / samples * 255.0f), (juce::uint8) ((float) red / samples),
                             (juce::uint8) ((float) green / samples), (juce::uint8) ((float) blue / samples));
            }
        }
    }

    return result;
}
} // namespace qs3d
