#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** What an item's control is, and what selecting it does. Any other value behaves and draws like Run. */
namespace DevItemKind
{
enum : int
{
    Run = 0,     ///< "RUN" button: runs onRun
    Toggle = 1,  ///< ON/OFF switch: runs onRun (which flips), then toasts the new state
    Choice = 2,  ///< value between two arrows: steps with wrap-around
    Confirm = 3, ///< "RESET": the first press arms it for 3 s, a second one runs onRun
    Menu = 4     ///< value box: a click opens the pop-up menu, A steps or runs
};
}

/** Width of an item kind's control in panel pixels. */
int devControlWidth (int kind);
/** Height of an item kind's control: 36 for Choice and Menu, 32 for the rest. */
int devControlHeight (int kind);
/** The shortest row, 58 px times the text factor (clamped to 1..1.3). */
float devRowMinHeight();

/** The text word-wrapped at max (8, width) in the font and colour, each line placed by the justification's
    horizontal part within that width; the block starts at y 0. */
juce::TextLayout layoutWrapped (const juce::String& text, const juce::Font& font, juce::Colour colour, float width,
                                juce::Justification justification);

/** Draws the (already translated) text in the box: on one line when it fits, else wrapped on up to maxLines lines,
    shrinking the font in 8 % steps up to ten times before it squeezes the text into the box. */
void drawFitWrapped (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, juce::Font font,
                     juce::Colour colour, juce::Justification justification, int maxLines);

/** A floating panel of developer switches and actions, grouped in sections: section boxes on the left, the current
    section's items as rows on the right. The owner fills `sections` and `items` and binds the callbacks; the panel
    knows nothing of what its items do. Worked with the mouse, and with keys and pad buttons the owner forwards as
    input codes (0 up, 1 down, 2 left, 3 right, 4 select, 5 close, 6 previous section, 7 next section).
    Inside its owner it can be dragged and scaled (0.6..1.4) by its corner grip; in `ownWindow` mode it does
    neither. Texts are English and translated when drawn. Message thread only. */
class DevPanel : public juce::Component
{
public:
    struct Item
    {
        juce::String section;
        juce::String label;
        juce::String hint;
        int kind = DevItemKind::Run;
        std::function<void()> onRun;
        std::function<bool()> isOn;
        std::function<juce::StringArray()> options;
        std::function<int()> choiceIndex;
        std::function<void (int)> setChoice;
        std::function<juce::String()> liveText;
        std::function<void (juce::PopupMenu&)> fillMenu;
        std::function<void (int)> onMenuPick;
        std::function<juce::String()> valueText;
        std::function<bool()> isShown;
    };

    std::vector<Item> items;
    juce::StringArray sections;
    /** Called when the panel starts closing. */
    std::function<void()> onClose;
    /** Asks the owner for a UI note (MIDI note number). */
    std::function<void (int note)> onSound;
    /** Called after a drag moved the panel. */
    std::function<void()> onMoved;
    /** The new scale while the corner grip is dragged; the owner applies it. */
    std::function<void (float scale)> onScale;
    /** Called when the corner grip is released. */
    std::function<void()> onScaleDone;
    bool ownWindow = false;
    juce::Colour accent { 0xff4f8cff };

    bool padNavigation = false;
    int currentSection = 0;
    int selectedRow = 0;
    int hoverSection = -1;
    int armedConfirm = -1;
    int pressedRow = -1;
    float scrollShown = 0.0f;
    float scrollTarget = 0.0f;
    float toastTime = 0.0f;
    float confirmTime = 0.0f;
    float fade = 0.0f;
    float clock = 0.0f;
    juce::String toast;
    bool pressedOnRow = false;
    bool dragging = false;
    bool pressed = false;
    bool moved = false;
    bool draggingScrollbar = false;
    int pressedSection = -1;
    float scrollAtPress = 0.0f;
    juce::Point<int> positionAtPress;
    bool closing = false;
    bool resizing = false;
    float scaleAtPress = 1.0f;
    std::vector<float> rowTops;
    std::vector<float> rowHeights;
    juce::String layoutKey;
    float panelScale = 1.0f;

    DevPanel();
    ~DevPanel() override;

    /** Visible and not fading out. */
    bool isOpen() const;
    /** Starts the fade-out (once): disarms a Confirm item and calls onClose. */
    void close();
    void handlePadInput (int code);
    /** Moves the scroll target by delta pixels, within 0..maxScroll. */
    void scrollBy (float delta);
    /** One frame of fading, placement, layout, scrolling and timers; seconds since the last frame. */
    void tick (float seconds);
    /** Shows the text in place of the hint line for 4 s. */
    void setToast (const juce::String& text);
    /** Keeps the panel inside its parent and applies the scale (not in ownWindow mode, not while dragged). */
    void updatePlacement();
    /** The component transform for panelScale about the panel's top-left corner. */
    void applyScale();

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    // Layout and hit tests, in unscaled panel coordinates.
    void refreshLayout();
    /** Item indices of the current section's shown items, in declaration order. */
    std::vector<int> visibleRows() const;
    juce::Rectangle<float> rowBounds (int row) const;
    /** The control box of a visible row. */
    juce::Rectangle<float> controlBounds (int row) const;
    int rowAt (juce::Point<float> p) const;
    int sectionAt (juce::Point<float> p) const;
    float maxScroll() const;
    float listHeight() const { return (float) getHeight() - 112.0f; }
    void selectSection (int index);
    void ensureSelectedVisible();
    void stepChoice (int itemIndex, int direction);
    void activate (int itemIndex);
    /** The pop-up menu of a Menu item, as showMenu opens it. */
    juce::PopupMenu buildMenu (int itemIndex);
    void showMenu (int itemIndex, juce::Rectangle<float> box);
    /** What a pop-up result does once it comes back: nothing for a gone panel, a dismissed menu or a gone item. */
    static void handleMenuResult (juce::Component::SafePointer<DevPanel> panel, int itemIndex, int result);
    /** Where the panel may sit in its parent. */
    juce::Point<int> constrainPosition (juce::Point<int> p) const;

private:
    juce::Point<float> pointer;
    bool pointerInside = false;

    void applyFade();
    void sound (int note) { if (onSound) onSound (note); }
    juce::String shownLabel (const Item& item) const;
    void paintRow (juce::Graphics& g, int row, int itemIndex);
    void paintControl (juce::Graphics& g, const Item& item, int itemIndex, juce::Rectangle<float> box, bool active);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DevPanel)
};
