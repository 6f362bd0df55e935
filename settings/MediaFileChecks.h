#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** The audio file extensions, lower case with the dot: ".wav", ".wave", ".aif", ".aiff", ".aifc", ".flac",
    ".ogg", ".mp3". */
const juce::StringArray& audioFileExtensions();

/** True when the file's extension, in any case, is one of audioFileExtensions(). */
bool hasAudioExtension (const juce::File& file);

/** True when the file is a plain file whose first 12 bytes start a known audio container (WAV, RF64, AIFF,
    AIFF-C, FLAC, Ogg, MP3 with ID3 tag or frame sync). */
bool sniffAudioHeader (const juce::File& file);

/** Every check a user's media file must pass before it is listed or loaded, in order. On failure the user
    message of the first failed check goes into the message (when given) and the result is false; the message
    is left alone on success. The messages are English; the caller translates them. */
bool validateMediaFile (const juce::File& file, juce::AudioFormatManager& formatManager, juce::String* message = nullptr);
