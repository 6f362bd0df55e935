// Build step: turns the translation data folder into a C++ source with the row blocks.
// Usage: glimmerknoll_i18n_gen <data folder> <output .cpp>

#include "ui/i18n/gen/TranslationFiles.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace
{
struct Pool
{
    std::string bytes;
    std::map<std::string, size_t> offsets;

    size_t add (const std::string& text)
    {
        auto found = offsets.find (text);

        if (found != offsets.end())
            return found->second;

        const auto offset = bytes.size();
        offsets.emplace (text, offset);
        bytes += text;
        bytes += '\0';
        return offset;
    }
};

/** A C++ string literal for the bytes; everything outside printable ASCII as a three-digit octal escape,
    so that the source does not depend on the compiler's input character set. */
std::string literal (const std::string& bytes)
{
    std::string out = "\"";

    for (unsigned char c : bytes)
    {
        if (c == '"' || c == '\\' || c == '?')
        {
            out += '\\';
            out += (char) c;
        }
        else if (c >= 0x20 && c < 0x7f)
        {
            out += (char) c;
        }
        else
        {
            char buf[8];
            std::snprintf (buf, sizeof (buf), "\\%03o", (unsigned) c);
            out += buf;
        }
    }

    return out + "\"";
}

void writeOffsets (std::ostream& out, const char* name, const std::vector<size_t>& offsets)
{
    out << "constexpr unsigned int " << name << "[] = {";

    for (size_t i = 0; i < offsets.size(); ++i)
        out << (i % 8 == 0 ? "\n    " : " ") << offsets[i] << ",";

    if (offsets.empty())
        out << " 0";

    out << "\n};\n\n";
}
}

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: glimmerknoll_i18n_gen <data folder> <output .cpp>\n";
        return 2;
    }

    const auto data = i18nfiles::loadDataSet (argv[1]);

    for (auto& w : data.orderProblems)
        std::cerr << "translation data: warning: " << w << "\n";

    for (auto& w : data.joinProblems)
        std::cerr << "translation data: warning: " << w << "\n";

    if (! data.errors.empty())
    {
        for (auto& e : data.errors)
            std::cerr << "translation data: error: " << e << "\n";

        return 1;
    }

    Pool pool;
    std::map<std::string, std::vector<size_t>> cells;   // per table
    std::map<std::string, size_t> rowCounts;

    for (auto& block : data.blocks)
    {
        if (block.info.table == "-")
            continue;

        auto& offsets = cells[block.info.table];

        for (auto& row : block.cells)
            for (auto& cell : row)
                offsets.push_back (pool.add (cell.text));

        rowCounts[block.info.table] += block.cells.size();
    }

    std::ostringstream out;
    out << "// Generated from ui/i18n/data by glimmerknoll_i18n_gen. Do not edit: edit the data files.\n\n"
           "#include \"ui/i18n/TranslationTable.h\"\n\n"
           "namespace\n{\n"
           "const char pool[] =\n";

    size_t start = 0;

    while (start < pool.bytes.size())
    {
        const auto end = pool.bytes.find ('\0', start);
        out << "    " << literal (pool.bytes.substr (start, end - start)) << " \"\\0\"\n";
        start = end + 1;
    }

    out << "    \"\";\n\n";

    const std::pair<const char*, const char*> tables[] = {
        { "words", "wordCells" }, { "help", "helpCells" }, { "main", "mainCells" }, { "hint", "hintCells" }
    };

    for (auto& t : tables)
        writeOffsets (out, t.second, cells[t.first]);

    out << "} // namespace\n\n";

    const std::pair<const char*, const char*> functions[] = {
        { "uiWordRows", "words" }, { "settingsHelpRows", "help" }, { "mainTextRows", "main" }, { "hintWordTable", "hint" }
    };

    for (size_t i = 0; i < 4; ++i)
    {
        out << "const std::vector<TranslationRow>& " << functions[i].first << "()\n{\n"
            << "    static const std::vector<TranslationRow> rows = makeTranslationRows (pool, " << tables[i].second
            << ", " << rowCounts[functions[i].second] << ");\n"
            << "    return rows;\n}\n\n";
    }

    const auto text = out.str();

    {
        std::ifstream existing (argv[2], std::ios::binary);
        std::stringstream old;
        old << existing.rdbuf();

        if (existing && old.str() == text)
            return 0;
    }

    std::ofstream file (argv[2], std::ios::binary | std::ios::trunc);
    file << text;
    return file ? 0 : 1;
}
