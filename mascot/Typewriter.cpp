/*
 * Reveals a line over time and calls back for voice sounds. setText resets the state, then the
 * owner calls advance with elapsed time; shown holds the fractional progress, and index marks how
 * far the characters have been examined, so none is voiced twice.
 */
#include "mascot/Typewriter.h"

#include <cmath>

#include "platform/TextClass.h"

void Typewriter::setText (const juce::String& line)
{
    text = line;
    shown = 0.0f;
    speed = 1.0f;
    pause = 0.0f;
    sinceVoice = 1.0f;
    index = 0;
}

bool Typewriter::isDone() const
{
    return (int) std::floor (shown) >= text.length();
}

void Typewriter::finish()
{
    const int length = text.length();
    shown = (float) length;
    // Moving index too keeps skipped characters from being voiced.
    index = length;
}

bool Typewriter::hurry()
{
    if (isDone())
        return false;
    if (speed >= 2.0f)
        finish();
    else
        speed = 4.0f;
    return true;
}

void Typewriter::advance (float dt)
{
    // Written this way round to turn away NaN as well as zero and negative steps.
    if (isDone() || ! (dt > 0.0f))
        return;
    sinceVoice += dt;
    if (pause > 0.0f)
    {
        // Hurrying shortens pauses too: 0.26 s lasts 0.065 s at speed 4.
        pause -= speed * dt;
        return;
    }

    const int length = text.length();
    const float target = juce::jmin (shown + dt * rate * speed, (float) length);
    shown = target;
    const int end = (int) std::floor (target);
    // Characters are read through a pointer: String's operator[] walks the UTF-8 from the start every time.
    auto p = text.getCharPointer();
    juce::juce_wchar previous = 0;
    // Walks back up to index to recover the character before it, which the '*' test needs.
    for (int i = 0; i < index && ! p.isEmpty(); ++i)
        previous = p.getAndAdvance();

    for (int i = index; i < end; ++i)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        const juce::juce_wchar next = p.isEmpty() ? 0 : *p;
        const bool hasNext = i + 1 < length;
        if (c == ',' || c == ':' || c == ';')
        {
            pause = 0.12f;
            shown = (float) (i + 1);
            index = i + 1;
            return;
        }
        // Needs a following space, so "3.5" runs on without a breath.
        if ((c == '.' || c == '!' || c == '?') && hasNext && next == ' ')
        {
            pause = 0.26f;
            shown = (float) (i + 1);
            // Index passes the mark, otherwise the same pause would start again.
            index = i + 1;
            return;
        }
        if (c == '*')
        {
            if (i > 0 && hasNext && qsPlatform::isLetter (previous) && qsPlatform::isLetter (next)
                && onBleep)
            {
                onBleep();
                sinceVoice = 0.0f;
            }
        }
        else if (qsPlatform::isLetterOrDigit (c) && (i % 2) == 0
                 && sinceVoice > (speed > 1.5f ? 0.14f : 0.07f) && onChar)
        {
            onChar (c);
            sinceVoice = 0.0f;
        }
        previous = c;
    }
    index = end;
}
