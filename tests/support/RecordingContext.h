#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace testsupport
{
/** A graphics context that draws nothing and logs what a painter asks of it, for counting tests. JUCE turns
    a stroke into the fill of its outline before it reaches a context, so strokes appear here as path fills;
    tests tell them apart by their colour. */
class RecordingContext : public juce::LowLevelGraphicsContext
{
public:
    enum class Kind { fillPath, fillRect, drawLine, drawImage, drawGlyph, save, restore, transform, clip };

    struct Entry
    {
        Kind kind;
        juce::FillType fill;            // the fill in force (fills, lines, images)
        juce::Rectangle<float> bounds;  // in the context's device space
        int subPaths = 0;               // closed or open sub-paths of a filled path
        int depth = 0;                  // saved states open when the entry was logged
        juce::Image image;              // the picture of a drawImage entry
    };

    explicit RecordingContext (juce::Rectangle<int> area = { 0, 0, 1320, 990 });

    std::vector<Entry> log;

    int count (Kind kind) const;
    /** Path fills whose fill is this exact colour. */
    int fillsInColour (juce::Colour colour) const;
    /** Path fills whose fill is a gradient. */
    int gradientFills() const;
    /** Every drawing entry (fills, lines, images, glyphs). */
    int drawCount() const;
    /** Whether every save was restored and no restore ran without a save. */
    bool balanced() const;
    /** The transform in force now (the identity once a painter has restored everything). */
    juce::AffineTransform currentTransform() const { return states.back().transform; }

    // juce::LowLevelGraphicsContext
    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int> o) override;
    void addTransform (const juce::AffineTransform& t) override;
    float getPhysicalPixelScaleFactor() override { return 1.0f; }
    bool clipToRectangle (const juce::Rectangle<int>&) override;
    bool clipToRectangleList (const juce::RectangleList<int>&) override;
    void excludeClipRectangle (const juce::Rectangle<int>&) override {}
    void clipToPath (const juce::Path&, const juce::AffineTransform&) override;
    void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override;
    bool clipRegionIntersects (const juce::Rectangle<int>& r) override { return states.back().clip.intersects (r); }
    juce::Rectangle<int> getClipBounds() const override;
    bool isClipEmpty() const override { return states.back().clip.isEmpty(); }
    void saveState() override;
    void restoreState() override;
    void beginTransparencyLayer (float) override { saveState(); }
    void endTransparencyLayer() override { restoreState(); }
    void setFill (const juce::FillType& f) override { states.back().fill = f; }
    void setOpacity (float) override {}
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}
    void fillRect (const juce::Rectangle<int>& r, bool) override;
    void fillRect (const juce::Rectangle<float>& r) override;
    void fillRectList (const juce::RectangleList<float>& list) override;
    void fillPath (const juce::Path& path, const juce::AffineTransform& t) override;
    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override;
    void drawLine (const juce::Line<float>& line) override;
    void setFont (const juce::Font& f) override { states.back().font = f; }
    const juce::Font& getFont() override { return states.back().font; }
    void drawGlyph (int, const juce::AffineTransform&) override;

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::Rectangle<int> clip; // in device space
        juce::FillType fill;
        juce::Font font;
    };

    std::vector<State> states;
    int unmatchedRestores = 0;

    void add (Kind kind, juce::Rectangle<float> bounds, int subPaths = 0);
};
} // namespace testsupport
