#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// What every speaker of the mascot shares: the lines he said lately, the pick of a line he has not said lately, and
// his reactions to the settings rows. Message thread only.

/** The mascot's recently said lines (English, exact), oldest first, each once, at most 80; shared by every view of
    the process. */
inline juce::StringArray& saidLines()
{
    static juce::StringArray lines;
    return lines;
}

/** Notes a line as said now: it moves to the newest place, and the oldest beyond 80 are forgotten. An empty line
    is ignored. */
void rememberSaid (const juce::String& line);

/** A line of the bank he has not said lately, drawn with the generator; when he said them all, the one said longest
    ago (drawing nothing). Empty for an empty bank. The line is not remembered here: the speaker does that when it
    shows it. */
juce::String pickFreshLine (const juce::StringArray& bank, juce::Random& random);

/** What the mascot says about a settings row: lines for a changed value, and for a toggle switched on or off. */
struct ReactionTopic
{
    const char* title;                 ///< the row's English label
    std::vector<const char*> changed;
    std::vector<const char*> on;
    std::vector<const char*> off;
};

/** His reactions to 43 settings rows, in the order of the settings page; built once. */
const std::vector<ReactionTopic>& starzyReactionLines();
