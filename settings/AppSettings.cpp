#include "settings/AppSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include "platform/SystemInfo.h"
#include "settings/DataFolder.h"
#include "settings/SettingsKeys.h"
#include "settings/XmlFiles.h"
#include "skins/model/SkinModel.h"
#include "ui/i18n/Translate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <unordered_set>

namespace
{
bool runsAsStandalone()
{
    return juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone;
}

// The framework's reading of a leading decimal number (0 when there is none), but saturating where it would
// wrap: an enormous value must not turn into a small or negative one before it is clamped.
juce::int64 readInteger (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';

    if (negative)
        ++p;

    constexpr auto limit = std::numeric_limits<juce::int64>::max();
    juce::int64 value = 0;

    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
        value = value > (limit - 9) / 10 ? limit : value * 10 + (juce::int64) (c - '0');

    return negative ? -value : value;
}

int readInt (const juce::String& text)
{
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), readInteger (text));
}

bool readBool (const juce::String& text)
{
    const auto c = *text.getCharPointer().findEndOfWhitespace();
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

// A value that is not a finite float (NaN, infinity, or beyond the float range) counts as missing.
std::optional<float> readFloat (const juce::String& text)
{
    const auto value = (float) text.getDoubleValue();
    return std::isfinite (value) ? std::optional<float> (value) : std::nullopt;
}

juce::StringArray splitKeepingEmpty (const juce::String& text, const char* separator)
{
    return juce::StringArray::fromTokens (text, separator, "");
}

juce::StringArray withoutBlanks (juce::StringArray list)
{
    for (int i = list.size(); --i >= 0;)
        if (list[i].trim().isEmpty())
            list.remove (i);

    return list;
}

juce::StringArray parseBeasts (const juce::String& text)
{
    juce::StringArray beasts;

    for (const auto& token : splitKeepingEmpty (text, ";"))
    {
        if (token.isEmpty() || ! token.containsOnly ("0123456789"))
            continue;

        const auto number = readInteger (token);
        const auto plain = juce::String (number);

        if (number < 100 && ! beasts.contains (plain))
            beasts.add (plain);
    }

    return beasts;
}

RollSnapshot rollValuesOf (const AppSettings& s)
{
    return { s.lastRoll, s.freeRolls, s.pityBeast, s.pityTop, s.beastsFound };
}

// The five shared values as the merge reads them: missing numbers give 0.
RollSnapshot rollValuesOf (const juce::XmlElement& root)
{
    RollSnapshot v;
    v.lastRoll = readInteger (root.getStringAttribute ("lastRoll", "0"));
    v.freeRolls = juce::jlimit (0, 5, readInt (root.getStringAttribute ("freeRolls", "0")));
    v.pityBeast = juce::jlimit (0, 9999, readInt (root.getStringAttribute ("pityBeast", "0")));
    v.pityTop = juce::jlimit (0, 9999, readInt (root.getStringAttribute ("pityTop", "0")));
    v.beastsFound = parseBeasts (root.getStringAttribute ("beastsFound"));
    return v;
}

bool isForeign (const juce::XmlElement& root)
{
    const auto id = root.getStringAttribute ("machine");
    return id.isNotEmpty() && id != machineId();
}

std::unique_ptr<juce::XmlElement> readSettingsXml (const juce::File& file, bool salvageOuterElement = true)
{
    return xmlFiles::readFile (file, xmlFiles::maxSettingsBytes, salvageOuterElement);
}

// Moves a file into a folder as stem + extension, or, when that is taken, the first free "stem(N).ext".
// Nothing there is ever replaced, and a link of that name counts as taken.
bool moveToFreeName (const juce::File& file, const juce::File& folder, const juce::String& stem,
                     const juce::String& extension)
{
    for (int n = 1; n <= 10000; ++n)
    {
        const auto target = folder.getChildFile (stem + (n == 1 ? juce::String() : "(" + juce::String (n) + ")")
                                                 + extension);

        if (qsPlatform::existsWithoutFollowing (target))
            continue;

        if (qsPlatform::moveWithoutReplacing (file, target))
            return true;

        // Only a name taken in the meantime is worth another try.
        if (! qsPlatform::existsWithoutFollowing (target))
            return false;
    }

    return false;
}

// Moves a file into a folder under its own name, or the first free "name(N).ext".
bool moveIntoArchive (const juce::File& file, const juce::File& archive)
{
    return moveToFreeName (file, archive, file.getFileNameWithoutExtension(), file.getFileExtension());
}

// A settings file above the limit is never read; reading it as missing would let the next save write over it.
bool isTooBig (const juce::File& settings)
{
    const auto stamp = qsPlatform::fileStamp (settings);
    return stamp.exists && stamp.size > xmlFiles::maxSettingsBytes;
}

// Moves a too big settings file, unchanged, to "settings-too-large.xml" beside it (or the first free "(N)" name).
// True when no too big file is left in its place, whoever moved it.
bool moveTooBigAside (const juce::File& settings)
{
    return moveToFreeName (settings, settings.getParentDirectory(), "settings-too-large", ".xml")
        || ! isTooBig (settings);
}

// True when the file holds more than white space: an empty file has nothing to keep.
bool holdsAnything (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! qsPlatform::readPlainFile (file, xmlFiles::maxSettingsBytes, bytes))
        return qsPlatform::isPlainFile (file); // there, but it cannot be read: keep it
    const auto* data = static_cast<const unsigned char*> (bytes.getData());
    for (size_t i = 0; i < bytes.getSize(); ++i)
        if (data[i] > ' ')
            return true;
    return false;
}

// A settings file that does not parse, even as its outer element alone, is never written over: it is moved,
// unchanged, to "settings-unreadable.xml" beside it (or the first free "(N)" name). Of such copies the newest
// few stay; an older one goes to make room. True when no unreadable file is left in its place.
constexpr int unreadableCopiesKept = 3;

bool moveUnreadableAside (const juce::File& settings)
{
    const auto folder = settings.getParentDirectory();
    std::vector<std::pair<juce::int64, juce::File>> copies;
    for (const auto& name : qsPlatform::childNames (folder))
        if (name.matchesWildcard ("settings-unreadable*.xml", false))
            if (const auto copy = folder.getChildFile (name); qsPlatform::isPlainFileNotLink (copy))
                copies.emplace_back (qsPlatform::modificationTimeMs (copy), copy);
    std::sort (copies.begin(), copies.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i + unreadableCopiesKept <= copies.size(); ++i)
        qsPlatform::removeFileOrLink (copies[i].second);

    return moveToFreeName (settings, folder, "settings-unreadable", ".xml");
}

// Start-up: the temporary files of saves that an earlier run never finished (it was killed in the middle).
// One younger than a minute may be another instance's save in progress, and stays.
void removeStaleSaveTemps (const juce::File& settings)
{
    const auto folder = settings.getParentDirectory();
    const auto pattern = "." + settings.getFileNameWithoutExtension() + "_temp*" + settings.getFileExtension();
    const auto now = juce::Time::currentTimeMillis();
    for (const auto& name : qsPlatform::childNames (folder))
        if (name.matchesWildcard (pattern, false))
            if (const auto temp = folder.getChildFile (name);
                qsPlatform::isPlainFileNotLink (temp) && now - qsPlatform::modificationTimeMs (temp) > 60 * 1000)
                qsPlatform::removeFileOrLink (temp);
}

// Moves a settings file from another computer (and, at load, the slots that came with it) aside.
// True when settings.xml is no longer in the data folder.
bool archiveForeignSettings (const juce::File& settings, bool withSlots)
{
    const auto folder = settings.getParentDirectory();
    const auto archive = folder.getChildFile ("from another computer");
    archive.createDirectory();

    if (! archive.isDirectory())
        return false;

    const bool moved = moveIntoArchive (settings, archive);

    if (withSlots)
        for (const auto& name : qsPlatform::childNames (folder))
            if (name.matchesWildcard ("slot*.qsl", false))
                if (const auto slot = folder.getChildFile (name); ! slot.isDirectory())
                    moveIntoArchive (slot, archive);

    return moved;
}

int detectedLanguage()
{
    auto code = qsPlatform::userLanguageCode();

    if (code.isEmpty())
        code = "en";

    static const juce::StringArray codes { "en", "es", "pt", "fr", "de", "it", "ja", "ko" };
    return juce::jmax (0, codes.indexOf (code.toLowerCase().substring (0, 2)));
}

//==============================================================================
class KeyReader
{
public:
    KeyReader (const juce::XmlElement& rootToRead, AppSettings& settingsToFill, bool standaloneProgram)
        : root (rootToRead), s (settingsToFill), standalone (standaloneProgram) {}

    void flag (const char* name, bool& b, const KeyRule& rule)
    {
        const bool has = present (name);
        const auto kind = rule.kind;

        if (kind == KeyRule::gatedBy)
            b = present (rule.other) ? (has ? readBool (value (name)) : b) : true;
        else if (kind == KeyRule::zeroWhenMissing)
            b = has && readBool (value (name));
        else if (kind == KeyRule::performance)
            b = has ? readBool (value (name)) : s.getEffectiveQuality() == 2;
        else if (has)
            b = readBool (value (name));

        if (kind == KeyRule::forcedOnWithout && (! present (rule.other) || ! readBool (value (rule.other))))
            b = true;

        if (kind == KeyRule::offInStandalone && standalone)
            b = false;
    }

    void integer (const char* name, int& i, const KeyRule& rule)
    {
        const bool has = present (name);
        const auto kind = rule.kind;
        const auto clamped = [&rule] (int v)
        {
            return (int) juce::jlimit ((juce::int64) rule.lo, (juce::int64) rule.hi, (juce::int64) v);
        };

        if (kind == KeyRule::clamp)
        {
            if (has)
                i = clamped (readInt (value (name)));
        }
        else if (kind == KeyRule::zeroWhenMissing)
        {
            i = has ? clamped (readInt (value (name))) : 0;
        }
        else if (kind == KeyRule::language)
        {
            if (has)
                i = juce::jlimit (-1, 7, readInt (value (name)));
        }
        else if (kind == KeyRule::quality)
        {
            if (has)
                i = juce::jlimit (0, 3, readInt (value (name)));
            else if (present ("quality"))
                if (const auto old = readInt (value ("quality")); old != 1)
                    i = old < 0 ? 0 : juce::jmin (old, 2);
        }
        else if (kind == KeyRule::windowMode)
        {
            i = standalone ? 0 : juce::jlimit (0, 2, has ? readInt (value (name)) : (s.shapedWindow2 ? 1 : 0));
        }
        else if (kind == KeyRule::activeProfile)
        {
            const auto wanted = has ? readInt (value (name)) : 0;
            i = s.profiles.empty() ? 0 : juce::jlimit (0, (int) s.profiles.size() - 1, wanted);
        }
        else if (has)
        {
            i = readInt (value (name));
        }
    }

    void bigInteger (const char* name, juce::int64& v) { v = readInteger (root.getStringAttribute (name, "0")); }

    void real (const char* name, float& f, const KeyRule& rule)
    {
        if (present (name))
        {
            if (const auto v = readFloat (value (name)))
                f = rule.kind == KeyRule::clamp ? juce::jlimit ((float) rule.lo, (float) rule.hi, *v) : *v;
        }
        else if (rule.kind == KeyRule::legacy && present (rule.other))
        {
            // An old value of 1.0 was the old default: the new default stays.
            if (const auto old = readFloat (value (rule.other)); old && std::abs (*old - 1.0f) > 0.01f)
                f = *old;
        }
    }

    void text (const char* name, juce::String& t, const KeyRule& rule)
    {
        const bool has = present (name);

        if (rule.kind == KeyRule::emptyWhenMissing)
            t = has ? value (name) : juce::String();
        else if (has)
            t = rule.kind == KeyRule::cutTo ? value (name).substring (0, (int) rule.lo) : value (name);
    }

    void list (const char* name, juce::StringArray& l, const KeyRule& rule)
    {
        const bool has = present (name);
        const auto text = value (name);
        const auto kind = rule.kind;

        if (kind == KeyRule::replace)
            l = splitKeepingEmpty (text, ";");
        else if (kind == KeyRule::replaceWhenPresent)
        {
            if (has)
                l = splitKeepingEmpty (text, ";");
        }
        else if (kind == KeyRule::beasts)
            l = parseBeasts (text);
        else
            l = withoutBlanks (splitKeepingEmpty (text, ";"));

        if (kind == KeyRule::buttonStyles && has)
            s.buttonStylesSeen = true;
    }

    template <size_t N>
    void counters (const char* name, std::array<int, N>& values)
    {
        const auto tokens = splitKeepingEmpty (value (name), ",");

        for (int i = 0; i < (int) N && i < tokens.size(); ++i)
            values[(size_t) i] = juce::jmax (0, readInt (tokens[i]));
    }

    void views (const char* name, std::array<int, 4>& values)
    {
        const auto tokens = splitKeepingEmpty (root.getStringAttribute (name, "0,5,9,12"), ",");

        for (int i = 0; i < 4 && i < tokens.size(); ++i)
            values[(size_t) i] = juce::jlimit (0, 15, readInt (tokens[i]));
    }

    void rumble (const char* name, RumbleConfig& config) { config.fromString (value (name)); }

    void classicSeeds (const char* name)
    {
        std::vector<SkinSeed> seeds;

        for (const auto& token : splitKeepingEmpty (value (name), ";"))
            if (token.isNotEmpty())
                seeds.push_back (readInt (token));

        ::classicSeeds().addAll (seeds);
    }

    void marker (const char*) {}
    void machine (const char*) {}
    void quality (const char*) {}

private:
    bool present (const char* name) const { return root.hasAttribute (name); }
    juce::String value (const char* name) const { return root.getStringAttribute (name); }

    const juce::XmlElement& root;
    AppSettings& s;
    const bool standalone;
};

class KeyWriter
{
public:
    KeyWriter (juce::XmlElement& rootToFill, AppSettings& settingsToWrite) : root (rootToFill), s (settingsToWrite) {}

    void flag (const char* name, bool& b, const KeyRule&) { root.setAttribute (name, b ? 1 : 0); }
    void integer (const char* name, int& i, const KeyRule&) { root.setAttribute (name, i); }
    void bigInteger (const char* name, juce::int64& v) { root.setAttribute (name, juce::String (v)); }
    void real (const char* name, float& f, const KeyRule&) { root.setAttribute (name, (double) f); }
    void text (const char* name, juce::String& t, const KeyRule&) { root.setAttribute (name, t); }
    void list (const char* name, juce::StringArray& l, const KeyRule&) { root.setAttribute (name, l.joinIntoString (";")); }
    void views (const char* name, std::array<int, 4>& values) { counters (name, values); }
    void rumble (const char* name, RumbleConfig& config) { root.setAttribute (name, config.toString()); }
    void marker (const char* name) { root.setAttribute (name, 1); }
    void machine (const char* name) { root.setAttribute (name, machineId()); }
    void quality (const char* name) { root.setAttribute (name, s.getEffectiveQuality()); }

    template <size_t N>
    void counters (const char* name, std::array<int, N>& values)
    {
        juce::StringArray parts;

        for (auto v : values)
            parts.add (juce::String (v));

        root.setAttribute (name, parts.joinIntoString (","));
    }

    void classicSeeds (const char* name)
    {
        juce::StringArray parts;

        for (auto seed : ::classicSeeds().sortedCopy())
            parts.add (juce::String (seed));

        root.setAttribute (name, parts.joinIntoString (";"));
    }

private:
    juce::XmlElement& root;
    AppSettings& s;
};

// Forwards to a reader only the keys of the merged progress, so that the merge reads them by the load's rules.
class ProgressKeysOnly
{
public:
    explicit ProgressKeysOnly (KeyReader& readerToUse) : reader (readerToUse) {}

    void list (const char* name, juce::StringArray& l, const KeyRule& rule)
    {
        if (isProgress (name))
            reader.list (name, l, rule);
    }

    void integer (const char* name, int& i, const KeyRule& rule)
    {
        if (std::strcmp (name, "starDust") == 0)
            reader.integer (name, i, rule);
    }

    template <size_t N>
    void counters (const char* name, std::array<int, N>& values)
    {
        if (std::strcmp (name, "chStats") == 0)
            reader.counters (name, values);
    }

    void flag (const char*, bool&, const KeyRule&) {}
    void bigInteger (const char*, juce::int64&) {}
    void real (const char*, float&, const KeyRule&) {}
    void text (const char*, juce::String&, const KeyRule&) {}
    void views (const char*, std::array<int, 4>&) {}
    void rumble (const char*, RumbleConfig&) {}
    void marker (const char*) {}
    void machine (const char*) {}
    void quality (const char*) {}
    void classicSeeds (const char*) {}

private:
    static bool isProgress (const char* name)
    {
        for (const auto* key : { "chDone", "chKeptHats", "stickersOwned", "peeled" })
            if (std::strcmp (name, key) == 0)
                return true;

        return false;
    }

    KeyReader& reader;
};

ProgressSnapshot progressValuesOf (const AppSettings& s)
{
    return { s.chDone, s.chKeptHats, s.stickersOwned, s.peeled, s.chStats, s.starDust };
}

// The progress a file holds, read onto a fresh record as load would read it.
ProgressSnapshot progressValuesOf (const juce::XmlElement& root)
{
    AppSettings fresh;
    KeyReader reader (root, fresh, false);
    ProgressKeysOnly progressOnly (reader);
    forEachSettingsKey (fresh, progressOnly);
    return progressValuesOf (fresh);
}

// Mine, without what the file lost since the snapshot (another instance removed it), then what the file gained
// since the snapshot and mine lacks, in the file's order.
void mergeList (juce::StringArray& mine, const juce::StringArray& base, const juce::StringArray& file)
{
    int same = 0;

    while (same < base.size() && same < file.size() && base.getReference (same) == file.getReference (same))
        ++same;

    if (same == base.size() && same == file.size())
        return;

    // What another instance does most: a few entries appended, nothing lost. Plain searches beat building sets.
    if (same == base.size() && file.size() - same <= 16)
    {
        for (int i = same; i < file.size(); ++i)
            if (const auto& entry = file.getReference (i);
                entry.trim().isNotEmpty() && ! base.contains (entry) && ! mine.contains (entry))
                mine.add (entry);

        return;
    }

    const std::unordered_set<juce::String> inBase (base.begin(), base.end()), inFile (file.begin(), file.end());
    std::unordered_set<juce::String> kept;
    juce::StringArray merged;
    merged.ensureStorageAllocated (mine.size() + file.size());

    for (const auto& entry : mine)
    {
        if (inBase.count (entry) != 0 && inFile.count (entry) == 0)
            continue;

        merged.add (entry);
        kept.insert (entry);
    }

    for (const auto& entry : file)
        if (inBase.count (entry) == 0 && entry.trim().isNotEmpty() && kept.insert (entry).second)
            merged.add (entry);

    mine = std::move (merged);
}

// Mine plus what the file's value moved since the snapshot.
int mergedCount (int mine, int base, int file, juce::int64 most)
{
    return (int) juce::jlimit ((juce::int64) 0, most, (juce::int64) mine + file - base);
}

void mergeProgress (AppSettings& s, const ProgressSnapshot& base, const ProgressSnapshot& file)
{
    constexpr juce::int64 mostPerCounter = 1000000;

    mergeList (s.chDone, base.chDone, file.chDone);
    mergeList (s.chKeptHats, base.chKeptHats, file.chKeptHats);
    mergeList (s.stickersOwned, base.stickersOwned, file.stickersOwned);
    mergeList (s.peeled, base.peeled, file.peeled);

    for (size_t i = 0; i < s.chStats.size(); ++i)
        s.chStats[i] = mergedCount (s.chStats[i], base.chStats[i], file.chStats[i], mostPerCounter);

    s.starDust = mergedCount (s.starDust, base.starDust, file.starDust, std::numeric_limits<int>::max());
}

void readChildren (const juce::XmlElement& root, AppSettings& s)
{
    s.tracks.clear();
    s.profiles.clear();
    std::set<juce::String> knownTracks;

    for (auto* child : root.getChildIterator())
    {
        if (child->hasTagName ("track"))
        {
            const auto path = child->getStringAttribute ("path");

            if (knownTracks.insert (path).second)
                s.tracks.add (path);
        }
        else if (child->hasTagName ("profile"))
        {
            ControllerProfile p;
            const auto readIf = [child] (const char* name, int& v)
            {
                if (child->hasAttribute (name))
                    v = readInt (child->getStringAttribute (name));
            };

            if (child->hasAttribute ("name"))
                p.name = child->getStringAttribute ("name");

            readIf ("icon", p.icon);
            readIf ("shell", p.shell);
            readIf ("seed", p.seed);
            readIf ("cap", p.cap);
            p.stickers = withoutBlanks (splitKeepingEmpty (child->getStringAttribute ("stickers"), ";"));
            s.profiles.push_back (std::move (p));
        }
    }
}

void writeChildren (juce::XmlElement& root, const AppSettings& s)
{
    for (const auto& path : s.tracks)
        root.createNewChildElement ("track")->setAttribute ("path", path);

    for (const auto& p : s.profiles)
    {
        auto* e = root.createNewChildElement ("profile");
        e->setAttribute ("name", p.name);
        e->setAttribute ("icon", p.icon);
        e->setAttribute ("shell", p.shell);
        e->setAttribute ("seed", p.seed);
        e->setAttribute ("cap", p.cap);
        e->setAttribute ("stickers", p.stickers.joinIntoString (";"));
    }
}
}

//==============================================================================
juce::String machineId()
{
    static const juce::String id = []
    {
        const juce::String text = "GLIMMERKNOLL machine:" + qsPlatform::machineIdentity();
        return juce::String::toHexString ((juce::uint64) text.hashCode64());
    }();

    return id;
}

AppSettings::AppSettings() = default;

AppSettings AppSettings::createAndLoad()
{
    AppSettings s;
    s.load();
    return s;
}

int AppSettings::getEffectiveQuality() const
{
    return juce::jlimit (0, 2, quality2 == 3 ? autoLevel : quality2);
}

bool AppSettings::animationsActive() const
{
    return animations && ! performanceMode && ! lowCpu;
}

void AppSettings::load()
{
    bootChime = runsAsStandalone();

    const auto file = settingsFile();
    removeStaleSaveTemps (file);

    if (isTooBig (file))
        tooBigFile = moveTooBigAside (file) ? TooBigFile::keptAside : TooBigFile::stuck;

    const auto stamp = qsPlatform::fileStamp (file);
    auto root = tooBigFile == TooBigFile::none ? readSettingsXml (file) : nullptr;

    if (root == nullptr && tooBigFile == TooBigFile::none && stamp.exists && holdsAnything (file))
        unreadableFile = moveUnreadableAside (file) ? UnreadableFile::keptAside : UnreadableFile::stuck;

    if (root != nullptr)
    {
        if (isForeign (*root))
        {
            // Never read, and never written over while it cannot be moved aside.
            foreignFileKept = ! archiveForeignSettings (file, true);
        }
        else
        {
            readChildren (*root, *this);
            KeyReader reader (*root, *this, runsAsStandalone());
            forEachSettingsKey (*this, reader);

            rollSnapshot = rollValuesOf (*this);
            settingsFileTime = stamp.exists ? stamp.modifiedMs : 0;
            settingsFileStamp = stamp;
        }
    }

    progressSnapshot = progressValuesOf (*this);
    currentLanguage = (language >= 0 && language <= 7) ? language : detectedLanguage();
}

bool AppSettings::save()
{
    const auto file = settingsFile();

    if (foreignFileKept)
    {
        const auto root = readSettingsXml (file);

        // The slots in the folder now are this session's own: only the settings file moves.
        if (root != nullptr && isForeign (*root) && ! archiveForeignSettings (file, false))
            return false;

        foreignFileKept = false;
    }

    if (isTooBig (file) && ! moveTooBigAside (file))
        return false;

    if (! keepAsideWhatWasNotRead (file))
        return false;

    reloadSharedRollState();

    juce::XmlElement root ("GLIMMERKNOLL_SETTINGS");
    KeyWriter writer (root, *this);
    forEachSettingsKey (*this, writer);
    writeChildren (root, *this);

    file.getParentDirectory().createDirectory();
    qsPlatform::FileStamp written;

    if (! xmlFiles::writeFile (root, file, &written))
        return false;

    rollSnapshot = rollValuesOf (*this);
    progressSnapshot = progressValuesOf (root);
    settingsFileTime = written.modifiedMs;
    settingsFileStamp = written;
    return true;
}

bool AppSettings::keepAsideWhatWasNotRead (const juce::File& file)
{
    // Only a version of the file that this record has not read or written itself can be one of those.
    const auto stamp = qsPlatform::fileStamp (file);
    if (! stamp.exists || stamp == settingsFileStamp)
        return true;

    if (const auto root = readSettingsXml (file))
    {
        // One from another computer that appeared meanwhile; the slots in the folder now are this session's own.
        if (! isForeign (*root))
            return true;
        if (archiveForeignSettings (file, false))
            return true;
        foreignFileKept = true;
        return false;
    }

    if (! holdsAnything (file))
        return true;
    // While it cannot move, every save stops here; the user hears of it once it has moved.
    if (! moveUnreadableAside (file))
        return false;
    unreadableFile = UnreadableFile::keptAside;
    return true;
}

void AppSettings::reloadSharedRollState()
{
    const auto file = settingsFile();

    if (! file.existsAsFile())
        return;

    // Any other version of the file than the one last synchronised counts, even one written in the same
    // millisecond; an unreadable time means no merge.
    const auto stamp = qsPlatform::fileStamp (file);

    if (! stamp.exists || stamp.modifiedMs == 0 || (stamp == settingsFileStamp && stamp.modifiedMs == settingsFileTime))
        return;

    // Only a whole document merges: the keys a truncated one lacks would read as values lost by another instance.
    const auto root = readSettingsXml (file, false);

    if (root == nullptr || isForeign (*root))
        return;

    const auto fromFile = rollValuesOf (*root);

    if (lastRoll == rollSnapshot.lastRoll)    lastRoll = fromFile.lastRoll;
    if (freeRolls == rollSnapshot.freeRolls)  freeRolls = fromFile.freeRolls;
    if (pityBeast == rollSnapshot.pityBeast)  pityBeast = fromFile.pityBeast;
    if (pityTop == rollSnapshot.pityTop)      pityTop = fromFile.pityTop;

    for (const auto& beast : fromFile.beastsFound)
        beastsFound.addIfNotAlreadyThere (beast);

    const auto progress = progressValuesOf (*root);
    mergeProgress (*this, progressSnapshot, progress);

    rollSnapshot = fromFile;
    progressSnapshot = progress;
    settingsFileTime = stamp.modifiedMs;
    settingsFileStamp = stamp;
}

void AppSettings::migrateClassicSeeds()
{
    if (classicDone)
        return;

    std::vector<SkinSeed> seeds { skinSeed };

    for (const auto* list : { &locker, &equipHistory })
        for (const auto& entry : *list)
            if (entry.contains (":"))
                seeds.push_back (readInt (entry.fromFirstOccurrenceOf (":", false, false)));

    for (const auto& p : profiles)
        seeds.push_back (p.seed);

    classicSeeds().addAll (seeds);

    classicDone = true;
    save();
}

void AppSettings::resetKeepingProgress()
{
    AppSettings fresh;

    fresh.tracks = std::move (tracks);
    fresh.locker = std::move (locker);
    fresh.stickersOwned = std::move (stickersOwned);
    fresh.customStickers = std::move (customStickers);
    fresh.tourDone = tourDone;
    fresh.featuresUsed = featuresUsed;
    fresh.profiles = std::move (profiles);
    fresh.activeProfile = activeProfile;
    fresh.equipHistory = std::move (equipHistory);
    fresh.chStats = chStats;
    fresh.chDone = std::move (chDone);
    fresh.chKeptHats = std::move (chKeptHats);
    fresh.freeRolls = freeRolls;
    fresh.lastRoll = lastRoll;
    fresh.pityBeast = pityBeast;
    fresh.pityTop = pityTop;
    fresh.beastsFound = std::move (beastsFound);
    fresh.rollSnapshot = std::move (rollSnapshot);
    fresh.settingsFileTime = settingsFileTime;
    fresh.zoom2 = zoom2;
    fresh.secretUnlocked = secretUnlocked;
    fresh.shareStats = shareStats;
    fresh.allowMessages = allowMessages;
    fresh.fbAsks = fbAsks;
    fresh.fbSent = std::move (fbSent);
    fresh.starDust = starDust;
    fresh.skinSeed = skinSeed;

    // The synchronisation with the file is not a setting; without the progress snapshot the next merge would
    // bring back what the reset emptied.
    fresh.progressSnapshot = std::move (progressSnapshot);
    fresh.settingsFileStamp = settingsFileStamp;
    fresh.foreignFileKept = foreignFileKept;
    fresh.tooBigFile = tooBigFile;
    fresh.unreadableFile = unreadableFile;

    fresh.bootChime = runsAsStandalone();
    *this = std::move (fresh);
}
