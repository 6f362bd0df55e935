/*
 * Places the parts of the drawn controller in the design frame and builds the paths and pictures
 * that need working out. The body outline is the base: the speaker strips follow its scanned edge,
 * and the relief picture starts from its coverage mask. The outline is symmetric about x 660,
 * which lets the right strips be reflections of the left ones. Outline and strips are made on
 * first use and kept, while the relief picture is computed anew on each call.
 */
#include "ui/pad/PadGeometry.h"

#include "ui/look/Fonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

std::array<juce::Point<float>, 8> knobOffsets {};

juce::Point<float> stickCentre (int stick)
{
    return stick == 0 ? leftStickCentre : rightStickCentre;
}

// Stick y points up and frame y points down, hence the minus: stick 0 at (1, 1) gives (491, 504).
juce::Point<float> stickCapPosition (int stick, float x, float y)
{
    const auto c = stickCentre (stick);
    return { c.x + stickTravel * x, c.y - stickTravel * y };
}

const juce::Path& controllerOutline()
{
    static const juce::Path outline = juce::Drawable::parseSVGPath (
        "M 200 72 L 1120 72 C 1210 72 1262 120 1275 210 C 1300 348 1318 612 1300 816 C 1290 924 1235 981.6 1165 974.4 "
        "C 1095 967.2 1060 900 1030 816 C 995 720 940 674.4 860 669.6 L 460 669.6 C 380 674.4 325 720 290 816 "
        "C 260 900 225 967.2 155 974.4 C 85 981.6 30 924 20 816 C 2 612 20 348 45 210 C 58 120 110 72 200 72 Z");
    return outline;
}

juce::Point<float> knobCentre (int k)
{
    if (k < 0)
        return juce::Point<float> (122.0f, 470.0f) + knobOffsets[0];

    k = juce::jmin (k, 7);
    // Bit 1 of k picks the row, bit 0 the column, and k of 4 or more the right side: k = 6 gives x
    // 1082 and y 660.
    const auto y = (k & 2) == 0 ? 470.0f : 660.0f;
    float x;

    if (k < 4)
        x = (k & 1) == 0 ? 122.0f : 238.0f;
    else
        x = (k & 1) == 0 ? 1320.0f - 238.0f : 1320.0f - 122.0f;

    return juce::Point<float> (x, y) + knobOffsets[(size_t) k];
}

namespace
{
struct SpeakerStrips
{
    // The index is 2 * variant + side: wide left, wide right, narrow left, narrow right.
    juce::Path paths[4];

    SpeakerStrips()
    {
        const auto& outline = controllerOutline();
        juce::Path line;
        bool started = false;

        for (float y = 766.0f; y <= 918.0f; y += 6.0f)
        {
            for (float x = 20.0f; x < 400.0f; x += 1.0f)
            {
                if (outline.contains (x, y, 1.0f))
                {
                    if (! started)
                        line.startNewSubPath (x + 68.0f, y);
                    else
                        line.lineTo (x + 68.0f, y);

                    started = true;
                    break;
                }
            }
        }

        // The scan finds the edge only to a whole unit; rounding the corners smooths those small
        // steps before stroking.
        const auto rounded = line.createPathWithRoundedCorners (40.0f);
        juce::PathStrokeType (56.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (paths[0], rounded);
        juce::PathStrokeType (42.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (paths[2], rounded);

        const auto mirror = juce::AffineTransform (-1.0f, 0.0f, 1320.0f, 0.0f, 1.0f, 0.0f);
        paths[1] = paths[0];
        paths[1].applyTransform (mirror);
        paths[3] = paths[2];
        paths[3].applyTransform (mirror);
    }
};
} // namespace

const juce::Path& speakerStripPath (int side, int variant)
{
    static const SpeakerStrips strips;
    return strips.paths[2 * juce::jlimit (0, 1, variant) + juce::jlimit (0, 1, side)];
}

juce::Path starPathInRect (juce::Rectangle<float> rect, float innerRatio)
{
    const auto outer = 0.5f * juce::jmin (rect.getWidth(), rect.getHeight());
    const auto inner = outer * innerRatio;
    const auto cx = rect.getCentreX();
    // An upright star reaches outer above its centre but only about 0.81 outer below it, so the
    // centre is lowered a little to balance it.
    const auto cy = rect.getCentreY() + 0.06f * outer;

    juce::Path star;

    for (int i = 0; i < 10; ++i)
    {
        const auto a = (float) i * juce::MathConstants<float>::pi / 5.0f - juce::MathConstants<float>::halfPi;
        const auto r = (i % 2) == 0 ? outer : inner;
        const juce::Point<float> p (cx + r * std::cos (a), cy + r * std::sin (a));

        if (i == 0)
            star.startNewSubPath (p);
        else
            star.lineTo (p);
    }

    star.closeSubPath();
    return star.createPathWithRoundedCorners (0.12f * outer);
}

std::vector<std::pair<juce::String, juce::Rectangle<float>>> stickPlateLayout()
{
    static const char* const leftTexts[] = { "CRUSH", "VERB", "WOBBLE", "FILTER" };
    static const char* const rightTexts[] = { "DREAM", "DISC", "CART", "CORRUPT", "8-BIT", "TAPE" };

    std::vector<std::pair<juce::String, juce::Rectangle<float>>> plates;
    plates.reserve (10);

    for (int i = 0; i < 4; ++i)
    {
        // The angles are 45, 135, 225 and 315 degrees. The corner of each plate nearest the stick
        // lies 76 from the stick centre; for i = 0 the rectangle starts at about (523.7, 447.3).
        const auto a = (0.5 * i + 0.25) * juce::MathConstants<double>::pi;
        const auto dx = (float) std::cos (a), dy = (float) -std::sin (a);
        const auto x = 470.0f + 76.0f * dx + (dx > 0.0f ? 48.0f : -48.0f) - 48.0f;
        const auto y = 525.0f + 76.0f * dy + (dy > 0.0f ? 12.0f : -12.0f) - 12.0f;
        plates.emplace_back (leftTexts[i], juce::Rectangle<float> (x, y, 96.0f, 24.0f));
    }

    for (int j = 0; j < 6; ++j)
    {
        const auto a = juce::degreesToRadians (90.0 - 60.0 * j);
        // The sine and cosine terms are half the plate's extent along the direction a, so each
        // plate begins 84 out from the stick centre whatever its angle: the distance is 96 for j =
        // 0 and about 131.6 for j = 1.
        const auto distance = (float) (12.0 * std::abs (std::sin (a)) + 48.0 * std::abs (std::cos (a)) + 84.0);
        const auto cx = 850.0f + distance * (float) std::cos (a);
        const auto cy = 525.0f - distance * (float) std::sin (a);
        plates.emplace_back (rightTexts[j], juce::Rectangle<float> (cx - 48.0f, cy - 12.0f, 96.0f, 24.0f));
    }

    return plates;
}

juce::Point<float> moodSectorPoint (int i, float radius)
{
    // The same angles as the right-stick plates, so i here matches j there: 0 is straight up and 3
    // straight down.
    const auto a = juce::degreesToRadians (90.0 - 60.0 * i);
    return { 850.0f + radius * (float) std::cos (a), 525.0f - radius * (float) std::sin (a) };
}

juce::Font wordmarkFont()
{
    juce::Font font (bodyTypeface (true));
    font.setHeight (19.0f);
    font.setExtraKerningFactor (0.2f);
    return font;
}

juce::Rectangle<float> mediaPillRect (bool right)
{
    static const float pillY = []
    {
        const auto& outline = controllerOutline();

        for (int y = 700; y >= 664; --y)
            if (outline.contains (554.0f, (float) y + 24.0f, 1.0f) && outline.contains (766.0f, (float) y + 24.0f, 1.0f))
                return (float) y;

        return 664.0f;
    }();

    // Both pills share one y, worked out on the first call and kept. They sit 4 either side of x
    // 660: 546 to 656 and 664 to 774.
    return right ? juce::Rectangle<float> (660.0f + 4.0f, pillY, 110.0f, 24.0f)
                 : juce::Rectangle<float> (660.0f - 114.0f, pillY, 110.0f, 24.0f);
}

std::vector<float> pathAlphaMask (const juce::Path& path, int width, int height, float scale)
{
    width = juce::jmax (0, width);
    height = juce::jmax (0, height);
    std::vector<float> mask ((size_t) width * (size_t) height, 0.0f);

    if (width == 0 || height == 0)
        return mask;

    // The software image type keeps the pixels in ordinary memory, where they are read back below.
    juce::Image picture (juce::Image::SingleChannel, width, height, true, juce::SoftwareImageType());

    if (! path.isEmpty())
    {
        juce::Graphics g (picture);
        g.setColour (juce::Colours::white);
        g.fillPath (path, juce::AffineTransform::scale (scale));
    }

    const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < height; ++y)
    {
        const auto* row = data.getLinePointer (y);

        for (int x = 0; x < width; ++x)
            mask[(size_t) y * (size_t) width + (size_t) x] = (float) row[x * data.pixelStride] / 255.0f;
    }

    return mask;
}

void blurMask (std::vector<float>& mask, int width, int height, int radius, int passes)
{
    if (width <= 0 || height <= 0 || radius <= 0 || passes <= 0 || mask.size() < (size_t) width * (size_t) height)
        return;

    std::vector<float> scratch ((size_t) width * (size_t) height);
    const auto window = (float) (2 * radius + 1);

    // Running sums keep the cost independent of the radius; outside samples repeat the edge.
    const auto blurLine = [radius, window] (const float* in, float* out, int count, size_t stride)
    {
        const auto at = [in, count, stride] (int i) { return in[(size_t) juce::jlimit (0, count - 1, i) * stride]; };
        float sum = 0.0f;

        for (int i = -radius; i <= radius; ++i)
            sum += at (i);

        for (int i = 0; i < count; ++i)
        {
            out[(size_t) i * stride] = sum / window;
            sum += at (i + radius + 1) - at (i - radius);
        }
    };

    for (int pass = 0; pass < passes; ++pass)
    {
        // Rows go from mask to scratch and columns back from scratch to mask, so each pass ends
        // with its result in mask.
        for (int y = 0; y < height; ++y)
            blurLine (mask.data() + (size_t) y * (size_t) width, scratch.data() + (size_t) y * (size_t) width, width, 1);

        for (int x = 0; x < width; ++x)
            blurLine (scratch.data() + x, mask.data() + x, height, (size_t) width);
    }
}

// Treats the body as a height map, works out the slope at each pixel and turns it into translucent
// white for light or black for shade.
juce::Image outlineShadow()
{
    constexpr int w = 660, h = 495;
    const auto m = pathAlphaMask (controllerOutline(), w, h, 0.5f);

    juce::Path recess;
    recess.setUsingNonZeroWinding (true);
    recess.addRoundedRectangle (screenRect.expanded (2.0f), 26.0f);
    recess.addEllipse (111.0f, 146.0f, 208.0f, 208.0f);
    recess.addEllipse (993.0f, 138.0f, 224.0f, 224.0f);

    for (int s = 0; s < 2; ++s)
        recess.addEllipse (stickCentre (s).x - 60.0f, stickCentre (s).y - 60.0f, 120.0f, 120.0f);

    recess.addEllipse (624.0f, 512.0f, 72.0f, 72.0f);
    recess.addPath (speakerStripPath (0, 0));
    recess.addPath (speakerStripPath (1, 0));
    const auto rm = pathAlphaMask (recess, w, h, 0.5f);

    // The blurs run on copies, since the sharp m and rm are still needed for the edge cover and
    // the crease.
    auto wide = m, narrow = m, rb = rm;
    blurMask (wide, w, h, 22, 3);
    blurMask (narrow, w, h, 5, 3);
    blurMask (rb, w, h, 3, 3);

    std::vector<float> height ((size_t) w * h);

    // The wide blur gives the broad dome, the narrow one a steeper rim, and the recesses are
    // pushed in.
    for (size_t i = 0; i < height.size(); ++i)
        height[i] = wide[i] + 0.45f * narrow[i] - 0.55f * rb[i];

    juce::Image picture (juce::Image::ARGB, w, h, true);
    juce::Image::BitmapData data (picture, juce::Image::BitmapData::readWrite);

    const auto at = [w] (const std::vector<float>& v, int x, int y) { return v[(size_t) y * w + (size_t) x]; };
    // Both triples have length 1. The second is halfway between the first and the viewing
    // direction (0, 0, 1), as the specular term needs.
    const float lx = -0.42056814f, ly = -0.72097397f, lz = 0.550744f;
    const float vx = -0.23880935f, vy = -0.40938744f, vz = 0.8805521f;

    // The outermost pixels stay clear, as the slopes read a neighbour on each side.
    for (int y = 1; y <= h - 2; ++y)
    {
        for (int x = 1; x <= w - 2; ++x)
        {
            const auto cover = at (m, x, y);

            if (cover <= 0.0f)
                continue;

            const auto gx = at (height, x + 1, y) - at (height, x - 1, y);
            const auto gy = at (height, x, y + 1) - at (height, x, y - 1);
            auto nx = -26.0f * gx, ny = -26.0f * gy, nz = 1.0f;
            const auto len = std::sqrt (nx * nx + ny * ny + nz * nz);
            nx /= len; ny /= len; nz /= len;

            const auto spec = std::pow (juce::jmax (0.0f, nx * vx + ny * vy + nz * vz), 60.0f);
            // Taking off 0.550744, the value for a normal pointing straight at the viewer, makes
            // flat ground give 0, so it gets neither light nor shade from e.
            const auto e = nx * lx + ny * ly + nz * lz - 0.550744f;
            const auto highlight = juce::jlimit (0.0f, 1.0f, 0.35f * spec + 0.75f * e);
            // Positive where the blurred recess spills past its sharp edge, so a dark line forms
            // just outside each recess.
            const auto crease = juce::jmax (0.0f, at (rb, x, y) - at (rm, x, y));
            const auto shade = juce::jlimit (0.0f, 1.0f, 0.5f * crease - 1.1f * e);
            const auto strength = juce::jmax (highlight, shade) * cover;

            int alpha = 0;

            if (strength >= 1.0f)
                alpha = 255;
            else if (strength > 0.0f)
                alpha = (int) std::nearbyint (strength * 255.0f);

            if (alpha == 0)
                continue;

            const auto colour = shade <= highlight ? juce::Colours::white : juce::Colours::black;
            data.setPixelColour (x, y, colour.withAlpha ((juce::uint8) alpha));
        }
    }

    return picture;
}
