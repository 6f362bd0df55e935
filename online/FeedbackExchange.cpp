/*
 * Builds the JSON body of a feedback post, clamping its two numbers and sanitizing the note, and
 * holds one flag shared by the whole process.
 */
#include "online/FeedbackExchange.h"

#include "online/NoteFilter.h"
#include "online/ServiceClient.h"

juce::String buildFeedbackBody (const juce::String& id, const juce::String& version, const juce::String& os, int stars,
                                int vote, const juce::String& note)
{
    // Reference counted: the juce::var made at the return takes ownership.
    auto* body = new juce::DynamicObject();
    body->setProperty ("id", id);
    body->setProperty ("v", version);
    body->setProperty ("os", os);
    body->setProperty ("stars", juce::jlimit (1, 5, stars));
    body->setProperty ("vote", juce::jlimit (-1, 2, vote));
    body->setProperty ("text", sanitizeNote (note));
    return toSingleLineJson (juce::var (body));
}

bool& feedbackAskedThisRun()
{
    static bool asked = false;
    return asked;
}
