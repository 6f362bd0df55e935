#include "ui/pad/relief/ReliefMesh.h"

#include "ui/pad/PadGeometry.h"

#include <cmath>

namespace qs3d
{
namespace
{
constexpr float latticeStep = 30.0f;
constexpr int rimSamples = 240;
constexpr int rimRings = 11;

float frontZ (float h) { return 26.0f * h + 52.0f; }
float backZ (float h) { return -(34.0f * h + 52.0f); }

void normalise (float& x, float& y, float& z)
{
    const auto len = std::sqrt (x * x + y * y + z * z);

    if (len > 1.0e-6f)
    {
        x /= len;
        y /= len;
        z /= len;
    }
    else
    {
        x = 0.0f;
        y = 0.0f;
        z = 1.0f;
    }
}
} // namespace

ReliefMeshBuilder::ReliefMeshBuilder (float scale) : gridScale (scale) {}

std::int32_t ReliefMeshBuilder::addVertex (float x, float y, float z, float nx, float ny, float nz, float u, float v, float shade)
{
    mesh.vertices.push_back ({ x - mesh.centreX, y - mesh.centreY, z, nx, ny, nz, u, v, shade });
    return (std::int32_t) mesh.vertices.size() - 1;
}

void ReliefMeshBuilder::addTriangle (std::int32_t a, std::int32_t b, std::int32_t c, FaceKind kind, Facing facing)
{
    mesh.triangles.push_back ({ a, b, c, kind, facing });
}

float ReliefMeshBuilder::heightAt (float x, float y) const
{
    if (gridWidth < 2 || gridHeight < 2)
        return 0.0f;

    const auto gx = juce::jlimit (0.0f, (float) gridWidth - 1.001f, gridScale * x);
    const auto gy = juce::jlimit (0.0f, (float) gridHeight - 1.001f, gridScale * y);
    const auto ix = (int) gx, iy = (int) gy;
    const auto fx = gx - (float) ix, fy = gy - (float) iy;
    const auto at = [this] (int cx, int cy) { return heights[(size_t) cy * (size_t) gridWidth + (size_t) cx]; };

    const auto top = at (ix, iy) + (at (ix + 1, iy) - at (ix, iy)) * fx;
    const auto bottom = at (ix, iy + 1) + (at (ix + 1, iy + 1) - at (ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

void ReliefMeshBuilder::addQuad (const float (&a)[3], const float (&b)[3], const float (&c)[3], const float (&d)[3],
                                 const float (&n)[3], float shade, juce::Point<float> uv)
{
    const auto ia = addVertex (a[0], a[1], a[2], n[0], n[1], n[2], uv.x, uv.y, shade);
    const auto ib = addVertex (b[0], b[1], b[2], n[0], n[1], n[2], uv.x, uv.y, shade);
    const auto ic = addVertex (c[0], c[1], c[2], n[0], n[1], n[2], uv.x, uv.y, shade);
    const auto id = addVertex (d[0], d[1], d[2], n[0], n[1], n[2], uv.x, uv.y, shade);
    addTriangle (ia, ib, ic, FaceKind::wall, Facing::both);
    addTriangle (ia, ic, id, FaceKind::wall, Facing::both);
}

void ReliefMeshBuilder::addBox (juce::Rectangle<float> area, float top, float bottom, bool forceShade, float shade)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    const auto t0 = addVertex (x, y, top, 0, 0, 1, x, y, 1.0f);
    const auto t1 = addVertex (x + w, y, top, 0, 0, 1, x + w, y, 1.0f);
    const auto t2 = addVertex (x, y + h, top, 0, 0, 1, x, y + h, 1.0f);
    const auto t3 = addVertex (x + w, y + h, top, 0, 0, 1, x + w, y + h, 1.0f);
    addTriangle (t0, t1, t3, FaceKind::top, Facing::both);
    addTriangle (t0, t3, t2, FaceKind::top, Facing::both);

    const auto s = forceShade ? 0.9f : shade;
    const auto uv = area.getCentre();

    addQuad ({ x, y, top }, { x + w, y, top }, { x + w, y, bottom }, { x, y, bottom }, { 0, -1, 0 }, s, uv);
    addQuad ({ x, y + h, top }, { x + w, y + h, top }, { x + w, y + h, bottom }, { x, y + h, bottom }, { 0, 1, 0 }, 0.8f * s, uv);
    addQuad ({ x, y, top }, { x, y + h, top }, { x, y + h, bottom }, { x, y, bottom }, { -1, 0, 0 }, s, uv);
    addQuad ({ x + w, y, top }, { x + w, y + h, top }, { x + w, y + h, bottom }, { x + w, y, bottom }, { 1, 0, 0 }, s, uv);
    addQuad ({ x, y, bottom }, { x + w, y, bottom }, { x + w, y + h, bottom }, { x, y + h, bottom }, { 0, 0, -1 }, 0.7f * s, uv);
}

void ReliefMeshBuilder::addDisc (juce::Point<float> c, float r, float bottom, float top, float shade, int points)
{
    const auto star = points > 0;
    const auto n = star ? 2 * points : juce::jlimit (12, 40, (int) (0.9f * r));

    const auto centre = addVertex (c.x, c.y, top, 0, 0, 1, c.x, c.y, 1.0f);
    std::vector<std::int32_t> capIndex ((size_t) n), upperIndex ((size_t) n), lowerIndex ((size_t) n);

    for (int i = 0; i < n; ++i)
    {
        auto a = juce::MathConstants<float>::twoPi * (float) i / (float) n;

        if (star)
            a -= juce::MathConstants<float>::halfPi;

        const auto rho = (star && (i % 2) == 1) ? 0.48f * r : r;
        const auto ca = std::cos (a), sa = std::sin (a);
        const auto px = c.x + rho * ca, py = c.y + rho * sa;

        auto tnx = 0.35f * ca, tny = 0.35f * sa, tnz = 1.0f;
        normalise (tnx, tny, tnz);
        capIndex[(size_t) i] = addVertex (px, py, top, tnx, tny, tnz, c.x + 0.98f * rho * ca, c.y + 0.98f * rho * sa, 1.0f);
        upperIndex[(size_t) i] = addVertex (px, py, top, ca, sa, 0, c.x + 0.9f * rho * ca, c.y + 0.9f * rho * sa, shade);
        lowerIndex[(size_t) i] = addVertex (px, py, bottom, ca, sa, 0, c.x + 0.9f * rho * ca, c.y + 0.9f * rho * sa, 0.75f * shade);
    }

    for (int i = 0; i < n; ++i)
    {
        const auto j = (size_t) ((i + 1) % n);
        const auto k = (size_t) i;
        addTriangle (centre, capIndex[k], capIndex[j], FaceKind::top, Facing::both);
        addTriangle (upperIndex[k], upperIndex[j], lowerIndex[j], FaceKind::wall, Facing::both);
        addTriangle (upperIndex[k], lowerIndex[j], lowerIndex[k], FaceKind::wall, Facing::both);
    }
}

void ReliefMeshBuilder::build (const Spec& spec)
{
    const auto& outline = controllerOutline();

    // Frame.
    const auto bounds = outline.getBounds();
    const auto xmin = bounds.getX(), ymin = bounds.getY(), W = bounds.getWidth(), H = bounds.getHeight();
    mesh.centreX = xmin + W / 2.0f;
    mesh.centreY = ymin + H / 2.0f - 20.0f;
    mesh.centreZ = 0.0f;
    mesh.width = W;
    mesh.height = H + 60.0f;

    // Height grid: a smoothstep of the blurred coverage, and a softer mask that decides the cells.
    gridWidth = (int) (padFrameWidth * gridScale) + 1;
    gridHeight = (int) (padFrameHeight * gridScale) + 1;
    heights = pathAlphaMask (outline, gridWidth, gridHeight, gridScale);
    auto soft = heights;
    blurMask (heights, gridWidth, gridHeight, 5, 3);

    for (auto& m : heights)
    {
        const auto g = juce::jlimit (0.0f, 1.0f, (m - 0.5f) * 2.2f);
        m = g * g * (3.0f - 2.0f * g);
    }

    blurMask (soft, gridWidth, gridHeight, 3, 2);

    // Lattice.
    const auto cols = (int) std::ceil (W / latticeStep);
    const auto rows = (int) std::ceil (H / latticeStep);
    const auto stride = (size_t) cols + 1;
    std::vector<std::int32_t> frontIndex (((size_t) rows + 1) * stride), backIndex (frontIndex.size());
    std::vector<float> latticeHeight (frontIndex.size());

    for (int i = 0; i <= rows; ++i)
    {
        for (int j = 0; j <= cols; ++j)
        {
            const auto px = xmin + latticeStep * (float) j, py = ymin + latticeStep * (float) i;
            const auto h = heightAt (px, py);
            const auto dzdx = (frontZ (heightAt (px + 6.0f, py)) - frontZ (heightAt (px - 6.0f, py))) / 12.0f;
            const auto dzdy = (frontZ (heightAt (px, py + 6.0f)) - frontZ (heightAt (px, py - 6.0f))) / 12.0f;
            auto nx = -dzdx, ny = -dzdy, nz = 1.0f;
            normalise (nx, ny, nz);

            auto bx = nx * 34.0f / 26.0f, by = ny * 34.0f / 26.0f, bz = -1.0f;
            normalise (bx, by, bz);

            const auto at = (size_t) i * stride + (size_t) j;
            latticeHeight[at] = h;
            frontIndex[at] = addVertex (px, py, frontZ (h), nx, ny, nz, px, py, 1.0f);
            backIndex[at] = addVertex (px, py, backZ (h), bx, by, bz, px, py, 0.85f);
        }
    }

    // Shell triangles of the cells on or near the body.
    for (int i = 0; i < rows; ++i)
    {
        for (int j = 0; j < cols; ++j)
        {
            const auto gx = juce::jlimit (0, gridWidth - 1, (int) (gridScale * (xmin + latticeStep * (float) j + 15.0f)));
            const auto gy = juce::jlimit (0, gridHeight - 1, (int) (gridScale * (ymin + latticeStep * (float) i + 15.0f)));

            if (soft[(size_t) gy * (size_t) gridWidth + (size_t) gx] < 0.003f)
                continue;

            const auto p00 = (size_t) i * stride + (size_t) j, p01 = p00 + 1, p10 = p00 + stride, p11 = p10 + 1;
            addTriangle (frontIndex[p00], frontIndex[p01], frontIndex[p11], FaceKind::front, Facing::frontOnly);
            addTriangle (frontIndex[p00], frontIndex[p11], frontIndex[p10], FaceKind::front, Facing::frontOnly);
            addTriangle (backIndex[p00], backIndex[p11], backIndex[p01], FaceKind::back, Facing::backOnly);
            addTriangle (backIndex[p00], backIndex[p10], backIndex[p11], FaceKind::back, Facing::backOnly);
        }
    }

    // 240 points evenly spaced along the flattened outline.
    std::vector<juce::Point<float>> flat;

    for (juce::PathFlatteningIterator it (outline, juce::AffineTransform(), 0.25f); it.next();)
        flat.emplace_back (it.x2, it.y2);

    std::vector<juce::Point<float>> q ((size_t) rimSamples);

    if (flat.size() >= 2)
    {
        std::vector<float> cumulative (flat.size(), 0.0f);

        for (size_t k = 1; k < flat.size(); ++k)
            cumulative[k] = cumulative[k - 1] + flat[k].getDistanceFrom (flat[k - 1]);

        const auto total = cumulative.back();
        const auto n = flat.size();
        size_t j = 1;

        for (int k = 0; k < rimSamples; ++k)
        {
            const auto t = (float) k * total / (float) rimSamples;

            while (j < n - 1 && cumulative[j] < t)
                ++j;

            const auto f = juce::jlimit (0.0f, 1.0f, (t - cumulative[j - 1]) / juce::jmax (cumulative[j] - cumulative[j - 1], 0.001f));
            q[(size_t) k] = flat[j - 1] + (flat[j] - flat[j - 1]) * f;
        }
    }

    // Outward normals.
    std::vector<juce::Point<float>> normals ((size_t) rimSamples);

    for (int k = 0; k < rimSamples; ++k)
    {
        const auto d = q[(size_t) ((k + 1) % rimSamples)] - q[(size_t) ((k + rimSamples - 1) % rimSamples)];
        const auto len = std::sqrt (d.x * d.x + d.y * d.y);
        normals[(size_t) k] = len > 0.0f ? juce::Point<float> (d.y, -d.x) / len : juce::Point<float> (1.0f, 0.0f);
    }

    int outside = 0;

    for (int k = 0; k < rimSamples; k += 12)
        if (! outline.contains (q[(size_t) k] + normals[(size_t) k] * 3.0f, 1.0f))
            ++outside;

    if (outside < 10)
        for (auto& nrm : normals)
            nrm = -nrm;

    // Rim wall: a half ellipse from the front edge to the back edge, bulging 12 units outwards.
    std::vector<std::int32_t> rim ((size_t) rimSamples * rimRings);

    for (int k = 0; k < rimSamples; ++k)
    {
        const auto p = q[(size_t) k];
        const auto nrm = normals[(size_t) k];
        const auto gx = juce::jlimit (0.0f, (float) cols - 0.0001f, (p.x - xmin) / latticeStep);
        const auto gy = juce::jlimit (0.0f, (float) rows - 0.0001f, (p.y - ymin) / latticeStep);
        const auto ix = (int) gx, iy = (int) gy;
        const auto ex = gx - (float) ix, ey = gy - (float) iy;
        const auto hAt = [&] (int r, int c) { return latticeHeight[(size_t) r * stride + (size_t) c]; };
        const auto h00 = hAt (iy, ix), h01 = hAt (iy, ix + 1), h10 = hAt (iy + 1, ix), h11 = hAt (iy + 1, ix + 1);

        auto h = ex >= ey ? h00 + (h01 - h00) * ex + (h11 - h01) * ey
                          : h00 + (h10 - h00) * ey + (h11 - h10) * ex;
        h = juce::jmax (h, 0.0f);

        const auto top = frontZ (h), bottom = backZ (h);
        const auto mid = 0.5f * (top + bottom), half = 0.5f * (top - bottom);

        for (int l = 0; l < rimRings; ++l)
        {
            const auto a = juce::MathConstants<float>::halfPi - (float) l * juce::MathConstants<float>::pi / 10.0f;
            const auto ca = std::cos (a), sa = std::sin (a);
            auto nx = ca * nrm.x / 12.0f, ny = ca * nrm.y / 12.0f, nz = sa / half;
            normalise (nx, ny, nz);

            rim[(size_t) k * rimRings + (size_t) l]
                = addVertex (p.x + 12.0f * ca * nrm.x, p.y + 12.0f * ca * nrm.y, mid + half * sa, nx, ny, nz,
                             p.x - 14.0f * nrm.x, p.y - 14.0f * nrm.y, l <= 5 ? 0.95f : 0.82f);
        }
    }

    for (int k = 0; k < rimSamples; ++k)
    {
        const auto k2 = (size_t) ((k + 1) % rimSamples);
        const auto k1 = (size_t) k;

        for (size_t l = 0; l + 1 < (size_t) rimRings; ++l)
        {
            const auto a = rim[k1 * rimRings + l], b = rim[k2 * rimRings + l];
            const auto c = rim[k2 * rimRings + l + 1], d = rim[k1 * rimRings + l + 1];
            addTriangle (a, b, c, FaceKind::wall, Facing::both);
            addTriangle (a, c, d, FaceKind::wall, Facing::both);
        }
    }

    // Blocks keep their absolute depths.
    for (auto& block : spec.blocks)
        addBox (block.area, block.top, block.bottom, true, 0.0f);

    // Bumps start 3 units inside the front surface.
    for (auto& bump : spec.bumps)
    {
        const auto c = bump.area.getCentre();
        const auto base = 26.0f * heightAt (c.x, c.y) + 52.0f - 3.0f;
        const auto top = base + bump.height;

        if (bump.points > 0)
            addDisc (c, juce::jmin (bump.area.getWidth(), bump.area.getHeight()) / 2.0f, base, top, bump.shade, bump.points);
        else if (bump.disc)
            addDisc (c, bump.area.getWidth() / 2.0f, base, top, bump.shade, 0);
        else
            addBox (bump.area, top, base, false, bump.shade);
    }
}

std::shared_ptr<Mesh> buildReliefMesh (const Spec& spec)
{
    ReliefMeshBuilder builder (0.125f);
    builder.build (spec);
    return std::make_shared<Mesh> (std::move (builder.mesh));
}
} // namespace qs3d
