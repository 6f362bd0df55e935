#include "engine/SaveSlots.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/PluginProcessor.h"
#include "engine/PluginState.h"
#include "platform/FileOps.h"
#include "settings/DataFolder.h"

namespace
{
// A slot holds a few kilobytes; anything far larger is not one of ours and is not read into memory.
constexpr juce::int64 largestSlotBytes = 16 * 1024 * 1024;

/** The bytes of a slot file, or nothing when it is not a readable regular file of a sensible size. The checks run on
    the opened file itself, and opening never blocks (a pipe named like a slot is refused, not waited on). */
bool readSlotBytes (const juce::File& file, juce::MemoryBlock& bytes)
{
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;

    struct stat info {};
    bool ok = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && info.st_size <= largestSlotBytes;

    if (ok)
    {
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
}

juce::File slotFile (int slot)
{
    return dataFolder().getChildFile ("slot" + juce::String (slot + 1) + ".qsl");
}

bool NewProjectAudioProcessor::saveSlot (int slot)
{
    const auto file = slotFile (slot);
    file.getParentDirectory().createDirectory();

    const auto xml = writeStateTree().createXml();
    if (xml == nullptr)
        return false;

    juce::MemoryBlock content;
    {
        juce::MemoryOutputStream out (content, false);
        xml->writeTo (out, juce::XmlElement::TextFormat());
    }

    return qsPlatform::replaceFileContent (file, content.getData(), content.getSize());
}

bool NewProjectAudioProcessor::loadSlot (int slot)
{
    juce::MemoryBlock bytes;
    if (! readSlotBytes (slotFile (slot), bytes))
        return false;

    const auto xml = qsState::parseStateXml (static_cast<const char*> (bytes.getData()), bytes.getSize());
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return false;

    readStateTree (*xml);
    currentEra.exchange (getEra());
    currentPreset.exchange (-1);

    if (xml->hasAttribute (qsState::skinProperty))
        pendingShell.exchange (xml->getIntAttribute (qsState::skinProperty));

    return true;
}

void NewProjectAudioProcessor::deleteSlot (int slot)
{
    // unlink removes a link itself, never what it points to, and refuses folders.
    ::unlink (slotFile (slot).getFullPathName().toRawUTF8());
}

bool NewProjectAudioProcessor::isSlotUsed (int slot) const
{
    return slotFile (slot).existsAsFile();
}

int NewProjectAudioProcessor::countUsedSlots() const
{
    int used = 0;
    for (int slot = 0; slot < numSaveSlots; ++slot)
        if (isSlotUsed (slot))
            ++used;
    return used;
}
