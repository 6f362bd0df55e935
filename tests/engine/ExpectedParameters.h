/*
 * Fixes as literals what a host should be shown: one row per parameter with its range, default and
 * end texts, a shorter list of single values whose text shows how formatting and rounding behave,
 * and the program names indexed by program number. It holds data only and takes nothing from the
 * engine, so a changed identifier, range or label there shows up as a mismatch instead of silently
 * changing the expectation. Values are in real units, so a test that works with normalised 0 to 1
 * values has to convert them first. An intended change to the engine's parameters needs the same
 * edit here.
 */
#pragma once

#include <array>

// The parameter set as hosts must see it, shared by the in-process layout test and the VST3 host test.
namespace expected
{
// Tells how the range fields of a row are to be read. Booleans run from 0 to 1 with the texts
// "Off" and "On", while choices carry their own labels, such as the upper-case "OFF".
enum class Kind
{
    // The only kind whose rows use fractional intervals or a skew other than 1.
    floating,
    // Rows of this kind start at 0, step by 1 and end at the number of labels minus one, so
    // "mem_div" with end 12 has 13 labels. Adding a label to a choice means raising its end here
    // and, if the label goes last, changing the end text too.
    choice,
    // Steps by 1 like a choice, but the number is the quantity itself and the start need not be 0:
    // "fsemi" runs from -24 to 24 and "fchopd" from 1 to 8.
    integer,
    boolean
};

// Rows fill these fields by position, so reordering them changes the meaning of the whole table.
// Neighbouring floats are the risk, since swapping an interval with a skew still compiles.
struct Parameter
{
    // The key of the row, spelled exactly as the engine's parameter identifier. It has to be
    // unique, and saved states and automation in JUCE plug-ins depend on it, so renaming one is a
    // compatibility break and not a cosmetic change.
    const char* id;
    const char* name;
    Kind kind;
    // Start and end are inclusive real values and the interval is the step between legal ones. By
    // JUCE's range convention the normalised position is ((value - start) / (end - start)) to the
    // power of skew, so 1 is linear and a smaller skew gives low values more of the travel. For
    // "rate" with skew 0.4, position 0.5 is 4000 + 44000 * 0.5^2.5, about 11778, where a linear
    // range would give 26000.
    float start, end, interval, skew;
    // This is the parameter's own default, not what a new instance reads: start-up applies preset
    // 0, so "rate" defaults to 48000 but reads 30000 in a fresh processor.
    float defaultValue; // real units; a choice's index
    // JUCE uses the hint when it orders Audio Unit parameters, so changing one can shift
    // parameters in those hosts. It is 2 for the seven "Flip ... Every" choices and 1 for the
    // other rows.
    int versionHint;
    // The exact text at the start value, including case, unit and sign, such as "-24 ST" for
    // "fsemi".
    const char* textAtStart;
    // The exact text at the end value. Signs differ by parameter: "fsemi" ends in "+24 ST", but
    // "perf_x" ends in "100%" without a plus.
    const char* textAtEnd;
};

// The size is written out, so it must change together with the rows. One row too many fails to
// compile, but one too few compiles and leaves a zeroed entry at the end, with null strings and
// the first kind. Being inline, the table can be included by several source files without
// duplicate definitions. The on-switches follow the order of the controls they belong to: "rate"
// to "mix" first, then "fpitch" to "fgate".
inline constexpr std::array<Parameter, 86> parameters { {
    { "rate", "Rate", Kind::floating, 4000.0f, 48000.0f, 1.0f, 0.4f, 48000.0f, 1, "4.0k", "48.0k" },
    { "bits", "Bits", Kind::floating, 4.0f, 16.0f, 0.1f, 1.0f, 16.0f, 1, "4.0-bit", "16.0-bit" },
    { "crunch", "Crunch", Kind::floating, 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, 1, "0%", "100%" },
    { "tone", "Tone", Kind::floating, 1000.0f, 20000.0f, 1.0f, 0.3f, 20000.0f, 1, "1.0k", "20.0k" },
    { "verb", "SPU Verb", Kind::floating, 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, 1, "0%", "100%" },
    { "memory", "Memory", Kind::floating, 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, 1, "0%", "100%" },
    { "disc", "Disc Read", Kind::floating, 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, 1, "0%", "100%" },
    { "mix", "Mix", Kind::floating, 0.0f, 1.0f, 0.001f, 1.0f, 1.0f, 1, "0%", "100%" },
    { "fpitch", "Flip Pitch Every", Kind::choice, 0.0f, 7.0f, 1.0f, 1.0f, 0.0f, 2, "OFF", "1/16" },
    { "frev", "Flip Reverse Every", Kind::choice, 0.0f, 7.0f, 1.0f, 1.0f, 0.0f, 2, "OFF", "1/16" },
    { "fchop", "Flip Chop Every", Kind::choice, 0.0f, 7.0f, 1.0f, 1.0f, 0.0f, 2, "OFF", "1/16" },
    { "fstop", "Flip Tape Stop Every", Kind::choice, 0.0f, 7.0f, 1.0f, 1.0f, 0.0f, 2, "OFF", "1/16" },
    { "fstut", "Flip Stutter Every", Kind::choice, 0.0f, 7.0f, 1.0f, 1.0f, 0.0f, 2, "OFF", "1/16" },
    { "fhalf", "Flip Halftime Every", Kind::choice, 0.0f, 7.0f, 1.0f, 1.0f, 0.0f, 2, "OFF", "1/16" },
    { "fgate", "Flip Gate Every", Kind::choice, 0.0f, 7.0f, 1.0f, 1.0f, 0.0f, 2, "OFF", "1/16" },
    { "fgrid", "Flip Slice", Kind::choice, 0.0f, 3.0f, 1.0f, 1.0f, 1.0f, 1, "1/4", "1/32" },
    { "fsemi", "Flip Pitch Semitones", Kind::integer, -24.0f, 24.0f, 1.0f, 1.0f, 12.0f, 1, "-24 ST", "+24 ST" },
    { "fchopd", "Flip Chop Steps Back", Kind::integer, 1.0f, 8.0f, 1.0f, 1.0f, 2.0f, 1, "1 SLICE", "8 SLICES" },
    { "fstopl", "Flip Stop Length", Kind::choice, 0.0f, 3.0f, 1.0f, 1.0f, 3.0f, 1, "1/4 SLICE", "FULL" },
    { "fstutc", "Flip Stutter Repeats", Kind::choice, 0.0f, 6.0f, 1.0f, 1.0f, 2.0f, 1, "2x", "16x" },
    { "fgated", "Flip Gate Rate", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0f, 1.0f, 1, "1/16", "1/64" },
    { "ffeel", "Flip Feel", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0f, 0.0f, 1, "STRICT", "CHAOS" },
    { "rate_on", "RATE On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "bits_on", "BITS On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "crunch_on", "CRUNCH On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "tone_on", "TONE On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "verb_on", "VERB On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "memory_on", "MEMORY On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "disc_on", "DISC On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "mix_on", "MIX On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "fpitch_on", "FPITCH On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "frev_on", "FREV On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "fchop_on", "FCHOP On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "fstop_on", "FSTOP On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "fstut_on", "FSTUT On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "fhalf_on", "FHALF On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "fgate_on", "FGATE On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "perf_x", "Perform Stick X", Kind::floating, -1.0f, 1.0f, 0.001f, 1.0f, 0.0f, 1, "-100%", "100%" },
    { "perf_y", "Perform Stick Y", Kind::floating, -1.0f, 1.0f, 0.001f, 1.0f, 0.0f, 1, "-100%", "100%" },
    { "mood_x", "Mood Stick X", Kind::floating, -1.0f, 1.0f, 0.001f, 1.0f, 0.0f, 1, "-100%", "100%" },
    { "mood_y", "Mood Stick Y", Kind::floating, -1.0f, 1.0f, 0.001f, 1.0f, 0.0f, 1, "-100%", "100%" },
    { "perf_mix", "Perform Stick Mix", Kind::floating, 0.0f, 1.0f, 0.001f, 1.0f, 1.0f, 1, "0%", "100%" },
    { "mood_mix", "Mood Stick Mix", Kind::floating, 0.0f, 1.0f, 0.001f, 1.0f, 1.0f, 1, "0%", "100%" },
    { "fx_all", "All FX On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "era", "Era", Kind::integer, 0.0f, 8.0f, 1.0f, 1.0f, 0.0f, 1, "0", "8" },
    { "accurate", "Accuracy Mode", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1, "Off", "On" },
    { "mem_sync", "Memory Sync", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "mem_div", "Memory Rate", Kind::choice, 0.0f, 12.0f, 1.0f, 1.0f, 0.0f, 1, "1/1", "1/16D" },
    { "mem_hz", "Memory Hz", Kind::floating, 0.05f, 10.0f, 0.01f, 0.4f, 0.5f, 1, "0.05", "10.00" },
    { "disc_sync", "Disc Read Sync", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "disc_div", "Disc Read Rate", Kind::choice, 0.0f, 12.0f, 1.0f, 1.0f, 4.0f, 1, "1/1", "1/16D" },
    { "disc_hz", "Disc Read Hz", Kind::floating, 0.5f, 32.0f, 0.01f, 0.5f, 8.0f, 1, "0.50", "32.00" },
    { "motion_bars", "Motion Loop", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0f, 1.0f, 1, "1 BAR", "4 BARS" },
    { "flip_all", "All Flips On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "os", "Oversampling", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0f, 0.0f, 1, "OFF", "4X" },
    { "alias", "Anti-Alias", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0f, 1.0f, 1, "DIRTY", "CLEAN" },
    { "auto_gain", "Auto Gain", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "glide", "Gyro Glide", Kind::floating, -1.0f, 1.0f, 0.001f, 1.0f, 0.0f, 1, "-100%", "100%" },
    { "glide_y", "Gyro Tilt", Kind::floating, -1.0f, 1.0f, 0.001f, 1.0f, 0.0f, 1, "-100%", "100%" },
    { "eq_on", "EQ On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1, "Off", "On" },
    { "eq1_f", "EQ 1 Freq", Kind::floating, 20.0f, 20000.0f, 0.1f, 0.25f, 80.0f, 1, "20", "20.0k" },
    { "eq1_g", "EQ 1 Gain", Kind::floating, -18.0f, 18.0f, 0.01f, 1.0f, 0.0f, 1, "-18.0 dB", "+18.0 dB" },
    { "eq1_q", "EQ 1 Width", Kind::floating, 0.3f, 8.0f, 0.01f, 0.4f, 0.71f, 1, "Q 0.30", "Q 8.00" },
    { "eq2_f", "EQ 2 Freq", Kind::floating, 20.0f, 20000.0f, 0.1f, 0.25f, 200.0f, 1, "20", "20.0k" },
    { "eq2_g", "EQ 2 Gain", Kind::floating, -18.0f, 18.0f, 0.01f, 1.0f, 0.0f, 1, "-18.0 dB", "+18.0 dB" },
    { "eq2_q", "EQ 2 Width", Kind::floating, 0.3f, 8.0f, 0.01f, 0.4f, 1.0f, 1, "Q 0.30", "Q 8.00" },
    { "eq3_f", "EQ 3 Freq", Kind::floating, 20.0f, 20000.0f, 0.1f, 0.25f, 600.0f, 1, "20", "20.0k" },
    { "eq3_g", "EQ 3 Gain", Kind::floating, -18.0f, 18.0f, 0.01f, 1.0f, 0.0f, 1, "-18.0 dB", "+18.0 dB" },
    { "eq3_q", "EQ 3 Width", Kind::floating, 0.3f, 8.0f, 0.01f, 0.4f, 1.0f, 1, "Q 0.30", "Q 8.00" },
    { "eq4_f", "EQ 4 Freq", Kind::floating, 20.0f, 20000.0f, 0.1f, 0.25f, 2000.0f, 1, "20", "20.0k" },
    { "eq4_g", "EQ 4 Gain", Kind::floating, -18.0f, 18.0f, 0.01f, 1.0f, 0.0f, 1, "-18.0 dB", "+18.0 dB" },
    { "eq4_q", "EQ 4 Width", Kind::floating, 0.3f, 8.0f, 0.01f, 0.4f, 1.0f, 1, "Q 0.30", "Q 8.00" },
    { "eq5_f", "EQ 5 Freq", Kind::floating, 20.0f, 20000.0f, 0.1f, 0.25f, 5000.0f, 1, "20", "20.0k" },
    { "eq5_g", "EQ 5 Gain", Kind::floating, -18.0f, 18.0f, 0.01f, 1.0f, 0.0f, 1, "-18.0 dB", "+18.0 dB" },
    { "eq5_q", "EQ 5 Width", Kind::floating, 0.3f, 8.0f, 0.01f, 0.4f, 1.0f, 1, "Q 0.30", "Q 8.00" },
    { "eq6_f", "EQ 6 Freq", Kind::floating, 20.0f, 20000.0f, 0.1f, 0.25f, 12000.0f, 1, "20", "20.0k" },
    { "eq6_g", "EQ 6 Gain", Kind::floating, -18.0f, 18.0f, 0.01f, 1.0f, 0.0f, 1, "-18.0 dB", "+18.0 dB" },
    { "eq6_q", "EQ 6 Width", Kind::floating, 0.3f, 8.0f, 0.01f, 0.4f, 0.71f, 1, "Q 0.30", "Q 8.00" },
    { "comp_on", "Comp On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1, "Off", "On" },
    { "comp_mode", "Comp Mode", Kind::choice, 0.0f, 3.0f, 1.0f, 1.0f, 0.0f, 1, "GLUE", "TAPE" },
    { "comp_amt", "Comp Amount", Kind::floating, 0.0f, 1.0f, 0.001f, 1.0f, 0.5f, 1, "0%", "100%" },
    { "lim_on", "Limiter On", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1, "Off", "On" },
    { "lim_ceil", "Limiter Ceiling", Kind::floating, -12.0f, 0.0f, 0.1f, 1.0f, -0.3f, 1, "-12.0 dB", "0.0 dB" },
    { "mo_layer", "Filter Layer", Kind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1, "Off", "On" },
    { "mo_water", "Filter Low-Pass", Kind::floating, 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, 1, "0%", "100%" },
    { "mo_load", "Filter High-Pass", Kind::floating, 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, 1, "0%", "100%" },
} };

// Host texts of single values (real units).
struct TextCase
{
    // Has to be one of the identifiers in the parameter table above; several cases may share one.
    const char* id;
    // Must lie within that parameter's range. For a choice it is the index, so "comp_mode" at 3 is
    // the last of four labels.
    float value;
    const char* text;
};

// Covers what the end texts can't: labels in the middle of a choice, signs, plurals and rounding.
// Frequencies switch form at 1000: 999.9 is cut to "999", while 1000 becomes "1.0k" and 22050
// rounds up to "22.1k". Percentages on an exact tie go to the even number, so 0.125 (12.5) gives
// "12%" and 0.375 (37.5) gives "38%"; rounding ties upwards would break the first. Gains and
// semitones get a plus only above zero, and one slice is singular.
inline constexpr TextCase textCases[] {
    { "rate", 48000.0f, "48.0k" },   { "rate", 4000.0f, "4.0k" },     { "rate", 22050.0f, "22.1k" },
    { "tone", 1000.0f, "1.0k" },      { "eq1_f", 80.0f, "80" },        { "eq1_f", 999.9f, "999" },
    { "eq1_f", 12000.0f, "12.0k" },   { "eq1_f", 1000.0f, "1.0k" },    { "bits", 16.0f, "16.0-bit" },
    { "bits", 9.5f, "9.5-bit" },      { "fsemi", 12.0f, "+12 ST" },    { "fsemi", -24.0f, "-24 ST" },
    { "fsemi", 0.0f, "0 ST" },        { "fsemi", -5.0f, "-5 ST" },     { "fchopd", 1.0f, "1 SLICE" },
    { "fchopd", 2.0f, "2 SLICES" },   { "fchopd", 8.0f, "8 SLICES" },  { "eq1_g", 0.0f, "0.0 dB" },
    { "eq1_g", 1.5f, "+1.5 dB" },     { "eq3_g", -6.0f, "-6.0 dB" },   { "eq1_q", 0.71f, "Q 0.71" },
    { "eq2_q", 1.0f, "Q 1.00" },      { "lim_ceil", -0.3f, "-0.3 dB" }, { "lim_ceil", -6.0f, "-6.0 dB" },
    { "perf_x", -1.0f, "-100%" },     { "perf_x", 0.5f, "50%" },       { "mix", 0.8f, "80%" },
    { "crunch", 0.16f, "16%" },       { "fgrid", 2.0f, "1/16" },       { "fstutc", 2.0f, "4x" },
    { "disc_div", 4.0f, "1/16" },     { "mem_div", 5.0f, "1/2T" },     { "os", 1.0f, "2X" },
    { "alias", 1.0f, "CLASSIC" },     { "motion_bars", 1.0f, "2 BARS" }, { "comp_mode", 3.0f, "TAPE" },
    { "fpitch", 3.0f, "1 BAR" },      { "era", 3.0f, "3" },            { "fx_all", 1.0f, "On" },
    { "accurate", 0.0f, "Off" },      { "crunch", 0.125f, "12%" },     { "crunch", 0.375f, "38%" },
    { "perf_y", -0.125f, "-12%" },
};

// The host program list: category, " - ", name.
inline constexpr const char* programNames[30] {
    "START - FIRST SAVE",
    "DRUMS - DUSTY BREAK",
    "DRUMS - CRUNCHY KIT",
    "DRUMS - SNARE SPACE",
    "DRUMS - HAT SHIMMER",
    "DRUMS - LOFI BOUNCE",
    "808s - WARM SUB",
    "808s - DIRTY GLIDE",
    "808s - CHIP BASS",
    "808s - TAPE THUMP",
    "VOCALS - MEMORY CHOIR",
    "VOCALS - PHONE CALL",
    "VOCALS - DREAMY DOUBLE",
    "VOCALS - BROKEN RADIO",
    "VOCALS - AIRY HOOK",
    "MELODY - MUSIC BOX",
    "MELODY - WARPED KEYS",
    "MELODY - GLASS PLUCK",
    "MELODY - PAD CLOUD",
    "MELODY - 8-BIT LEAD",
    "FULL MIX - GLUE + DUST",
    "FULL MIX - OLD CD",
    "FULL MIX - VHS NIGHT",
    "BEAT TAPE - SIDE A",
    "BEAT TAPE - WORN DUB",
    "BEAT TAPE - SKIPPING DISC",
    "BEAT TAPE - LATE NIGHT",
    "MENU MUSIC - SAVE SCREEN",
    "MENU MUSIC - HANDHELD",
    "MENU MUSIC - LOADING...",
};
} // namespace expected
