// Lookups through the real table: rows, composed texts, tips, tooltips, hint lines and the memory of composites.

#include <gtest/gtest.h>

#include "ui/i18n/Translate.h"

#include <thread>

namespace
{
// The values index the language columns, so their order must match languageCodes and the table's
// cells: en is 0, the key itself, and ko is 7. Casts to int in calls such as translationCell (row,
// ja) rely on this.
enum Lang { en, es, pt, fr, de, it, ja, ko };

/** Sets the UI language for one test and puts English back afterwards. */
struct LanguageScope
{
    // Writes the global currentLanguage without saving what stood there. The destructor puts back
    // 0, not the earlier value, so an inner scope would leave an outer one in English.
    explicit LanguageScope (int lang) { currentLanguage = lang; }
    ~LanguageScope() { currentLanguage = 0; }
    void set (int lang) { currentLanguage = lang; }
};

// The expected texts are UTF-8 bytes in the source, while juce::String's plain char constructor
// takes ASCII. Wording with accents, kana or hangul has to pass through here before it is
// compared.
juce::String u (const char* text) { return juce::String::fromUTF8 (text); }

// Both texts are raw UTF-8; the loops that use a case decode them with u().
struct Case
{
    int lang;
    const char* english;
    const char* expected;
};

// Gives the key's row number in the translation table, or -1 when the exact key is absent. Callers
// that go on to read a cell assert that it is not negative first, because row -1 reads as an empty
// text and would hide the real cause.
int rowOf (const char* key)
{
    const auto found = translationIndex().find (key);
    return found != translationIndex().end() ? found->second : -1;
}
}

TEST (Translate, RowsAndComposedTextsInTheirLanguage)
{
    // Some cases have a row of their own, others are put together. "SAVED TO SLOT 3" is looked up
    // as "SAVED TO SLOT #", whose Japanese cell is "スロット # に保存", and the 3 then takes the place of
    // the mark. "MENU: SETTINGS" is made from the rows of its two words.
    const Case cases[] = {
        { es, "SCREEN", "PANTALLA" },
        { de, "SYSTEM", "SYSTEM" },
        { pt, "ON", "LIGA" },
        { pt, "OFF", "DESL." },
        { fr, "Cursor style.", "Style du curseur." },
        { fr, "AUTO QUALITY: BALANCED - IT WAS RUNNING HEAVY", "QUALITÉ AUTO : ÉQUILIBRÉ - ÇA RAMAIT" },
        { es, "MENU: SETTINGS", "MENÚ: AJUSTES" },
        { es, "PAGE 2 / 5", "PÁGINA 2 / 5" },
        { fr, "PAGE 2 / 5", "PAGE 2 / 5" },
        { ja, "PAGE 7", "ページ 7" },
        { es, "RESULTS  -  PAGE 1/3", "RESULTADOS  -  PÁGINA 1/3" },
        { es, "16-BIT  =  65536 STEPS", "16 BITS  =  65536 PASOS" },
        { ja, "SAVED TO SLOT 3", "スロット 3 に保存" },
        { ja, "12 CREATURES", "クリーチャー 12体" },
        { pt, "4 MORE", "MAIS 4" },
        { ko, "4 MORE", "4개 더" },
        { de, "UP TO DATE - v3.8.0", "AKTUELL - v3.8.0" },
        { es, "NEXT ROLL IN 4:05", "SIGUIENTE TIRADA EN 4:05" },
        { fr, "1,000 MORE", "1,000 DE PLUS" },
        { es, "why is the snare so {damn} loud", "¿por qué la caja está tan {pinche} fuerte?" },
        { ja, "*dabs on the eq*", "*EQの上でダブ*" },
        { de, "we're here to beat creative block, that's the whole mission", "wir sind hier, um die Schreibblockade zu besiegen, das ist die ganze Mission" },
        { es, "take a breath, then one more idea. STARZY approved", "respira, y luego una idea más. aprobado por STARZY" },
        { ja, "that sidechain is buttery", "そのサイドチェインがとろける" },
        { ko, "yo this beat is giving main character", "요 이 비트 주인공 느낌이야" },
        { es, "1\tTurn a knob on the grips. You hear it right away.", "1\tGira una perilla de las empuñaduras. Lo oyes al instante." },
        { ko, "Type what you want - e.g.  red denim dragon skull  /  gold chrome star  /  purple knit\n(patterns, materials, textures, colors, stick names)",
              "원하는 걸 입력해요 - 예:  red denim dragon skull  /  gold chrome star  /  purple knit\n(패턴, 재질, 질감, 색상, 스틱 이름 - 영어로)" },
        { es, "MF PORTABLE", "MF PORTÁTIL" },
        { it, "LEGENDARY", "LEGGENDARIO" },
    };

    // One scope serves the whole loop: each case switches the language through set(), and the
    // destructor restores English even when the test is left early.
    LanguageScope scope (en);

    for (auto& c : cases)
    {
        scope.set (c.lang);
        EXPECT_EQ (::translate (u (c.english)), u (c.expected)) << languageCodes[c.lang] << ": " << c.english;
    }
}

TEST (Translate, TextsTheSameInEveryLanguage)
{
    LanguageScope scope (en);

    // Starts at 0, so English is held to the same result. "# VIBE" contains the very mark that
    // stands for numbers in templates and must come back with it; the empty text must come back
    // empty.
    for (int lang = 0; lang < translationLanguageCount; ++lang)
    {
        scope.set (lang);

        for (auto* text : { "EQ", "VU", "# VIBE", "GLIMMERKNOLL", "L1 + R1  (LB + RB)", "'03", "" })
            EXPECT_EQ (::translate (text), juce::String (text)) << languageCodes[lang];
    }
}

TEST (Translate, EnglishReturnsTheTextAndTouchesNothing)
{
    // A Spanish text without a row puts an entry in the memory first, so the count taken next is
    // not zero and a later emptying would show as well as an added entry.
    LanguageScope scope (es);
    ::translate ("ZQ SOMETHING WITHOUT A ROW 1");
    const int before = compositeCacheSize();

    // English must bypass the memory altogether. If these calls counted as a language change or
    // stored their texts, the final count would differ from the one taken in Spanish.
    scope.set (en);
    EXPECT_EQ (::translate ("SCREEN"), "SCREEN");
    EXPECT_EQ (::translate ("MENU: SETTINGS"), "MENU: SETTINGS");
    EXPECT_EQ (::translate ("ZQ ANOTHER TEXT 2"), "ZQ ANOTHER TEXT 2");
    EXPECT_EQ (compositeCacheSize(), before);
}

TEST (Translate, ExactKeysOnly)
{
    // The lookup neither trims, folds case nor replaces numbers: a space at the end, "Screen" or
    // an added " 2" is already a miss. Those variations are left to the composing functions.
    EXPECT_TRUE (hasTranslation ("SCREEN"));
    EXPECT_FALSE (hasTranslation ("SCREEN "));
    EXPECT_FALSE (hasTranslation ("Screen"));
    EXPECT_FALSE (hasTranslation ("SCREEN 2"));

    // The worked examples must reach their result by the route they stand for: the whole text has no row,
    // while the template, label or pieces they are built from do.
    const struct { const char* text; bool hasRow; } routes[] = {
        { "SAVED TO SLOT 3", false }, { "SAVED TO SLOT #", true },
        { "16-BIT  =  65536 STEPS", false }, { "#-BIT  =  # STEPS", true },
        { "PAGE 2 / 5", false }, { "PAGE # / #", false },
        { "RESULTS  -  PAGE 1/3", false }, { "RESULTS  -  PAGE #/#", false }, { "RESULTS", true },
        { "MENU: SETTINGS", false }, { "MENU", true }, { "SETTINGS", true },
        { "BIG PLAYER - HIDE", false }, { "BIG PLAYER", true }, { "HIDE", true },
        { "try this: twist RATE down for that crunchy low sample rate", false },
        { "twist RATE down for that crunchy low sample rate", true },
        { "D-PAD MOVE   A SELECT   B BACK", false },
    };

    for (const auto& r : routes)
        EXPECT_EQ (hasTranslation (r.text), r.hasRow) << r.text;

    // These two must hold before the cells are read below, since a missing row would only yield an
    // empty text there.
    ASSERT_GE (rowOf ("SAVED TO SLOT #"), 0);
    ASSERT_GE (rowOf ("#-BIT  =  # STEPS"), 0);
    // The cell keeps the "#" wherever its language wants the number, here in the middle of the
    // Japanese text, though the English has it at the end.
    EXPECT_EQ (translationCell (rowOf ("SAVED TO SLOT #"), ja), u ("スロット # に保存"));
    EXPECT_EQ (translationCell (rowOf ("#-BIT  =  # STEPS"), es), u ("# BITS  =  # PASOS"));
    // A part of a key is not a key: "hiii" has no row although "*waves* hiii" has one.
    EXPECT_FALSE (hasTranslation ("hiii"));
    EXPECT_TRUE (hasTranslation ("*waves* hiii"));
    EXPECT_FALSE (hasTranslation ("finish the loop, then judge it. we got this"));
    EXPECT_TRUE (hasTranslation ("finish the loop, then judge it"));
    EXPECT_FALSE (hasTranslation ("yo the drums are knocking"));
    // Spacing belongs to the key. With single spaces between the knob names there is no row; with
    // double spaces there is. The tab counts in the same way, as the D-pad pair below shows.
    EXPECT_FALSE (hasTranslation ("RATE BITS CRUNCH\tthe digital damage"));
    EXPECT_TRUE (hasTranslation ("RATE  BITS  CRUNCH\tthe digital damage"));
    EXPECT_TRUE (hasTranslation ("D-pad or left stick\tmove / scroll, left / right change the setting"));
    EXPECT_FALSE (hasTranslation ("D-pad or left stick move / scroll, left / right change the setting"));

    // The word block serves its keys; the main texts do not repeat them.
    EXPECT_GE (rowOf ("GAMEPAD"), 0);
    // The word block's rows come first in the table, so a row number below its size proves that
    // the key is served from that block.
    EXPECT_LT (rowOf ("GAMEPAD"), (int) uiWordRows().size());
}

TEST (Translate, CellsAndLanguageNames)
{
    const int row = rowOf ("SCREEN");
    ASSERT_GE (row, 0);
    // A language number past the last one gives the last language, so 9 reads the Korean column 7.
    // A negative one gives English, as -3 does next.
    EXPECT_EQ (translationCell (row, 9), u ("화면"));
    EXPECT_EQ (translationCell (row, -3), "SCREEN");
    EXPECT_EQ (translationCell (row, 3), u ("ÉCRAN"));
    // Rows are not clamped as languages are: -1 and the table's size, one past the last row, both
    // give an empty text.
    EXPECT_EQ (translationCell (-1, 1), juce::String());
    EXPECT_EQ (translationCell ((int) translationTable().size(), 1), juce::String());

    // Names clamp at both ends too: -1 gives English and 8 gives Korean.
    EXPECT_EQ (languageName (-1), "ENGLISH");
    EXPECT_EQ (languageName (3), u ("FRANÇAIS"));
    EXPECT_EQ (languageName (6), u ("日本語"));
    EXPECT_EQ (languageName (8), u ("한국어"));
}

TEST (Translate, ArgumentsAreFilledAfterTranslation)
{
    LanguageScope scope (es);
    // The row is found with "%1" still in it, then the argument goes in: "%1 ON" becomes "%1: SÍ"
    // and then "TOOLTIPS: SÍ". Filling the text before the lookup would miss the row, as the last
    // check of this group shows.
    EXPECT_EQ (::translateArgs ("%1 ON", "TOOLTIPS"), u ("TOOLTIPS: SÍ"));
    EXPECT_EQ (::translateArgs ("%1 ON", "%2", "X"), u ("X: SÍ"));   // a "%2" inside the first argument is filled too
    EXPECT_EQ (::translateArgs ("your vote moved %1: %2", "A", "B"), "tu voto movió A: B");
    EXPECT_EQ (::translate ("TOOLTIPS ON"), "TOOLTIPS ON") << "filled before the lookup, it has no row";

    scope.set (fr);
    EXPECT_EQ (::translateArgs ("nothing matches \"%1\" - try fewer letters", "zz"), u ("rien ne correspond à « zz » - essaie moins de lettres"));

    scope.set (ja);
    // The translation decides where the argument stands: English has it at the end, Japanese at
    // the front.
    EXPECT_EQ (::translateArgs ("WHAT'S NEW IN %1", "v2"), u ("v2 の新機能"));
}

TEST (Translate, CompositeRulesJoinTranslatedPieces)
{
    LanguageScope scope (es);
    // Shortens the checks that build their expected text from other lookups. It reads the current
    // language on each call, so it follows the scope.
    const auto t = [] (const char* s) { return ::translate (s); };

    // Results follow from the pieces' rows, whatever their wording.
    EXPECT_EQ (t ("BIG PLAYER - HIDE"), t ("BIG PLAYER") + " - " + t ("HIDE"));
    // The label "NOW PLAYING", like "PLAYING" in the next check, is shown with the translation of
    // "PLAY".
    EXPECT_EQ (t ("NOW PLAYING: SCREEN"), t ("PLAY") + ": " + t ("SCREEN"));
    EXPECT_EQ (t ("PLAYING: SYSTEM"), t ("PLAY") + ": " + t ("SYSTEM"));
    EXPECT_EQ (t ("GUIDE  -  PAGE 4"), t ("GUIDE") + "  -  " + u ("PÁGINA 4"));
    EXPECT_EQ (t ("NAME (2 OCT)"), t ("NAME") + " " + t ("(2 OCT)"));
    EXPECT_EQ (t ("(SCREEN)"), u ("(PANTALLA)"));
    EXPECT_EQ (t ("SCREEN  /  SYSTEM"), u ("PANTALLA  /  SISTEMA"));
    // Spaces at both ends survive, and each separator keeps its exact width, such as the three
    // spaces in the next check.
    EXPECT_EQ (t ("  SCREEN + SYSTEM  "), u ("  PANTALLA + SISTEMA  "));
    EXPECT_EQ (t ("SCREEN   SYSTEM"), u ("PANTALLA   SISTEMA"));
    // The ending "+ ITS BUTTONS" is translated as a unit with its plus sign, and the two spaces
    // before it stay. The next check has the same ending after another " + ".
    EXPECT_EQ (t ("ALREADY IN YOUR LOCKER  + ITS BUTTONS"), t ("ALREADY IN YOUR LOCKER") + "  " + u ("+ SUS BOTONES"));
    EXPECT_EQ (t ("SCREEN + SYSTEM + ITS BUTTONS"), u ("PANTALLA + SISTEMA + SUS BOTONES"));
    // A piece without a row stays as it is and does not stop its neighbour from being translated.
    EXPECT_EQ (t ("ZQ - SCREEN"), u ("ZQ - PANTALLA"));
    EXPECT_EQ (t ("ZQ  -  ZR - SCREEN"), u ("ZQ  -  ZR - PANTALLA"));   // pieces are composed again

    const int slotCleared = rowOf ("SLOT # CLEARED");
    ASSERT_GE (slotCleared, 0);
    // The expected text comes from the row's own Spanish cell with 3 put in for "#", so a new
    // wording of that row does not break the test.
    EXPECT_EQ (t ("SLOT 3 CLEARED"), translationCell (slotCleared, es).replace ("#", "3"));

    // Empty brackets, a bracket that never closes and texts with no known piece must come back
    // exactly as given, with or without a number in them.
    for (auto* unchanged : { "()", "(x", "ZQ nothing here", "ZQ 12 nothing" })
        EXPECT_EQ (t (unchanged), unchanged);

    // The language is an argument here, so Japanese comes out although the scope is Spanish.
    EXPECT_EQ (translateComposite ("16-BIT  =  65536 STEPS", ja), u ("16ビット  =  65536段階"));
    EXPECT_EQ (translateKeepingSpaces ("  SCREEN "), u ("  PANTALLA "));
    // A text of nothing but spaces has no core to look up and comes back whole.
    EXPECT_EQ (translateKeepingSpaces ("   "), "   ");
}

TEST (Translate, Tips)
{
    LanguageScope scope (pt);
    // The lead-in "psst, " and the rest are translated apart and joined: "psiu, " and then "LIMPAR
    // apaga o loop de movimento".
    EXPECT_EQ (::translateTip ("psst, CLEAR wipes the motion loop"), u ("psiu, LIMPAR apaga o loop de movimento"));

    scope.set (es);
    EXPECT_EQ (::translateTip ("try this: twist RATE down for that crunchy low sample rate"),
               u ("prueba esto: ") + ::translate ("twist RATE down for that crunchy low sample rate"));
    EXPECT_EQ (::translateTip ("quick tip: CLEAR wipes the motion loop"), u ("consejo rápido: BORRAR limpia el loop de movimiento"));
    EXPECT_EQ (::translateTip ("SCREEN"), u ("PANTALLA"));    // a whole row wins over a lead-in

    scope.set (ja);
    // The Japanese lead-in "ねえ、" ends in its own comma, so the rest follows with no space.
    EXPECT_EQ (::translateTip ("psst, CLEAR wipes the motion loop"), u ("ねえ、クリアで動きのループを消せる"));
    // A known lead-in without a known rest goes to translate() whole: the colon splits it.
    EXPECT_EQ (::translateTip ("tip: SCREEN ZQ"), ::translate ("tip: SCREEN ZQ"));

    scope.set (en);
    EXPECT_EQ (::translateTip ("psst, CLEAR wipes the motion loop"), "psst, CLEAR wipes the motion loop");
}

TEST (Translate, TooltipsSplitNearTheirStart)
{
    LanguageScope scope (pt);
    // The same Portuguese text that translateTip gives for this tip, so a match shows that the
    // part after the separator is handled as a tip, lead-in included.
    const auto body = u ("psiu, LIMPAR apaga o loop de movimento");

    EXPECT_EQ (::translateTooltip ("ZQZQ - psst, CLEAR wipes the motion loop"), "ZQZQ - " + body);
    EXPECT_EQ (::translateTooltip ("ZQZQ: psst, CLEAR wipes the motion loop"), "ZQZQ: " + body);

    // The limit on the part before the separator: 30 characters still split, 31 do not, and the
    // text then comes back in English.
    const juce::String at30 = juce::String::repeatedString ("Z", 30);
    const juce::String at31 = juce::String::repeatedString ("Z", 31);
    EXPECT_EQ (::translateTooltip (at30 + " - psst, CLEAR wipes the motion loop"), at30 + " - " + body);
    EXPECT_EQ (::translateTooltip (at31 + " - psst, CLEAR wipes the motion loop"), at31 + " - psst, CLEAR wipes the motion loop");
    // With nothing before the separator there is no name to split off, so the text stays whole.
    EXPECT_EQ (::translateTooltip (" - psst, CLEAR wipes the motion loop"), " - psst, CLEAR wipes the motion loop");

    // The whole text's translation comes first.
    scope.set (es);
    EXPECT_EQ (::translateTooltip ("RATE - sample rate reduction. 48k is clean, under 11k it's a handheld through a wall. Drag up/down, double-click resets."),
               u ("TASA - reducción de sample rate. 48k es limpio, debajo de 11k es una portátil a través de una pared. Arrastra arriba/abajo, doble clic reinicia."));
    // Without a row for the whole text the part before the separator is translated too, while the
    // unknown "ZQ" stays.
    EXPECT_EQ (::translateTooltip ("SCREEN - ZQ"), u ("PANTALLA - ZQ"));
}

TEST (Translate, HintLinesWordByWord)
{
    LanguageScope scope (es);
    // Button names such as "D-PAD" and "TOUCHPAD" stay and the action words change one at a time,
    // with the gaps kept. "SCREEN" has a row in the main table, yet it stays English because hint
    // lines use their own word table.
    const Case cases[] = {
        { es, "D-PAD MOVE   A SELECT   B BACK", "D-PAD MOVER   A ELEGIR   B ATRÁS" },
        { es, "D-PAD MOVE   A PRESS   L1 / R1 PAGES   TOUCHPAD EXIT", "D-PAD MOVER   A PULSAR   L1 / R1 PÁGINAS   TOUCHPAD SALIR" },
        { es, "B close   LEFT / RIGHT pause", "B cerrar   IZQ. / DER. pausa" },
        { es, "A SCREEN", "A SCREEN" },           // a word outside the hint tables stays English
        { es, "D-PAD  X   Y", "D-PAD  X   Y" },
        { ja, "A PRESS   B close", "A 決定   B 閉じる" },
        { it, "LEFT  RIGHT", "SX  DX" },
    };

    for (auto& c : cases)
    {
        scope.set (c.lang);
        EXPECT_EQ (::translateHintLine (u (c.english)), u (c.expected)) << c.english;
    }

    scope.set (en);
    EXPECT_EQ (::translateHintLine ("D-PAD MOVE   A SELECT"), "D-PAD MOVE   A SELECT");
}

TEST (Translate, TipLeadInsAndPageWords)
{
    // The cells hold raw UTF-8, so they are decoded before comparing. Lead-in 0 is "try this: "
    // and 7 is "psst, ".
    EXPECT_EQ (u (tipPrefixTable[0].cells[fr]), u ("essaie ça : "));
    EXPECT_EQ (u (tipPrefixTable[7].cells[ja]), u ("ねえ、"));
    EXPECT_EQ (u (pageWordTable[ko]), u ("페이지 "));

    // The rest of a tip is appended straight to its lead-in, so a cell without a space at its end
    // would glue two words together. Japanese is exempt because it writes no spaces there.
    for (auto& row : tipPrefixTable)
        for (int lang = 0; lang < translationLanguageCount; ++lang)
            EXPECT_TRUE (u (row.cells[lang]).endsWithChar (' ') || lang == ja) << row.cells[0];
}

TEST (TranslateMemory, RemembersPerLanguageAndStaysBounded)
{
    // A French miss first makes sure the Korean one below is a change of language. Had an earlier
    // test left Korean entries in the memory, the count would not start at 1.
    LanguageScope scope (fr);
    ::translate ("ZQ EMPTIES THE KOREAN MEMORY");
    scope.set (ko);
    ::translate ("ZQ FIRST TEXT");
    EXPECT_EQ (compositeCacheSize(), 1);

    scope.set (es);
    ::translate ("ZQ SECOND TEXT");
    EXPECT_EQ (compositeCacheSize(), 1) << "the first miss in a new language empties the memory";
    ::translate ("ZQ SECOND TEXT");
    EXPECT_EQ (compositeCacheSize(), 1);
    ::translate ("SCREEN");
    EXPECT_EQ (compositeCacheSize(), 1) << "texts with a row are never remembered";

    // The loop starts at the present count of 1 and runs to 6000, adding 6000 different texts to
    // the one already held: 6001 in all.
    for (int i = compositeCacheSize(); i < 6001; ++i)
        ::translate ("ZQ " + juce::String (i) + " X");

    EXPECT_EQ (compositeCacheSize(), 6001);
    ::translate ("ZQ ONE MORE");
    // The memory is emptied by the first miss that finds more than 6000 entries, and the new text
    // is then stored alone.
    EXPECT_EQ (compositeCacheSize(), 1);
}

TEST (TranslateMemory, NoTextOfAnOldLanguageIsServedAfterAChange)
{
    LanguageScope scope (es);
    std::vector<juce::String> texts;

    // None of these has a row of its own, so each lookup has to go through composing and the
    // shared memory, the path where a language change can interfere.
    for (int i = 0; i < 400; ++i)
        texts.push_back ("MENU: SETTINGS ZQ" + juce::String (i));

    // Readers compose while the language flips; a text composed for the old language must not be kept
    // for the new one. Each round ends in Spanish and checks what the memory serves then.
    for (int round = 0; round < 25; ++round)
    {
        std::atomic<bool> stop { false };
        std::vector<std::thread> readers;

        for (int t = 0; t < 4; ++t)
            readers.emplace_back ([&, t]
            {
                // Each reader starts at its own text and steps by 7. As 7 and 400 share no factor,
                // a reader that runs long enough passes through all the texts.
                for (size_t i = (size_t) t; ! stop.load(); i = (i + 7) % texts.size())
                    ::translate (texts[i]);
            });

        for (int flip = 0; flip < 200; ++flip)
        {
            // Even flips set French and odd ones Spanish. The last flip is number 199, so the
            // round ends in Spanish, as the checks below need.
            scope.set (flip % 2 == 0 ? fr : es);
            std::this_thread::yield();
        }

        stop = true;

        // The readers use stop and texts by reference, and destroying a thread that was not joined
        // ends the program. Joining before the assertions also keeps a failed one from leaving
        // threads running.
        for (auto& r : readers)
            r.join();

        // translateComposite works the text out for Spanish, while translate may serve it from the
        // memory, so a French entry that was kept shows as a difference.
        for (auto& text : texts)
            ASSERT_EQ (::translate (text), translateComposite (text, es)) << "round " << round << ": " << text;
    }

    // Guards against both sides of the comparison agreeing on English: the result must really
    // begin with the Spanish label.
    EXPECT_TRUE (::translate (texts[0]).startsWith (u ("MENÚ: ")));
}
