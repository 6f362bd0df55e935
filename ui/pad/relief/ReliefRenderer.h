#pragma once

#include "ui/pad/relief/FlatPadPicture.h"
#include "ui/pad/relief/ReliefMesh.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <vector>

// A small software rasteriser that draws the controller relief lit and turned, for the skin locker.

namespace qs3d
{
/** How the relief is seen and lit. */
struct View
{
    float yaw = 0.0f;                  ///< radians, about the vertical axis
    float pitch = 0.0f;                ///< radians, about the horizontal axis
    float zoom = 1.0f;                 ///< multiplies the horizontal fit only
    std::uint32_t rimColour = 0xffffffff;
    float rimStrength = 0.0f;
    float roll = 0.0f;                 ///< radians, about the viewing axis
    std::uint32_t sheenColour = 0xffffffff;
    float sheenStrength = 0.0f;        ///< 0.001 or less: no sheen, shimmer or stripes
    float time = 0.0f;                 ///< seconds, phase of the shimmer
    std::int32_t stripeCount = 0;      ///< 0..8 glint stripes; 0 or less: shimmer instead
    std::array<float, 8> stripeOffset {};
    std::array<float, 8> stripeSlope {};
    float stripeWidth = 0.03f;
};

struct ProjectedVertex
{
    float x = 0, y = 0, iw = 0, u = 0, v = 0;
    float diffuse = 0, specular = 0;
    float r = 0, g = 0, b = 0;
    float sheen = 0, sheenSpecular = 0;
};

/** Working buffers reused from render to render; one render at a time. */
struct Scratch
{
    std::vector<ProjectedVertex> projected;
    std::vector<float> rim;
    std::vector<float> depth;            ///< inverse depth per supersampled pixel, 0 = empty
    std::vector<std::uint32_t> colour;   ///< 0xAARRGGBB per supersampled pixel, 0 = empty
    std::vector<float> columnX;          ///< each supersampled column's centre across the picture, 0..1
    std::vector<float> stripeCentres;    ///< per supersampled row, where each glint stripe crosses it
};

struct TextureSample
{
    float r = 0, g = 0, b = 0, a = 0;  ///< premultiplied, 0..1
};

/** The texture picture at a design point, bilinear; transparent without a picture. */
TextureSample sampleTexture (const FlatPadPicture& texture, float u, float v);

/** Draws the mesh into a new premultiplied ARGB picture of max(width, 8) × max(height, 8); transparent where
    nothing is drawn. Supersample is clamped to 1..3. */
juce::Image renderReliefPicture (Scratch& scratch, const Mesh& mesh, const FlatPadPicture& texture,
                                 int width, int height, const View& view, int supersample);
} // namespace qs3d
