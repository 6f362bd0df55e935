#include "settings/MediaFileChecks.h"

#include "platform/FileOps.h"

#include <cstring>

const juce::StringArray& audioFileExtensions()
{
    static const juce::StringArray extensions { ".wav", ".wave", ".aif", ".aiff", ".aifc", ".flac", ".ogg", ".mp3" };
    return extensions;
}

bool hasAudioExtension (const juce::File& file)
{
    // getFileExtension only looks after the last '/', so a dot in a folder name does not count.
    return audioFileExtensions().contains (file.getFileExtension().toLowerCase(), false);
}

bool sniffAudioHeader (const juce::File& file)
{
    // Opening a pipe or a device would block or never end.
    if (! qsPlatform::isPlainFile (file))
        return false;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return false;

    unsigned char b[12] {};

    if (in.read (b, 12) != 12)
        return false;

    const auto starts = [&b] (const char* text, int offset)
    {
        return std::memcmp (b + offset, text, std::strlen (text)) == 0;
    };

    return (starts ("RIFF", 0) && starts ("WAVE", 8))
        || (starts ("RF64", 0) && starts ("WAVE", 8))
        || (starts ("FORM", 0) && starts ("AIFF", 8))
        || (starts ("FORM", 0) && starts ("AIFC", 8))
        || starts ("fLaC", 0)
        || starts ("OggS", 0)
        || starts ("ID3", 0)
        || (b[0] == 0xff && (b[1] & 0xe0) == 0xe0);
}

namespace
{
bool fail (juce::String* message, const char* text)
{
    if (message != nullptr)
        *message = text;

    return false;
}
}

bool validateMediaFile (const juce::File& file, juce::AudioFormatManager& formatManager, juce::String* message)
{
    const auto path = file.getFullPathName();
    const bool isLink = file.isSymbolicLink();

    // A link is judged as a link (even a dangling one), except that a link to a folder is not a file at all.
    if (path.isEmpty() || (! isLink && ! qsPlatform::existsWithoutFollowing (file)) || file.isDirectory())
        return fail (message, "NOT A FILE");

    if (isLink)
        return fail (message, "SHORTCUTS / LINKS AREN'T ALLOWED");

    if (path.startsWith ("\\\\") || path.startsWith ("//"))
        return fail (message, "NETWORK FILES AREN'T ALLOWED");

    if (! hasAudioExtension (file))
        return fail (message, "NOT AN AUDIO FILE");

    // Pipes, sockets and devices report no useful size and fail here.
    const auto size = qsPlatform::isPlainFile (file) ? file.getSize() : (juce::int64) 0;

    if (size < 44 || size > ((juce::int64) 1 << 31))
        return fail (message, "FILE SIZE ISN'T RIGHT FOR AUDIO");

    if (! sniffAudioHeader (file))
        return fail (message, "THAT FILE ISN'T REALLY AUDIO");

    std::unique_ptr<juce::AudioFormatReader> reader (formatManager.createReaderFor (file));

    if (reader == nullptr)
        return fail (message, "COULDN'T READ THAT AUDIO");

    if (reader->sampleRate < 8000.0 || reader->sampleRate > 384000.0)
        return fail (message, "ODD SAMPLE RATE");

    if (reader->numChannels < 1 || reader->numChannels > 8)
        return fail (message, "ODD CHANNEL COUNT");

    if (reader->bitsPerSample < 8 || reader->bitsPerSample > 32)
        return fail (message, "ODD BIT DEPTH");

    if (reader->lengthInSamples <= 0 || (double) reader->lengthInSamples / reader->sampleRate > 14400.0)
        return fail (message, "TOO LONG / EMPTY");

    return true;
}
