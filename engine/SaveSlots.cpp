/*
 * Keeps the plug-in's state in numbered files in the data folder. Saving builds the XML text in
 * memory and hands it over in one file replacement; loading reads, parses and checks a file before
 * it changes any live state. No list of used slots is held: each query looks at the disk again.
 */
#include "engine/SaveSlots.h"

#include "engine/PluginProcessor.h"
#include "engine/PluginState.h"
#include "platform/FileOps.h"
#include "settings/DataFolder.h"

namespace
{
// A slot holds a few kilobytes; anything far larger is not one of ours and is not read into memory.
constexpr juce::int64 largestSlotBytes = 16 * 1024 * 1024;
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
        // The inner scope matters: the stream trims the block to the written length when it is
        // destroyed, so getSize() below counts no spare capacity.
        juce::MemoryOutputStream out (content, false);
        xml->writeTo (out, juce::XmlElement::TextFormat());
    }

    return qsPlatform::replaceFileContent (file, content.getData(), content.getSize());
}

bool NewProjectAudioProcessor::loadSlot (int slot)
{
    juce::MemoryBlock bytes;
    if (! qsPlatform::readPlainFile (slotFile (slot), largestSlotBytes, bytes))
        return false;

    const auto xml = qsState::parseStateXml (static_cast<const char*> (bytes.getData()), bytes.getSize());
    // Checked before readStateTree, so a rejected file leaves the current state as it was.
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return false;

    readStateTree (*xml);
    currentEra.exchange (getEra());
    currentPreset.exchange (-1);

    // The skin is optional: without the attribute, pendingShell keeps its value.
    if (xml->hasAttribute (qsState::skinProperty))
        pendingShell.exchange (xml->getIntAttribute (qsState::skinProperty));

    return true;
}

void NewProjectAudioProcessor::deleteSlot (int slot)
{
    // A link goes itself, never what it points to; a folder stays.
    qsPlatform::removeFileOrLink (slotFile (slot));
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
