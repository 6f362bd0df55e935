#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "settings/AppSettings.h"
#include "ui/look/LayerCache.h"

#include <functional>
#include <map>

/** The locker of button sets: the looks of rolled skins that the drawn controller's D-pad and face buttons can wear
    apart from the shell. The user picks a set (each previews live on the controller), keeps it or puts the worn one
    back, and deletes sets to make room (20 slots besides the live set, which matches the worn skin). A set is the
    SkinRef text "finish:value"; the empty text is the live set. Played with the mouse, the wheel, the keys and the
    pad (PadInputCodes 0..6). Message thread only. */
class QSButtonsPanel : public juce::Component, public juce::Timer
{
public:
    explicit QSButtonsPanel (AppSettings& settings);
    ~QSButtonsPanel() override;

    std::function<void (const juce::String& set)> onPreview;
    std::function<void()> onClose;
    std::function<void (int note)> onSound;
    std::function<juce::Image()> onLivePicture;      ///< the controller's button clusters as they are now
    std::function<juce::Image()> onSnapshot;         ///< the controller area, taken once at opening
    std::function<juce::Colour (const juce::String& set)> onSetColour;
    std::function<juce::String (const juce::String& set)> onSetName;
    std::function<juce::Image (const juce::String& set)> onSetPicture;   ///< null while none is ready

    juce::uint32 accentColour = 0xff4f7cff;
    AppSettings& settings;
    juce::StringArray slots;          ///< the live set first, then the saved sets without repeats
    juce::String wornAtOpen;
    int selection = 0;                ///< 0 the live set; past the slots an empty cell
    int previewCountdown = 0;
    bool deleteArmed = false;
    float armedTime = 0.0f;
    juce::String message;
    float messageAge = 9.0f;
    juce::Rectangle<float> deleteBadgeBounds;
    std::map<juce::String, juce::Image> cellPictures;
    float scroll = 0.0f;
    float openProgress = 0.0f;
    juce::Rectangle<float> listBounds;
    juce::Image livePicture;
    juce::Image snapshot;
    float zoomProgress = 0.0f;
    int tickCount = 0;

    static constexpr int capacity = 20;
    static constexpr int minimumCells = capacity + 1;
    static constexpr float armSeconds = 4.0f;
    static constexpr float toastSeconds = 2.6f;
    static constexpr int maxCellPictures = 60;

    /** Opens the panel (the caller sized it first): the slots rebuilt, the worn set selected, the timer started. */
    void refresh();
    /** PadInputCode 0..3 up, down, left, right; 4 A wear; 5 B put back; 6 X delete. */
    void handlePadInput (int code);

    void selectSlot (int index);
    void moveSelection (int step);
    void scrollToSelection();
    /** Wear the selected set (saved at once) or put the one worn at opening back; then hide and tell the owner. */
    void close (bool wear);
    /** The first press arms, the second deletes every copy of the selected set. */
    void deleteSelected();
    juce::String slotLabel (int index) const;

    int cellCount() const { return std::max (slots.size(), minimumCells); }
    juce::Rectangle<float> cellBounds (int index) const;
    float maxScroll() const;
    juce::Rectangle<float> cardBounds (float slide) const;

    /** One set as a small controller: a D-pad and four face buttons in the set's colour and skin slices. */
    void paintButtonSet (juce::Graphics& g, juce::Rectangle<float> box, int cellIndex, const juce::Image& thumbnail);
    /** One of the eight buttons (0..3 the D-pad arms up, right, down, left; 4..7 Y, B, A, X) of the set being drawn. */
    void paintSetButton (juce::Graphics& g, const juce::Path& shape, juce::Rectangle<float> r, int index);
    void paintSlotNumber (juce::Graphics& g, juce::Rectangle<float> cell, int index);

    /** The colour, the light flag and the thumbnail of the set being drawn. */
    struct SetLook
    {
        juce::Colour base;
        bool light = false;
        juce::Image thumbnail;
    };
    static bool isLightColour (juce::Colour colour);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void timerCallback() override;

private:
    void sound (int note);
    void preview (const juce::String& set);
    void hide();
    /** Once the opening has run its course the view behind is all but black: it is kept as a dimmed picture and the
        panel turns opaque, so that the view is no longer painted under it every frame. */
    void captureBackdrop();
    void dropBackdrop();
    /** Lays out the areas of the card slid by the amount (0 when fully open); sets listBounds. */
    juce::Rectangle<float> layOut (float slide);
    void paintGround (juce::Graphics& g, juce::Rectangle<float> card, juce::Rectangle<float> previewBox,
                      juce::Rectangle<float> legend);
    void paintPreviewPictures (juce::Graphics& g, juce::Rectangle<float> previewBox);
    void paintCells (juce::Graphics& g);
    std::uint64_t cellsKey();
    void paintFilledCell (juce::Graphics& g, int index, juce::Rectangle<float> cell);
    void paintEmptyCell (juce::Graphics& g, int index, juce::Rectangle<float> cell);
    void paintCellSet (juce::Graphics& g, int index, juce::Rectangle<float> cell);

    SetLook setLook;
    float detentShown = 0.0f;
    // The card, the preview's pictures and the grid change only with input, the opening and new pictures: each is
    // drawn from a picture of its own in between.
    LayerCache groundLayer, previewLayer, cellsLayer, backdropLayer;
    juce::Image backdrop;
    int backdropSerial = 0;
    bool capturingBackdrop = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSButtonsPanel)
};
