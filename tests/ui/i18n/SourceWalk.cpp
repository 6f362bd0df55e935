// The source walk of the translation tests: which texts the program hands to the functions that translate them.

#include "ui/i18n/SourceWalk.h"

#include "ui/i18n/Translate.h"
#include "ui/i18n/TranslationTable.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <regex>

namespace sourcewalk
{
/** The source with comments blanked out (strings and line breaks kept, so positions and line numbers hold). */
std::string withoutComments (const std::string& s)
{
    std::string out (s);
    for (size_t i = 0; i < s.size(); ++i)
    {
        // A raw string's text is blanked too: it is no UI text, and its quotes would confuse the walk.
        if (s[i] == 'R' && i + 1 < s.size() && s[i + 1] == '"' && (i == 0 || ! (std::isalnum ((unsigned char) s[i - 1]) || s[i - 1] == '_')))
        {
            const auto open = s.find ('(', i + 2);
            if (open == std::string::npos)
                continue;
            const auto close = s.find (")" + s.substr (i + 2, open - i - 2) + "\"", open);
            const auto end = close == std::string::npos ? s.size() : close + (open - i - 2) + 1;
            for (auto k = i + 2; k < end; ++k)
                if (s[k] != '\n')
                    out[k] = ' ';
            i = end;
            continue;
        }
        if (s[i] == '"' || s[i] == '\'')
        {
            const auto quote = s[i];
            for (++i; i < s.size() && s[i] != quote && s[i] != '\n'; ++i)
                if (s[i] == '\\')
                    ++i;
        }
        else if (s.compare (i, 2, "//") == 0)
        {
            for (; i < s.size() && s[i] != '\n'; ++i)
                out[i] = ' ';
        }
        else if (s.compare (i, 2, "/*") == 0)
        {
            const auto end = std::min (s.size(), s.find ("*/", i + 2) == std::string::npos ? s.size() : s.find ("*/", i + 2) + 2);
            for (; i < end; ++i)
                if (s[i] != '\n')
                    out[i] = ' ';
            --i;
        }
    }
    return out;
}

/** Index just past the string literal that starts at i (s[i] == '"'). */
size_t pastLiteral (const std::string& s, size_t i)
{
    for (++i; i < s.size() && s[i] != '"'; ++i)
        if (s[i] == '\\')
            ++i;
    return std::min (s.size(), i + 1);
}

/** The arguments of the call whose '(' is at open, split at its top-level commas; end gets the index after ')'. */
std::vector<std::string> callArguments (const std::string& s, size_t open, size_t& end)
{
    std::vector<std::string> args;
    int depth = 0;
    size_t start = open + 1;
    for (size_t i = open; i < s.size(); ++i)
    {
        const auto c = s[i];
        if (c == '"')
        {
            i = pastLiteral (s, i) - 1;
        }
        else if (c == '\'')
        {
            for (++i; i < s.size() && s[i] != '\''; ++i)
                if (s[i] == '\\')
                    ++i;
        }
        else if (c == '(' || c == '[' || c == '{')
        {
            ++depth;
        }
        else if (c == ')' || c == ']' || c == '}')
        {
            if (--depth == 0)
            {
                args.push_back (s.substr (start, i - start));
                end = i + 1;
                return args;
            }
        }
        else if (c == ',' && depth == 1)
        {
            args.push_back (s.substr (start, i - start));
            start = i + 1;
        }
    }
    end = s.size();
    return {};
}

std::string trimmed (const std::string& s)
{
    const auto a = s.find_first_not_of (" \t\r\n");
    if (a == std::string::npos)
        return {};
    return s.substr (a, s.find_last_not_of (" \t\r\n") - a + 1);
}

/** The expression split at a top-level operator character (not inside brackets or literals; "::" and "+=" are not
    split). For '?', the split is the ternary: condition, then branch, then the rest after its ':'. */
std::vector<std::string> splitTop (const std::string& e, char op)
{
    std::vector<std::string> parts;
    int depth = 0, ternaries = 0;
    size_t start = 0;
    for (size_t i = 0; i < e.size(); ++i)
    {
        const auto c = e[i];
        if (c == '"')
            i = pastLiteral (e, i) - 1;
        else if (c == '\'')
            i = std::min (e.size() - 1, e.find ('\'', i + (e[i + 1] == '\\' ? 3 : 2)));
        else if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
            --depth;
        else if (depth == 0 && c == ':' && (e.compare (i, 2, "::") == 0 || (i > 0 && e[i - 1] == ':')))
            continue;
        else if (depth == 0 && op == '+' && c == '+' && (e.compare (i, 2, "++") == 0 || e.compare (i, 2, "+=") == 0 || (i > 0 && e[i - 1] == '+')))
            continue;
        else if (depth == 0 && op == '?' && c == '?')
        {
            if (ternaries++ == 0)
            {
                parts.push_back (e.substr (start, i - start));
                start = i + 1;
            }
        }
        else if (depth == 0 && op == '?' && c == ':' && ternaries > 0)
        {
            if (--ternaries == 0)
            {
                parts.push_back (e.substr (start, i - start));
                parts.push_back (e.substr (i + 1));
                return parts;
            }
        }
        else if (depth == 0 && op == '+' && c == '+')
        {
            parts.push_back (e.substr (start, i - start));
            start = i + 1;
        }
    }
    if (op == '?')
        return { e };
    parts.push_back (e.substr (start));
    return parts;
}

/** The text of a run of adjacent literals ("a" "b"), with the C++ escapes read; false when e is not one. */
bool literalText (const std::string& e, std::string& text)
{
    text.clear();
    size_t i = 0;
    bool any = false;
    while (i < e.size())
    {
        if (std::isspace ((unsigned char) e[i])) { ++i; continue; }
        if (e.compare (i, 2, "u8") == 0 && i + 2 < e.size() && e[i + 2] == '"')
            i += 2;
        if (e[i] != '"')
            return false;
        const auto end = pastLiteral (e, i);
        for (size_t k = i + 1; k + 1 < end; ++k)
        {
            if (e[k] != '\\') { text += e[k]; continue; }
            const auto n = e[++k];
            if (n == 'n') text += '\n';
            else if (n == 't') text += '\t';
            else if (n == 'x')
            {
                int v = 0;
                while (k + 1 < end - 1 && std::isxdigit ((unsigned char) e[k + 1]))
                    v = v * 16 + std::stoi (std::string (1, e[++k]), nullptr, 16);
                text += (char) v;
            }
            else text += n;
        }
        i = end;
        any = true;
    }
    return any;
}


std::map<std::string, std::string>& textConstants();

/** Every text an expression can make, from its literals; also collects the literals found inside other calls. */
std::vector<std::string> textsOf (std::string e, std::vector<std::string>& nested, int depth)
{
    e = trimmed (e);
    if (depth > 12)
        return { unknown };
    if (e.find ('"') == std::string::npos)
    {
        const auto found = textConstants().find (std::regex_replace (e, std::regex (R"(^(?:\w+::)*)"), ""));
        return { found != textConstants().end() && std::regex_match (e, std::regex (R"(^(?:\w+::)*\w+$)")) ? found->second : unknown };
    }

    std::string text;
    if (literalText (e, text))
        return { text };

    if (const auto t = splitTop (e, '?'); t.size() == 3)
    {
        auto a = textsOf (t[1], nested, depth + 1);
        for (const auto& b : textsOf (t[2], nested, depth + 1))
            a.push_back (b);
        return a;
    }

    if (const auto sum = splitTop (e, '+'); sum.size() > 1)
    {
        std::vector<std::string> all { "" };
        for (const auto& part : sum)
        {
            std::vector<std::string> next;
            for (const auto& head : all)
                for (const auto& tail : textsOf (part, nested, depth + 1))
                    if (next.size() < 64)   // two unknown values in a row are one value
                        next.push_back (tail == unknown && ! head.empty() && head.back() == unknown[0] ? head : head + tail);
            all = next;
        }
        return all;
    }

    // A named text constant (qsUpdate::downloadText::done).
    if (static const std::regex name (R"(^(?:\w+::)*(\w+)$)"); std::regex_match (e, name))
        if (const auto found = textConstants().find (std::regex_replace (e, std::regex (R"(^(?:\w+::)*)"), "")); found != textConstants().end())
            return { found->second };

    // Brackets around the whole, and wrappers that pass their one argument on as it is.
    static const std::regex wrapper (R"(^(?:(?:juce::)?String(?:::fromUTF8)?|(?:juce::)?CharPointer_UTF8|std::string|(?:juce::)?translate)?\s*\()");
    std::smatch m;
    if (std::regex_search (e, m, wrapper) && e.back() == ')')
    {
        size_t end = 0;
        const auto open = (size_t) m.length (0) - 1;
        const auto args = callArguments (e, open, end);
        if (end == e.size() && args.size() == 1)
            return textsOf (args[0], nested, depth + 1);
    }

    // Anything else shows a value the walk cannot know; literals inside it are texts of their own when they are
    // arguments of a call (withName ("%1 ON", ...)), checked on their own.
    for (size_t i = 0; i < e.size(); ++i)
        if (e[i] == '"')
        {
            const auto end = pastLiteral (e, i);
            // Property names and identifiers ("sub", "fontH") are not shown.
            static const std::regex identifier ("^[a-z][A-Za-z0-9_]*$");
            if (literalText (e.substr (i, end - i), text) && ! std::regex_match (text, identifier))
                nested.push_back (text);
            i = end - 1;
        }
    return { unknown };
}



/** Named text constants of the sources (constexpr const char* done = "..."), by their last name. */
std::map<std::string, std::string>& textConstants()
{
    static std::map<std::string, std::string> constants;
    return constants;
}

std::vector<Source> programSources()
{
    std::vector<Source> sources;
    const juce::File root (GLIMMERKNOLL_SOURCE_DIR);
    for (const auto* folder : { "app", "engine", "input", "mascot", "media", "online", "platform", "settings", "skins", "ui" })
        for (const auto& f : root.getChildFile (folder).findChildFiles (juce::File::findFiles, true, "*.cpp;*.h"))
            sources.push_back ({ f.getRelativePathFrom (root).replaceCharacter ('\\', '/'), withoutComments (f.loadFileAsString().toStdString()) });
    static const std::regex constant (R"(\bconst\s+char\s*\*\s*(?:const\s+)?([A-Za-z_]\w*)\s*=\s*("(?:[^"\\]|\\.)*")\s*;)");
    for (const auto& source : sources)
        for (auto it = std::sregex_iterator (source.text.begin(), source.text.end(), constant); it != std::sregex_iterator(); ++it)
        {
            std::string text;
            // Identifiers ("rate", a parameter id) are not shown.
            static const std::regex identifier ("^[a-z][A-Za-z0-9_]*$");
            if (literalText ((*it)[2].str(), text) && ! std::regex_match (text, identifier))
                textConstants()[(*it)[1].str()] = text;
        }
    return sources;
}

/** The translate family, and every function declared with a text parameter named english... */
std::vector<Shower> showers (const std::vector<Source>& sources)
{
    std::map<std::string, size_t> found { { "translate", 0 }, { "translateArgs", 0 }, { "translateTip", 0 },
                                          { "translateTooltip", 0 }, { "translateHintLine", 0 }, { "translateHintLines", 0 },
                                          { "translateKeepingSpaces", 0 }, { "TRANS", 0 },
                                          { "setButtonText", 0 }, { "setTooltip", 0 } };
    static const std::regex declaration (R"(\b([A-Za-z_]\w*)\s*\()");
    static const std::regex englishParameter (R"(String\s*&\s*english\w*\s*(=.*)?$)");
    for (const auto& source : sources)
    {
        const auto& s = source.text;
        for (auto it = std::sregex_iterator (s.begin(), s.end(), declaration); it != std::sregex_iterator(); ++it)
        {
            const auto open = (size_t) (it->position (0) + it->length (0) - 1);
            if (s.find ("english", open) > open + 400)
                continue;
            size_t end = 0;
            const auto args = callArguments (s, open, end);
            for (size_t a = 0; a < args.size(); ++a)
                if (std::regex_search (trimmed (args[a]), englishParameter))
                    found.emplace ((*it)[1].str(), a);
        }
    }
    std::vector<Shower> list;
    for (const auto& [name, argument] : found)
        list.push_back ({ name, argument });
    return list;
}


/** Every text the sources hand to a shower, with the file and line of the call. */
std::vector<Shown> shownTexts (const std::vector<Source>& sources, const std::vector<Shower>& list)
{
    std::string names;
    for (const auto& s : list)
        names += (names.empty() ? "" : "|") + s.name;
    const std::regex call ("(?:^|[^\\w])(" + names + ")\\s*\\(");
    std::map<std::string, size_t> argumentOf;
    for (const auto& s : list)
        argumentOf[s.name] = s.argument;

    std::vector<Shown> shown;
    for (const auto& source : sources)
    {
        const auto& s = source.text;
        for (auto it = std::sregex_iterator (s.begin(), s.end(), call); it != std::sregex_iterator(); ++it)
        {
            const auto open = (size_t) (it->position (0) + it->length (0) - 1);
            size_t end = 0;
            const auto args = callArguments (s, open, end);
            const auto index = argumentOf[(*it)[1].str()];
            if (index >= args.size())
                continue;
            std::vector<std::string> nested;
            const auto texts = textsOf (args[index], nested);
            if (nested.empty() && std::all_of (texts.begin(), texts.end(), [] (const std::string& t) { return t == unknown; }))
                continue;
            const auto where = source.path.toStdString() + ":"
                             + std::to_string (std::count (s.begin(), s.begin() + (long) open, '\n') + 1);
            for (const auto& text : texts)
                shown.push_back ({ text, where, (*it)[1].str() });
            for (const auto& text : nested)
                shown.push_back ({ text, where + " (inside)", (*it)[1].str() });
        }
    }
    return shown;
}

std::vector<std::string> literalsOfFunction (const std::vector<Source>& sources, const juce::String& path, const std::string& name)
{
    std::vector<std::string> texts;
    for (const auto& source : sources)
    {
        if (source.path != path)
            continue;
        const auto& s = source.text;
        const auto at = s.find (name + " (");
        const auto open = at == std::string::npos ? std::string::npos : s.find ('{', at);
        if (open == std::string::npos)
            continue;
        int depth = 0;
        for (size_t i = open; i < s.size(); ++i)
        {
            if (s[i] == '"')
            {
                const auto end = pastLiteral (s, i);
                std::string text;
                if (literalText (s.substr (i, end - i), text))
                    texts.push_back (text);
                i = end - 1;
            }
            else if (s[i] == '{')
                ++depth;
            else if (s[i] == '}' && --depth == 0)
                break;
        }
    }
    return texts;
}

/** True when every word of the text may show untranslated: glyphs and button names, era and product names,
    units, versions and file names. */
bool needsNoRow (const juce::String& piece)
{
    static const std::regex word ("[A-Za-z]{3,}");
    static const std::regex kept (R"(^(MF\w*|GLIMMERKNOLL|STARZY|VARER|SHARE|OPTIONS|START|HOME|TOUCHPAD|ENTER|ESC|DEV)$)"
                                  R"(|^[\w.-]+\.(WAV|wav|xml|json|png|txt)$|^(Hz|kHz|ms|dB|BPM|bpm|v[\d.]+)$)");
    for (const auto& w : juce::StringArray::fromTokens (piece.replace ("STAR DUST", "").trim(), " ", {}))
        if (std::regex_search (w.toStdString(), word) && ! std::regex_search (w.toStdString(), kept))
            return false;
    return true;
}

/** The text with its numbers as "#", as the lookup makes its templates. */
juce::String numberTemplate (const juce::String& text)
{
    static const std::regex number (R"(\d+(?:[.,]\d+)*)");
    return juce::String::fromUTF8 (std::regex_replace (text.toStdString(), number, "#").c_str());
}

/** True when a key of the table fits the text with each unknown value standing for any text; keys the caller
    fills with "%1" do not count, as the text carries the value in place of the mark. */
bool someKeyFits (const juce::String& text)
{
    if (! text.contains (unknown))
        return false;
    static const std::vector<std::string> keys = []
    {
        std::vector<std::string> all;
        for (const auto& row : translationTable())
            if (row.cells[0] != nullptr && std::strstr (row.cells[0], "%1") == nullptr)
                all.emplace_back (row.cells[0]);
        return all;
    }();
    std::string pattern;
    for (const auto c : text.toStdString())
        pattern += c == unknown[0] ? std::string (".+") : (std::isalnum ((unsigned char) c) ? std::string (1, c) : std::string ("\\") + c);
    const std::regex fits (pattern);
    return std::any_of (keys.begin(), keys.end(), [&] (const std::string& k) { return std::regex_match (k, fits); });
}

const char* const leadIns[] = { "PAGE ", "RESULTS  -  PAGE ", "GUIDE  -  PAGE ", "MENU: ", "ERA: ", "NOW PLAYING: ",
                                "PLAYING: ", "CONNECTED: " };
const char* const separators[] = { "  -  ", " - ", ": ", "  /  ", " / ", " + ", "  (", " (", "   ", "  " };

/** The first piece of the text that has no row, as the lookup takes it apart (its row, its number template, a
    lead-in, the pieces between separators, a parenthesised text); empty when every piece has one. */
juce::String pieceWithoutRow (const juce::String& english, int depth)
{
    const auto text = english.trim();
    const auto numbered = numberTemplate (text.replace (unknown, "0"));
    if (depth > 16 || needsNoRow (text) || hasTranslation (text) || hasTranslation (numbered) || someKeyFits (text))
        return {};
    for (const auto* lead : leadIns)
        if (text.startsWith (lead))
            return pieceWithoutRow (text.substring ((int) strlen (lead)), depth + 1);
    for (const auto* separator : separators)
        if (const int at = text.indexOf (separator); at >= 0)
        {
            const juce::String sep (separator);
            const auto tail = sep.endsWithChar ('(') ? "(" + text.substring (at + sep.length()) : text.substring (at + sep.length());
            if (sep == " + " && hasTranslation ("+ " + tail.trim()))
                return pieceWithoutRow (text.substring (0, at), depth + 1);
            const auto head = pieceWithoutRow (text.substring (0, at), depth + 1);
            return head.isNotEmpty() ? head : pieceWithoutRow (tail, depth + 1);
        }
    if (text.startsWithChar ('(') && text.endsWithChar (')'))
        return pieceWithoutRow (text.substring (1, text.length() - 1), depth + 1);
    return text;
}

/** Why the text would reach the reader in English; empty when it is translated. */
std::string untranslated (const std::string& english)
{
    const auto text = juce::String::fromUTF8 (english.c_str()).trim();
    if (needsNoRow (text) || hasTranslation (text))
        return {};

    // A controller hint line goes word by word through the hint words.
    if (text.contains ("   ") && ! text.contains ("  -  "))
    {
        for (const auto& w : juce::StringArray::fromTokens (text, " ", {}))
            if (! needsNoRow (w) && ! hasTranslation (w)
                && std::none_of (hintWordTable().begin(), hintWordTable().end(),
                                 [&] (const TranslationRow& r) { return w == juce::String::fromUTF8 (r.cells[0]); }))
                return "its word \"" + w.toStdString() + "\" has no row";
        return {};
    }

    // A tip with its lead-in ("psst, ...").
    for (const auto& row : tipPrefixTable)
        if (const auto* prefix = row.cells[0]; prefix != nullptr && text.startsWith (prefix)
                                               && hasTranslation (text.substring ((int) strlen (prefix))))
            return {};

    const auto piece = pieceWithoutRow (text);
    if (piece.isEmpty())
        return {};
    // A piece that a call joins to others ("DONE - " + reward) is looked up without its separator.
    if (const auto bare = text.trimCharactersAtStart (" -:/+").trimCharactersAtEnd (" -:/+"); bare != text && pieceWithoutRow (bare).isEmpty())
        return {};
    return piece == text ? "no row" : "its piece \"" + piece.toStdString() + "\" has no row";
}
} // namespace sourcewalk
