/*
 * Resolves the folder for the user's files and, while it has no settings.xml, moves the contents
 * of an older folder into it. settingsFile() goes through dataFolder(), which runs the resolution
 * on its first call and keeps the answer for the process. When a move fails, the program therefore
 * works from the old folder until it ends.
 */
#include "settings/DataFolder.h"

#include "platform/FileOps.h"
#include "platform/UserFolders.h"

#include <utility>
#include <vector>

juce::File initDataFolderAt (const juce::File& base, const DataFolderMove& moveGiven)
{
    const DataFolderMove move = moveGiven ? moveGiven : DataFolderMove (&qsPlatform::moveWithoutReplacing);

    const auto data = base.getChildFile ("GLIMMERKNOLL");
    const auto maker = base.getChildFile ("Quorv");

    // settings.xml is the marker, not the folder itself: a new folder that holds just other files
    // still takes in the old contents.
    if (! data.getChildFile ("settings.xml").existsAsFile())
    {
        // Only real folders are moved from: the children of a linked folder live somewhere else.
        auto old = maker.getChildFile ("GLIMMERKNOLL");

        if (! qsPlatform::isRealFolder (old))
            old = maker.getChildFile ("QUILLSTONE");

        if (qsPlatform::isRealFolder (old))
        {
            std::vector<std::pair<juce::File, juce::File>> undo;
            bool failed = false;

            data.createDirectory();

            if (! data.isDirectory())
                failed = true;

            if (! failed)
            {
                for (const auto& name : qsPlatform::childNames (old))
                {
                    const auto child = old.getChildFile (name);
                    const auto target = data.getChildFile (name);

                    // What the new folder already holds always wins.
                    if (qsPlatform::existsWithoutFollowing (target))
                        continue;

                    if (! move (child, target))
                    {
                        failed = true;
                        break;
                    }

                    // Lists completed moves alone, so an undo leaves files that were already in
                    // the new folder where they are.
                    undo.emplace_back (child, target);
                }
            }

            if (failed)
            {
                // Put everything back and keep working from the old folder; the next start tries again.
                for (const auto& [from, to] : undo)
                    move (to, from);

                return old;
            }

            // Children skipped because their name was taken are still here, and then the old
            // folder has to stay.
            if (qsPlatform::childNames (old).isEmpty())
                qsPlatform::removeEmptyFolder (old);
        }
    }

    if (qsPlatform::isRealFolder (maker) && qsPlatform::childNames (maker).isEmpty())
        qsPlatform::removeEmptyFolder (maker);

    return data;
}

juce::File initDataFolder()
{
    return initDataFolderAt (qsPlatform::roamingDataFolder());
}

juce::File dataFolder()
{
    // C++ initialises a local static once even when threads race, so a second caller waits until
    // the move is finished.
    static const juce::File folder = initDataFolder();
    return folder;
}

juce::File settingsFile()
{
    return dataFolder().getChildFile ("settings.xml");
}
