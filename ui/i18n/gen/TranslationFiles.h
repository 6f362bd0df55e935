#pragma once

#include <array>
#include <string>
#include <vector>

// Reads the translation data folder (ui/i18n/data): the block list, the English key files and the language
// files, and builds the generated blocks from their fragments. Plain C++ so that the build's table generator
// and the tests share one reader.
namespace i18nfiles
{
constexpr int languageCount = 8;
extern const std::array<const char*, languageCount> languageCodes;   // en es pt fr de it ja ko

/** One line of blocks.txt. table: "words", "help", "main", "hint" or "-"; kind: "rows", "fragments" or
    "composed" (then head, tail and joining: "joined", "opener" or "spaced"). */
struct BlockInfo
{
    std::string name, table, kind, head, tail, joining;
};

struct Cell
{
    std::string text;      // the translation, or the key when nothing was filled
    bool filled = false;   // a non-empty translation stands in the language file (or both fragments have one)
    int line = 0;          // line in the language file, 0 when none (composed cells: none)
};

struct Block
{
    BlockInfo info;
    std::vector<std::string> keys;                         // unescaped
    std::vector<std::array<Cell, languageCount>> cells;    // cells[i][0] is the key itself
    std::array<bool, languageCount> hasFile {};            // the language file exists
};

struct DataSet
{
    std::vector<Block> blocks;                 // in the order of blocks.txt
    std::vector<std::string> completeFiles;    // "<block>.<lang>" entries of complete.txt
    std::vector<std::string> errors;           // the data cannot be built as it stands
    std::vector<std::string> orderProblems;    // language lines out of the key file's order
    std::vector<std::string> joinProblems;     // composed cells whose head ends a sentence before the joined text

    const Block* find (const std::string& name) const;
};

/** Turns \t, \n and \\ into tab, line break and backslash; false (with a reason) on any other escape. */
bool unescape (const std::string& in, std::string& out, std::string& reason);

/** The file form of a text: the inverse of unescape. */
std::string escape (const std::string& text);

/** Loads and composes the whole folder. Problems are collected, never thrown. */
DataSet loadDataSet (const std::string& folder);
}
