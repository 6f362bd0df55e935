// The data reader on small folders of its own: what it builds and which mistakes it reports.

#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "ui/i18n/gen/TranslationFiles.h"

namespace
{
class TranslationDataFolder : public ::testing::Test
{
protected:
    // googletest makes a new fixture object for each test, and the name is one not yet in use, so
    // a test never reads files left by another.
    juce::File folder = testenv::homeFolder().getChildFile ("i18n-data").getNonexistentSibling();

    void SetUp() override { ASSERT_TRUE (folder.createDirectory()); }
    // Runs after a failed assertion in the test body too, so the folder does not stay behind.
    void TearDown() override { folder.deleteRecursively(); }

    // Writes the bytes exactly as given, with no line end or byte order mark added, which the
    // tests of line ends depend on. A failed assertion here leaves this helper but not the calling
    // test.
    void write (const char* name, const char* text)
    {
        ASSERT_TRUE (folder.getChildFile (name).replaceWithData (text, std::strlen (text)));
    }

    // Reads the folder as it is at the moment of the call, so all files must be written first.
    i18nfiles::DataSet load() const { return i18nfiles::loadDataSet (folder.getFullPathName().toStdString()); }

    // Looks for a part of a message, so the tests fix the place and the kind of mistake but not
    // the full wording.
    static bool mentions (const std::vector<std::string>& list, const std::string& part)
    {
        for (auto& s : list)
            if (s.find (part) != std::string::npos)
                return true;

        return false;
    }
};
}

TEST_F (TranslationDataFolder, ComposesLinesFromTheirFragments)
{
    // Each line gives a block's name, its table ("-" for none) and its kind. A composed block also
    // names its two fragment blocks and how they are joined.
    write ("blocks.txt", "# test\n"
                         "base main rows\n"
                         "sfx - fragments\n"
                         "open - fragments\n"
                         "phr - fragments\n"
                         "subj - fragments\n"
                         "praise - fragments\n"
                         "suffixed main composed base sfx joined\n"
                         "hype main composed open phr opener\n"
                         "props main composed subj praise spaced\n");
    write ("base.en.txt", "fun first\nrest\n");
    write ("base.es.tsv", "fun first\tprimero diversión\n");
    write ("base.ja.tsv", "fun first\tまず楽しく\n");
    write ("sfx.en.txt", ", trust it\n");
    write ("sfx.es.tsv", ", trust it\t, confía\n");
    write ("open.en.txt", "yo\nokay okay\n");
    // The openers' cells end in their own comma and space, because the phrase is added directly:
    // "oye, " and "esto pega" give "oye, esto pega".
    write ("open.es.tsv", "yo\toye, \nokay okay\tvale vale, \n");
    write ("phr.en.txt", "this slaps\n");
    write ("phr.es.tsv", "this slaps\testo pega\n");
    write ("subj.en.txt", "that pad\n");
    write ("subj.ja.tsv", "that pad\tそのパッド\n");
    write ("subj.ko.tsv", "that pad\t그 패드가\n");
    write ("praise.en.txt", "is crispy\n");
    write ("praise.ja.tsv", "is crispy\tがパリパリ\n");
    write ("praise.ko.tsv", "is crispy\t바삭해\n");
    write ("suffixed.en.txt", "fun first, trust it\nrest, trust it\n");
    write ("hype.en.txt", "yo this slaps\nokay okay this slaps\n");
    write ("props.en.txt", "that pad is crispy\n");

    const auto d = load();
    // The message is only evaluated when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE (d.errors.empty()) << d.errors.front();

    const auto& suffixed = *d.find ("suffixed");
    // Cells are indexed by key, then language, with 1 for Spanish. "primero diversión" and ",
    // confía" are joined with nothing between them.
    EXPECT_EQ (suffixed.cells[0][1].text, "primero diversión, confía");
    EXPECT_TRUE (suffixed.cells[0][1].filled);
    EXPECT_EQ (suffixed.cells[0][6].text, "fun first, trust it");   // no Japanese suffix: English
    // A composed line needs both fragments in the language. If one is missing the whole line stays
    // English and counts as unfilled, so no half-translated text comes out.
    EXPECT_FALSE (suffixed.cells[0][6].filled);
    EXPECT_EQ (suffixed.cells[1][1].text, "rest, trust it");        // no Spanish base line: English

    const auto& hype = *d.find ("hype");
    EXPECT_EQ (hype.cells[0][1].text, "oye, esto pega");
    // "okay okay" is one opener of two words, so the line cannot simply be cut at its first space.
    EXPECT_EQ (hype.cells[1][1].text, "vale vale, esto pega");

    const auto& props = *d.find ("props");
    EXPECT_EQ (props.cells[0][6].text, "そのパッドがパリパリ");   // Japanese joins without a space
    // The same way of joining puts a space between the Korean parts.
    EXPECT_EQ (props.cells[0][7].text, "그 패드가 바삭해");
}

TEST_F (TranslationDataFolder, ReportsASentenceEndBeforeTheJoinedText)
{
    write ("blocks.txt", "base main rows\nsfx - fragments\nsuffixed main composed base sfx joined\n");
    write ("base.en.txt", "remember\nfine line\n");
    // The first Spanish line ends in a question mark, which would then stand before the comma of
    // the suffix; the second has no such ending and must pass.
    write ("base.es.tsv", "remember\t¿te acuerdas?\nfine line\tlínea bien\n");
    write ("base.ja.tsv", "remember\t覚えてる。 \n");
    write ("base.de.tsv", "fine line\tschön…\n");
    write ("sfx.en.txt", ", feel that?\n");
    write ("sfx.es.tsv", ", feel that?\t, ¿lo sientes?\n");
    write ("sfx.ja.tsv", ", feel that?\t、わかる?\n");
    write ("sfx.de.tsv", ", feel that?\t, spürst du's?\n");
    write ("suffixed.en.txt", "remember, feel that?\nfine line, feel that?\n");

    const auto d = load();
    // Join problems have a list of their own, so the files still count as read without errors.
    ASSERT_TRUE (d.errors.empty()) << d.errors.front();

    EXPECT_TRUE (mentions (d.joinProblems, "suffixed.es: \"remember, feel that?\""));
    EXPECT_TRUE (mentions (d.joinProblems, "suffixed.ja: \"remember, feel that?\""));   // a full stop, then a space
    EXPECT_TRUE (mentions (d.joinProblems, "suffixed.de: \"fine line, feel that?\""));
    // Four lines can be built here: two Spanish, one Japanese and one German. Three of them are
    // reported.
    EXPECT_EQ (d.joinProblems.size(), 3u);   // "línea bien, ¿lo sientes?" is fine
}

TEST_F (TranslationDataFolder, ReportsBrokenLines)
{
    // The third line lacks its table and kind, and "c" is composed of the block "b" taken twice.
    write ("blocks.txt", "b main rows\nc main composed b b joined\nbad\n");
    write ("b.en.txt", "ONE\nTWO\nTWO\nA\\qB\n");
    // Each line has its own fault from the second on: ONE after TWO, an unknown key, ONE again, no
    // tab, and a second tab.
    write ("b.es.tsv", "TWO\tDOS\nONE\tUNO\nTHREE\tTRES\nONE\tOTRA\nno tab here\nONE\tUNO\tMAS\n");
    write ("c.en.txt", "XYZ\n");
    write ("c.fr.tsv", "XYZ\tquoi\n");

    // Errors are expected, so nothing is asserted here. One load must find them all, which shows
    // that the reader carries on after a mistake.
    const auto d = load();

    EXPECT_TRUE (mentions (d.errors, "b.en.txt:3: the key stands twice"));
    EXPECT_TRUE (mentions (d.errors, "b.en.txt:4: unknown escape"));
    EXPECT_TRUE (mentions (d.errors, "b.es.tsv:3: not a key"));
    EXPECT_TRUE (mentions (d.errors, "b.es.tsv:4: the key stands twice"));
    EXPECT_TRUE (mentions (d.errors, "b.es.tsv:5: no tab"));
    EXPECT_TRUE (mentions (d.errors, "b.es.tsv:6: a second tab"));
    EXPECT_TRUE (mentions (d.errors, "c.fr.tsv: this block is built from its fragments"));
    EXPECT_TRUE (mentions (d.errors, "c.en.txt:1: not made of"));
    EXPECT_TRUE (mentions (d.errors, "blocks.txt:3:"));
    // A wrong order is kept apart from the errors, since the line itself can still be read.
    EXPECT_TRUE (mentions (d.orderProblems, "b.es.tsv:2: out of the key file's order"));
}

TEST_F (TranslationDataFolder, ReadsEscapesLineEndsAndEmptyCells)
{
    write ("blocks.txt", "g main rows\n");
    // Begins with a UTF-8 byte order mark and mixes both kinds of line end. The hex escape stops
    // before "LEFT" because L is not a hex digit; a letter from A to F would be taken into it.
    write ("g.en.txt", "\xEF\xBB\xBFLEFT\\tright\n\nMULTI\\nLINE\r\nEMPTY\n");
    write ("g.de.tsv", "LEFT\\tright\tLINKS\\trechts\r\nMULTI\\nLINE\tZWEI\\nZEILEN\nEMPTY\t\n");

    const auto d = load();
    ASSERT_TRUE (d.errors.empty()) << d.errors.front();

    const auto& g = *d.find ("g");
    // The blank line counts as a key, so later keys keep their position: "MULTI\nLINE" is number
    // 2. The German file has no line for it and still loads without errors.
    ASSERT_EQ (g.keys.size(), 4u);
    EXPECT_EQ (g.keys[0], "LEFT\tright");
    EXPECT_EQ (g.keys[1], "");
    EXPECT_EQ (g.keys[2], "MULTI\nLINE");
    EXPECT_EQ (g.cells[0][4].text, "LINKS\trechts");
    EXPECT_EQ (g.cells[2][4].text, "ZWEI\nZEILEN");
    EXPECT_FALSE (g.cells[3][4].filled);              // an empty translation counts as none
    EXPECT_EQ (g.cells[3][4].text, "EMPTY");
    // A language's file counts as present even though one of its cells is empty; Spanish has no
    // file at all.
    EXPECT_TRUE (g.hasFile[4]);
    EXPECT_FALSE (g.hasFile[1]);
}
