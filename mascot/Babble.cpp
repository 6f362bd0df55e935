/*
 * Turns typed characters into notes of a wandering melody. Each call moves the caller's
 * BabbleState along a pentatonic scale, bends the result by the phrase flags and converts the
 * degree to hertz, sometimes with a second tone. The melody lives in that state, so a voice has to
 * pass the same one for successive characters.
 */
#include "mascot/Babble.h"

#include <cmath>

namespace
{
struct Voice
{
    int baseDegree;
    float leapChance;
    int wave;
    float harmonyChance;
};

const Voice voices[8] {
    { 4, 0.05f, 0, 0.12f }, { 9, 0.16f, 2, 0.18f }, { 3, 0.03f, 1, 0.14f }, { 7, 0.14f, 3, 0.2f },
    { 5, 0.07f, 0, 0.1f },  { -1, 0.08f, 1, 0.3f }, { 8, 0.2f, 2, 0.15f },  { 4, 0.08f, 3, 0.38f } };

bool isVowel (juce::juce_wchar c)
{
    const auto lower = juce::CharacterFunctions::toLowerCase (c);
    return lower == 'a' || lower == 'e' || lower == 'i' || lower == 'o' || lower == 'u' || lower == 'y';
}
} // namespace

float babbleDegreeFrequency (int degree)
{
    static const int scale[5] { 0, 3, 5, 7, 10 };
    const int d = juce::jlimit (-7, 12, degree);
    // Rounding down keeps the table index in 0..4 for negative degrees: -1 gives octave -1 and
    // index 4, so -12 + 10 = -2 semitones, about 392 Hz.
    const int octave = (int) std::floor ((double) d / 5.0);
    const int offset = 12 * octave + scale[d - 5 * octave];
    return 440.0f * std::pow (2.0f, (float) offset / 12.0f);
}

BabbleNote pickBabbleNote (juce::juce_wchar character, int voice, int flags, juce::Random& random, BabbleState& state)
{
    const int v = juce::jlimit (0, 7, voice);
    const auto& table = voices[v];
    const bool excited = (flags & babbleExcited) != 0;
    const int base = excited ? -3 : table.baseDegree;

    const double now = juce::Time::getMillisecondCounterHiRes();
    if ((flags & babblePhraseStart) != 0 || now - state.lastMs > 900.0)
    {
        state.degree = base - 1 + random.nextInt (3);
        state.direction = random.nextBool() ? 1 : -1;
    }
    state.lastMs = now;

    if (random.nextFloat() < 0.3f)
        state.direction = -state.direction;

    int step = 1;
    if (! isVowel (character))
    {
        // A consonant moves 2 degrees a quarter of the time, otherwise 1 or, with chance 0.35,
        // none; a vowel moves exactly 1.
        if (random.nextFloat() < 0.25f)
            step = 2;
        else
            step = random.nextFloat() >= 0.35f ? 1 : 0;
    }
    state.degree += step * state.direction;
    // The walk turns round at its edges, which keeps the stored degree within base - 3..base + 4.
    if (state.degree > base + 4)
    {
        state.degree = base + 4;
        state.direction = -1;
    }
    else if (state.degree < base - 3)
    {
        state.degree = base - 3;
        state.direction = 1;
    }

    // The flags bend a copy, so the stored melody goes on undisturbed. Their order matters:
    // exclamation together with statement ends at base - 1.
    int d = state.degree;
    if ((flags & babbleQuestion) != 0)
        d = juce::jmax (d, base + 3);
    if ((flags & babbleExclamation) != 0)
        d = base + 5;
    if ((flags & babbleStatement) != 0)
        d = juce::jmin (d, base - 1);

    // Five degrees are one octave. The leap goes up unless that would pass 12, so 7 becomes 12 but
    // 8 becomes 3; voice 5 leaps down.
    if (random.nextFloat() < table.leapChance)
        d += (v == 5 || d + 5 > 12) ? -5 : 5;
    d = juce::jlimit (-7, 12, d);

    BabbleNote note;
    note.frequency = babbleDegreeFrequency (d);
    note.level = 0.8f + 0.2f * random.nextFloat();
    note.wave = excited ? 3 : table.wave;

    float chance = table.harmonyChance;
    if ((flags & babbleQuestion) != 0)
        chance += 0.5f;
    if ((flags & babbleStatement) != 0 && v == 5)
        chance += 0.4f;
    if (random.nextFloat() < chance)
    {
        int h;
        if (v == 5)
            h = d - 1 - random.nextInt (2);
        else if ((flags & babbleQuestion) != 0)
            h = d + 2;
        else if ((flags & babbleStatement) != 0)
            h = d - 1;
        else
        {
            const int sign = random.nextBool() ? 1 : -1;
            h = d + sign * (1 + random.nextInt (2));
        }
        note.harmony = babbleDegreeFrequency (h);
    }

    if (excited)
        note.level = juce::jmin (1.15f * note.level, 1.0f);
    return note;
}
