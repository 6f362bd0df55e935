#pragma once

#include <juce_core/juce_core.h>

#include "settings/DataFolder.h"
#include "settings/XmlFiles.h"

#ifndef _WIN32
 #include <fcntl.h>
 #include <linux/fs.h>
 #include <sys/ioctl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

// Settings files in trouble, for the tests and the gallery: one above the size limit, and a data folder whose
// entries cannot change.

namespace settingstest
{
/** Puts a settings.xml one byte above the size limit into the data folder: a root with freeRolls 3 whose padMap
    fills the rest. */
inline void writeTooBigSettings()
{
    dataFolder().createDirectory();
    const auto file = settingsFile();
    file.deleteFile();
    juce::FileOutputStream out (file);
    const juce::String head ("<GLIMMERKNOLL_SETTINGS freeRolls=\"3\" padMap=\""), tail ("\"/>");
    out << head;
    out.writeRepeatedByte ('x', (size_t) (xmlFiles::maxSettingsBytes + 1 - head.length() - tail.length()));
    out << tail;
}

/** Puts 4 KB of bytes that are no XML at all in place of settings.xml (the same bytes for the same seed) and
    returns them. */
inline juce::MemoryBlock writeUnreadableSettings (juce::int64 seed = 1)
{
    dataFolder().createDirectory();
    juce::Random random (seed);
    juce::MemoryBlock bytes (4096);
    for (size_t i = 0; i < bytes.getSize(); ++i)
        bytes[i] = (char) (random.nextInt (255) + 1);
    settingsFile().deleteFile();
    settingsFile().replaceWithData (bytes.getData(), bytes.getSize());
    return bytes;
}

#ifdef _WIN32
/** Windows keeps a folder's read-only mark for the shell and lets files in regardless: never frozen there. */
class FrozenFolder
{
public:
    explicit FrozenFolder (const juce::File&) {}
    bool isFrozen() const noexcept { return false; }
    void thaw() {}
};
#else
/** While it lives, nothing in a folder can be created, renamed or removed: the folder is read-only for an ordinary
    user and immutable for root, whom permissions do not stop. isFrozen() is false where neither could be set. */
class FrozenFolder
{
public:
    explicit FrozenFolder (const juce::File& folderToFreeze) : folder (folderToFreeze)
    {
        frozen = asRoot ? setImmutable (true) : ::chmod (path(), 0555) == 0;
    }

    ~FrozenFolder() { thaw(); }

    bool isFrozen() const noexcept { return frozen; }

    void thaw()
    {
        if (frozen)
            asRoot ? (void) setImmutable (false) : (void) ::chmod (path(), 0755);

        frozen = false;
    }

private:
    const char* path() const { return folder.getFullPathName().toRawUTF8(); }

    bool setImmutable (bool on) const
    {
        const int fd = ::open (path(), O_RDONLY | O_DIRECTORY);

        if (fd < 0)
            return false;

        int flags = 0;
        bool ok = ::ioctl (fd, FS_IOC_GETFLAGS, &flags) == 0;

        if (ok)
        {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl (fd, FS_IOC_SETFLAGS, &flags) == 0;
        }

        ::close (fd);
        return ok;
    }

    const juce::File folder;
    const bool asRoot = ::geteuid() == 0;
    bool frozen = false;

    JUCE_DECLARE_NON_COPYABLE (FrozenFolder)
};
#endif
}
