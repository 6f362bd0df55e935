#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>
#include <vector>

// The controller body as a thick shell with soft edges and raised controls, in design units
// (x right, y down, z towards the viewer of the controller's face).

namespace qs3d
{
/** A raised feature standing on the body's front surface. */
struct Bump
{
    juce::Rectangle<float> area;   ///< footprint in design units
    bool disc = false;             ///< a disc instead of a box (ignored for stars)
    float height = 0.0f;           ///< how far the top stands above the body surface
    float shade = 1.0f;            ///< brightness factor of the walls
    std::int32_t points = 0;       ///< above 0: a star with that many points
};

/** A box with absolute depths (the shoulder buttons). */
struct Block
{
    juce::Rectangle<float> area;
    float top = 0.0f, bottom = 0.0f;
};

/** What stands on the body; an empty spec gives the bare body. */
struct Spec
{
    std::vector<Bump> bumps;
    std::vector<Block> blocks;
};

struct Vertex
{
    float x = 0, y = 0, z = 0;     ///< design x and y minus the mesh centre; z absolute
    float nx = 0, ny = 0, nz = 1;  ///< unit normal
    float u = 0, v = 0;            ///< design-frame point at which the texture is read
    float shade = 1.0f;
};

enum class FaceKind : std::int32_t { front = 0, back = 1, top = 2, wall = 3 };
enum class Facing : std::int32_t { frontOnly = 0, backOnly = 1, both = 2 };

struct Triangle
{
    std::int32_t a = 0, b = 0, c = 0;
    FaceKind kind = FaceKind::front;
    Facing facing = Facing::both;
};

/** An immutable mesh, shared between renders. */
struct Mesh
{
    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;
    float centreX = 0, centreY = 0, centreZ = 0;  ///< the design point subtracted from x and y
    float width = 0, height = 0;                  ///< the extent a renderer fits into its picture
};

/** A mesh under construction with the body's height grid; lives only while a mesh is built. */
class ReliefMeshBuilder
{
public:
    explicit ReliefMeshBuilder (float gridScale = 0.125f);

    void build (const Spec& spec);

    /** The body height 0..1 at a design point. */
    float heightAt (float x, float y) const;

    void addBox (juce::Rectangle<float> area, float top, float bottom, bool forceShade, float shade);
    void addDisc (juce::Point<float> centre, float radius, float bottom, float top, float shade, int points);
    void addQuad (const float (&a)[3], const float (&b)[3], const float (&c)[3], const float (&d)[3],
                  const float (&normal)[3], float shade, juce::Point<float> uv);

    Mesh mesh;
    float gridScale;
    int gridWidth = 0, gridHeight = 0;
    std::vector<float> heights;

private:
    std::int32_t addVertex (float x, float y, float z, float nx, float ny, float nz, float u, float v, float shade);
    void addTriangle (std::int32_t a, std::int32_t b, std::int32_t c, FaceKind kind, Facing facing);
};

/** Builds the relief of the controller outline with the features its `Spec` lists. */
std::shared_ptr<Mesh> buildReliefMesh (const Spec& spec);
} // namespace qs3d
