#include "ui/pad/platform/CacheFolders.h"

#include "platform/UserFolders.h"

namespace qsPlatform
{
juce::File localAppDataFolder()
{
    return userCacheFolder();
}

namespace
{
bool isRealFolder (const juce::File& f)
{
    return f.isDirectory() && ! f.isSymbolicLink();
}

bool holdsOnlyCachePictures (const juce::File& folder, int depth)
{
    if (depth > 4)
        return false;

    // Hidden entries count too.
    juce::Array<juce::File> children;
    folder.findChildFiles (children, juce::File::findFilesAndDirectories, false, "*");

    for (const auto& child : children)
    {
        if (child.isSymbolicLink())
            return false;

        if (child.isDirectory())
        {
            const auto name = child.getFileName();
            if (! (name == "thumbs" || name.startsWith ("v")) || ! holdsOnlyCachePictures (child, depth + 1))
                return false;
        }
        else if (! child.hasFileExtension ("png"))
        {
            return false;
        }
    }

    return true;
}

bool overlapsDataFolder (const juce::File& folder, const juce::File& dataFolder)
{
    if (dataFolder == juce::File())
        return false;

    const auto real = folder.getLinkedTarget(), data = dataFolder.getLinkedTarget();
    return folder == dataFolder || real == data || dataFolder.isAChildOf (folder) || data.isAChildOf (real);
}
} // namespace

bool deleteCacheFolderSafely (const juce::File& folder, const juce::File& dataFolder)
{
    if (folder == juce::File() || ! isRealFolder (folder) || overlapsDataFolder (folder, dataFolder))
        return false;

    if (! holdsOnlyCachePictures (folder, 0))
        return false;

    return folder.deleteRecursively (false);
}

bool isVersionFolder (const juce::File& folder)
{
    if (! isRealFolder (folder))
        return false;

    // v<digits>.<digits>-...
    const auto name = folder.getFileName();
    auto p = name.getCharPointer();
    if (*p != 'v')
        return false;
    ++p;

    const auto digits = [&p]
    {
        int n = 0;
        while (*p >= '0' && *p <= '9') { ++p; ++n; }
        return n;
    };

    if (digits() == 0 || *p != '.')
        return false;
    ++p;
    if (digits() == 0 || *p != '-')
        return false;
    return true;
}
} // namespace qsPlatform
