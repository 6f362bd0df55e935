#pragma once

#include "ui/collect/search/QSSkinSearchEngine.h"
#include "ui/look/LayerCache.h"
#include "ui/look/LookState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

/** The full-view skin search: the user picks tag words as filters ("chips") from a tag cloud or by typing them,
    pages through the skins that carry all of them, each with its picture and name, and wears one. Played with the
    mouse, the keys, its text field and the pad (PadInputCodes 0..9). It owns the search engine, restarts it when
    the chips change and asks it for more results page by page. Message thread only. */
class QSSkinSearchPanel : public juce::Component, public juce::Timer, public juce::TextEditor::Listener
{
public:
    /** One laid-out entry of the tag cloud, placed relative to the cloud's area before scrolling. */
    struct TagCloudItem
    {
        int index = 0;          ///< word number, or category 0..6 of a header
        bool isHeader = false;
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    };

    static constexpr int resultsPerPage = 18;

    explicit QSSkinSearchPanel (const LookRecord* record);
    ~QSSkinSearchPanel() override;

    std::function<juce::Image (int finish, int value)> onPicture;
    std::function<void (int finish, int value)> onApply;
    std::function<void()> onClose;
    std::function<void (int note)> onSound;

    const juce::uint32 accentColour = 0xff3d7bff;

    juce::TextEditor textField;
    QSSkinSearchEngine engine;

    juce::Array<int> chips;                          ///< word numbers, in the order added
    std::vector<juce::Rectangle<float>> chipBounds;  ///< as last painted; only grows
    std::vector<TagCloudItem> tagItems;
    float tagCloudHeight = 0.0f;
    float tagScroll = 0.0f;
    float resultsScroll = 0.0f;                      ///< moved only by the owner; feeds the scroll detents
    float clock = 0.0f;                              ///< seconds, 1/30 per timer tick
    int focus = 0;                                   ///< 0 tag cloud, 1 results
    int tagCursor = 0;
    int resultCursor = 0;                            ///< absolute result index
    int page = 0;
    float wheelAccumulator = 0.0f;
    std::map<std::pair<int, int>, juce::Image> pictureCache;  ///< (finish, value); null pictures are kept too
    juce::StringArray pictureQueue;                  ///< "finish:value" keys waiting for a picture

    /** PadInputCode 0..9: up, down, left, right, A, B, Y, L1/R1, L2, R2. */
    void handlePadInput (int code);

    /** Stops the search thread and the timer, hides the panel and tells the owner. */
    void close();

    /** Searches anew for the current chips, from page 0. */
    void restartSearch();

    void turnPage (int delta);
    void moveInTags (int dx, int dy);
    void moveInResults (int dx, int dy);
    void toggleTag (int itemIndex);
    void applyResult();
    void rebuildTagCloud();

    /** The cached picture of a result, or a null picture after queueing it (once) for loading. */
    juce::Image cachedPicture (int finish, int value);

    /** Category header names, by number 0..6 (clamped). */
    static const char* categoryName (int category);

    // Layout, from the current size (the opening animation scales only the painted box).
    juce::Rectangle<float> panelBox() const;
    juce::Rectangle<float> tagCloudArea() const;
    juce::Rectangle<float> resultsArea() const;
    juce::Rectangle<float> resultCellBounds (int resultIndex) const;
    juce::Rectangle<float> pageBarArea() const;
    juce::Rectangle<float> leftArrowBounds() const;
    juce::Rectangle<float> rightArrowBounds() const;

    void paintPageArrow (juce::Graphics& g, juce::Rectangle<float> box, bool pointsLeft, bool enabled);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void visibilityChanged() override;
    void timerCallback() override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

private:
    struct Inner
    {
        float x, y, width, height;
    };

    Inner innerOf (juce::Rectangle<float> box) const;
    void sound (int note);
    void removeChipAt (int index);
    void refreshFieldLook();
    void layOutQuietly();
    void loadPictures();
    void paintTagCloud (juce::Graphics& g, juce::Rectangle<float> cloud);
    void paintResultCells (juce::Graphics& g, const SkinSearchSnapshot& snapshot, int first, int last);

    const LookRecord* lookRecord;
    float detentShown = 0.0f;
    int layoutCount = 0;   ///< bumped by every tag cloud layout
    int pictureCount = 0;  ///< bumped whenever the picture cache changes
    bool quietLayout = false;
    // The tag cloud and the result cells change only with input, results and pictures: drawn from pictures.
    LayerCache cloudLayer, cellsLayer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSSkinSearchPanel)
};
