#include "platform/FileOps.h"

#include "platform/WindowsHeaders.h"

// Windows: every path goes to the wide-character calls, so names outside ASCII survive; the file id takes the
// inode's place, and MoveFileExW renames over an existing file.
namespace qsPlatform
{
namespace
{
// The seconds from 1601 (the FILETIME epoch) to 1970.
constexpr juce::int64 epochOffsetSeconds = 11644473600LL;

const wchar_t* widePath (const juce::File& file) noexcept
{
    return file.getFullPathName().toWideCharPointer();
}

juce::int64 fileTimeToNanoseconds (const FILETIME& time) noexcept
{
    const auto ticks = (juce::int64) (((juce::uint64) time.dwHighDateTime << 32) | time.dwLowDateTime);
    return (ticks - epochOffsetSeconds * 10000000LL) * 100;
}

juce::int64 nanosecondsToMs (juce::int64 ns) noexcept
{
    return ns >= 0 ? ns / 1000000 : -((-ns + 999999) / 1000000);
}

DWORD attributesOf (const juce::File& path) noexcept
{
    if (path.getFullPathName().isEmpty())
        return INVALID_FILE_ATTRIBUTES;
    // Reports a link (reparse point) itself, never what it points to.
    return GetFileAttributesW (widePath (path));
}

bool isLink (DWORD attributes) noexcept
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool isFolder (DWORD attributes) noexcept
{
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

/** A handle for reading what the path leads to (links followed); folders open too, for their file id. */
HANDLE openFollowing (const juce::File& path, DWORD access) noexcept
{
    if (path.getFullPathName().isEmpty())
        return INVALID_HANDLE_VALUE;
    return CreateFileW (widePath (path), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool writeAll (HANDLE file, const char* data, size_t size) noexcept
{
    while (size > 0)
    {
        const auto piece = (DWORD) juce::jmin<size_t> (size, 1u << 30);
        DWORD written = 0;

        if (! WriteFile (file, data, piece, &written, nullptr) || written == 0)
            return false;

        data += written;
        size -= written;
    }

    return true;
}

HANDLE createNew (const juce::File& path) noexcept
{
    // CREATE_NEW fails on anything already there, a link included, so nothing is written through one.
    return CreateFileW (widePath (path), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A reader (or a virus scanner) that holds the target open without delete sharing blocks the rename for a
// moment; a few short retries ride that out before the save counts as failed.
bool renameOver (const juce::File& from, const juce::File& to) noexcept
{
    for (int attempt = 0;; ++attempt)
    {
        if (MoveFileExW (widePath (from), widePath (to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;

        const auto error = GetLastError();

        if (attempt >= 8 || (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION
                             && error != ERROR_ACCESS_DENIED))
            return false;

        // Access denied is also the answer for a read-only or locked target: only retry while it might pass.
        if (error == ERROR_ACCESS_DENIED)
        {
            const auto target = attributesOf (to);
            if (target != INVALID_FILE_ATTRIBUTES && (target & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
                return false;
        }

        Sleep (25);
    }
}
}

FileStamp fileStamp (const juce::File& file)
{
    FileStamp stamp;
    const HANDLE handle = openFollowing (file, 0);

    if (handle == INVALID_HANDLE_VALUE)
        return stamp;

    BY_HANDLE_FILE_INFORMATION info {};

    if (GetFileInformationByHandle (handle, &info))
    {
        stamp.exists = true;
        stamp.modifiedNs = fileTimeToNanoseconds (info.ftLastWriteTime);
        stamp.modifiedMs = nanosecondsToMs (stamp.modifiedNs);
        stamp.inode = ((juce::uint64) info.nFileIndexHigh << 32) | info.nFileIndexLow;
        stamp.size = (juce::int64) (((juce::uint64) info.nFileSizeHigh << 32) | info.nFileSizeLow);
    }

    CloseHandle (handle);
    return stamp;
}

juce::int64 modificationTimeMs (const juce::File& file)
{
    const auto stamp = fileStamp (file);
    return stamp.exists ? stamp.modifiedMs : 0;
}

bool existsWithoutFollowing (const juce::File& path)
{
    return attributesOf (path) != INVALID_FILE_ATTRIBUTES;
}

bool isRealFolder (const juce::File& path)
{
    const auto attributes = attributesOf (path);
    return attributes != INVALID_FILE_ATTRIBUTES && isFolder (attributes) && ! isLink (attributes);
}

bool isPlainFile (const juce::File& path)
{
    const HANDLE handle = openFollowing (path, 0);

    if (handle == INVALID_HANDLE_VALUE)
        return false;

    BY_HANDLE_FILE_INFORMATION info {};
    const bool plain = GetFileType (handle) == FILE_TYPE_DISK && GetFileInformationByHandle (handle, &info)
                       && ! isFolder (info.dwFileAttributes);
    CloseHandle (handle);
    return plain;
}

juce::StringArray childNames (const juce::File& folder)
{
    juce::StringArray names;

    if (folder.getFullPathName().isEmpty())
        return names;

    const auto pattern = folder.getFullPathName().trimCharactersAtEnd ("\\/") + "\\*";
    WIN32_FIND_DATAW entry {};
    const HANDLE search = FindFirstFileW (pattern.toWideCharPointer(), &entry);

    if (search == INVALID_HANDLE_VALUE)
        return names;

    do
    {
        const juce::String name (entry.cFileName);

        if (name != "." && name != "..")
            names.add (name);
    } while (FindNextFileW (search, &entry));

    FindClose (search);
    return names;
}

bool isPlainFileNotLink (const juce::File& path)
{
    const auto attributes = attributesOf (path);
    return attributes != INVALID_FILE_ATTRIBUTES && ! isFolder (attributes) && ! isLink (attributes)
           && (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
}

bool readPlainFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& bytes)
{
    if (file.getFullPathName().isEmpty())
        return false;

    const HANDLE handle = CreateFileW (widePath (file), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
        return false;

    BY_HANDLE_FILE_INFORMATION info {};
    LARGE_INTEGER size {};
    bool ok = GetFileType (handle) == FILE_TYPE_DISK && GetFileInformationByHandle (handle, &info)
              && ! isFolder (info.dwFileAttributes) && GetFileSizeEx (handle, &size) && size.QuadPart >= 0
              && size.QuadPart <= maxBytes;

    if (ok)
    {
        bytes.setSize ((size_t) size.QuadPart);
        size_t done = 0;

        while (ok && done < bytes.getSize())
        {
            DWORD got = 0;
            const auto want = (DWORD) juce::jmin<size_t> (bytes.getSize() - done, 1u << 30);

            if (ReadFile (handle, static_cast<char*> (bytes.getData()) + done, want, &got, nullptr) && got > 0)
                done += got;
            else
                ok = false; // an error, or the file shrank while it was read
        }
    }

    CloseHandle (handle);
    return ok;
}

bool removeFileOrLink (const juce::File& path)
{
    const auto attributes = attributesOf (path);

    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;

    // A link to a folder is itself a folder entry: removing it leaves the folder it points to alone.
    if (isFolder (attributes))
        return isLink (attributes) && RemoveDirectoryW (widePath (path));

    return DeleteFileW (widePath (path)) != 0;
}

bool moveReplacing (const juce::File& from, const juce::File& to)
{
    if (from.getFullPathName().isEmpty() || to.getFullPathName().isEmpty())
        return false;

    const auto source = attributesOf (from);

    if (source == INVALID_FILE_ATTRIBUTES)
        return false;

    // Windows never renames a folder over another one: an empty one at the target gives way first.
    if (isFolder (source) && isRealFolder (to))
        if (! RemoveDirectoryW (widePath (to)))
            return false;

    return renameOver (from, to);
}

bool setAccess (const juce::File& path, Access access)
{
    // Windows has no mode bits: files under the user's profile inherit rights that already keep other users out,
    // and those are left as they are.
    juce::ignoreUnused (access);
    return attributesOf (path) != INVALID_FILE_ATTRIBUTES;
}

NewFile::NewFile (const juce::File& path)
{
    if (path.getFullPathName().isNotEmpty())
    {
        const HANDLE file = createNew (path);

        if (file != INVALID_HANDLE_VALUE)
            handle = reinterpret_cast<std::intptr_t> (file);
    }
}

NewFile::~NewFile()
{
    if (handle != -1)
        CloseHandle (reinterpret_cast<HANDLE> (handle));
}

bool NewFile::isOpen() const noexcept { return handle != -1; }

bool NewFile::write (const void* data, size_t size) noexcept
{
    return handle != -1 && writeAll (reinterpret_cast<HANDLE> (handle), static_cast<const char*> (data), size);
}

bool NewFile::finish() noexcept
{
    if (handle == -1)
        return false;

    const auto file = reinterpret_cast<HANDLE> (handle);
    const bool synced = FlushFileBuffers (file) != 0;
    const bool closed = CloseHandle (file) != 0;
    handle = -1;
    return synced && closed;
}

bool moveWithoutReplacing (const juce::File& from, const juce::File& to)
{
    // Without MOVEFILE_REPLACE_EXISTING the rename fails on anything at the target, and never copies across
    // volumes (no MOVEFILE_COPY_ALLOWED).
    return from.getFullPathName().isNotEmpty() && to.getFullPathName().isNotEmpty()
           && MoveFileExW (widePath (from), widePath (to), MOVEFILE_WRITE_THROUGH) != 0;
}

bool removeEmptyFolder (const juce::File& folder)
{
    return isRealFolder (folder) && RemoveDirectoryW (widePath (folder)) != 0;
}

bool replaceFileContent (const juce::File& target, const void* data, size_t size, FileStamp* written)
{
    if (target.getFullPathName().isEmpty())
        return false;

    // A file marked read-only is the user's word that it stays; Windows refuses to rename over one anyway,
    // and asking first writes no temporary file for nothing.
    const auto existing = attributesOf (target);
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY) != 0)
        return false;

    const auto folder = target.getParentDirectory();
    juce::Random random;

    for (int attempt = 0; attempt < 16; ++attempt)
    {
        const auto temp = folder.getChildFile ("." + target.getFileNameWithoutExtension() + "_temp"
                                               + juce::String::toHexString (random.nextInt()) + target.getFileExtension());
        const HANDLE file = createNew (temp);

        if (file == INVALID_HANDLE_VALUE)
        {
            if (GetLastError() == ERROR_FILE_EXISTS)
                continue;
            return false;
        }

        bool ok = writeAll (file, static_cast<const char*> (data), size) && FlushFileBuffers (file) != 0;
        ok = CloseHandle (file) != 0 && ok;

        // The rename keeps the file id and the write time, so this is the stamp the target will carry.
        const auto stamp = ok ? fileStamp (temp) : FileStamp {};

        if (ok && renameOver (temp, target))
        {
            if (written != nullptr)
                *written = stamp;
            return true;
        }

        DeleteFileW (widePath (temp));
        return false;
    }

    return false;
}
}
