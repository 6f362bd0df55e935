#pragma once

#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include "engine/MediaTestSupport.h"
#include "media/player/MusicPlayer.h"
#include "settings/AppSettings.h"

#ifndef _WIN32
 #include <fcntl.h>
 #include <unistd.h>
#endif

// A music player on a real processor, with its messages and saves recorded and WAV files in a private folder.
namespace playertest
{
class PlayerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = mediatest::freshFolder ("music-player");
        player.setSize (720, 292);
        player.onMessage = [this] (const juce::String& text) { messages.add (text); };
        player.onSettingsChanged = [this] { ++saves; };
        player.clock = [this] { return nowMs; };
    }

    void TearDown() override
    {
        processor.setMediaPlaying (false);
        audio.reset();
    }

    /** A prepared processor whose blocks run on an audio thread of their own, as in the program: a file transport
        then stops at once instead of waiting for a block that never comes. */
    void runAudio()
    {
        processor.setPlayConfigDetails (2, 2, 48000.0, 256);
        processor.prepareToPlay (48000.0, 256);
        audio = std::make_unique<mediatest::AudioThread> (processor);
    }

    /** A short mono WAV (8 kHz, 16 bit) at the path under the folder; sub-folders are made. */
    juce::String wav (const juce::String& relativePath, double seconds = 0.25)
    {
        const auto file = folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        juce::WavAudioFormat format;
        EXPECT_TRUE (mediatest::writeToneFile (file, format, 8000.0, 1, 16, seconds)) << relativePath;
        return file.getFullPathName();
    }

    /** A file with text in it under the folder. */
    juce::String textFile (const juce::String& relativePath)
    {
        const auto file = folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithText ("not a song, only words long enough to pass the size check of audio"));
        return file.getFullPathName();
    }

#ifndef _WIN32  // Wine makes no links
    /** A symbolic link at the path under the folder, pointing at the target. */
    juce::String link (const juce::String& relativePath, const juce::String& target)
    {
        const auto at = folder.getChildFile (relativePath);
        at.getParentDirectory().createDirectory();
        EXPECT_EQ (::symlink (target.toRawUTF8(), at.getFullPathName().toRawUTF8()), 0) << relativePath;
        return at.getFullPathName();
    }
#endif

    /** Imports the files without a message and clears what was recorded. */
    void importQuietly (const juce::StringArray& paths)
    {
        player.importAudioFiles (paths, false);
        messages.clear();
        saves = 0;
    }

    juce::String lastMessage() const { return messages.isEmpty() ? juce::String() : messages[messages.size() - 1]; }

    /** The title of the current entry, or "-" with none. */
    juce::String currentTitle() const
    {
        const auto i = player.currentIndex;
        return i >= 0 && i < (int) player.entries.size() ? player.entries[(size_t) i].title : juce::String ("-");
    }

    juce::File folder;
    NewProjectAudioProcessor processor;
    AppSettings settings;
    LookRecord look;
    MusicPlayer player { &processor, &look, &settings };
    std::unique_ptr<mediatest::AudioThread> audio;
    juce::StringArray messages;
    int saves = 0;
    double nowMs = 100000.0;
};

/** A mouse event on the component at p, pressed at down, with the modifiers. */
inline juce::MouseEvent mouse (juce::Component& c, juce::Point<float> p, juce::Point<float> down,
                               juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &c, &c, now, down, now, 1, p != down);
}

inline juce::MouseEvent mouse (juce::Component& c, juce::Point<float> p,
                               juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    return mouse (c, p, p, mods);
}
}
