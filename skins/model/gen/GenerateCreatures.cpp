// Build step: turns skins/model/creatures.csv into the C++ source of the creature table.
// Usage: glimmerknoll_creature_gen <creatures.csv> <output .cpp>
// Any malformed row stops the build with the line number, so the table can never be half-read.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const char* const familyWords[] = { "SERPENT", "FISH", "WINGED", "CLAWED", "ARMOURED", "TENTACLED" };
const char* const styleWords[] = { "FIRE", "ICE", "STORM", "VENOM", "VOID", "GOLD", "BLOOM", "NEON" };

struct Row
{
    std::string name;
    int family = 0, pattern = 0, style = 0, shape = 0, size = 0, marking = 0, legendary = 0;
    unsigned long colours[6] {};
};

std::string trim (const std::string& s)
{
    const auto first = s.find_first_not_of (" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of (" \t\r");
    return s.substr (first, last - first + 1);
}

[[noreturn]] void fail (int line, const std::string& why)
{
    std::cerr << "creatures.csv:" << line << ": " << why << "\n";
    std::exit (1);
}

int wordIndex (const std::string& word, const char* const* words, int count, int line)
{
    for (int i = 0; i < count; ++i)
        if (word == words[i])
            return i;

    fail (line, "unknown word '" + word + "'");
}

int number (const std::string& text, int low, int high, int line, const char* what)
{
    if (text.empty() || text.find_first_not_of ("0123456789") != std::string::npos)
        fail (line, std::string ("bad ") + what + " '" + text + "'");

    const auto value = std::stoi (text);

    if (value < low || value > high)
        fail (line, std::string (what) + " out of range: " + text);

    return value;
}

unsigned long colour (const std::string& text, int line)
{
    if (text.size() != 6 || text.find_first_not_of ("0123456789abcdefABCDEF") != std::string::npos)
        fail (line, "bad colour '" + text + "' (RRGGBB)");

    return 0xFF000000ul | std::stoul (text, nullptr, 16);
}

bool upperWords (const std::string& name)
{
    if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.find ("  ") != std::string::npos)
        return false;

    for (char c : name)
        if (! ((c >= 'A' && c <= 'Z') || c == ' '))
            return false;

    return true;
}
}

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: glimmerknoll_creature_gen <creatures.csv> <output .cpp>\n";
        return 2;
    }

    std::ifstream in (argv[1]);

    if (! in)
    {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }

    std::vector<Row> rows;
    std::string text;
    int line = 0;

    while (std::getline (in, text))
    {
        ++line;
        text = trim (text.substr (0, text.find ('#')));

        if (text.empty())
            continue;

        std::vector<std::string> cells;
        std::stringstream cellStream (text);
        std::string cell;

        while (std::getline (cellStream, cell, ','))
            cells.push_back (trim (cell));

        if (cells.size() != 14)
            fail (line, "expected 14 columns, found " + std::to_string (cells.size()));

        Row row;
        row.name = cells[0];

        if (! upperWords (row.name))
            fail (line, "a name is upper-case words separated by single spaces");

        row.family = wordIndex (cells[1], familyWords, 6, line);
        row.pattern = number (cells[2], 0, 9, line, "pattern");
        row.style = wordIndex (cells[3], styleWords, 8, line);
        row.shape = number (cells[4], 0, 5, line, "shape");
        row.size = number (cells[5], 34, 78, line, "size");
        row.marking = number (cells[6], 0, 4, line, "marking");

        for (int i = 0; i < 6; ++i)
            row.colours[i] = colour (cells[(size_t) (7 + i)], line);

        row.legendary = number (cells[13], 0, 10, line, "legendary");
        rows.push_back (row);
    }

    if (rows.size() != 100)
        fail (line, "expected 100 creatures, found " + std::to_string (rows.size()));

    std::ofstream out (argv[2]);
    out << "// Generated from skins/model/creatures.csv by glimmerknoll_creature_gen. Do not edit.\n\n"
           "#include \"skins/art/CreatureTable.h\"\n\n"
           "const Creature creatureTable[creatureCount] = {\n";

    for (const auto& r : rows)
    {
        char colours[128];
        std::snprintf (colours, sizeof (colours), "0x%08lX, 0x%08lX, 0x%08lX, 0x%08lX, 0x%08lX, 0x%08lX",
                       r.colours[0], r.colours[1], r.colours[2], r.colours[3], r.colours[4], r.colours[5]);
        out << "    { \"" << r.name << "\", " << r.family << ", " << r.pattern << ", " << r.style << ", " << r.shape
            << ", " << r.size << ", " << r.marking << ", { " << colours << " }, " << r.legendary << " },\n";
    }

    out << "};\n";
    return out ? 0 : 1;
}
