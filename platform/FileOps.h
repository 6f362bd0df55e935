#pragma once

#include <juce_core/juce_core.h>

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
