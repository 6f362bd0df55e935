#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "media/player/AudioFileList.h"
#include "settings/AppSettings.h"
#include "ui/look/LookState.h"

#include <functional>
#include <memory>
#include <vector>

class NewProjectAudioProcessor;

/** One row of the music list: a built-in song or an imported file. */
struct MusicEntry
{
    bool isRadio = true;
    int songIndex = 0;          ///< built-in songs only, 0..55
    juce::String path;          ///< files only: the full path
    juce::String title;
    juce::String subtitle;
    double lengthSeconds = 0.0; ///< 0 when no length could be read
};

/** "m:ss" of a play time in seconds (whole seconds, minutes unpadded); "--:--" for 0 or less, NaN and infinity. */
juce::String formatPlayTime (double seconds);

/** A beamed pair of notes filling the box. */
void drawNoteGlyph (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour);

/** The main view's music player: a transparent component over the lower middle of the view with a player bar that
    slides up from its bottom edge and a library panel that slides up from behind the bar. The list holds the 56
    built-in songs, then the user's imported files (the settings' track list, which the player edits and asks the
    view to save). The player drives the processor's media transport; the audio thread renders. Message thread only;
    clicks beside the two panels fall through to the view underneath. */
class MusicPlayer : public juce::Component
{
public:
    static constexpr int radioCount = 56;
    static constexpr float barHeight = 84.0f;
    static constexpr float libraryHeight = 196.0f;
    static constexpr float rowHeight = 38.0f;
    static constexpr float headerHeight = 26.0f;
    static constexpr double confirmMs = 3000.0;

    MusicPlayer (NewProjectAudioProcessor* processor, LookRecord* look, AppSettings* settings);
    ~MusicPlayer() override;

    std::function<void (const juce::String& text)> onMessage;   ///< an English text for the SCREEN
    std::function<void()> onSettingsChanged;                    ///< the settings changed: save them now
    std::function<void()> onListChanged;                        ///< the list was rebuilt
    std::function<void()> onSearchRequested;                    ///< the search box was clicked

    //==============================================================================
    // The model: list, search, selection, import and removal.

    bool isOpen() const noexcept { return barOpen; }
    bool isBigOpen() const noexcept { return barOpen && libraryOpen; }

    /** The 56 songs, then every listable file of the track list (absolute, not a folder, an audio name and an audio
        header); the current entry is found again by what it plays. Opens each file once for its length. */
    void rebuildSongList();
    /** Adds files and folders (their audio files, through listAudioFiles) to the track list, each checked with
        validateMediaFile; saves and rebuilds when something was added, and with announce says what happened. */
    void importAudioFiles (const juce::StringArray& paths, bool announce);
    /** The entry passes the search (title or subtitle contains it, ignoring case). */
    bool matchesSearch (int index) const;
    /** Top of the entry's row within the list content (headers and rows of the entries that pass the search). */
    float rowTop (int index) const;
    void jumpToSection (int section);
    void moveSelection (int step);
    void togglePick (int index);
    void removePicked();
    void removePaths (const juce::StringArray& paths);
    void clearAllImported();

    void chooseFilesToImport();
    void chooseFromDownloads();
    void chooseFolderToImport();
    /** The file chooser for songs, from a folder (the user's home when it is missing); the choice is imported. */
    void chooseSongs (const juce::String& title, const juce::File& startFolder, bool fromDownloads);
    /** What the Music and Downloads choosers do with their results. */
    void importChosenFiles (const juce::Array<juce::File>& files, bool fromDownloads);
    void importChosenFolder (const juce::FileChooser& chooser);
    void importChosenFolder (const juce::File& folder);
    bool showChooserShield();
    void closeChooserShield();
    /** The user's Downloads folder; an empty path when there is none. */
    static juce::File downloadsFolder();

    //==============================================================================
    // The transport.

    /** Starts an entry from its beginning; false (with "CAN'T READ THAT FILE" for a file) when it did not start. */
    bool playEntry (int index);
    void togglePlayPause();
    void pressPlayPause();
    void nextEntry (bool automatic);
    void previousEntry();
    /** One UI frame (seconds): open animations, scroll inertia and detents, the advance at a song's end, repaints. */
    void tick (float seconds);
    /** Changes whenever the bar's look changes. */
    int visualStateKey();
    bool hitTest (int x, int y) override;

    //==============================================================================
    // Layout and pointer input.

    enum BarControl
    {
        noControl = 0, playControl, nextControl, previousControl, shuffleControl, repeatControl, libraryControl,
        addSongsControl, addFolderControl, downloadsControl, hideControl, thruFxControl, seekControl, volumeControl
    };

    struct Layout
    {
        float barTop = 0, m = 0, v = 0, cx = 0;
        juce::Rectangle<float> bar, library;
        juce::Rectangle<float> hide, libraryButton, addSongs, addFolder, downloads, volume, thruFx;
        juce::Rectangle<float> play, previous, next, shuffleButton, repeat, seek;
    };

    /** Every rectangle from the component size and the two open amounts. */
    Layout computeLayout() const;
    void updateLayout() { layout = computeLayout(); }
    float barTop() const { return computeLayout().barTop; }
    juce::Rectangle<float> libraryArea() const { return computeLayout().library; }

    juce::Rectangle<float> listArea() const;
    /** The visible entry whose row holds the point, or -1. */
    int rowAt (juce::Point<float> point) const;
    float maxScroll() const;
    float clampedScroll() const;
    /** The bar control under the point (seek and volume by their hover areas); noControl elsewhere. */
    BarControl barControlAt (juce::Point<float> point) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    /** The visible panels' outline in the player's coordinates; empty when nothing shows. */
    juce::Path getShape() const;
    /** The file menu's choice for the row and path it was opened on (0 dismissed, 1 play, 2 show, 3 remove). */
    void fileMenuChosen (int result, int row, const juce::String& path);

    //==============================================================================
    // Painting.

    void paint (juce::Graphics&) override;
    void paintBar (juce::Graphics&);
    void paintLibrary (juce::Graphics&);
    void drawPanelBackdrop (juce::Graphics&, juce::Rectangle<float> box, float corner);
    void drawPanelGlow (juce::Graphics&, juce::Rectangle<float> box, float corner);
    void paintCoverArt (juce::Graphics&, juce::Rectangle<float> box, int seed, bool isRadio, bool animate);
    void drawLevelBars (juce::Graphics&, juce::Rectangle<float> box, juce::Colour colour);
    void drawBarIcon (juce::Graphics&, juce::Rectangle<float> box, int kind, bool active);
    /** The cover seed of an entry: the song number, or the title's hash for a file. */
    static int coverSeed (const MusicEntry& entry);

    //==============================================================================
    NewProjectAudioProcessor* processor;
    LookRecord* look;
    AppSettings* settings;

    std::vector<MusicEntry> entries;
    int currentIndex = -1;
    int repeatMode = 1;          ///< 0 off, 1 all, 2 one
    bool shuffle = false;
    int selectedIndex = -1;
    juce::String searchText;
    bool pickMode = false;
    juce::StringArray pickedPaths;
    double removeConfirmAt = 0.0, clearConfirmAt = 0.0;   ///< ms of the high-resolution counter, 0 = not armed

    bool barOpen = false, libraryOpen = false;
    float barAmount = 0.0f, libraryAmount = 0.0f;

    float scrollShown = 0.0f, scrollTarget = 0.0f;
    float scrollVelocity = 0.0f;  ///< px per second
    bool dragStarted = false;
    float coverClock = 0.0f, runClock = 0.0f;
    int lastVisualKey = 0;

    // Pointer state between a press and its release, and the hover.
    int hoveredRow = -1;
    int dragMode = 0;            ///< 0 none, 1 seek, 2 volume, 3 list press
    int pressedRow = -1;
    float grabScroll = 0.0f, lastDragY = 0.0f;
    double lastDragTimeMs = 0.0;
    juce::Point<float> pointer;
    bool pointerInside = false;

    // The library header's rectangles, stored by the painter for the pointer code.
    juce::Rectangle<float> searchBox, radioTab, filesTab, pickButton, removeButton, clearAllButton;

    Layout layout;

    /** The milliseconds clock of the confirmations and the fling (tests replace it). */
    std::function<double()> clock;

    /** Covers the whole interface while a file dialog is open. */
    class ChooserShield : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0x59000000u)); }
    };

    bool chooserShieldShown = false;
    std::unique_ptr<juce::FileChooser> activeChooser;
    ChooserShield chooserShield;

private:
    /** What the current entry plays, so that it is found again when the list changes under it. */
    struct CurrentIdentity
    {
        bool isRadio = true;
        int song = -1;
        juce::String path;
    } current;

    void setCurrent (int index);
    void clearCurrent();
    bool isCurrentPath (const juce::String& path) const;
    void stopPlayback();
    void message (const juce::String& text);
    double now() const;
    void dragStep (const juce::MouseEvent&);
    void openFileMenu (const juce::MouseEvent&, int row);
    /** The number of visible rows and headers, kept until the list or the search changes. */
    void countVisible (int& rows, int& headers) const;

    mutable juce::String countedSearch;
    mutable int countedVersion = -1, countedRows = 0, countedHeaders = 0;
    int listVersion = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MusicPlayer)
};
