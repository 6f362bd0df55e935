/*
 * Checks the geometry that the relief mesh builder produces, first for a body without features and
 * then for specs holding bumps and blocks. The tests lean on the order of vertices in the mesh: 45
 * x 32 lattice points stored as front and back pairs, then 240 rim steps of 11 vertices, then the
 * features, with blocks before bumps. One bare mesh is built once and shared, and its vertex count
 * is the index where the features begin. A change of the builder's output order therefore breaks
 * the index sums here even if the shape stays the same.
 */
#include <gtest/gtest.h>

#include "ui/pad/PadGeometry.h"
#include "ui/pad/relief/ReliefMesh.h"

#include <cmath>

using qs3d::FaceKind;
using qs3d::Facing;

namespace
{
int countTriangles (const qs3d::Mesh& mesh, FaceKind kind)
{
    int n = 0;
    for (auto& t : mesh.triangles)
        n += t.kind == kind ? 1 : 0;
    return n;
}

const std::shared_ptr<qs3d::Mesh>& bareBody()
{
    // Built on the first call and kept for the whole run, so references into the mesh stay valid
    // in every test.
    static const auto mesh = qs3d::buildReliefMesh ({});
    return mesh;
}
} // namespace

TEST (ReliefMesh, BareBodyCountsAndFrame)
{
    const auto& mesh = *bareBody();
    EXPECT_NEAR (mesh.centreX, 660.0f, 1.0e-3f);
    EXPECT_NEAR (mesh.centreY, 506.8f, 1.0e-3f);
    EXPECT_EQ (mesh.centreZ, 0.0f);
    EXPECT_NEAR (mesh.width, 1316.0f, 1.0e-3f);
    EXPECT_NEAR (mesh.height, 969.6f, 1.0e-3f);

    EXPECT_EQ (mesh.vertices.size(), 2u * 45 * 32 + 240u * 11) << "lattice front and back, then the rim";
    // Each of the 240 steps joins 11 rim vertices to the next 11: 10 gaps of two triangles make
    // 20.
    EXPECT_EQ (countTriangles (mesh, FaceKind::wall), 240 * 20);
    EXPECT_EQ (countTriangles (mesh, FaceKind::top), 0);

    const auto front = countTriangles (mesh, FaceKind::front);
    EXPECT_EQ (front, countTriangles (mesh, FaceKind::back));
    EXPECT_EQ (front % 2, 0);
    EXPECT_GT (front, 2 * 800) << "most of the 44 x 31 cells lie on the body";
    EXPECT_LT (front, 2 * 44 * 31) << "the cells between the grips and outside the outline are dropped";

    for (auto& t : mesh.triangles)
    {
        // The maximum below would hide a negative index beside a valid one, so the lower bound is
        // checked on its own.
        ASSERT_TRUE (t.a >= 0 && t.b >= 0 && t.c >= 0);
        ASSERT_LT ((size_t) juce::jmax (t.a, t.b, t.c), mesh.vertices.size());
        const auto expected = t.kind == FaceKind::front ? Facing::frontOnly : t.kind == FaceKind::back ? Facing::backOnly : Facing::both;
        ASSERT_EQ (t.facing, expected);
    }

    for (auto& v : mesh.vertices)
    {
        ASSERT_NEAR (v.nx * v.nx + v.ny * v.ny + v.nz * v.nz, 1.0f, 1.0e-4f) << "unit normals";
        ASSERT_TRUE (std::isfinite (v.x) && std::isfinite (v.y) && std::isfinite (v.z));
    }
}

TEST (ReliefMesh, SurfaceDepthsAndTextureCoordinates)
{
    const auto& mesh = *bareBody();
    const auto& outline = controllerOutline();

    // The first lattice point is the outline's top left bounds corner, off the body.
    const auto& v0 = mesh.vertices[0];
    const auto& b0 = mesh.vertices[1];
    EXPECT_NEAR (v0.u, 2.0f, 1.0e-4f);
    EXPECT_NEAR (v0.v, 72.0f, 1.0e-4f);
    EXPECT_NEAR (v0.x, 2.0f - 660.0f, 1.0e-4f);
    EXPECT_NEAR (v0.z, 52.0f, 0.5f) << "height 0 on the outside: front at 52";
    EXPECT_NEAR (b0.z, -52.0f, 0.5f);
    EXPECT_EQ (b0.shade, 0.85f);
    EXPECT_LT (b0.nz, 0.0f) << "the back faces away";

    // Deep inside the body the shell is at full height: 164 units thick.
    float thickest = 0.0f;
    // Front points have even indices and their back partners the odd ones, so a step of 2 compares
    // the two sides of the same lattice point. At the edge they are 52 + 52 = 104 apart, so the
    // relief adds 60.
    for (size_t i = 0; i + 1 < 2u * 45 * 32; i += 2)
        thickest = juce::jmax (thickest, mesh.vertices[i].z - mesh.vertices[i + 1].z);
    EXPECT_NEAR (thickest, 164.0f, 0.5f);

    // The rim's middle ring bulges 12 units outside the outline, and its texture comes from inside it.
    const auto rimStart = 2u * 45 * 32;
    int outsideMid = 0, insideTexture = 0;
    for (size_t k = 0; k < 240; ++k)
    {
        // Ring vertex 5 is the middle of 0 to 10. Positions are relative to the mesh centre, while
        // u and v are already in outline coordinates, so only x and y get the centre added.
        const auto& mid = mesh.vertices[rimStart + k * 11 + 5];
        outsideMid += outline.contains (mid.x + mesh.centreX, mid.y + mesh.centreY, 1.0f) ? 0 : 1;
        insideTexture += outline.contains (mid.u, mid.v, 1.0f) ? 1 : 0;
        EXPECT_EQ (mesh.vertices[rimStart + k * 11].shade, 0.95f);
        EXPECT_EQ (mesh.vertices[rimStart + k * 11 + 10].shade, 0.82f);
    }
    EXPECT_GE (outsideMid, 236) << "normals point outwards";
    EXPECT_GE (insideTexture, 236);
}

TEST (ReliefMesh, DiscStarAndBoxFeatures)
{
    // The rim column is the number of points around the feature. It does not grow in proportion to
    // the radius: 10 gives 12 points, 38 gives 34 and 50 gives 40. A star has two per tip, so 5
    // tips give 10.
    struct Row { const char* what; qs3d::Bump bump; size_t rim; };
    const Row rows[] = {
        { "disc of radius 38", { { 432, 487, 76, 76 }, true, 30, 0.55f, 0 }, 34 },
        { "disc of radius 10", { { 600, 500, 20, 20 }, true, 9, 0.75f, 0 }, 12 },
        { "disc of radius 50", { { 600, 500, 100, 100 }, true, 9, 0.75f, 0 }, 40 },
        { "star, whatever disc says", { { 330, 121, 34, 34 }, true, 6, 0.8f, 5 }, 10 },
    };

    const auto bare = bareBody()->vertices.size();

    for (auto& row : rows)
    {
        qs3d::Spec spec;
        spec.bumps.push_back (row.bump);
        // The builder is used directly because the expected depths below need its heightAt after
        // the build.
        qs3d::ReliefMeshBuilder builder;
        builder.build (spec);
        const auto& mesh = builder.mesh;

        // One centre vertex plus three per rim point: the disc of radius 38 adds 1 + 3 x 34 = 103.
        ASSERT_EQ (mesh.vertices.size(), bare + 1 + 3 * row.rim) << row.what;
        EXPECT_EQ (countTriangles (mesh, FaceKind::top), (int) row.rim) << row.what;

        const auto c = row.bump.area.getCentre();
        const auto base = 26.0f * builder.heightAt (c.x, c.y) + 52.0f - 3.0f;
        const auto& centre = mesh.vertices[bare];
        EXPECT_NEAR (centre.z, base + row.bump.height, 1.0e-3f) << "3 units into the surface: " << row.what;
        EXPECT_NEAR (mesh.vertices.back().z, base, 1.0e-3f) << row.what;
        EXPECT_NEAR (mesh.vertices[bare + 2].shade, row.bump.shade, 1.0e-6f);
        EXPECT_NEAR (mesh.vertices.back().shade, 0.75f * row.bump.shade, 1.0e-6f);

        if (row.bump.points > 0)
        {
            const auto r = 17.0f;
            const auto& first = mesh.vertices[bare + 1];
            // Three vertices per rim point put the second point at offset 1 + 3 = 4. It is an
            // inner corner of the star, at 0.48 x 17 = 8.16 units from the centre.
            const auto& second = mesh.vertices[bare + 4];
            EXPECT_NEAR (first.x + mesh.centreX, c.x, 1.0e-3f) << "first point straight up";
            EXPECT_NEAR (first.y + mesh.centreY, c.y - r, 1.0e-3f);
            EXPECT_NEAR (std::hypot (second.x + mesh.centreX - c.x, second.y + mesh.centreY - c.y), 0.48f * r, 1.0e-3f);
        }
    }

    // Blocks keep their absolute depths and shade 0.9 x (1, 0.8, 1, 1, 0.7).
    qs3d::Spec spec;
    spec.blocks.push_back ({ { 168, 20, 280, 44 }, 2.0f, -48.0f });
    spec.bumps.push_back ({ { 190, 172, 50, 62 }, false, 9.0f, 0.7f, 0 });
    const auto mesh = qs3d::buildReliefMesh (spec);
    ASSERT_EQ (mesh->vertices.size(), bare + 2 * 24);

    // A box has 24 vertices: four for the face at the front depth, then five faces of four. The
    // loop starts at offset 4 and so skips the front face; the last face, at offset 20, lies at
    // the back depth.
    const float blockShades[] = { 0.9f, 0.72f, 0.9f, 0.9f, 0.63f };
    for (int face = 0; face < 5; ++face)
        EXPECT_NEAR (mesh->vertices[bare + 4 + (size_t) face * 4].shade, blockShades[face], 1.0e-5f) << face;

    EXPECT_EQ (mesh->vertices[bare].z, 2.0f);
    EXPECT_EQ (mesh->vertices[bare + 4 + 4 * 4].z, -48.0f);
    EXPECT_NEAR (mesh->vertices[bare + 4].u, 308.0f, 1.0e-4f) << "box walls read the box centre";
    EXPECT_NEAR (mesh->vertices[bare + 24 + 4].shade, 0.7f, 1.0e-6f) << "a bump box uses its own shade";
    EXPECT_NEAR (mesh->vertices[bare + 24 + 8].shade, 0.56f, 1.0e-6f);
    EXPECT_EQ (mesh->triangles.size(), bareBody()->triangles.size() + 2 * 12);
}
