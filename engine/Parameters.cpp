/*
 * Defines the plug-in's host parameters together with the fixed lists of ids, labels and scales
 * that go with them. createParameterLayout works through small add functions, each of which builds
 * a JUCE parameter and hands it to the layout, so the order of those calls is the order hosts see.
 * The text functions are passed along as a parameter is made and later turn its value into the
 * host's display text. The id lists drive loops here and in the processor's pointer cache, so
 * their order and length matter in both places.
 */
#include "engine/Parameters.h"

#include <cmath>

#include "engine/ParameterIds.h"
#include "engine/dsp/EqBank.h"

float QSBoolParam::getValue() const
{
    // JUCE's get() applies the 0.5 threshold: a stored 0.7 comes out as 1.0 and a stored 0.49 as
    // 0.0.
    return get() ? 1.0f : 0.0f;
}

void setValueAsGesture (juce::AudioProcessorParameter& parameter, float normalisedValue)
{
    // The three calls belong together in this order; a begin left without its end would leave the
    // host believing that the control is still held.
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}

juce::String onParamId (const juce::String& id)
{
    return id + "_on";
}

const juce::StringArray paramIds { qsParamId::rate,   qsParamId::bits,   qsParamId::crunch, qsParamId::tone,
                                   qsParamId::verb,   qsParamId::memory, qsParamId::disc,   qsParamId::mix };
// Entry i belongs with flipNames[i] in createParameterLayout and with paramPtr.flips[i] in the
// processor, so a new order here must be followed by the names there.
const juce::StringArray flipIds { qsParamId::fpitch, qsParamId::frev,  qsParamId::fchop, qsParamId::fstop,
                                  qsParamId::fstut,  qsParamId::fhalf, qsParamId::fgate };
// Eight entries normalise as index / 7, so "1/4" at index 5 is about 0.714 to the host. Adding or
// moving a label changes what recorded automation and stored indexes mean.
const juce::StringArray flipPeriodLabels { "OFF", "4 BARS", "2 BARS", "1 BAR", "1/2", "1/4", "1/8", "1/16" };
const juce::StringArray moodNames { "DREAM", "DISC", "CART", "CORRUPT", "8-BIT", "TAPE" };
const juce::StringArray eraNames { "MF1", "MF2", "MF3", "MF4", "MF5", "MF PORTABLE", "MF POCKET", "MEMORY CORRUPTED" };
const juce::StringArray syncDivisionLabels { "1/1", "1/2", "1/4", "1/8", "1/16", "1/2T", "1/4T",
                                             "1/8T", "1/16T", "1/2D", "1/4D", "1/8D", "1/16D" };
const juce::StringArray oversamplingLabels { "OFF", "2X", "4X" };
const juce::StringArray antiAliasLabels { "DIRTY", "CLASSIC", "CLEAN" };
const juce::StringArray noteNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
// Same order as the rows of scaleIntervals; scaleCount counts those rows, not these names.
const juce::StringArray scaleNames { "MAJOR", "MINOR", "MINOR PENTA", "MAJOR PENTA", "DORIAN",
                                     "PHRYGIAN", "HARMONIC MIN", "BLUES", "JAPANESE", "CHROMATIC" };
// Each row starts at 0, rises and stays below 12, so it covers one octave. Row 2 above the root C
// gives C, D#, F, G and A#.
const std::vector<std::vector<int>> scaleIntervals {
    { 0, 2, 4, 5, 7, 9, 11 },
    { 0, 2, 3, 5, 7, 8, 10 },
    { 0, 3, 5, 7, 10 },
    { 0, 2, 4, 7, 9 },
    { 0, 2, 3, 5, 7, 9, 10 },
    { 0, 1, 3, 5, 7, 8, 10 },
    { 0, 2, 3, 5, 7, 8, 11 },
    { 0, 3, 5, 6, 7, 10 },
    { 0, 1, 5, 7, 8 },
    { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 },
};

const std::vector<int>& scaleIntervalsOf (int scaleIndex)
{
    // An index outside the table takes the nearest row: -1 gives row 0 and 12 gives row 9. The
    // reference points into the constant table, so no copy is made.
    return scaleIntervals[(size_t) juce::jlimit (0, scaleCount() - 1, scaleIndex)];
}

int scaleCount()
{
    return static_cast<int> (scaleIntervals.size());
}

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
using FloatText = std::function<juce::String (float, int)>;
using IntText = std::function<juce::String (int, int)>;

// Host texts; numbers always with an ASCII minus and a point.
juce::String percentText (float v, int)
{
    // nearbyint rounds halves to even in the default rounding mode, so 0.125 gives 12.5 and shows
    // as "12%". The int cast also loses a negative zero: -0.004 shows as "0%", not "-0%".
    return juce::String (static_cast<int> (std::nearbyint (static_cast<double> (v) * 100.0))) + "%";
}

juce::String hertzText (float v, int)
{
    // From 1000 up the text counts in thousands with one decimal, so 11778 shows as "11.8k". Below
    // that the cast drops the fraction and 999.9 shows as "999".
    if (v >= 1000.0f)
        return juce::String (static_cast<double> (v) / 1000.0, 1) + "k";
    return juce::String (static_cast<int> (v));
}

juce::String bitDepthText (float v, int) { return juce::String (v, 1) + "-bit"; }
// A negative number brings its own minus and zero gets no sign: 12 shows as "+12 ST", 0 as "0 ST"
// and -24 as "-24 ST".
juce::String semitoneText (int v, int) { return (v > 0 ? "+" : "") + juce::String (v) + " ST"; }
juce::String sliceText (int v, int) { return juce::String (v) + (v == 1 ? " SLICE" : " SLICES"); }
juce::String signedDecibelText (float v, int) { return (v > 0.0f ? "+" : "") + juce::String (v, 1) + " dB"; }
juce::String widthText (float v, int) { return "Q " + juce::String (v, 2); }
juce::String decibelText (float v, int) { return juce::String (v, 1) + " dB"; }

// JUCE uses the version hint to order Audio Unit parameters, so an id that has been given a hint
// must keep it.
juce::ParameterID pid (const juce::String& id, int versionHint = 1)
{
    return { id, versionHint };
}

// Start, end and default are real values, not normalised ones. A skew below 1 gives the low end
// more of the travel: position p maps to start + (end - start) * p^(1 / skew), then snaps to the
// interval. Rate at half travel is 4000 + 44000 * 0.5^2.5, about 11778 Hz.
void addFloat (Layout& layout, const juce::String& id, const juce::String& name, float start, float end,
               float interval, float skew, float defaultValue, FloatText text = {})
{
    juce::AudioParameterFloatAttributes attributes;
    // Without a text function JUCE's own number formatting stays in place, as for the two Hz
    // rates.
    if (text)
        attributes = attributes.withStringFromValueFunction (std::move (text));
    layout.add (std::make_unique<juce::AudioParameterFloat> (pid (id), name,
                                                             juce::NormalisableRange<float> (start, end, interval, skew),
                                                             defaultValue, attributes));
}

void addUnit (Layout& layout, const juce::String& id, const juce::String& name, float defaultValue)
{
    addFloat (layout, id, name, 0.0f, 1.0f, 0.001f, 1.0f, defaultValue, percentText);
}

void addStickAxis (Layout& layout, const juce::String& id, const juce::String& name)
{
    // The axis rests at 0 in the middle of its range, and percentText shows its ends as "-100%"
    // and "100%".
    addFloat (layout, id, name, -1.0f, 1.0f, 0.001f, 1.0f, 0.0f, percentText);
}

void addInt (Layout& layout, const juce::String& id, const juce::String& name, int minimum, int maximum,
             int defaultValue, IntText text = {})
{
    juce::AudioParameterIntAttributes attributes;
    if (text)
        attributes = attributes.withStringFromValueFunction (std::move (text));
    layout.add (std::make_unique<juce::AudioParameterInt> (pid (id), name, minimum, maximum, defaultValue, attributes));
}

// Takes a whole ParameterID where the other helpers take a plain id, because the flip periods pass
// a version hint of their own. defaultIndex counts from 0 within labels.
void addChoice (Layout& layout, const juce::ParameterID& id, const juce::String& name,
                const juce::StringArray& labels, int defaultIndex)
{
    layout.add (std::make_unique<juce::AudioParameterChoice> (id, name, labels, defaultIndex));
}

void addBool (Layout& layout, const juce::String& id, const juce::String& name, bool defaultValue)
{
    layout.add (std::make_unique<QSBoolParam> (pid (id), name, defaultValue));
}
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    Layout layout;

    // The main knobs.
    addFloat (layout, qsParamId::rate, "Rate", 4000.0f, 48000.0f, 1.0f, 0.4f, 48000.0f, hertzText);
    addFloat (layout, qsParamId::bits, "Bits", 4.0f, 16.0f, 0.1f, 1.0f, 16.0f, bitDepthText);
    addUnit (layout, qsParamId::crunch, "Crunch", 0.0f);
    addFloat (layout, qsParamId::tone, "Tone", 1000.0f, 20000.0f, 1.0f, 0.3f, 20000.0f, hertzText);
    addUnit (layout, qsParamId::verb, "SPU Verb", 0.0f);
    addUnit (layout, qsParamId::memory, "Memory", 0.0f);
    addUnit (layout, qsParamId::disc, "Disc Read", 0.0f);
    addUnit (layout, qsParamId::mix, "Mix", 1.0f);

    // The flip periods carry version hint 2.
    const char* flipNames[] { "Flip Pitch Every", "Flip Reverse Every", "Flip Chop Every", "Flip Tape Stop Every",
                              "Flip Stutter Every", "Flip Halftime Every", "Flip Gate Every" };
    // The bound comes from flipIds, so flipNames needs a name for each id; with fewer, the last
    // reads would run past the array.
    for (int i = 0; i < flipIds.size(); ++i)
        addChoice (layout, pid (flipIds[i], 2), flipNames[i], flipPeriodLabels, 0);

    // Flip options.
    addChoice (layout, pid (qsParamId::fgrid), "Flip Slice", { "1/4", "1/8", "1/16", "1/32" }, 1);
    // Defaults of choices are positions in their label list, those of ints are real values: the
    // slice's 1 means "1/8" and the stutter's 2 means "4x", while the 12 here is twelve semitones.
    addInt (layout, qsParamId::fsemi, "Flip Pitch Semitones", -24, 24, 12, semitoneText);
    addInt (layout, qsParamId::fchopd, "Flip Chop Steps Back", 1, 8, 2, sliceText);
    addChoice (layout, pid (qsParamId::fstopl), "Flip Stop Length", { "1/4 SLICE", "1/2 SLICE", "3/4 SLICE", "FULL" }, 3);
    addChoice (layout, pid (qsParamId::fstutc), "Flip Stutter Repeats", { "2x", "3x", "4x", "6x", "8x", "12x", "16x" }, 2);
    addChoice (layout, pid (qsParamId::fgated), "Flip Gate Rate", { "1/16", "1/32", "1/64" }, 1);
    addChoice (layout, pid (qsParamId::ffeel), "Flip Feel", { "STRICT", "LOOSE", "CHAOS" }, 0);

    // On/off twins, named from the id ("VERB On", not "SPU Verb On").
    for (const auto& id : paramIds)
        addBool (layout, onParamId (id), id.toUpperCase() + " On", true);
    for (const auto& id : flipIds)
        addBool (layout, onParamId (id), id.toUpperCase() + " On", true);

    // Sticks.
    addStickAxis (layout, qsParamId::perfX, "Perform Stick X");
    addStickAxis (layout, qsParamId::perfY, "Perform Stick Y");
    addStickAxis (layout, qsParamId::moodX, "Mood Stick X");
    addStickAxis (layout, qsParamId::moodY, "Mood Stick Y");
    addUnit (layout, qsParamId::perfMix, "Perform Stick Mix", 1.0f);
    addUnit (layout, qsParamId::moodMix, "Mood Stick Mix", 1.0f);

    addBool (layout, qsParamId::fxAll, "All FX On", true);
    // Nine values for eight names: 0 means no era, and 1..8 stand for entry value - 1 of eraNames,
    // so 8 is "MEMORY CORRUPTED".
    addInt (layout, qsParamId::era, "Era", 0, 8, 0);
    addBool (layout, qsParamId::accurate, "Accuracy Mode", false);
    addBool (layout, qsParamId::memSync, "Memory Sync", true);
    addChoice (layout, pid (qsParamId::memDiv), "Memory Rate", syncDivisionLabels, 0);
    addFloat (layout, qsParamId::memHz, "Memory Hz", 0.05f, 10.0f, 0.01f, 0.4f, 0.5f);
    addBool (layout, qsParamId::discSync, "Disc Read Sync", true);
    // Index 4 of syncDivisionLabels is "1/16"; the memory rate's default 0 is "1/1".
    addChoice (layout, pid (qsParamId::discDiv), "Disc Read Rate", syncDivisionLabels, 4);
    addFloat (layout, qsParamId::discHz, "Disc Read Hz", 0.5f, 32.0f, 0.01f, 0.5f, 8.0f);
    addChoice (layout, pid (qsParamId::motionBars), "Motion Loop", { "1 BAR", "2 BARS", "4 BARS" }, 1);
    addBool (layout, qsParamId::flipAll, "All Flips On", true);
    addChoice (layout, pid (qsParamId::os), "Oversampling", oversamplingLabels, 0);
    addChoice (layout, pid (qsParamId::alias), "Anti-Alias", antiAliasLabels, 1);
    addBool (layout, qsParamId::autoGain, "Auto Gain", true);
    addStickAxis (layout, qsParamId::glide, "Gyro Glide");
    addStickAxis (layout, qsParamId::glideY, "Gyro Tilt");
    addBool (layout, qsParamId::eqOn, "EQ On", true);

    // Bands count 1..6 in the displayed names but 0..5 in the arrays. The processor caches
    // pointers for six bands, so both loops must agree on the count.
    for (int band = 1; band <= 6; ++band)
    {
        const auto n = juce::String (band);
        const auto b = (size_t) band - 1;
        const auto& defaults = eqBandDefaults[b];
        // The skew of 0.25 puts 20 + 19980 * 0.5^4, about 1269 Hz, at the middle of the travel.
        addFloat (layout, qsParamId::eqFrequency[b], "EQ " + n + " Freq", 20.0f, 20000.0f, 0.1f, 0.25f, defaults.frequency,
                  hertzText);
        // Unlike frequency and width, which start from the band's own defaults, the gain starts at
        // 0 dB in each band.
        addFloat (layout, qsParamId::eqGain[b], "EQ " + n + " Gain", -18.0f, 18.0f, 0.01f, 1.0f, 0.0f, signedDecibelText);
        addFloat (layout, qsParamId::eqWidth[b], "EQ " + n + " Width", 0.3f, 8.0f, 0.01f, 0.4f, defaults.q, widthText);
    }

    addBool (layout, qsParamId::compOn, "Comp On", false);
    addChoice (layout, pid (qsParamId::compMode), "Comp Mode", { "GLUE", "PUNCH", "SMASH", "TAPE" }, 0);
    addUnit (layout, qsParamId::compAmt, "Comp Amount", 0.5f);
    addBool (layout, qsParamId::limOn, "Limiter On", false);
    addFloat (layout, qsParamId::limCeil, "Limiter Ceiling", -12.0f, 0.0f, 0.1f, 1.0f, -0.3f, decibelText);
    // "mo_layer" is the UI's FILTER switch: the audio path reads only the two amounts.
    addBool (layout, qsParamId::moLayer, "Filter Layer", false);
    addUnit (layout, qsParamId::moWater, "Filter Low-Pass", 0.0f);
    addUnit (layout, qsParamId::moLoad, "Filter High-Pass", 0.0f);

    // The groups add up to the 86 that the header states: 8 knobs, 14 flip periods and options, 15
    // on/off twins, 6 stick values, 17 settings, 18 EQ values and 8 for compressor, limiter and
    // filter.
    return layout;
}
