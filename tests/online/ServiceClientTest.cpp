/*
 * Checks the helpers that turn raw input into values the online code can use: message text,
 * service addresses, the stats id, settings, JSON and reply bytes. Each test calls a helper
 * directly and compares the result; no server or scripted transport is involved. Tests that touch
 * the stats id, the settings file or the configuration run on OnlineTest, which clears that state
 * before and after them. The others are plain tests over fixed inputs and share nothing.
 */
#include "online/ServiceClient.h"
#include "tests/online/OnlineTestSupport.h"

namespace
{
// Builds a string from code points, so that invisible and control characters can be read as
// numbers in the rows.
juce::String chars (std::initializer_list<juce::juce_wchar> codes)
{
    juce::String s;

    for (auto c : codes)
        s += c;

    return s;
}
}

TEST (MessageText, CleaningRows)
{
    // keep becomes the second argument of cleanMessageText. In the first row it is true and three
    // CRLF breaks shrink to two line feeds; in the second it is false and each break becomes one
    // space, so three spaces remain.
    struct Row { juce::String in; bool keep; juce::String out; };
    const Row rows[] = {
        { "a\r\n\r\n\r\nb", true, "a\n\nb" },
        { "a\r\n\r\n\r\nb", false, "a   b" },
        { "a\tb", true, "a b" },
        { "x" + chars ({ 0x200b }) + "y" + chars ({ 0x202e }) + "z", true, "xyz" },
        { "\n\n  hello  \r\n", true, "hello" },
        { chars ({ 1, 2, 0x1b, 0x7f, 0x85, 0x9f, 0xfeff, 0x2066, 0x2069, 0x200f }), true, "" },
        { "one" + chars ({ 0x2028 }) + "two" + chars ({ 0x2029 }) + chars ({ 0x2029 }) + chars ({ 0x2029 }) + "three",
          true, "one\ntwo\n\nthree" },
        { "a\r\rb", true, "a\n\nb" },                        // a lone CR is a break of its own
        { juce::JSON::parse ("[\"a\\ud800b\\udc00c\"]")[0].toString(), true, "abc" }, // lone surrogates from escapes
        { "a\n" + chars ({ 0x200b }) + "\n\nb", true, "a\n\nb" }, // dropped characters do not reset the count
        { "caf" + chars ({ 0xe9 }) + " \xe6\x97\xa5", true, "caf" + chars ({ 0xe9 }) + " " + chars ({ 0x65e5 }) },
    };

    for (const auto& r : rows)
        EXPECT_EQ (cleanMessageText (juce::String::fromUTF8 (r.in.toRawUTF8()), r.keep), r.out) << r.in.quoted();
}

TEST (MessageText, RepairsOnlyWhatWasDecodedTwice)
{
    // c3 a9 is the UTF-8 form of e9, so two characters with those values fold back into one.
    EXPECT_EQ (repairDoubleEncodedUtf8 (chars ({ 0xc3, 0xa9 })), chars ({ 0xe9 }));
    // A single e9 at the end is not valid UTF-8, so text that was decoded correctly stays as it
    // is.
    EXPECT_EQ (repairDoubleEncodedUtf8 ("caf" + chars ({ 0xe9 })), "caf" + chars ({ 0xe9 }));
    // 100 does not fit into a byte, so the whole text is left alone, its c3 a9 pair included.
    EXPECT_EQ (repairDoubleEncodedUtf8 (chars ({ 0xc3, 0xa9, 0x100 })), chars ({ 0xc3, 0xa9, 0x100 }));
    EXPECT_EQ (repairDoubleEncodedUtf8 ("plain ascii"), "plain ascii");
    // Overlong forms, surrogates and values above U+10FFFF stay as they came.
    for (auto bad : { chars ({ 0xc0, 0xaf }), chars ({ 0xed, 0xa0, 0x80 }), chars ({ 0xf4, 0x90, 0x80, 0x80 }),
                      chars ({ 0xe2, 0x82 }), chars ({ 0xa9 }) })
        EXPECT_EQ (repairDoubleEncodedUtf8 (bad), bad);
    // A four-byte character survives the round trip.
    EXPECT_EQ (repairDoubleEncodedUtf8 (chars ({ 0xf0, 0x9f, 0x98, 0x80 })), chars ({ 0x1f600 }));
}

TEST (ServiceBase, OnlyAnHttpsAddressCounts)
{
    struct Row { const char* in; const char* out; };
    // An empty result means refused. An accepted address loses outer blanks and closing slashes
    // but keeps its port and path, so a request path with its own leading slash can be appended
    // directly.
    const Row rows[] = {
        { "https://api.example.test///  ", "https://api.example.test" },
        { "  https://127.0.0.1:8443/svc/ ", "https://127.0.0.1:8443/svc" },
        { "", "" }, { " // ", "" }, { "http://api.example.test", "" }, { "https://", "" },
        { "https:///v1", "" }, { "ftp://x", "" }, { "https://bad host", "" }, { "https://a.test:99999", "" },
        { "https://a.test/p?q=1", "" }, { "https://user@a.test", "" },
    };

    for (const auto& r : rows)
    {
        EXPECT_EQ (qsOnline::acceptedServiceBase (r.in), juce::String (r.out)) << r.in;
    }

    // A web host is a bare name with an optional port. A path or a scheme gets the whole text
    // refused; it is not trimmed to the host.
    EXPECT_EQ (qsOnline::acceptedWebHost ("updates.example.test:8443"), "updates.example.test:8443");
    EXPECT_EQ (qsOnline::acceptedWebHost ("updates.example.test/path"), "");
    EXPECT_EQ (qsOnline::acceptedWebHost ("https://updates.example.test"), "");
}

TEST_F (OnlineTest, BuiltInRecordIsEmptySoNothingLeavesTheMachine)
{
    const auto c = qsOnline::builtInConfig();
    EXPECT_TRUE (c.serviceBase.isEmpty());
    EXPECT_TRUE (c.webHost.isEmpty());
    EXPECT_TRUE (c.updatePublicKey.isEmpty());
    EXPECT_EQ (c.pingIntervalSeconds, 0);
    EXPECT_EQ (apiBase(), "");
    // An interval of 0 in the record does not become a timer of 0 ms: the waits stay at 20 s and
    // 30 s.
    EXPECT_EQ (qsPulse::firstIntervalMs(), 20000);
    EXPECT_EQ (qsPulse::periodMs(), 30000);
}

TEST (ServiceClient, VersionAndJsonForm)
{
    EXPECT_EQ (appVersion(), "3.08");

    // The var made from o below takes over this reference-counted object, so nothing deletes it by
    // hand and o must not be used once that var is gone.
    auto* o = new juce::DynamicObject();
    o->setProperty ("b", 1);
    o->setProperty ("a", juce::var (0.1 + 0.2));
    const auto text = toSingleLineJson (juce::var (o));
    EXPECT_FALSE (text.containsChar ('\n'));
    // b was set first and must be printed first, so the order of insertion is kept. Only the start
    // of the sum is compared, because 0.1 + 0.2 is not exactly 0.3 in binary.
    EXPECT_TRUE (text.startsWith ("{\"b\": 1, \"a\": 0.3")) << text;
}

TEST_F (OnlineTest, StatsIdFileRows)
{
    // SetUp deleted the id file, so this call has to make the id and store it; the second call
    // must read the same one back.
    const auto id = statsId();
    EXPECT_EQ (id.length(), 32);
    EXPECT_TRUE (id.containsOnly ("0123456789abcdef"));
    EXPECT_EQ (idFile().loadFileAsString(), id) << "no line ending";
    EXPECT_EQ (statsId(), id);

    const juce::String upper ("0123456789ABCDEF0123456789ABCDEF\r\n");
    idFile().replaceWithText (upper);
    EXPECT_EQ (statsId(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ (idFile().loadFileAsString(), upper) << "an accepted file is not rewritten";

    // The texts are 31 digits, 32 characters starting with a letter that is no hex digit, and a
    // good id padded with blanks to 200. Trimming would make the last one valid, so it is the
    // length of the file that gets it refused.
    for (const auto& bad : { juce::String ("0123456789abcdef0123456789abcde"), juce::String ("g").paddedRight ('0', 32),
                             juce::String ("0123456789abcdef0123456789abcdef").paddedRight (' ', 200) })
    {
        idFile().replaceWithText (bad);
        const auto fresh = statsId();
        EXPECT_EQ (fresh.length(), 32);
        EXPECT_NE (fresh, bad.trim());
        EXPECT_EQ (idFile().loadFileAsString(), fresh);
    }
}

TEST_F (OnlineTest, SettingsReadsAsOnWheneverTheFileCannotSay)
{
    EXPECT_TRUE (readBoolSetting ("shareStats")) << "no file";

    writeSettings ("shareStats=\"0\"");
    EXPECT_FALSE (readBoolSetting ("shareStats"));
    EXPECT_TRUE (readBoolSetting ("allowMessages")) << "missing attribute";

    settingsFile().replaceWithText ("<not xml");
    EXPECT_TRUE (readBoolSetting ("shareStats"));

    // 3 MiB that hold the attribute as false still read as the default.
    juce::String big ("<GLIMMERKNOLL_SETTINGS shareStats=\"0\" pad=\"");
    big += juce::String::repeatedString ("x", 3 * 1024 * 1024);
    big += "\"/>";
    // The text is well-formed XML and the same attribute read as false from the small file above,
    // so the size alone makes the difference.
    settingsFile().replaceWithText (big);
    EXPECT_TRUE (readBoolSetting ("shareStats"));

    settingsFile().deleteFile();
    settingsFile().createDirectory();
    EXPECT_TRUE (readBoolSetting ("shareStats")) << "a folder";
    settingsFile().deleteRecursively();
}

TEST (ServiceJson, HostileTextsGiveNoValueAndNoCrash)
{
    EXPECT_TRUE (parseServiceJson ("").isVoid());
    EXPECT_TRUE (parseServiceJson ("<html><body>500</body></html>").isVoid());
    EXPECT_TRUE (parseServiceJson ("NaN").isVoid());
    // The brackets make 60,000 characters, fewer than the 65,537 bytes a reply can bring, so the
    // depth has to be limited apart from the length. The next text is flat and valid but over
    // 70,000 characters long.
    EXPECT_TRUE (parseServiceJson (juce::String::repeatedString ("[", 30000) + juce::String::repeatedString ("]", 30000)).isVoid());
    EXPECT_TRUE (parseServiceJson ("{\"a\":\"" + juce::String::repeatedString ("x", 70000) + "\"}").isVoid());
    EXPECT_TRUE (parseServiceJson ("{\"a\": \"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"}").isObject())
        << "brackets inside strings do not count";
    EXPECT_TRUE (parseServiceJson (juce::String::repeatedString ("[", 20) + juce::String::repeatedString ("]", 20)).isArray());
}

TEST (ServiceJson, BytesBecomeValidText)
{
    // sizeof covers all eight bytes, so the NUL does not end the text; it is dropped. ff becomes
    // one replacement character, c3 a9 stays, and the unfinished e2 82 gives two, one for each
    // byte.
    const char bytes[] = { 'o', 'k', '\0', '\xff', '\xc3', '\xa9', '\xe2', '\x82' };
    const auto text = decodeServiceBytes (bytes, sizeof (bytes));
    EXPECT_EQ (text, juce::String::fromUTF8 ("ok\xef\xbf\xbd\xc3\xa9\xef\xbf\xbd\xef\xbf\xbd"));
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()));
}
