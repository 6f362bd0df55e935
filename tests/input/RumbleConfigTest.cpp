/*
 * Pins down the text form of RumbleConfig, and the values that applyMode and offsetForTimingSlider
 * produce. A default-built config is the yardstick: its text must equal defaultText, and the
 * reader tests compare what fromString made of a text with a default config changed by hand. The
 * locale test repeats the same checks while another number format is set for the process.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "input/RumbleConfig.h"

namespace
{
const char* defaultText = "rv=1;on=1;m=0.8;w=1;g=0.2;r=0.35;c=1;ag=1;src=1;off=0;tp=0;uh=0;sb=0;md=2;"
                          "l0=1;o0=1;l1=0.8;o1=1;l2=0.8;o2=1;l3=0.5;o3=1;l4=0.3;o4=1;";
}

TEST (RumbleConfigText, DefaultTextIsExactAndEveryFieldSurvivesARoundTrip)
{
    EXPECT_EQ (RumbleConfig().toString(), juce::String (defaultText));

    RumbleConfig c;
    // No scalar keeps its default here, so a key dropped by the writer or the reader shows up as a
    // difference. 0.123457 also needs six decimals to come back equal.
    c.on = false; c.m = 0.123457f; c.w = 0.0f; c.g = 1.0f; c.r = 0.01f; c.c = 2; c.ag = false; c.src = 0;
    c.off = -37.0f; c.tp = true; c.uh = true; c.sb = true; c.md = 3;
    const float levels[5] { 0.0f, 0.25f, 0.333333f, 1.0f, 0.7f };
    for (int i = 0; i < 5; ++i) { c.level[i] = levels[i]; c.layerOn[i] = i % 2 == 0; }

    RumbleConfig back;
    back.fromString (c.toString());
    EXPECT_EQ (back, c) << c.toString();
    EXPECT_EQ (back.toString(), c.toString());
}

TEST (RumbleConfigText, ForgivingReader)
{
    struct Row { const char* text; std::function<void (RumbleConfig&)> expect; };
    const Row rows[] {
        // out-of-range values are clamped, unknown keys and slots skipped, nothing else changes
        { "rv=1;m=7;c=9;md=-1;off=-80;l7=1;x=3", [] (RumbleConfig& e) { e.m = 1.0f; e.c = 2; e.md = 0; e.off = -50.0f; } },
        { "m=0.5", [] (RumbleConfig&) {} },                                   // no "rv=": nothing
        { "", [] (RumbleConfig&) {} },
        { "rv=1;m=abc;w;g=", [] (RumbleConfig& e) { e.m = 0.0f; e.w = 0.0f; e.g = 0.0f; } },  // no number reads 0
        { "rv=1;m=nan;w=inf;r=-inf;off=1e999;c=nan", [] (RumbleConfig&) {} },   // non-finite: the defaults
        { "rv=1;on=0;o2=0;l2=0.4;tp=5", [] (RumbleConfig& e) { e.on = false; e.layerOn[2] = false; e.level[2] = 0.4f; e.tp = true; } },
        { "rv=1;c=1.9;src= 2;off=+12.5", [] (RumbleConfig& e) { e.c = 1; e.src = 2; e.off = 12.5f; } },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        RumbleConfig got, expected;
        got.fromString (row.text);
        // The row edits a default config, so fields it leaves alone must still hold their defaults
        // after reading.
        row.expect (expected);
        EXPECT_EQ (got, expected) << got.toString();
    }
}

TEST (RumbleConfigText, IndependentOfTheNumberLocale)
{
    // setlocale returns a pointer into storage that a later call may overwrite, hence the copy.
    const std::string saved = std::setlocale (LC_NUMERIC, nullptr);
    const char* commaLocales[] { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8" };
    for (auto* name : commaLocales)
        if (std::setlocale (LC_NUMERIC, name) != nullptr)
            break;

    RumbleConfig c;
    c.fromString ("rv=1;m=0.55;off=-12.5;");
    const auto text = RumbleConfig().toString();
    // The locale belongs to the whole process, so it is put back before anything is checked.
    std::setlocale (LC_NUMERIC, saved.c_str());

    EXPECT_FLOAT_EQ (c.m, 0.55f);
    EXPECT_FLOAT_EQ (c.off, -12.5f);
    EXPECT_EQ (text, juce::String (defaultText));
}

TEST (RumbleConfigText, ModePresetsAndTimingSlider)
{
    struct Row { int md; float levels[5]; float m; };
    const Row rows[] {
        { 0, { 1.0f, 0.0f, 0.9f, 0.6f, 0.0f }, 0.8f },
        { 1, { 1.0f, 1.0f, 0.5f, 0.2f, 0.15f }, 0.8f },
        { 2, { 1.0f, 0.8f, 0.8f, 0.5f, 0.3f }, 0.8f },
        { 3, { 0.6f, 0.4f, 0.4f, 0.25f, 0.1f }, 0.55f },
    };

    for (auto& row : rows)
    {
        RumbleConfig c;
        // 0.1 is no mode's value, so the check on m shows that applyMode sets it.
        c.m = 0.1f;
        c.applyMode (row.md);
        EXPECT_EQ (c.md, row.md);
        EXPECT_FLOAT_EQ (c.m, row.m);
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_FLOAT_EQ (c.level[i], row.levels[i]) << row.md << " " << i;
            // A level of 0 also switches its layer off: mode 0 leaves layers 1 and 4 off.
            EXPECT_EQ (c.layerOn[i], row.levels[i] > 0.0f);
        }
    }

    EXPECT_EQ (RumbleConfig::offsetForTimingSlider (0.5f), 0.0f);
    EXPECT_EQ (RumbleConfig::offsetForTimingSlider (0.0f), -50.0f);
    EXPECT_EQ (RumbleConfig::offsetForTimingSlider (1.0f), 50.0f);
    // Whole steps only: (0.626 - 0.5) * 100 = 12.6, which rounds to 13.
    EXPECT_EQ (RumbleConfig::offsetForTimingSlider (0.626f), 13.0f);
}
