/*
 * Loads the translation folder into one DataSet. loadDataSet first turns blocks.txt into blocks,
 * then reads each block's English keys and language files, and only then builds the composed
 * blocks, because those read the cells of other blocks. Within a block, keys[i] and cells[i]
 * belong together, and the second cell index is the position in languageCodes with English at 0.
 * Problems are appended to the lists in the DataSet, mostly with file and line, and loading goes
 * on with the next line or block.
 */
#include "ui/i18n/gen/TranslationFiles.h"

#include <fstream>
#include <map>
#include <sstream>

namespace i18nfiles
{
// The position in this list is the language number used for cells and hasFile, and the code
// becomes part of the file name. English must stay first, since the language loops start at 1 and
// row[0] is filled from the key.
const std::array<const char*, languageCount> languageCodes { "en", "es", "pt", "fr", "de", "it", "ja", "ko" };

// Linear search in which the first block of a name wins. The pointer goes into the blocks vector,
// so adding a block can invalidate it.
const Block* DataSet::find (const std::string& name) const
{
    for (auto& b : blocks)
        if (b.info.name == name)
            return &b;

    return nullptr;
}

// Copies byte by byte and decodes as it goes. On failure, out holds what was decoded before the
// bad escape; on success, reason is left untouched.
bool unescape (const std::string& in, std::string& out, std::string& reason)
{
    // Since out is emptied before in is read, the two must be different strings.
    out.clear();
    out.reserve (in.size());

    for (size_t i = 0; i < in.size(); ++i)
    {
        if (in[i] != '\\')
        {
            out += in[i];
            continue;
        }

        if (i + 1 >= in.size())
        {
            reason = "a lone backslash at the end";
            return false;
        }

        // Stepping over the escaped character here keeps it from being read again: two backslashes
        // followed by t give a backslash and a t, not a tab.
        const char next = in[++i];

        if (next == 't')       out += '\t';
        else if (next == 'n')  out += '\n';
        else if (next == '\\') out += '\\';
        else
        {
            reason = std::string ("unknown escape \\") + next;
            return false;
        }
    }

    return true;
}

// Works in a single pass, so the backslashes it adds are not escaped a second time.
std::string escape (const std::string& text)
{
    std::string out;
    out.reserve (text.size());

    for (char c : text)
    {
        if (c == '\t')       out += "\\t";
        else if (c == '\n')  out += "\\n";
        else if (c == '\\')  out += "\\\\";
        else                 out += c;
    }

    return out;
}

namespace
{
    /** The lines of a file without their line ends (a final line end adds no empty line); false when the
        file cannot be read. A leading byte-order mark and carriage returns before line ends are dropped. */
    bool readLines (const std::string& path, std::vector<std::string>& lines)
    {
        // Binary mode leaves the line ends as they are on every platform; the code below handles
        // them itself.
        std::ifstream in (path, std::ios::binary);

        if (! in)
            return false;

        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string all = buffer.str();

        // compare clips its range to the string, so a file shorter than three bytes just fails to
        // match.
        if (all.compare (0, 3, "\xEF\xBB\xBF") == 0)
            all.erase (0, 3);

        // Cleared only once the file is open, so after a false return the caller's lines still
        // hold their earlier content.
        lines.clear();
        size_t start = 0;

        // "a\n\nb\n" gives "a", "" and "b": blank lines inside the file are kept, which keeps
        // index + 1 equal to the line number.
        while (start < all.size())
        {
            auto end = all.find ('\n', start);

            if (end == std::string::npos)
                end = all.size();

            auto line = all.substr (start, end - start);

            if (! line.empty() && line.back() == '\r')
                line.pop_back();

            lines.push_back (std::move (line));
            // Without a closing line break, end is the size, so start passes it and the loop ends.
            start = end + 1;
        }

        return true;
    }

    std::vector<std::string> splitWords (const std::string& line)
    {
        std::vector<std::string> words;
        std::istringstream in (line);
        std::string w;

        while (in >> w)
            words.push_back (w);

        return words;
    }

    std::string where (const std::string& file, int line)
    {
        return file + ":" + std::to_string (line) + ": ";
    }

    // Makes one row per line of the English file, blank lines included, so row k always comes from
    // line k + 1. compose relies on this for its error positions.
    void loadKeys (const std::string& folder, Block& block, DataSet& data)
    {
        const auto file = block.info.name + ".en.txt";
        std::vector<std::string> lines;

        if (! readLines (folder + "/" + file, lines))
        {
            data.errors.push_back (file + ": missing");
            return;
        }

        std::map<std::string, int> seen;

        for (size_t i = 0; i < lines.size(); ++i)
        {
            std::string key, reason;

            // A faulty line is reported but still gets its row; skipping it would shift the rows
            // after it away from their line numbers.
            if (! unescape (lines[i], key, reason))
                data.errors.push_back (where (file, (int) i + 1) + reason);

            if (! seen.emplace (key, (int) i + 1).second)
                data.errors.push_back (where (file, (int) i + 1) + "the key stands twice");

            block.keys.push_back (key);
            std::array<Cell, languageCount> row;

            // Every language starts with the English key as its text, so an untranslated cell
            // still has something to show while filled stays false.
            for (auto& c : row)
                c.text = key;

            row[0].filled = true;
            block.cells.push_back (row);
        }
    }

    // Matches the lines of one language file to the block's rows by key, not by position. A
    // rejected line leaves its cell as loadKeys set it.
    void loadLanguage (const std::string& folder, Block& block, int lang, DataSet& data)
    {
        const auto file = block.info.name + "." + languageCodes[(size_t) lang] + ".tsv";
        std::vector<std::string> lines;

        // A language without a file is no error; its cells keep the English key and hasFile stays
        // false.
        if (! readLines (folder + "/" + file, lines))
            return;

        block.hasFile[(size_t) lang] = true;

        if (block.info.kind == "composed")
        {
            data.errors.push_back (file + ": this block is built from its fragments; translate those instead");
            return;
        }

        std::map<std::string, int> index;

        // emplace keeps the first entry, so a repeated key leads to its first row.
        for (size_t i = 0; i < block.keys.size(); ++i)
            index.emplace (block.keys[i], (int) i);

        int lastIndex = -1;

        for (size_t i = 0; i < lines.size(); ++i)
        {
            const int lineNo = (int) i + 1;
            const auto& line = lines[i];

            if (line.empty())
                continue;

            // The separator is looked for before unescaping, so a tab written as \t inside a text
            // is not mistaken for it.
            const auto tab = line.find ('\t');

            if (tab == std::string::npos)
            {
                data.errors.push_back (where (file, lineNo) + "no tab between key and translation");
                continue;
            }

            if (line.find ('\t', tab + 1) != std::string::npos)
            {
                data.errors.push_back (where (file, lineNo) + "a second tab; write a tab inside a text as \\t");
                continue;
            }

            std::string key, text, reason;

            // The key is decoded first and the text only if that worked, so reason describes the
            // first failure.
            if (! unescape (line.substr (0, tab), key, reason) || ! unescape (line.substr (tab + 1), text, reason))
            {
                data.errors.push_back (where (file, lineNo) + reason);
                continue;
            }

            const auto found = index.find (key);

            if (found == index.end())
            {
                data.errors.push_back (where (file, lineNo) + "not a key of " + block.info.name + ".en.txt: " + line.substr (0, tab));
                continue;
            }

            auto& cell = block.cells[(size_t) found->second][(size_t) lang];

            // A line number other than 0 marks the cell as already met. It is set below even when
            // the translation is empty, so a repeated key is noticed in that case too.
            if (cell.line != 0)
            {
                data.errors.push_back (where (file, lineNo) + "the key stands twice (first on line " + std::to_string (cell.line) + ")");
                continue;
            }

            // Compares with the highest row met so far: rows 0, 5, 2, 3 report both 2 and 3. The
            // translation is used all the same.
            if (found->second < lastIndex)
                data.orderProblems.push_back (where (file, lineNo) + "out of the key file's order");

            lastIndex = std::max (lastIndex, found->second);
            cell.line = lineNo;

            // A key followed by a tab and nothing else counts as untranslated: the English text
            // stays and filled remains false.
            if (! text.empty())
            {
                cell.text = text;
                cell.filled = true;
            }
        }
    }

    // Takes a copy so that trailing spaces can be cut off, then compares whole UTF-8 byte strings,
    // since the non-ASCII marks are three bytes long.
    bool endsWithSentenceMark (std::string text)
    {
        while (! text.empty() && text.back() == ' ')
            text.pop_back();

        for (const char* mark : { ".", "?", "!", "\xE3\x80\x82", "\xEF\xBC\x9F", "\xEF\xBC\x81", "\xE2\x80\xA6" })   // 。？！…
        {
            const std::string m (mark);

            if (text.size() >= m.size() && text.compare (text.size() - m.size(), m.size(), m) == 0)
                return true;
        }

        return false;
    }

    // Finds for each English key the one head and tail that make it up, then joins the
    // translations of those two fragments in every other language. Head and tail must have been
    // loaded before this runs.
    void compose (Block& block, DataSet& data)
    {
        const auto* head = data.find (block.info.head);
        const auto* tail = data.find (block.info.tail);
        const auto& joining = block.info.joining;

        // Fragments may not be composed themselves, so the order in which composed blocks are
        // built makes no difference.
        if (head == nullptr || tail == nullptr || head->info.kind == "composed" || tail->info.kind == "composed"
             || (joining != "joined" && joining != "opener" && joining != "spaced"))
        {
            data.errors.push_back ("blocks.txt: " + block.info.name + ": needs two fragment blocks and a joining");
            return;
        }

        // English has a space for both "opener" and "spaced"; the two differ only in the
        // translations, where "opener" puts no space between the parts.
        const std::string englishJoin = joining == "joined" ? "" : " ";
        std::map<std::string, size_t> tailIndex;

        for (size_t i = 0; i < tail->keys.size(); ++i)
            tailIndex.emplace (tail->keys[i], i);

        for (size_t k = 0; k < block.keys.size(); ++k)
        {
            const auto& key = block.keys[k];
            int matches = 0;
            size_t h = 0, t = 0;

            // Tries every head instead of stopping at the first match, so ambiguous keys show up.
            // With heads "Not" and "Not now" and tails "now please" and "please", the spaced key
            // "Not now please" matches twice.
            for (size_t i = 0; i < head->keys.size(); ++i)
            {
                const auto& prefix = head->keys[i];

                // The order matters: once the prefix has matched, its size lies within the key, so
                // the second compare and the substr below start at a valid position.
                if (prefix.empty() || key.compare (0, prefix.size(), prefix) != 0
                     || key.compare (prefix.size(), englishJoin.size(), englishJoin) != 0)
                    continue;

                const auto found = tailIndex.find (key.substr (prefix.size() + englishJoin.size()));

                if (found != tailIndex.end())
                {
                    ++matches;
                    h = i;
                    t = found->second;
                }
            }

            // Without exactly one match the row keeps its English text in every language.
            if (matches != 1)
            {
                data.errors.push_back (block.info.name + ".en.txt:" + std::to_string (k + 1) + ": "
                                       + (matches == 0 ? "not made of " : "made of several ways of ")
                                       + block.info.head + " and " + block.info.tail);
                continue;
            }

            for (int lang = 1; lang < languageCount; ++lang)
            {
                const auto& a = head->cells[h][(size_t) lang];
                const auto& b = tail->cells[t][(size_t) lang];
                auto& cell = block.cells[k][(size_t) lang];

                // Both halves are needed; a single translated half would give a text in two
                // languages.
                if (! (a.filled && b.filled))
                    continue;

                // Japanese is written without spaces between words, so "spaced" adds none there.
                const bool space = joining == "spaced" && std::string (languageCodes[(size_t) lang]) != "ja";
                cell.text = a.text + (space ? " " : "") + b.text;
                cell.filled = true;

                // "¿...?" + ", ¿lo sientes?" reads as a doubled sentence end.
                if (endsWithSentenceMark (a.text))
                    data.joinProblems.push_back (block.info.name + "." + languageCodes[(size_t) lang] + ": \""
                                                 + escape (key) + "\": " + block.info.head + " ends in a sentence mark before the joined text");
            }
        }
    }
}

DataSet loadDataSet (const std::string& folder)
{
    DataSet data;
    std::vector<std::string> lines;

    if (! readLines (folder + "/blocks.txt", lines))
    {
        data.errors.push_back (folder + "/blocks.txt: missing");
        return data;
    }

    // Each usable line becomes a block in file order. A wrong word count or kind drops the line,
    // while an unknown table or a repeated name is reported and the block is still added.
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const auto words = splitWords (lines[i]);

        // The empty test must come first, since words[0] does not exist on a blank line.
        if (words.empty() || words[0][0] == '#')
            continue;

        BlockInfo info;
        info.name = words[0];
        // Missing words become empty strings, so a short line falls through to the format error
        // below.
        info.table = words.size() > 1 ? words[1] : "";
        info.kind = words.size() > 2 ? words[2] : "";

        if (info.kind == "composed" && words.size() == 6)
        {
            info.head = words[3];
            info.tail = words[4];
            info.joining = words[5];
        }
        else if (! ((info.kind == "rows" || info.kind == "fragments") && words.size() == 3))
        {
            data.errors.push_back (where ("blocks.txt", (int) i + 1) + "expected: name table rows|fragments, or name table composed head tail joining");
            continue;
        }

        if (info.table != "words" && info.table != "help" && info.table != "main" && info.table != "hint" && info.table != "-")
            data.errors.push_back (where ("blocks.txt", (int) i + 1) + "unknown table " + info.table);

        if (data.find (info.name) != nullptr)
            data.errors.push_back (where ("blocks.txt", (int) i + 1) + "the block stands twice");

        Block block;
        block.info = info;
        data.blocks.push_back (std::move (block));
    }

    for (auto& block : data.blocks)
    {
        loadKeys (folder, block, data);

        for (int lang = 1; lang < languageCount; ++lang)
            loadLanguage (folder, block, lang, data);
    }

    // A separate pass after all loading, so a composed block may stand before its fragments in
    // blocks.txt.
    for (auto& block : data.blocks)
        if (block.info.kind == "composed")
            compose (block, data);

    // complete.txt is optional: no error is recorded without it. Only the first word of a line is
    // kept, and lines starting with # are skipped.
    if (readLines (folder + "/complete.txt", lines))
    {
        for (auto& line : lines)
        {
            const auto words = splitWords (line);

            if (! words.empty() && words[0][0] != '#')
                data.completeFiles.push_back (words[0]);
        }
    }

    return data;
}
}
