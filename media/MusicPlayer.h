#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "settings/AppSettings.h"
#include "ui/look/LookState.h"

class NewProjectAudioProcessor;

/** Stand-in for the media player until its issue lands: always closed and empty; it paints nothing and lets
    clicks through. */
class MusicPlayer : public juce::Component
{
public:
    std::function<void (const juce::String& text)> onMessage;
    std::function<void()> onSettingsChanged;
    std::function<void()> onChanged;
    std::function<void()> onSearch;

    MusicPlayer (NewProjectAudioProcessor& p, const LookRecord* record, AppSettings& s)
        : processor (p), lookRecord (record), settings (s)
    {
        setInterceptsMouseClicks (false, false);
    }

    bool isOpen() const { return open; }
    bool isBig() const { return big; }
    /** Both flags set: the player is open in its big layout. */
    bool isBigOpen() const { return open && big; }

    bool open = false;  ///< the player is shown
    bool big = false;   ///< in its big layout
    /** The player's outline in its own coordinates; empty while closed. */
    juce::Path getShape() const { return {}; }
    void tick (float) {}
    /** Set by the view while it ticks the player behind the skin locker. */
    bool background = false;
    /** Adds audio files to the imported list; the stand-in imports nothing. */
    void importAudioFiles (const juce::Array<juce::File>&, bool) {}

private:
    NewProjectAudioProcessor& processor;
    const LookRecord* lookRecord;
    AppSettings& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MusicPlayer)
};

/** The audio files in a folder, skipping links; the stand-in finds none. */
inline juce::Array<juce::File> listAudioFiles (const juce::File&) { return {}; }
