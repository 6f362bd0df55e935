/*
 * Keeps the song list and carries out search, selection, import, removal and the file choosers.
 * settings->tracks is the source; entries is rebuilt from it with the radio songs at indices 0 to
 * radioCount - 1 and the files after them, so comparing an index with radioCount tells its
 * section. Import and removal change the tracks, report that through onSettingsChanged and then
 * call rebuildSongList, which finds the current entry again and raises listVersion. Choosers
 * return at once and deliver their result in a callback, with a modal shield over the window
 * meanwhile.
 */
#include "media/player/MusicPlayer.h"

#include "engine/PluginProcessor.h"
#include "media/radio/RadioSongTable.h"
#include "platform/UserFolders.h"
#include "settings/MediaFileChecks.h"
#include "ui/i18n/Translate.h"

MusicPlayer::MusicPlayer (NewProjectAudioProcessor* p, LookRecord* record, AppSettings* s)
    : processor (p), look (record), settings (s)
{
    // jassert stops debug builds alone. The pointers are used unchecked afterwards, beginning with
    // rebuildSongList at the end of this constructor.
    jassert (processor != nullptr && look != nullptr && settings != nullptr);
    setWantsKeyboardFocus (false);
    setOpaque (false);
    chooserShield.setWantsKeyboardFocus (false);
    rebuildSongList();
}

MusicPlayer::~MusicPlayer()
{
    closeChooserShield();
}

double MusicPlayer::now() const
{
    return clock ? clock() : juce::Time::getMillisecondCounterHiRes();
}

void MusicPlayer::message (const juce::String& text)
{
    if (onMessage)
        onMessage (text);
}

//==============================================================================
// The current entry, kept by what it plays.

void MusicPlayer::setCurrent (int index)
{
    // index must be a valid position in entries, as it is not checked here. The field of the other
    // kind is reset, so a radio song has no path and a file has song -1.
    currentIndex = index;
    const auto& e = entries[(size_t) index];
    current.isRadio = e.isRadio;
    current.song = e.isRadio ? e.songIndex : -1;
    current.path = e.isRadio ? juce::String() : e.path;
}

void MusicPlayer::clearCurrent()
{
    currentIndex = -1;
    current = {};
}

bool MusicPlayer::isCurrentPath (const juce::String& path) const
{
    return currentIndex >= 0 && ! current.isRadio && current.path == path;
}

void MusicPlayer::stopPlayback()
{
    // setMediaPlaying stops a file transport too.
    processor->setMediaPlaying (false);
}

//==============================================================================
void MusicPlayer::rebuildSongList()
{
    entries.clear();
    entries.reserve ((size_t) (radioCount + settings->tracks.size()));

    // The radio songs go in first and unfiltered: index i is song i, and the comparisons with
    // radioCount in this class rely on it.
    for (int i = 0; i < radioCount; ++i)
    {
        const auto& song = radioSongAt (i);
        entries.push_back ({ true, i, {}, song.title, song.style, songLengthSeconds (i) });
    }

    for (const auto& path : settings->tracks)
    {
        if (! juce::File::isAbsolutePath (path))
            continue;

        const juce::File file (path);

        // A file that fails stays in settings->tracks and is just not listed, so it can come back
        // in a later rebuild once it passes. The list can therefore be shorter than the tracks.
        if (file.isDirectory() || ! hasAudioExtension (file) || ! sniffAudioHeader (file))
            continue;

        MusicEntry entry;
        entry.isRadio = false;
        entry.path = file.getFullPathName();

        const auto name = file.getFileNameWithoutExtension();

        // "Band - Blue - Live" splits at the first dash into the subtitle "Band" and the title
        // "Blue - Live". Without a dash the folder name becomes the subtitle.
        if (name.contains (" - "))
        {
            entry.subtitle = name.upToFirstOccurrenceOf (" - ", false, false).trim();
            entry.title = name.fromFirstOccurrenceOf (" - ", false, false).trim();
        }
        else
        {
            entry.title = name;
            entry.subtitle = file.getParentDirectory().getFileName();
        }

        // 441000 samples at 44100 Hz give 10 s. If no reader can be made, or the rate is 0 and
        // cannot be divided by, lengthSeconds keeps its initial value.
        if (std::unique_ptr<juce::AudioFormatReader> reader (processor->formatManager.createReaderFor (file));
            reader != nullptr && reader->sampleRate > 0.0)
            entry.lengthSeconds = (double) reader->lengthInSamples / reader->sampleRate;

        entries.push_back (std::move (entry));
    }

    ++listVersion;

    // The current entry is what it played, wherever the list now holds it.
    const int before = currentIndex;
    // The old index may now hold another song: if the first file is removed, the one at radioCount
    // + 2 moves to radioCount + 1. So the list is searched by radio song number or by path. A
    // current entry that is gone is forgotten, but playback is not stopped here; removePaths does
    // that itself.
    currentIndex = -1;

    if (before >= 0)
    {
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const auto& e = entries[i];
            if (e.isRadio == current.isRadio && (e.isRadio ? e.songIndex == current.song : e.path == current.path))
            {
                currentIndex = (int) i;
                break;
            }
        }

        if (currentIndex < 0)
            current = {};
    }

    if (selectedIndex >= (int) entries.size())
        selectedIndex = -1;

    repaint();

    if (onListChanged)
        onListChanged();
}

bool MusicPlayer::matchesSearch (int index) const
{
    if (index < 0 || index >= (int) entries.size())
        return false;

    if (searchText.isEmpty())
        return true;

    const auto& e = entries[(size_t) index];
    return e.title.containsIgnoreCase (searchText) || e.subtitle.containsIgnoreCase (searchText);
}

float MusicPlayer::rowTop (int index) const
{
    // Measured from the top of the unscrolled list. Without a search, row 0 lies at headerHeight
    // and the first file at 2 * headerHeight + radioCount * rowHeight. An index hidden by the
    // search gets the place where the next item would begin, and one past the end gets the full
    // height.
    float y = 0.0f;
    bool radioHeader = false, fileHeader = false;

    for (int i = 0; i < (int) entries.size(); ++i)
    {
        if (! matchesSearch (i))
        {
            if (i == index)
                return y;
            continue;
        }

        auto& header = i < radioCount ? radioHeader : fileHeader;
        if (! header)
        {
            header = true;
            y += headerHeight;
        }

        if (i == index)
            return y;

        y += rowHeight;
    }

    return y;
}

void MusicPlayer::countVisible (int& rows, int& headers) const
{
    // The walk is repeated only when the list or the search text has changed, the two things
    // matchesSearch depends on. Code that edits entries must therefore raise listVersion.
    if (countedVersion != listVersion || countedSearch != searchText)
    {
        countedRows = 0;
        bool radio = false, files = false;

        for (int i = 0; i < (int) entries.size(); ++i)
            if (matchesSearch (i))
            {
                ++countedRows;
                (i < radioCount ? radio : files) = true;
            }

        countedHeaders = (radio ? 1 : 0) + (files ? 1 : 0);
        countedVersion = listVersion;
        countedSearch = searchText;
    }

    rows = countedRows;
    headers = countedHeaders;
}

void MusicPlayer::jumpToSection (int section)
{
    const int count = (int) entries.size();

    if (section == 1 && count <= radioCount)
    {
        message ("NO FILES YET - + ADDS SOME");
        return;
    }

    const int first = section == 1 ? radioCount : 0;
    const int last = section == 1 ? count - 1 : juce::jmin (radioCount - 1, count - 1);

    for (int i = first; i <= last; ++i)
        if (matchesSearch (i))
        {
            selectedIndex = i;
            scrollVelocity = 0.0f;
            // rowTop of a section's first match lies just below its header, so taking off one
            // headerHeight brings the header to the top of the view.
            scrollTarget = juce::jlimit (0.0f, maxScroll(), rowTop (i) - headerHeight);
            repaint();
            return;
        }

    message ("NOTHING HERE MATCHES THE SEARCH");
}

void MusicPlayer::moveSelection (int step)
{
    const int count = (int) entries.size();

    if (step == 0 || count == 0)
        return;

    // One step is taken back because the loop adds it before testing: with current entry 5 and
    // step 1 it starts at 4 and tries 5 first. With neither a selection nor a current entry the
    // first try is row 0.
    int index = selectedIndex >= 0 ? selectedIndex : (currentIndex > 0 ? currentIndex - step : -step);

    for (int tries = 0; tries < count; ++tries)
    {
        index += step;

        if (index < 0 || index >= count)
            return;

        if (matchesSearch (index))
            break;
    }

    // Needed when the tries run out inside the list: from -1 with step 1 the last try is count -
    // 1, which may not match. The selection then stays as it was.
    if (! matchesSearch (index))
        return;

    selectedIndex = index;
    scrollVelocity = 0.0f;

    const float y = rowTop (index);
    const float view = libraryHeight - barHeight;

    // Scrolls no further than needed: for a row at 100 a target of 90 becomes 70, which leaves 30
    // px above it. A row reaching below the view is brought up to its bottom edge.
    if (scrollTarget > y - 30.0f)
        scrollTarget = juce::jmax (0.0f, y - 30.0f);
    if (y + rowHeight > scrollTarget + view)
        scrollTarget = y + rowHeight - view;

    scrollTarget = juce::jlimit (0.0f, maxScroll(), scrollTarget);
    repaint();
}

//==============================================================================
void MusicPlayer::importAudioFiles (const juce::StringArray& paths, bool announce)
{
    auto& tracks = settings->tracks;
    int added = 0, skipped = 0;
    juce::String lastReason;

    const auto consider = [&] (const juce::File& file)
    {
        const auto path = file.getFullPathName();

        if (tracks.contains (path))
            return;

        juce::String reason;
        if (validateMediaFile (file, processor->formatManager, &reason))
        {
            tracks.add (path);
            ++added;
        }
        else
        {
            ++skipped;
            lastReason = reason;
        }
    };

    for (const auto& path : paths)
    {
        if (! juce::File::isAbsolutePath (path))
        {
            ++skipped;
            continue;
        }

        const juce::File item (path);

        if (item.isDirectory())
        {
            for (const auto& found : listAudioFiles (item))
                consider (juce::File (found));
        }
        else
        {
            consider (item);
        }
    }

    if (added > 0)
    {
        if (onSettingsChanged)
            onSettingsChanged();
        rebuildSongList();
    }

    if (! announce || ! onMessage)
        return;

    // With 3 added and 1 rejected this gives "ADDED 3 FILES  (1 SKIPPED - NOT AUDIO)". If nothing
    // was added, the reason shown is that of the last file validateMediaFile rejected.
    if (added == 0 && skipped == 0)
        message ("NO AUDIO FILES THERE");
    else if (added == 0)
        message ("NOT ADDED: " + lastReason);
    else
        message ("ADDED " + juce::String (added) + " FILES"
                 + (skipped > 0 ? "  (" + juce::String (skipped) + " SKIPPED - NOT AUDIO)" : juce::String()));
}

void MusicPlayer::togglePick (int index)
{
    if (index < 0 || index >= (int) entries.size() || entries[(size_t) index].isRadio)
        return;

    const auto& path = entries[(size_t) index].path;

    if (pickedPaths.contains (path))
        pickedPaths.removeString (path);
    else
        pickedPaths.add (path);

    // Picking a row also turns pick mode on. A pending confirmation is dropped, since it was given
    // for another set of songs.
    pickMode = true;
    removeConfirmAt = 0.0;
    repaint();
}

void MusicPlayer::removePicked()
{
    if (pickedPaths.isEmpty())
    {
        message ("PICK SONGS FIRST (X / CLICK THEM)");
        return;
    }

    const double t = now();

    if (removeConfirmAt > 0.0 && t - removeConfirmAt < confirmMs)
    {
        removeConfirmAt = 0.0;
        // The copy matters: removePaths clears pickedPaths and afterwards reads the size of its
        // argument for the message, which would be 0 for the member itself.
        const auto picked = pickedPaths;
        removePaths (picked);
        return;
    }

    removeConfirmAt = t;
    message ("AGAIN TO REMOVE " + juce::String (pickedPaths.size()) + " FROM THE LIBRARY");
    repaint();
}

void MusicPlayer::removePaths (const juce::StringArray& paths)
{
    const bool removesCurrent = currentIndex >= 0 && ! current.isRadio && paths.contains (current.path);

    for (const auto& path : paths)
        settings->tracks.removeString (path);

    // Done before the rebuild, which would forget the missing entry but let it play on.
    if (removesCurrent)
    {
        stopPlayback();
        clearCurrent();
    }

    pickedPaths.clear();
    pickMode = false;
    selectedIndex = -1;

    if (onSettingsChanged)
        onSettingsChanged();
    rebuildSongList();

    message (paths.size() == 1 ? juce::String ("REMOVED 1 SONG") : "REMOVED " + juce::String (paths.size()) + " SONGS");
    repaint();
}

void MusicPlayer::clearAllImported()
{
    const int files = (int) entries.size() - radioCount;

    if (files <= 0)
        return;

    const double t = now();

    // The first call stores the time and asks; a second one within confirmMs removes. A later one
    // counts as a first call again.
    if (clearConfirmAt > 0.0 && t - clearConfirmAt < confirmMs)
    {
        clearConfirmAt = 0.0;
        juce::StringArray paths;
        for (size_t i = radioCount; i < entries.size(); ++i)
            paths.add (entries[i].path);
        removePaths (paths);
        return;
    }

    clearConfirmAt = t;
    message ("AGAIN TO CLEAR ALL " + juce::String (files) + " IMPORTED SONGS (FILES STAY ON DISK)");
    repaint();
}

//==============================================================================
// File choosers.

bool MusicPlayer::showChooserShield()
{
    // False means that a chooser is already open. The callers then give up, so one chooser runs at
    // a time.
    if (chooserShieldShown)
        return false;

    chooserShieldShown = true;
    auto* top = getTopLevelComponent();
    top->addAndMakeVisible (chooserShield);
    chooserShield.setBounds (top->getLocalBounds());
    chooserShield.toFront (false);
    chooserShield.enterModalState (false);
    return true;
}

void MusicPlayer::closeChooserShield()
{
    chooserShieldShown = false;

    if (chooserShield.isCurrentlyModal (false))
        chooserShield.exitModalState (0);

    if (auto* parent = chooserShield.getParentComponent())
        parent->removeChildComponent (&chooserShield);

    chooserShield.setVisible (false);
}

juce::File MusicPlayer::downloadsFolder()
{
    return qsPlatform::userDownloadsFolder();
}

namespace
{
juce::File existingFolderOrNone (const juce::File& folder)
{
    return folder.isDirectory() ? folder : juce::File();
}
}

void MusicPlayer::chooseFilesToImport()
{
    chooseSongs (::translate ("Import music into GLIMMERKNOLL"), qsPlatform::userMusicFolder(), false);
}

void MusicPlayer::chooseFromDownloads()
{
    chooseSongs (::translate ("Add songs from your Downloads"), downloadsFolder(), true);
}

void MusicPlayer::chooseSongs (const juce::String& title, const juce::File& startFolder, bool fromDownloads)
{
    if (! showChooserShield())
        return;

    // launchAsync returns before the user has chosen, so the chooser is held in a member; a local
    // one would be destroyed while its dialog is still open.
    activeChooser = std::make_unique<juce::FileChooser> (title, existingFolderOrNone (startFolder),
                                                         processor->formatManager.getWildcardForAllFormats(), true,
                                                         false, getTopLevelComponent());
    // Becomes null if the player is deleted while the dialog is open, and the callback then does
    // nothing.
    juce::Component::SafePointer<MusicPlayer> safe (this);
    activeChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                                    | juce::FileBrowserComponent::canSelectMultipleItems,
                                [safe, fromDownloads] (const juce::FileChooser& chooser)
                                {
                                    if (auto* player = safe.getComponent())
                                    {
                                        // Runs after a cancel as well, when the results are empty.
                                        // A shield left up would make showChooserShield refuse the
                                        // next chooser.
                                        player->closeChooserShield();
                                        player->importChosenFiles (chooser.getResults(), fromDownloads);
                                    }
                                });
}

void MusicPlayer::chooseFolderToImport()
{
    if (! showChooserShield())
        return;

    activeChooser = std::make_unique<juce::FileChooser> (::translate ("Import a whole folder of music into GLIMMERKNOLL"),
                                                         existingFolderOrNone (qsPlatform::userMusicFolder()),
                                                         juce::String(), true, false, getTopLevelComponent());
    juce::Component::SafePointer<MusicPlayer> safe (this);
    activeChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                                [safe] (const juce::FileChooser& chooser)
                                {
                                    if (auto* player = safe.getComponent())
                                    {
                                        player->closeChooserShield();
                                        player->importChosenFolder (chooser);
                                    }
                                });
}

void MusicPlayer::importChosenFiles (const juce::Array<juce::File>& files, bool fromDownloads)
{
    // A cancelled Downloads chooser says nothing; a cancelled Music chooser says there was nothing to add.
    if (fromDownloads && files.isEmpty())
        return;

    juce::StringArray paths;
    for (const auto& f : files)
        paths.add (f.getFullPathName());

    // importAudioFiles returns nothing, so success is read from the growth of the tracks.
    const int before = settings->tracks.size();
    importAudioFiles (paths, true);

    // The library opens on its bar, scrolled to the end where the new files are.
    if (settings->tracks.size() > before)
    {
        barOpen = libraryOpen = true;
        // A target far past the last row stands for the end of the list, so the new height need
        // not be worked out here.
        scrollTarget = 1000000.0f;
    }
}

void MusicPlayer::importChosenFolder (const juce::FileChooser& chooser)
{
    // After a cancel getResult gives an empty File, which the overload below turns away.
    importChosenFolder (chooser.getResult());
}

void MusicPlayer::importChosenFolder (const juce::File& folder)
{
    // A cancelled folder chooser gives no folder and says nothing.
    if (folder == juce::File() || ! folder.isDirectory())
        return;

    const int before = settings->tracks.size();
    importAudioFiles (juce::StringArray (folder.getFullPathName()), true);

    if (settings->tracks.size() > before)
    {
        barOpen = libraryOpen = true;
        scrollTarget = 1000000.0f;
    }
    else
    {
        message ("NO NEW SONGS IN THAT FOLDER");
    }
}
