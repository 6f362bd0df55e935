#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

struct LookRecord;

/** The last laid-out tooltip, kept while the text, the size factors and the language stay the same. */
struct TooltipLayout
{
    juce::String source;      ///< the tooltip text as the component gave it (English)
    juce::String title;       ///< translated title, empty when there is none
    juce::TextLayout body;    ///< the laid-out body text
    float key = 0.0f;         ///< text factor x zoom factor of this layout
    float width = 0.0f;       ///< card window width, whole pixels
    float height = 0.0f;      ///< card window height, whole pixels
    float titleHeight = 0.0f; ///< height reserved for the title, 0 without one
    int language = -1;        ///< currentLanguage when laid out; -1 when empty
};

/** The program's look-and-feel: knobs, sliders, buttons, toggles, labels, tooltips and menus drawn in the
    colours of the current shell finish and skin, animated from the main view's LookRecord. A component
    picks its look through property words in its own property set (a missing word means the default). */
class QSLook : public juce::LookAndFeel_V4
{
public:
    /** The record is the main view's and outlives the look. */
    explicit QSLook (const LookRecord* record);
    ~QSLook() override;

    /** The main view's zoom factor; sizes the tooltips. */
    float scale = 1.0f;
    /** What the plain pointer looks like over every component drawn with this look (the MOUSE POINTER setting);
        components with a pointer of their own (text fields, hands, resize handles, a hidden one) keep it. */
    juce::MouseCursor plainPointer;
    juce::MouseCursor getMouseCursorFor (juce::Component&) override;

    // Buttons
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

    // Pop-up menus
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;

    // Labels
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

    // Sliders
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    // Tooltips
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    /** The layout of a tooltip text, rebuilt only when the text, the size factors or the language changed. */
    const TooltipLayout& layoutTooltip (const juce::String& tipText);

    /** Number of tooltip layouts built so far. */
    int getTooltipLayoutCount() const noexcept { return tooltipLayoutCount; }

private:
    void drawMenuTile (juce::Graphics&, juce::Button&, bool highlighted, bool down);
    float tooltipFactor() const noexcept;
    float textFactor() const noexcept;

    const LookRecord* record;
    TooltipLayout tooltip;
    int tooltipLayoutCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSLook)
};

/** Splits a translated tooltip into an upper-case title (before " - " or ": " starting at character 1..26)
    and a body whose first letter is made upper case. */
void splitTooltip (const juce::String& text, juce::String& title, juce::String& body);

/** The font of tooltip titles for the zoom factor k. */
juce::Font tooltipTitleFont (float k);

/** Draws the small line icon of an era (0..6; any other index the secret era) centred in the box, at a fixed size. */
void drawEraIcon (juce::Graphics& g, juce::Rectangle<float> box, int eraIndex, juce::Colour colour);
