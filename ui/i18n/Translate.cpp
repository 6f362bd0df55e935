/*
 * Turns English UI texts into the current language. A text is first looked up as a whole in the
 * translation table; failing that, translateComposite cuts it up by rules and sends the pieces
 * back through translateIn, so a piece can be a row itself or be cut again. Composed results are
 * kept in one process-wide cache that holds a single language at a time behind a spin lock. That
 * lock must not be held while composing, because the recursion takes it again.
 */
#include "ui/i18n/Translate.h"

#include <cstring>
#include <thread>

std::atomic<int> currentLanguage { 0 };

const TranslationRow tipPrefixTable[8] = {
    { { "try this: ", "prueba esto: ", "tenta isso: ", "essaie ça : ", "probier mal: ", "prova questo: ", "これ試して: ", "이거 해봐: " } },
    { { "quick tip: ", "consejo rápido: ", "dica rápida: ", "astuce rapide : ", "kurzer Tipp: ", "consiglio veloce: ", "ワンポイント: ", "짧은 팁: " } },
    { { "pro move: ", "jugada pro: ", "jogada de pro: ", "coup de pro : ", "Profi-Move: ", "mossa da pro: ", "プロ技: ", "프로의 한 수: " } },
    { { "tip: ", "consejo: ", "dica: ", "astuce : ", "Tipp: ", "consiglio: ", "ヒント: ", "팁: " } },
    { { "fun fact: ", "dato curioso: ", "curiosidade: ", "le savais-tu : ", "Fun Fact: ", "curiosità: ", "豆知識: ", "재밌는 사실: " } },
    { { "little secret: ", "secretito: ", "segredinho: ", "petit secret : ", "kleines Geheimnis: ", "piccolo segreto: ", "ちょっとした秘密: ", "작은 비밀: " } },
    { { "real talk: ", "en serio: ", "papo reto: ", "sérieux : ", "ganz ehrlich: ", "sul serio: ", "マジな話: ", "진지하게: " } },
    { { "psst, ", "psst, ", "psiu, ", "psst, ", "psst, ", "psst, ", "ねえ、", "쉿, " } },
};

const char* const pageWordTable[translationLanguageCount] = {
    "PAGE ", "PÁGINA ", "PÁGINA ", "PAGE ", "SEITE ", "PAGINA ", "ページ ", "페이지 "
};

namespace
{
struct LabelPrefix
{
    const char* prefix;
    const char* label;   // nullptr: a rule of its own
};

// Matched at the start of a text, and the first match decides: the separator rules below are then
// not tried on the whole text. The label is the key to look up, which may differ from the prefix:
// "NOW PLAYING: X" becomes the cell of "PLAY", ": " and the translated X.
const LabelPrefix labelPrefixTable[] = {
    { "PAGE ", nullptr },
    { "RESULTS  -  PAGE ", nullptr },
    { "GUIDE  -  PAGE ", nullptr },
    { "MENU: ", "MENU" },
    { "ERA: ", "ERA" },
    { "NOW PLAYING: ", "PLAY" },
    { "PLAYING: ", "PLAY" },
    { "CONNECTED: ", "CONNECTED" },
};

// Tried in this order, each at its first occurrence; a separator that leaves both pieces unchanged
// gives way to the next. "A: B - C" is cut at " - " first, and the ": " is found when the head "A:
// B" comes back through translateIn.
const char* const compositeSeparators[] = { "  -  ", " - ", ": ", "  /  ", " / ", " + ", "  (", " (", "   ", "  " };

const char* const buttonWords[] = { "SEARCH", "SELECT", "BACK", "LOAD", "PLAY", "PAUSE", "CLEAR", "DELETE", "SAVE", "COPY", "HIDE", "OPEN" };

// Table cells are UTF-8, while juce's plain const char* constructor expects ASCII. A null cell
// becomes an empty string.
juce::String utf8 (const char* text)
{
    return text != nullptr ? juce::String::fromUTF8 (text) : juce::String();
}

// The clamp lets callers index the cells of a row directly. Relaxed order is enough, as no other
// data is published through this index.
int languageNow()
{
    return juce::jlimit (0, translationLanguageCount - 1, currentLanguage.load (std::memory_order_relaxed));
}

// The view borrows the bytes of the text for the duration of the lookup, so nothing is copied.
// Returns -1 when the text is not a key.
int rowOf (const juce::String& text)
{
    const auto& index = translationIndex();
    const auto found = index.find (std::string_view (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    return found != index.end() ? found->second : -1;
}

//==============================================================================
// Memory of composed texts, for one language at a time.
struct CompositeCache
{
    struct ByteOrder
    {
        bool operator() (const juce::String& a, const juce::String& b) const
        {
            return std::strcmp (a.toRawUTF8(), b.toRawUTF8()) < 0;
        }
    };

    // English text to composed text. Texts that came back unchanged are stored too, so they are
    // not composed again.
    std::map<juce::String, juce::String, ByteOrder> texts;
    // The language of all entries in texts; -1 matches no language, so the first use sets it.
    int language = -1;
    // 0 free, 1 held. Guards texts and language.
    std::atomic<int> lock { 0 };

    // Not recursive: a thread that already holds the lock would spin here forever.
    void acquire()
    {
        for (int attempt = 0;; ++attempt)
        {
            // Reset on every attempt, because a failed exchange writes the value it saw into
            // expected.
            int expected = 0;

            if (lock.compare_exchange_strong (expected, 1, std::memory_order_acquire))
                return;

            // Attempts 0 to 19 retry at once, enough for a short map access; after that the thread
            // gives up its time slice between attempts.
            if (attempt >= 20)
                std::this_thread::yield();
        }
    }

    void release()
    {
        lock.exchange (0, std::memory_order_release);
    }
};

CompositeCache& compositeCache()
{
    static CompositeCache cache;
    return cache;
}

// Declared ahead because the calls form a ring: keepSpacesIn, translateIn, translateComposite and
// back.
juce::String translateIn (const juce::String& text, int language);

juce::String keepSpacesIn (const juce::String& piece, int language)
{
    const auto core = piece.trim();

    // A piece of spaces alone must leave here: for three spaces, lead and trail below would both
    // be 3 and the result would have six.
    if (core.isEmpty())
        return piece;

    if (core == piece)
        return translateIn (piece, language);

    // For "  LOAD " lead is 2 and trail is 1, and "LOAD" is what gets looked up.
    const int lead = piece.length() - piece.trimStart().length();
    const int trail = piece.length() - piece.trimEnd().length();
    return piece.substring (0, lead) + translateIn (core, language) + piece.substring (piece.length() - trail);
}

/** The number template of a text and its number runs, in order. */
std::string numberTemplate (const std::string& text, std::vector<std::string>& runs)
{
    auto isDigit = [] (char c) { return c >= '0' && c <= '9'; };
    std::string out;

    for (size_t i = 0; i < text.size();)
    {
        if (! isDigit (text[i]))
        {
            out += text[i++];
            continue;
        }

        const size_t start = i;

        // A point or comma belongs to the run only when a digit follows: "1,250.5 MS" gives the
        // run "1,250.5" and the template "# MS", while "SLOT 3." gives "3" and "SLOT #.".
        while (i < text.size() && (isDigit (text[i]) || ((text[i] == '.' || text[i] == ',') && i + 1 < text.size() && isDigit (text[i + 1]))))
            ++i;

        runs.push_back (text.substr (start, i - start));
        out += '#';
    }

    return out;
}

juce::String tipIn (const juce::String& text, int language)
{
    if (language == 0 || text.isEmpty())
        return text;

    // A row for the whole text wins over splitting off a lead-in.
    const int row = rowOf (text);

    if (row >= 0)
        return translationCell (row, language);

    for (auto& prefix : tipPrefixTable)
    {
        const auto english = utf8 (prefix.cells[0]);

        if (text.startsWith (english))
        {
            // The lead-in is replaced only if the rest is a key. With language 3, "pro move: "
            // plus a known text gives "coup de pro : " plus its French cell; otherwise the text
            // goes on to translateIn.
            const int rest = rowOf (text.substring (english.length()));

            if (rest >= 0)
                return utf8 (prefix.cells[language]) + translationCell (rest, language);
        }
    }

    return translateIn (text, language);
}

juce::String translateIn (const juce::String& text, int language)
{
    if (language == 0 || text.isEmpty())
        return text;

    // Needs no lock, since the table never changes once built. Texts with a row therefore never
    // enter the cache.
    const int row = rowOf (text);

    if (row >= 0)
        return translationCell (row, language);

    auto& cache = compositeCache();
    cache.acquire();

    if (cache.language != language)
    {
        cache.texts.clear();
        cache.language = language;
    }

    const auto found = cache.texts.find (text);

    if (found != cache.texts.end())
    {
        // Copied before the release, because another thread may clear the map right after it.
        auto copy = found->second;
        cache.release();
        return copy;
    }

    cache.release();

    // Composed without the lock: the pieces come back through here.
    auto result = translateComposite (text, language);

    cache.acquire();

    // A change of language while composing has emptied the memory for the new one; a text composed for the
    // old language must not land in it.
    if (cache.language == language)
    {
        // The bound is checked before inserting, so the map can reach 6001 entries; the next store
        // empties it and starts again with one.
        if (cache.texts.size() > 6000)
            cache.texts.clear();

        cache.texts[text] = result;
    }

    cache.release();
    return result;
}
}

//==============================================================================
juce::String translate (const juce::String& english)
{
    return translateIn (english, languageNow());
}

juce::String translateArgs (const juce::String& english, const juce::String& arg1, const juce::String& arg2)
{
    // The lookup uses the text with its placeholders still in it, so a translation may put them in
    // a different order.
    return ::translate (english).replace ("%1", arg1).replace ("%2", arg2);
}

bool hasTranslation (const juce::String& english)
{
    return rowOf (english) >= 0;
}

juce::String translateKeepingSpaces (const juce::String& piece)
{
    return keepSpacesIn (piece, languageNow());
}

// Tries numbers, lead-ins, separators and parentheses in that order. Each piece passed on is
// shorter than the text it came from, which ends the recursion.
juce::String translateComposite (const juce::String& text, int language)
{
    language = juce::jlimit (0, translationLanguageCount - 1, language);

    // Numbers: the text's template may be a key.
    if (text.containsAnyOf ("0123456789"))
    {
        // "SLOT 12 OF 16" gives the template "SLOT # OF #" and the runs "12" and "16".
        std::vector<std::string> runs;
        const auto templ = numberTemplate (text.toStdString(), runs);
        const int row = rowOf (juce::String::fromUTF8 (templ.data(), (int) templ.size()));

        if (row >= 0)
        {
            const auto cell = translationCell (row, language).toStdString();
            std::string out;
            size_t next = 0;

            // The runs fill the marks of the cell from left to right. Going byte by byte is sound,
            // as '#' cannot occur inside a multi-byte UTF-8 character.
            for (char c : cell)
            {
                if (c == '#' && next < runs.size())
                    out += runs[next++];
                else
                    out += c;
            }

            return juce::String::fromUTF8 (out.data(), (int) out.size());
        }
    }

    // Lead-ins.
    for (auto& entry : labelPrefixTable)
    {
        const juce::String prefix (entry.prefix);

        if (! text.startsWith (prefix))
            continue;

        const auto rest = text.substring (prefix.length());

        // The rest is appended untranslated: with language 4, "PAGE 2" becomes "SEITE 2" if no
        // number row has matched before.
        if (prefix == "PAGE ")
            return utf8 (pageWordTable[language]) + rest;

        if (entry.label == nullptr)
        {
            // The page part goes back with its "PAGE " restored, so it can match a number row or
            // the rule above.
            const juce::String lead (prefix == "GUIDE  -  PAGE " ? "GUIDE" : "RESULTS");
            return translateIn (lead, language) + "  -  " + translateIn ("PAGE " + rest, language);
        }

        return translateIn (entry.label, language) + ": " + translateIn (rest, language);
    }

    // Pieces between separators.
    for (auto* sepText : compositeSeparators)
    {
        const juce::String sep (sepText);
        const int at = text.indexOf (sep);

        if (at < 0)
            continue;

        const auto head = text.substring (0, at);
        const auto tail = text.substring (at + sep.length());
        const auto headDone = keepSpacesIn (head, language);

        if (sep.endsWithChar ('('))
        {
            // The bracket stays with the tail, so that "(FAST)" in "LOAD (FAST)" can match a row
            // or the parenthesis rule. Only the spaces of the separator are put back between the
            // pieces.
            const auto bracketed = "(" + tail;
            const auto tailDone = translateIn (bracketed, language);

            if (headDone != head || tailDone != bracketed)
                return headDone + sep.dropLastCharacters (1) + tailDone;
        }
        else
        {
            // "+ ITS BUTTONS" is a row of its own: the plus goes with the tail when that tail is known with it.
            if (sep == " + " && rowOf ("+ " + tail.trimEnd()) >= 0)
                return headDone + " " + keepSpacesIn ("+ " + tail, language);

            const auto tailDone = keepSpacesIn (tail, language);

            if (headDone != head || tailDone != tail)
                return headDone + sep + tailDone;
        }
    }

    // A parenthesised text.
    if (text.length() > 2 && text[0] == '(' && text.getLastCharacter() == ')')
    {
        const auto inside = text.substring (1, text.length() - 1);
        const auto done = translateIn (inside, language);

        if (done != inside)
            return "(" + done + ")";
    }

    // Unchanged text is the sign that nothing applied; the comparisons above and in
    // translateTooltip rely on it.
    return text;
}

juce::String translateTip (const juce::String& text)
{
    return tipIn (text, languageNow());
}

juce::String translateTooltip (const juce::String& text)
{
    const int language = languageNow();

    if (language == 0 || text.isEmpty())
        return text;

    const auto tip = tipIn (text, language);

    if (tip != text)
        return tip;

    for (auto* sep : { " - ", ": " })
    {
        const int at = text.indexOf (sep);

        // Demands a title of 1 to 30 characters. A " - " outside that range leaves ": " to be
        // tried.
        if (at >= 1 && at <= 30)
        {
            const int length = (int) std::strlen (sep);
            // The explanation goes through tipIn, so a lead-in such as "psst, ", which no
            // separator rule splits, is still recognised after the title.
            return translateIn (text.substring (0, at), language) + sep + tipIn (text.substring (at + length), language);
        }
    }

    return text;
}

juce::String translateHintLine (const juce::String& text)
{
    const int language = languageNow();

    if (language == 0 || text.isEmpty())
        return text;

    const int row = rowOf (text);

    if (row >= 0)
        return translationCell (row, language);

    // Built on the first call that gets here; the row numbers stay valid because the table is
    // fixed. Words without a row are left out and fall through to the hint words.
    static const std::map<juce::String, int> buttonWordIndex = []
    {
        std::map<juce::String, int> map;

        for (auto* word : buttonWords)
        {
            const int r = rowOf (word);

            if (r >= 0)
                map.emplace (word, r);
        }

        return map;
    }();

    const auto& hintWords = hintWordTable();
    juce::String out;
    int start = 0;

    for (;;)
    {
        const int space = text.indexOfChar (start, ' ');
        // Two spaces in a row yield an empty token between them, which adds nothing, so both
        // spaces reach the output.
        const auto token = text.substring (start, space < 0 ? text.length() : space);
        auto done = token;

        if (auto b = buttonWordIndex.find (token); b != buttonWordIndex.end())
        {
            done = translationCell (b->second, language);
        }
        else
        {
            for (auto& hint : hintWords)
            {
                // Without the null test, a row lacking an English text would match the empty token
                // of a double space.
                if (hint.cells[0] != nullptr && token == utf8 (hint.cells[0]))
                {
                    done = utf8 (hint.cells[language]);
                    break;
                }
            }
        }

        out += done;

        if (space < 0)
            break;

        out += ' ';
        start = space + 1;
    }

    return out;
}

int compositeCacheSize()
{
    auto& cache = compositeCache();
    cache.acquire();
    const int size = (int) cache.texts.size();
    cache.release();
    return size;
}
