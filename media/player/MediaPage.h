#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "media/player/MusicPlayer.h"

/** The MEDIA page of the main view: every entry of the music player in one scrolling list, five buttons across its
    top and a hint line at its bottom; audio files dropped on it are imported. It keeps only a selection and a scroll
    position: the entries, the current entry and every play action are the player's. Message thread only. */
class MediaPage : public juce::Component,
                  public juce::FileDragAndDropTarget,
                  private juce::Timer
{
public:
    MediaPage (NewProjectAudioProcessor* processor, LookRecord* look, MusicPlayer* player);
    ~MediaPage() override;

    /** Moves the selection by step rows (from the current entry when nothing is selected), clamped to the list. */
    void moveSelection (int step);
    /** Plays the selected entry, or pauses and resumes it when it is the current one. */
    void playSelected();
    /** Left (direction <= 0) to the first file, then the first song; right to the first file. */
    void jumpSection (int direction);
    void scrollToSelection();
    void clampScroll (bool snap);

    float rowHeight() const;
    float footerHeight() const;
    juce::Rectangle<float> listArea() const;
    float maxScroll() const;
    /** The entry whose row holds the point, from entry 0 down; -1 when none. */
    int rowAt (juce::Point<float> point) const;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    bool isInterestedInFileDrag (const juce::StringArray&) override { return true; }
    void fileDragEnter (const juce::StringArray&, int, int) override;
    void fileDragMove (const juce::StringArray&, int, int) override {}
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    NewProjectAudioProcessor* processor;
    LookRecord* look;
    MusicPlayer* player;

    juce::TextButton addButton { "+ ADD FILES" };
    juce::TextButton previousButton { "<<" };
    juce::TextButton playButton { "PLAY" };
    juce::TextButton nextButton { ">>" };
    juce::TextButton bigButton { "BIG PLAYER" };

    int selectedRow = -1;       ///< -1: the player's current entry stands in
    float scrollShown = 0.0f, scrollTarget = 0.0f;
    float selectionFlash = 0.0f;
    bool dropHover = false;

private:
    void timerCallback() override;
    int entryCount() const { return (int) player->entries.size(); }

    juce::Point<float> pointer;
    bool pointerInside = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MediaPage)
};
