#pragma once

#include <juce_core/juce_core.h>

/** How a save of the recorder ended. */
enum class RecordingSaveResult
{
    saved,           // the file is in place
    nothingRecorded, // no take, or silence only
    writeFailed      // the folder or the file could not be written; the earlier recording is untouched
};

/** The file name of a saved recording. */
inline const char* const recordingFileName = "GLIMMERKNOLL recording.wav";

/** Where recordings go: "GLIMMERKNOLL Recordings" in the user's Music folder. A folder of the earlier name
    "QUILLSTONE Recordings" is renamed to it once, while the new one is missing or empty. Not created here;
    an empty path when no Music folder is known. */
juce::File recordingsFolder();
