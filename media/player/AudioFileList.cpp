#include "media/player/AudioFileList.h"

#include "settings/MediaFileChecks.h"

juce::StringArray listAudioFiles (const juce::File& folder)
{
    juce::StringArray paths;

    if (folder.isSymbolicLink() || ! folder.isDirectory())
        return paths;

    // The iterator never enters a linked folder (JUCE follows them by default); linked files are left out here.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles,
                                                            juce::File::FollowSymlinks::no))
    {
        const auto& file = entry.getFile();

        if (file.isSymbolicLink() || ! hasAudioExtension (file))
            continue;

        paths.add (file.getFullPathName());

        if (paths.size() >= maxScannedAudioFiles)
            break;
    }

    return paths;
}
