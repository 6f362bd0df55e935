/*
 * Tests the checks a media file must pass before it is loaded: its extension, its first bytes, and
 * the full validation with a message for each refusal. The helpers build WAV files byte by byte,
 * so that a case can break one property and leave the rest sound. Large files are made by
 * stretching a small one, and links and pipes are covered outside Windows. Files are written to a
 * fresh folder for each test, and check() turns the validator's result into one string that the
 * tables can compare.
 */
#include <gtest/gtest.h>

#include "settings/MediaFileChecks.h"
#include "support/TestEnvironment.h"

#include <filesystem>
#include <vector>
#ifndef _WIN32
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
// Takes the first byte in memory of each int, which is the low byte on a little-endian machine:
// 0xff becomes the single byte FF.
juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    for (auto v : values)
        block.append (&v, 1);
    return block;
}

void appendText (juce::MemoryBlock& block, const char* text) { block.append (text, std::strlen (text)); }

// Writes the lowest byte first, as WAV fields need: 44100 is 0xAC44 and becomes 44 AC 00 00 in
// four bytes.
void appendLE (juce::MemoryBlock& block, juce::uint32 value, int numBytes)
{
    for (int i = 0; i < numBytes; ++i)
    {
        const auto byte = (char) ((value >> (8 * i)) & 0xff);
        block.append (&byte, 1);
    }
}

// A canonical 44-byte PCM WAV header; the data chunk claims dataBytes.
juce::MemoryBlock wavHeader (int channels, juce::uint32 rate, int bits, juce::uint32 dataBytes)
{
    juce::MemoryBlock b;
    appendText (b, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's header make 36, plus the samples.
    appendLE (b, 36 + dataBytes, 4);
    appendText (b, "WAVEfmt ");
    appendLE (b, 16, 4);
    // Format 1 is plain PCM, for which the fmt chunk holds exactly the 16 bytes announced above.
    appendLE (b, 1, 2);
    appendLE (b, (juce::uint32) channels, 2);
    appendLE (b, rate, 4);
    // Bytes per second: 44100 Hz, 2 channels and 16 bits give 44100 * 4 = 176400.
    appendLE (b, rate * (juce::uint32) (channels * bits / 8), 4);
    // Bytes per frame, in integer division: 2 channels of 4 bits give 1, while a single 4-bit
    // channel would give 0.
    appendLE (b, (juce::uint32) (channels * bits / 8), 2);
    appendLE (b, (juce::uint32) bits, 2);
    appendText (b, "data");
    appendLE (b, dataBytes, 4);
    return b;
}

juce::MemoryBlock wavWithSamples (int channels, juce::uint32 rate, int bits, int frames)
{
    auto b = wavHeader (channels, rate, bits, (juce::uint32) (frames * channels * bits / 8));
    // Zero-filled, and exactly as long as the header claims.
    juce::MemoryBlock samples ((size_t) (frames * channels * bits / 8), true);
    b.append (samples.getData(), samples.getSize());
    return b;
}

class MediaFileChecksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = testenv::homeFolder().getChildFile ("media").getNonexistentChildFile ("case", "");
        ASSERT_TRUE (folder.createDirectory());
        formats.registerBasicFormats();
    }

    // Also creates folders within the name, as the "a.b/song" case needs.
    juce::File write (const juce::String& name, const juce::MemoryBlock& content)
    {
        const auto file = folder.getChildFile (name);
        file.getParentDirectory().createDirectory();
        // replaceWithData deletes the file for empty data.
        EXPECT_TRUE (content.isEmpty() ? file.create().wasOk() : file.replaceWithData (content.getData(), content.getSize()));
        return file;
    }

    // A file of the given size that costs no disk space beyond its header.
    juce::File sparse (const juce::String& name, const juce::MemoryBlock& header, std::uintmax_t size)
    {
        // The header is written first and the file then stretched to size bytes; the added part
        // reads as zeros.
        const auto file = write (name, header);
        std::filesystem::resize_file (file.getFullPathName().toStdString(), size);
        return file;
    }

#ifndef _WIN32
    // The target need not exist, since symlink does not look at it; the dangling case relies on
    // that.
    juce::File link (const juce::String& name, const juce::String& target)
    {
        const auto file = folder.getChildFile (name);
        EXPECT_EQ (::symlink (target.toRawUTF8(), file.getFullPathName().toRawUTF8()), 0);
        return file;
    }
#endif

    // Returns "OK" or the refusal text. The holder starts with a marker, so this also checks that
    // a refusal always sets a message and that a success leaves the holder alone.
    juce::String check (const juce::File& file)
    {
        juce::String message = "untouched";
        const bool ok = validateMediaFile (file, formats, &message);
        EXPECT_EQ (ok, message == "untouched") << file.getFullPathName();
        return ok ? juce::String ("OK") : message;
    }

    juce::File folder;
    juce::AudioFormatManager formats;
};
}

TEST (MediaFileExtension, AcceptsTheEightExtensionsInAnyCaseAndNothingElse)
{
    // The extension is that of the last path part, after its last dot: "song.mp3.txt" and
    // "dir.wav/song" fail, and so does ".wav " with its trailing space.
    const struct { const char* path; bool expected; } cases[] = {
        { "/m/Song.MP3", true },       { "/m/a.wav", true },      { "/m/a.WAVE", true },    { "/m/a.aif", true },
        { "/m/a.aiff", true },         { "/m/a.AIFC", true },     { "/m/a.flac", true },    { "/m/a.ogg", true },
        { "/m/song.mp3.txt", false },  { "/m/song", false },      { "/m/dir.wav/song", false },
        { "/m/a.m4a", false },         { "/m/a.wav ", false },    { "/m/a.", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (hasAudioExtension (juce::File (c.path)), c.expected) << c.path;
}

TEST_F (MediaFileChecksTest, SniffsTheKnownContainersOnly)
{
    // Builds 12 bytes: a 4-byte tag, 4 bytes where the chunk size sits, and a 4-byte type. The
    // middle bytes are not zero because appendText measures with strlen and would stop at one.
    const auto twelve = [] (const char* first4, const char* last4)
    {
        juce::MemoryBlock b;
        appendText (b, first4);
        appendText (b, "\x01\x02\x03\x04");
        appendText (b, last4);
        return b;
    };

    // The refused entries are near misses: "eleven" is one byte short, "rifx", "lower" and "formx"
    // differ in their letters. An MPEG frame starts with eleven set bits, which FF FB has; in FF
    // 1F the top three bits of the second byte are clear.
    const struct { const char* name; juce::MemoryBlock content; bool expected; } cases[] = {
        { "riff", twelve ("RIFF", "WAVE"), true },
        { "rf64", twelve ("RF64", "WAVE"), true },
        { "aiff", twelve ("FORM", "AIFF"), true },
        { "aifc", twelve ("FORM", "AIFC"), true },
        { "flac", twelve ("fLaC", "xxxx"), true },
        { "ogg", twelve ("OggS", "xxxx"), true },
        { "id3", twelve ("ID3\x04", "xxxx"), true },
        { "sync", bytes ({ 0xff, 0xfb, 0x90, 0, 0, 0, 0, 0, 0, 0, 0, 0 }), true },
        { "eleven", bytes ({ 'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V' }), false },
        { "rifx", twelve ("RIFX", "WAVE"), false },
        { "lower", twelve ("riff", "wave"), false },
        { "formx", twelve ("FORM", "AIFX"), false },
        { "nosync", bytes ({ 0xff, 0x1f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }), false },
        { "text", twelve ("hell", "o wo"), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (sniffAudioHeader (write (juce::String (c.name) + ".bin", c.content)), c.expected) << c.name;

    // A path that does not exist and a folder are both refused instead of being read.
    EXPECT_FALSE (sniffAudioHeader (folder.getChildFile ("missing.wav")));
    EXPECT_FALSE (sniffAudioHeader (folder));

#ifndef _WIN32  // named pipes in a folder are Linux's own
    // A pipe with no writer would block a reader forever.
    const auto pipe = folder.getChildFile ("pipe.wav");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_FALSE (sniffAudioHeader (pipe));
    // The pipe exists and has a good extension, so the size check is the one that turns it away.
    EXPECT_EQ (check (pipe), "FILE SIZE ISN'T RIGHT FOR AUDIO");
#endif
}

TEST_F (MediaFileChecksTest, EveryCheckFailsWithItsOwnMessage)
{
    const auto good = write ("good.wav", wavWithSamples (2, 44100, 16, 1000));
    // A sound WAV file but for the fourth letter of its tag, so the header check alone can refuse
    // it.
    juce::MemoryBlock rifx = wavWithSamples (1, 44100, 16, 100);
    static_cast<char*> (rifx.getData())[3] = 'X';

    // 12 bytes of header and 88 zeros make 100, and the size field says 92 = 100 - 8. The size and
    // the first 12 bytes are fine, but there is no fmt chunk, so the reader is what fails.
    juce::MemoryBlock noFormat;
    appendText (noFormat, "RIFF");
    appendLE (noFormat, 92, 4);
    appendText (noFormat, "WAVE");
    noFormat.append (juce::MemoryBlock (88, true).getData(), 88);

    juce::MemoryBlock text;
    appendText (text, "this is a text file that only pretends to be a sound, long enough to pass the size check");

    // A folder with an audio extension, and one with a dot in its name, which must not be taken
    // for the extension of the file inside it.
    folder.getChildFile ("folder.wav").createDirectory();
    folder.getChildFile ("a.b").createDirectory();

    struct Case { juce::File file; const char* expected; };
    // Follows the order of the checks, and each file is good enough to reach the one it should
    // fail. The limits are met closely: 43 bytes is one below a bare header, and the huge file is
    // one byte over 2^31. At 48000 Hz, mono and 8 bits, a frame is one byte, so four hours are
    // 14400 * 48000 = 691200000 bytes, and one frame more is refused.
    std::vector<Case> cases {
        { good, "OK" },
        { juce::File(), "NOT A FILE" },
        { folder.getChildFile ("missing.wav"), "NOT A FILE" },
        { folder.getChildFile ("folder.wav"), "NOT A FILE" },
        { write ("song.mp3.txt", wavWithSamples (1, 44100, 16, 100)), "NOT AN AUDIO FILE" },
        { write ("song", wavWithSamples (1, 44100, 16, 100)), "NOT AN AUDIO FILE" },
        { write ("a.b/song", wavWithSamples (1, 44100, 16, 100)), "NOT AN AUDIO FILE" },
        { write ("empty.wav", {}), "FILE SIZE ISN'T RIGHT FOR AUDIO" },
        { write ("short.wav", [] { auto b = wavHeader (1, 44100, 8, 0); b.setSize (43); return b; }()),
          "FILE SIZE ISN'T RIGHT FOR AUDIO" },
        { sparse ("huge.wav", wavHeader (1, 48000, 8, 0x7fffffff), ((std::uintmax_t) 1 << 31) + 1),
          "FILE SIZE ISN'T RIGHT FOR AUDIO" },
        { write ("rifx.wav", rifx), "THAT FILE ISN'T REALLY AUDIO" },
        { write ("text.wav", text), "THAT FILE ISN'T REALLY AUDIO" },
        { write ("noformat.wav", noFormat), "COULDN'T READ THAT AUDIO" },
        { write ("slow.wav", wavWithSamples (1, 4000, 16, 100)), "ODD SAMPLE RATE" },
        { write ("fast.wav", wavWithSamples (1, 400000, 16, 100)), "ODD SAMPLE RATE" },
        { write ("many.wav", wavWithSamples (9, 44100, 16, 100)), "ODD CHANNEL COUNT" },
        { write ("coarse.wav", wavWithSamples (2, 44100, 4, 100)), "ODD BIT DEPTH" },
        { write ("header-only.wav", wavHeader (1, 44100, 16, 0)), "TOO LONG / EMPTY" },
        { sparse ("four-hours.wav", wavHeader (1, 48000, 8, 691200000u), 44u + 691200000u), "OK" },
        { sparse ("longer.wav", wavHeader (1, 48000, 8, 691200001u), 44u + 691200001u), "TOO LONG / EMPTY" },
    };
#ifndef _WIN32
    // Links (Wine makes none) and a network path in Linux's spelling.
    cases.insert (cases.end(), {
        { link ("dirlink.wav", folder.getChildFile ("folder.wav").getFullPathName()), "NOT A FILE" },
        { link ("link.wav", good.getFullPathName()), "SHORTCUTS / LINKS AREN'T ALLOWED" },
        { link ("dangling.wav", "/nonexistent/x.wav"), "SHORTCUTS / LINKS AREN'T ALLOWED" },
        { juce::File ("/" + good.getFullPathName()), "NETWORK FILES AREN'T ALLOWED" },
    });
#endif

    // Where the link cases are compiled in, the network path is good.wav with its leading slash
    // doubled: the same file is accepted under one spelling and refused under the other.
    for (const auto& c : cases)
        EXPECT_EQ (check (c.file), juce::String (c.expected)) << c.file.getFullPathName();
}

TEST_F (MediaFileChecksTest, SizeLimitIsInclusiveAndAMissingHolderOnlySuppressesTheText)
{
    // Exactly 2^31 bytes passes the size check and fails later, at the reader.
    const auto limit = sparse ("limit.wav", wavHeader (1, 48000, 8, 0), (std::uintmax_t) 1 << 31);
    // Only this message is ruled out, since the test is about the size limit and not about which
    // later check refuses the file.
    EXPECT_NE (check (limit), "FILE SIZE ISN'T RIGHT FOR AUDIO");

    // Without a message holder the result must still be right, for a refusal and for a success.
    // The second file is small but whole: 44 + 10 = 54 bytes.
    EXPECT_FALSE (validateMediaFile (folder.getChildFile ("missing.wav"), formats));
    EXPECT_TRUE (validateMediaFile (write ("fine.wav", wavWithSamples (1, 8000, 8, 10)), formats));
}
