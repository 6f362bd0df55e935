#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "media/MusicPlayer.h"

/** Stand-in for the media page until its issue lands: an empty page that lets clicks through. */
class MediaPage : public juce::Component
{
public:
    MediaPage (NewProjectAudioProcessor& p, const LookRecord* record, MusicPlayer& musicPlayer)
        : processor (p), lookRecord (record), player (musicPlayer)
    {
        setInterceptsMouseClicks (false, false);
    }

    /** The stand-in has no list: it keeps the selection number only. */
    void moveSelection (int delta) { selection += delta; }
    void playSelected() {}
    int selection = 0;

private:
    NewProjectAudioProcessor& processor;
    const LookRecord* lookRecord;
    MusicPlayer& player;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MediaPage)
};
