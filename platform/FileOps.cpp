/*
 * Works on files through direct POSIX calls, which lets each question choose between following a
 * link (stat) and looking at the link itself (lstat). Whole-file saves run through
 * replaceFileContent, which fills a new file beside the target, syncs it, takes its stamp and only
 * then renames it into place. Content that arrives in pieces goes through NewFile, which holds the
 * only state kept between calls, an open descriptor: construct, write any number of times, then
 * finish. Failures come back as false, an empty list or a stamp that does not exist.
 */
#include "platform/FileOps.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qsPlatform
{
namespace
{
// write may take fewer bytes than offered, so the loop moves on by what was taken: of 10 bytes
// with 4 accepted, 6 remain. A size of zero succeeds at once.
bool writeAll (int fd, const char* data, size_t size) noexcept
{
    while (size > 0)
    {
        const auto written = ::write (fd, data, size);

        if (written < 0)
        {
            // A signal arrived before any byte was written, so the same range is offered again.
            if (errno == EINTR)
                continue;
            return false;
        }

        data += written;
        size -= (size_t) written;
    }

    return true;
}

juce::int64 toNanoseconds (const struct timespec& t) noexcept
{
    // The cast comes first so that the product is formed in 64 bits. Half a second before 1970 is
    // -1 s plus 500000000 ns, which gives -500000000.
    return (juce::int64) t.tv_sec * 1000000000 + (juce::int64) t.tv_nsec;
}

// A nanosecond count that is negative (before 1970) still rounds towards minus infinity in ms.
juce::int64 nanosecondsToMs (juce::int64 ns) noexcept
{
    // Plain division would turn -1 ns into 0 ms; here it becomes -1, and -1500000 ns becomes -2.
    return ns >= 0 ? ns / 1000000 : -((-ns + 999999) / 1000000);
}
}

FileStamp fileStamp (const juce::File& file)
{
    FileStamp stamp;
    struct stat info {};

    // A dangling link ends here too, because stat follows it and finds nothing.
    if (file.getFullPathName().isEmpty() || ::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return stamp;

    stamp.exists = true;
    stamp.modifiedNs = toNanoseconds (info.st_mtim);
    stamp.modifiedMs = nanosecondsToMs (stamp.modifiedNs);
    stamp.inode = (juce::uint64) info.st_ino;
    stamp.size = (juce::int64) info.st_size;
    return stamp;
}

juce::int64 modificationTimeMs (const juce::File& file)
{
    const auto stamp = fileStamp (file);
    // A file stamped exactly at the start of 1970 gives 0 as well; fileStamp tells the two cases
    // apart.
    return stamp.exists ? stamp.modifiedMs : 0;
}

bool existsWithoutFollowing (const juce::File& path)
{
    struct stat info {};
    return path.getFullPathName().isNotEmpty() && ::lstat (path.getFullPathName().toRawUTF8(), &info) == 0;
}

bool isRealFolder (const juce::File& path)
{
    struct stat info {};
    // lstat reports a link with its own type, so a link to a folder fails S_ISDIR.
    return path.getFullPathName().isNotEmpty() && ::lstat (path.getFullPathName().toRawUTF8(), &info) == 0
           && S_ISDIR (info.st_mode);
}

bool isPlainFile (const juce::File& path)
{
    struct stat info {};
    return path.getFullPathName().isNotEmpty() && ::stat (path.getFullPathName().toRawUTF8(), &info) == 0
           && S_ISREG (info.st_mode);
}

juce::StringArray childNames (const juce::File& folder)
{
    juce::StringArray names;

    // A folder that cannot be opened gives the same empty list as one without children.
    if (DIR* dir = ::opendir (folder.getFullPathName().toRawUTF8()))
    {
        while (const dirent* entry = ::readdir (dir))
        {
            const auto name = juce::String::fromUTF8 (entry->d_name);

            // The entries for the folder itself and its parent would send a caller that descends
            // into children round in circles.
            if (name != "." && name != "..")
                names.add (name);
        }

        ::closedir (dir);
    }

    return names;
}

bool moveWithoutReplacing (const juce::File& from, const juce::File& to)
{
    const auto source = from.getFullPathName();
    const auto target = to.getFullPathName();

    if (source.isEmpty() || target.isEmpty())
        return false;

    // The kernel checks the target and renames in one step, so a file that appears there at the
    // last moment is not overwritten.
    if (::renameat2 (AT_FDCWD, source.toRawUTF8(), AT_FDCWD, target.toRawUTF8(), RENAME_NOREPLACE) == 0)
        return true;

    // File systems without the no-replace flag: check first, then rename.
    if (errno == EINVAL || errno == ENOSYS)
        return ! existsWithoutFollowing (to) && ::rename (source.toRawUTF8(), target.toRawUTF8()) == 0;

    // An occupied target (EEXIST) or a move to another file system (EXDEV) ends here.
    return false;
}

bool isPlainFileNotLink (const juce::File& path)
{
    struct stat info {};
    return path.getFullPathName().isNotEmpty() && ::lstat (path.getFullPathName().toRawUTF8(), &info) == 0
           && S_ISREG (info.st_mode);
}

bool readPlainFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& bytes)
{
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before its type could
    // be checked.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;

    struct stat info {};
    // fstat asks the descriptor, so type and size belong to the file being read even if the path
    // is renamed meanwhile.
    bool ok = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && info.st_size <= maxBytes;

    if (ok)
    {
        // The size is fixed here: bytes appended later are not read, and an empty file succeeds
        // without a read. After a failure the block may be resized and partly filled.
        bytes.setSize ((size_t) info.st_size);
        size_t done = 0;

        while (ok && done < bytes.getSize())
        {
            const auto got = ::read (fd, static_cast<char*> (bytes.getData()) + done, bytes.getSize() - done);
            if (got > 0)
                done += (size_t) got;
            else if (got < 0 && errno == EINTR)
                continue;
            else
                ok = false; // an error, or the file shrank while it was read
        }
    }

    ::close (fd);
    return ok;
}

bool removeFileOrLink (const juce::File& path)
{
    return path.getFullPathName().isNotEmpty() && ::unlink (path.getFullPathName().toRawUTF8()) == 0;
}

bool moveReplacing (const juce::File& from, const juce::File& to)
{
    return from.getFullPathName().isNotEmpty() && to.getFullPathName().isNotEmpty()
           && ::rename (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
}

bool setAccess (const juce::File& path, Access access)
{
    const bool folder = isRealFolder (path);
    // Folders need the execute bit to be entered, hence 7 and 5 where files have 6 and 4.
    const mode_t mode = access == Access::ownerOnly ? (folder ? 0700 : 0600) : (folder ? 0755 : 0644);
    return path.getFullPathName().isNotEmpty() && ::chmod (path.getFullPathName().toRawUTF8(), mode) == 0;
}

NewFile::NewFile (const juce::File& path)
{
    // The mode is given at creation, so there is no moment at which others could open the file.
    if (path.getFullPathName().isNotEmpty())
        handle = ::open (path.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

NewFile::~NewFile()
{
    // Closes without syncing and leaves the file in place; after finish the handle is -1, so
    // nothing is closed twice.
    if (handle >= 0)
        ::close ((int) handle);
}

bool NewFile::isOpen() const noexcept { return handle >= 0; }

bool NewFile::write (const void* data, size_t size) noexcept
{
    return handle >= 0 && writeAll ((int) handle, static_cast<const char*> (data), size);
}

bool NewFile::finish() noexcept
{
    if (handle < 0)
        return false;
    // Both calls run whatever the first returns, so a failed sync still releases the descriptor.
    const bool synced = ::fsync ((int) handle) == 0;
    const bool closed = ::close ((int) handle) == 0;
    handle = -1;
    return synced && closed;
}

bool removeEmptyFolder (const juce::File& folder)
{
    return isRealFolder (folder) && ::rmdir (folder.getFullPathName().toRawUTF8()) == 0;
}

bool replaceFileContent (const juce::File& target, const void* data, size_t size, FileStamp* written)
{
    const auto folder = target.getParentDirectory();
    juce::Random random;

    for (int attempt = 0; attempt < 16; ++attempt)
    {
        // The same folder means the same file system, which rename requires. For notes.txt and a
        // random 0x1a2b the name is .notes_temp1a2b.txt.
        const auto temp = folder.getChildFile ("." + target.getFileNameWithoutExtension() + "_temp"
                                               + juce::String::toHexString (random.nextInt()) + target.getFileExtension());
        const auto tempPath = temp.getFullPathName();
        const int fd = ::open (tempPath.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);

        if (fd < 0)
        {
            // Only a name already taken is worth another try; a missing folder or refused access
            // would fail again.
            if (errno == EEXIST)
                continue;
            return false;
        }

        // Synced before the rename, since a crash could otherwise leave the target's name on
        // incomplete content.
        bool ok = writeAll (fd, static_cast<const char*> (data), size) && ::fsync (fd) == 0;
        // close stands first so that it runs even when ok is already false.
        ok = ::close (fd) == 0 && ok;

        // The rename keeps the inode and the time, so this is the stamp the target will carry.
        const auto stamp = ok ? fileStamp (temp) : FileStamp {};

        // Readers find either the old content or the new, never a mixture.
        if (ok && ::rename (tempPath.toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
        {
            if (written != nullptr)
                *written = stamp;
            return true;
        }

        ::unlink (tempPath.toRawUTF8());
        return false;
    }

    // Reached only when all 16 names were taken.
    return false;
}
}
