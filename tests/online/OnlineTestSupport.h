#pragma once

#include <gtest/gtest.h>

#include "online/MessageInbox.h"
#include "online/OnlineSettings.h"
#include "online/Pulse.h"
#include "settings/DataFolder.h"
#include "support/HttpsFixture.h"

/** Each online test starts with no settings file, no stats id, an empty inbox and the built-in (empty) record,
    and leaves no request of its own running. */
class OnlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settingsFile().deleteFile();
        idFile().deleteFile();
        messageInbox().pending.clear();
        messageInbox().seen.clear();
        qsOnline::resetConfigForTests();
    }

    void TearDown() override
    {
        testhttps::pumpUntil ([] { return ! qsPulse::pingInFlight(); }, 40000);
        testhttps::pumpFor (20);
        qsOnline::resetConfigForTests();
        messageInbox().pending.clear();
        messageInbox().seen.clear();
        settingsFile().deleteFile();
        idFile().deleteFile();
    }

    static juce::File idFile() { return dataFolder().getChildFile ("stats-id.txt"); }

    static void writeSettings (const juce::String& attributes)
    {
        settingsFile().getParentDirectory().createDirectory();
        settingsFile().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GLIMMERKNOLL_SETTINGS "
                                        + attributes + "/>\n");
    }

    static juce::var json (const juce::String& text) { return juce::JSON::parse (text); }

    /** The member names of a JSON object in their order. */
    static juce::StringArray memberNames (const juce::var& object)
    {
        juce::StringArray names;

        if (auto* o = object.getDynamicObject())
            for (const auto& p : o->getProperties())
                names.add (p.name.toString());

        return names;
    }
};
