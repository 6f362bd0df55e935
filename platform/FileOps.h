#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace qsPlatform
{
/** What identifies one version of a file: its modification time (ms since 1970, and the full nanoseconds),
    its inode and its size. A file written through a temporary file gets a new inode at every write, so two
    writes within the same millisecond still differ. */
struct FileStamp
{
    bool exists = false;
    juce::int64 modifiedMs = 0;
    juce::int64 modifiedNs = 0;
    juce::uint64 inode = 0;
    juce::int64 size = 0;

    bool operator== (const FileStamp& other) const noexcept
    {
        return exists == other.exists && modifiedNs == other.modifiedNs && inode == other.inode && size == other.size;
    }

    bool operator!= (const FileStamp& other) const noexcept { return ! operator== (other); }
};

/** The stamp of the file a path names (a link is followed); exists is false when it cannot be read. */
FileStamp fileStamp (const juce::File& file);

/** The modification time in milliseconds since 1970 with the file system's own resolution; 0 when unreadable. */
juce::int64 modificationTimeMs (const juce::File& file);

/** True when something (file, folder or link, even a dangling one) exists at the path; links are not followed. */
bool existsWithoutFollowing (const juce::File& path);

/** True when the path is a folder itself, not a link to one. */
bool isRealFolder (const juce::File& path);

/** True when the path leads to a plain file (a link to a plain file counts); false for folders, pipes and devices. */
bool isPlainFile (const juce::File& path);

/** The names of a folder's direct children, hidden ones included, in listing order; links are listed, not followed. */
juce::StringArray childNames (const juce::File& folder);

/** True when the path is a plain file itself, not a link to one. */
bool isPlainFileNotLink (const juce::File& path);

/** The bytes of a plain file of at most maxBytes; false for anything else (a folder, a pipe, a device, a larger or
    unreadable file). The checks run on the opened file itself, and opening never blocks on a pipe. */
bool readPlainFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& bytes);

/** Removes a file, or a link itself (never what it points to); refuses folders. */
bool removeFileOrLink (const juce::File& path);

/** Renames a file, folder or link in one step; an existing file at the target is replaced, and so is an empty
    folder when a folder moves. */
bool moveReplacing (const juce::File& from, const juce::File& to);

/** Who may read a file or folder: its owner only, or everyone (only the owner writes either way). */
enum class Access { ownerOnly, everyoneReads };

/** Sets who may read the file or folder; false when that cannot be set. */
bool setAccess (const juce::File& path, Access access);

/** A new file written in pieces: created only where nothing exists (never through a link), readable by its owner
    only, synced to the disk by finish. */
class NewFile
{
public:
    explicit NewFile (const juce::File& path);
    ~NewFile();

    bool isOpen() const noexcept;

    /** Writes all of the bytes; false on an error (a full disk). */
    bool write (const void* data, size_t size) noexcept;

    /** Syncs and closes the file: true when everything written reached the disk. */
    bool finish() noexcept;

private:
    std::intptr_t handle = -1;

    JUCE_DECLARE_NON_COPYABLE (NewFile)
};

/** Renames a file, folder or link (the link itself) to a path where nothing exists yet; never replaces anything
    and never copies. False when the target exists or the rename fails. */
bool moveWithoutReplacing (const juce::File& from, const juce::File& to);

/** Removes a folder only when it is a real, empty folder. */
bool removeEmptyFolder (const juce::File& folder);

/** Writes the bytes to a new temporary file next to the target, syncs it and renames it over the target. The rename
    replaces a link rather than writing through it, and there is no copying fallback: a failure leaves the target as
    it was. On success, the stamp of the file as written goes into written (when given). */
bool replaceFileContent (const juce::File& target, const void* data, size_t size, FileStamp* written = nullptr);
}
