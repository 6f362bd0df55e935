#include "platform/FileOps.h"

// Windows: the file operations (wide-character paths, file ids, MoveFileExW) come with the Windows platform
// layer. Until then every operation answers "not supported": nothing is read, written, moved or removed.
namespace qsPlatform
{
FileStamp fileStamp (const juce::File&) { return {}; }
juce::int64 modificationTimeMs (const juce::File&) { return 0; }
bool existsWithoutFollowing (const juce::File&) { return false; }
bool isRealFolder (const juce::File&) { return false; }
bool isPlainFile (const juce::File&) { return false; }
juce::StringArray childNames (const juce::File&) { return {}; }
bool isPlainFileNotLink (const juce::File&) { return false; }
bool readPlainFile (const juce::File&, juce::int64, juce::MemoryBlock&) { return false; }
bool removeFileOrLink (const juce::File&) { return false; }
bool moveReplacing (const juce::File&, const juce::File&) { return false; }
bool setAccess (const juce::File&, Access) { return false; }
bool moveWithoutReplacing (const juce::File&, const juce::File&) { return false; }
bool removeEmptyFolder (const juce::File&) { return false; }
bool replaceFileContent (const juce::File&, const void*, size_t, FileStamp*) { return false; }

NewFile::NewFile (const juce::File&) {}
NewFile::~NewFile() = default;
bool NewFile::isOpen() const noexcept { return false; }
bool NewFile::write (const void*, size_t) noexcept { return false; }
bool NewFile::finish() noexcept { return false; }
}
