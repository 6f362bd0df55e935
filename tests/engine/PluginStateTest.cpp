/*
 * Checks that a processor's sound survives being saved and restored, and that broken input leaves
 * it unchanged. State travels in two forms: writeStateTree and readStateTree exchange a tree,
 * while blobOf and setStateInformation exchange a block of bytes that wraps the same tree as XML
 * text behind an 8-byte header. The tests take the state of a good instance, alter it as XML or as
 * raw bytes, restore it, and then compare parameters, members or a whole Observable snapshot. The
 * last tests use the A/B compare, which keeps one such tree per side and swaps them through the
 * live processor.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ExpectedParameters.h"
#include "engine/ParameterIds.h"
#include "engine/PluginProcessor.h"
#include "engine/PluginState.h"
#include "engine/StateTestSupport.h"

using namespace statetest;

namespace
{
// Gives a test an editable copy of the state, so that it can change one attribute or child and
// pass the result straight to readStateTree, without building a blob.
std::unique_ptr<juce::XmlElement> xmlOfTree (NewProjectAudioProcessor& p)
{
    return p.writeStateTree().createXml();
}

/** What a restore may touch, beyond the parameters that the blob shows too. */
struct Observable
{
    juce::MemoryBlock blob;
    int preset, program, era;
    // A restore raises these flags when it brings in a text. The blob holds the texts but not the
    // flags, so a flag raised by a rejected restore would show only here.
    bool padMapRestored, rumbleRestored;

    bool operator== (const Observable& o) const
    {
        // The blobs are compared byte for byte, which relies on the writer giving the same text
        // each time for the same state.
        return blob == o.blob && preset == o.preset && program == o.program && era == o.era
               && padMapRestored == o.padMapRestored && rumbleRestored == o.rumbleRestored;
    }
};

Observable observe (NewProjectAudioProcessor& p)
{
    // The order must follow the fields of Observable: with three ints and two bools in a row,
    // swapped values would still compile.
    return { blobOf (p), p.currentPreset.load(), p.getCurrentProgram(), p.currentEra.load(),
             p.padMapRestored.load(), p.rumbleRestored.load() };
}

// Every parameter finite and inside its range, every member inside its range.
void expectSane (NewProjectAudioProcessor& p)
{
    // A failed ASSERT leaves only this function, and the calling test goes on with its next
    // statement. Callers set a SCOPED_TRACE first, so that a failure names its case or iteration.
    for (auto* prm : p.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (prm);
        ASSERT_NE (ranged, nullptr);
        const float value = raw (p, ranged->paramID);
        const auto& range = ranged->getNormalisableRange();
        ASSERT_TRUE (std::isfinite (value)) << ranged->paramID;
        ASSERT_GE (value, range.start) << ranged->paramID;
        ASSERT_LE (value, range.end) << ranged->paramID;
        // The host sees a separate, normalised number, so it is checked for being finite on its
        // own.
        ASSERT_TRUE (std::isfinite (prm->getValue())) << ranged->paramID;
    }
    // These are the limits that the reader clamps to: a root of 15 becomes 11, a scale of 12
    // becomes 9 and a preset of 99 becomes 29.
    ASSERT_GE (p.rootNote.load(), 0);
    ASSERT_LE (p.rootNote.load(), 11);
    ASSERT_GE (p.scaleIndex.load(), 0);
    ASSERT_LE (p.scaleIndex.load(), 9);
    // -1 means no preset, and is what a tree without the property restores to.
    ASSERT_GE (p.currentPreset.load(), -1);
    ASSERT_LE (p.currentPreset.load(), 29);
    for (const auto& points : p.motionPoints)
        for (const auto& point : points)
        {
            // Loaded once, so that the number printed on failure is the one that was tested.
            const float v = point.load();
            ASSERT_TRUE (std::isfinite (v) && v >= -1.0f && v <= 1.0f) << v;
        }
}
}

//==============================================================================
TEST (PluginStateBlob, GoldenHeaderAndLayout)
{
    // Pins the exact bytes that a fresh instance writes: four marker bytes, a four-byte length,
    // the XML text and one zero byte. Saved projects consist of these bytes, so a failure here
    // means that the stored format has changed.
    NewProjectAudioProcessor p;
    const auto blob = blobOf (p);
    const auto* bytes = static_cast<const unsigned char*> (blob.getData());
    const auto size = blob.getSize();
    ASSERT_GT (size, 100u);

    const unsigned char magic[] { 0x56, 0x43, 0x32, 0x21 };
    EXPECT_EQ (std::memcmp (bytes, magic, 4), 0) << "VC2!";
    // The casts come before the shifts because a byte of 0x80 or more shifted by 24 does not fit a
    // signed int. The low byte comes first: 2C 01 00 00 gives 44 + 1 * 256 = 300.
    const juce::uint32 length = bytes[4] | (juce::uint32) bytes[5] << 8 | (juce::uint32) bytes[6] << 16 | (juce::uint32) bytes[7] << 24;
    // The 9 is the 8-byte header plus the final zero byte, so a text of 300 bytes makes a blob of
    // 309.
    EXPECT_EQ (length, size - 9) << "little-endian length of the text";
    EXPECT_EQ (bytes[size - 1], 0) << "the text ends with a zero byte";

    // Built from the length and not up to the first zero byte, so that a zero inside the text
    // stays in the string for the search below to find.
    const std::string text (reinterpret_cast<const char*> (bytes) + 8, length);
    // Searching backwards from position 0 can match only at the very start, so this tests a prefix
    // without scanning the whole text.
    EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMS root=\"0\" scale=\"2\" preset=\"0\">"
                           "<PARAM id=\"rate\" value=\"30000.0\"/><PARAM id=\"bits\" value=\"13.0\"/>", 0), 0u)
        << text.substr (0, 200);
    EXPECT_EQ (text.find_first_of ("\r\n"), std::string::npos) << "one line";
    EXPECT_EQ (text.find ('\0'), std::string::npos);

    // The children are the parameters in creation order.
    const auto xml = juce::parseXML (juce::String (text));
    ASSERT_NE (xml, nullptr);
    // Adding or removing a parameter means changing this number, the loop below, the expected
    // table and the child count in HostileParameterValuesBecomeLegalValues together.
    ASSERT_EQ (xml->getNumChildElements(), 86);
    for (int i = 0; i < 86; ++i)
        EXPECT_EQ (xml->getChildElement (i)->getStringAttribute ("id"), juce::String (expected::parameters[(size_t) i].id));
}

TEST (PluginStateBlob, PropertiesInWriterOrderAndOnlyWhenSet)
{
    NewProjectAudioProcessor p;
    // Joins the attribute names in the order they were written, so that one string comparison
    // checks both which are present and how they are ordered.
    auto names = [&p]
    {
        juce::StringArray list;
        const auto xml = xmlOfTree (p);
        for (int i = 0; i < xml->getNumAttributes(); ++i)
            list.add (xml->getAttributeName (i));
        return list.joinIntoString (",");
    };

    EXPECT_EQ (names(), "root,scale,preset");

    p.setRumbleConfig ("rv=1;on=1;");
    p.setPadMap ("A=1");
    p.shellFinish.exchange (5);
    // Bit 0 of the mask selects the motion property and bit 1 selects motionR. A mask of 2
    // therefore gives motionR alone and 3 gives both, but only while motionState is 3.
    p.motionMask.exchange (2);
    p.motionState.exchange (2);
    EXPECT_EQ (names(), "root,scale,preset,padMap,rumble,skin") << "a loop still recording is not written";

    p.motionState.exchange (3);
    EXPECT_EQ (names(), "root,scale,preset,padMap,rumble,skin,motionR");
    p.motionMask.exchange (3);
    EXPECT_EQ (names(), "root,scale,preset,padMap,rumble,skin,motion,motionR");

    // A property that the last applied tree held is not carried over once its source is gone.
    p.readStateTree (*xmlOfTree (p));
    p.shellFinish.exchange (-1);
    p.motionState.exchange (0);
    // padMap and rumble stay because their texts are still set in the processor, while skin and
    // the loops go because -1 and state 0 mean there is nothing to write.
    EXPECT_EQ (names(), "root,scale,preset,padMap,rumble");
    EXPECT_FALSE (p.parameters.state.hasProperty ("motion")) << "the parameter tree itself holds no state properties";
}

TEST (PluginStateBlob, RoundTripIntoASecondInstance)
{
    NewProjectAudioProcessor source;
    // The checks on the target further down rely on scatter to set the pad map and the rumble text
    // and to leave both loops playing.
    scatter (source, 11);
    source.currentPreset.exchange (12);
    // 0.5 and -0.125 are exact both in binary and in three decimals, so they must come back
    // unchanged. -0.0004 rounds to zero from below and tests that no minus sign is written for it.
    source.motionPoints[0][0].store (0.5f);
    source.motionPoints[1][0].store (-0.125f);
    source.motionPoints[3][255].store (-0.0004f);
    const auto sourceValues = rawValues (source);
    const auto blob = blobOf (source);

    NewProjectAudioProcessor target;
    target.setStateInformation (blob.getData(), (int) blob.getSize());

    const auto values = rawValues (target);
    ASSERT_EQ (values.size(), sourceValues.size());
    for (size_t i = 0; i < values.size(); ++i)
    {
        const juce::String id = expected::parameters[i].id;
        // The ids with this prefix are reset by a restore and so cannot match the source. For the
        // others, the tolerance grows with the value because they pass through decimal text: a
        // value of 48000 may differ by about 0.048, and a value of 0 by one millionth.
        if (id.startsWith ("mo_"))
            EXPECT_EQ (values[i], 0.0f) << id << ": no moment effect survives a restore";
        else
            EXPECT_NEAR (values[i], sourceValues[i], std::abs (sourceValues[i]) * 1.0e-6f + 1.0e-6f) << id;
    }

    EXPECT_EQ (target.rootNote.load(), source.rootNote.load());
    EXPECT_EQ (target.scaleIndex.load(), source.scaleIndex.load());
    EXPECT_EQ (target.currentPreset.load(), 12);
    EXPECT_EQ (target.getCurrentProgram(), 12);
    // The era is held in a member beside the parameter, and the restore has to bring the two into
    // line.
    EXPECT_EQ (target.currentEra.load(), target.getEra());
    EXPECT_EQ (target.getPadMap(), source.getPadMap());
    EXPECT_EQ (target.getRumbleConfig(), "rv=1;on=1;m=0.8;");
    EXPECT_TRUE (target.padMapRestored.load());
    EXPECT_TRUE (target.rumbleRestored.load());
    EXPECT_EQ (target.pendingShell.load(), -1) << "a project restore does not ask for the shell";
    EXPECT_EQ (target.shellFinish.load(), -1);

    EXPECT_EQ (target.motionState.load(), 3);
    EXPECT_EQ (target.motionMask.load(), 3);
    // The source points are rounded the same way as the written text, so exact equality can be
    // asked for and no tolerance is needed.
    for (size_t k = 0; k < 4; ++k)
        for (size_t i = 0; i < 256; ++i)
            ASSERT_EQ (target.motionPoints[k][i].load(), toThreeDecimals (source.motionPoints[k][i].load())) << k << "/" << i;
    EXPECT_EQ (target.motionPoints[0][0].load(), 0.5f);
    EXPECT_EQ (target.motionPoints[1][0].load(), -0.125f);
    EXPECT_TRUE (textOf (blob).contains ("0.500,-0.125;")) << "three fixed decimals";
    EXPECT_FALSE (textOf (blob).contains ("-0.000")) << "a value that rounds to zero is written as 0.000";

    // The restored state is a fixed point: writing it again and restoring that changes nothing.
    const auto again = blobOf (target);
    NewProjectAudioProcessor third;
    third.setStateInformation (again.getData(), (int) again.getSize());
    EXPECT_EQ (blobOf (third), again);
}

//==============================================================================
TEST (PluginStateTree, PropertiesAreClampedOrDefaulted)
{
    struct Case
    {
        const char* attribute;
        const char* text; // nullptr: absent
        int expected;
    };
    // Text that is not a number reads as 0 and is then clamped like any other number. A missing
    // attribute differs: the preset becomes -1, while root and scale keep the 4 and 6 set before
    // the restore.
    const Case cases[] {
        { "preset", "99", 29 }, { "preset", nullptr, -1 }, { "preset", "-7", -1 }, { "preset", "abc", 0 }, { "preset", "4", 4 },
        { "root", "-3", 0 }, { "root", "15", 11 }, { "root", nullptr, 4 }, { "root", "7", 7 }, { "root", "x", 0 },
        { "scale", "12", 9 }, { "scale", nullptr, 6 }, { "scale", "-1", 0 }, { "scale", "3", 3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.attribute) + "=" + (c.text != nullptr ? c.text : "(absent)"));
        NewProjectAudioProcessor p;
        // 4 and 6 differ from the values of a fresh instance, 0 and 2, so a value that was kept
        // can be told from one that was reset.
        p.rootNote.exchange (4);
        p.scaleIndex.exchange (6);
        auto xml = xmlOfTree (p);
        // Removed in every case, so that a null text really leaves the attribute absent and not at
        // its written value.
        xml->removeAttribute (c.attribute);
        if (c.text != nullptr)
            xml->setAttribute (c.attribute, c.text);
        p.readStateTree (*xml);

        const juce::String attribute (c.attribute);
        const int actual = attribute == "preset" ? p.currentPreset.load() : attribute == "root" ? p.rootNote.load() : p.scaleIndex.load();
        EXPECT_EQ (actual, c.expected);
        // A program index cannot express "no preset", so a preset of -1 is reported as program 0.
        if (attribute == "preset")
            EXPECT_EQ (p.getCurrentProgram(), juce::jmax (0, c.expected)) << "the program follows a restored preset";
    }
}

TEST (PluginStateTree, OtherRootsChangeNothingAndCaseIsIgnored)
{
    NewProjectAudioProcessor p;
    const auto before = observe (p);

    auto xml = xmlOfTree (p);
    xml->setTagName ("PARAMETERS");
    // A tree taken by mistake would show at once as preset 7. The same XML is then offered under a
    // tag that is accepted, which proves that the tag alone made the difference.
    xml->setAttribute ("preset", 7);
    p.readStateTree (*xml);
    EXPECT_TRUE (observe (p) == before);

    xml->setTagName ("params");
    p.readStateTree (*xml);
    EXPECT_EQ (p.currentPreset.load(), 7) << "the tag is compared ignoring case";
}

TEST (PluginStateTree, PadMapAndRumbleTextsAreHandedToTheEditor)
{
    NewProjectAudioProcessor p;
    p.setPadMap ("mine");
    p.setRumbleConfig ("rv=1;m=0.5;");

    auto xml = xmlOfTree (p);
    // One text is made empty and the other is removed. Both must leave the processor's own text
    // alone and must not raise a flag.
    xml->setAttribute ("padMap", "");
    xml->removeAttribute ("rumble");
    p.readStateTree (*xml);
    EXPECT_EQ (p.getPadMap(), "mine") << "an empty text leaves the current one";
    EXPECT_FALSE (p.padMapRestored.load());
    EXPECT_FALSE (p.rumbleRestored.load());

    xml->setAttribute ("padMap", "theirs");
    xml->setAttribute ("rumble", "rv=1;m=1.0;");
    p.readStateTree (*xml);
    EXPECT_EQ (p.getPadMap(), "theirs");
    EXPECT_EQ (p.getRumbleConfig(), "rv=1;m=1.0;");
    // The exchange reads and clears the flag in one step, so a restore that raises it again at
    // that moment is not lost, as it could be between a separate load and store.
    EXPECT_TRUE (p.padMapRestored.exchange (false)) << "the editor takes the flag and decides what to do";
    EXPECT_TRUE (p.rumbleRestored.exchange (false));
}

TEST (PluginStateTree, MotionLoops)
{
    // A loop is text made of "x,y;" records, with up to 256 points. Arrays 0 and 1 of motionPoints
    // hold x and y of the PERFORM loop, arrays 2 and 3 those of the MOODS loop.
    NewProjectAudioProcessor p;
    for (auto& points : p.motionPoints)
        for (auto& point : points)
            point.store (0.25f);

    struct Case
    {
        const char* motion;     // nullptr: absent
        const char* moodMotion; // nullptr: absent
        int mask;
        float x0, y0, x1, y1; // PERFORM (or, with only motionR, MOODS) points 0 and 1 afterwards
    };
    // Points without a record keep the 0.25 stored beforehand. In the third row 1e30 is held to 1
    // and 2 to 1, while -inf counts as no number and gives 0, not -1.
    const Case cases[] {
        { "0.5,-0.125;", nullptr, 1, 0.5f, -0.125f, 0.25f, 0.25f },       // one record: the rest keep their values
        { "0.7;-0.3,0.2", nullptr, 1, 0.7f, 0.0f, -0.3f, 0.2f },          // no comma: y is 0; no final ";"
        { "1e30,nan;-inf,2;", nullptr, 1, 1.0f, 0.0f, 0.0f, 1.0f },      // outside the travel: held to it; not a number: 0
        { "abc,;,x;", nullptr, 1, 0.0f, 0.0f, 0.0f, 0.0f },              // the lenient reader gives 0
        { nullptr, "0.1,0.2;0.3,0.4;", 2, 0.1f, 0.2f, 0.3f, 0.4f },
        { "", nullptr, 0, 0.25f, 0.25f, 0.25f, 0.25f },                   // empty: no loop, points untouched
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.motion != nullptr ? c.motion : "-") + " / " + (c.moodMotion != nullptr ? c.moodMotion : "-"));
        for (auto& points : p.motionPoints)
            for (auto& point : points)
                point.store (0.25f);
        // Both loops are marked as playing before each restore, so the mask and state checked
        // afterwards must come from the restore and not from the previous case.
        p.motionState.exchange (3);
        p.motionMask.exchange (3);

        auto xml = xmlOfTree (p);
        // With state and mask both at 3 the writer has just put both loops in the XML, so they are
        // taken out before the case adds its own.
        xml->removeAttribute ("motion");
        xml->removeAttribute ("motionR");
        if (c.motion != nullptr)
            xml->setAttribute ("motion", c.motion);
        if (c.moodMotion != nullptr)
            xml->setAttribute ("motionR", c.moodMotion);
        p.readStateTree (*xml);

        EXPECT_EQ (p.motionMask.load(), c.mask);
        EXPECT_EQ (p.motionState.load(), c.mask != 0 ? 3 : 0) << "a restore without loops stops the loop";
        // Index of the x array to inspect, with y in the next one. The case without any loop looks
        // at PERFORM too, where the 0.25 must be untouched.
        const size_t xs = c.mask == 2 ? 2 : 0;
        EXPECT_FLOAT_EQ (p.motionPoints[xs][0].load(), c.x0);
        EXPECT_FLOAT_EQ (p.motionPoints[xs + 1][0].load(), c.y0);
        EXPECT_FLOAT_EQ (p.motionPoints[xs][1].load(), c.x1);
        EXPECT_FLOAT_EQ (p.motionPoints[xs + 1][1].load(), c.y1);
        // No case here has more than two records, so the last point must still hold its earlier
        // value.
        EXPECT_FLOAT_EQ (p.motionPoints[xs][255].load(), 0.25f);
    }

    // More than 256 records: the extra ones are ignored.
    juce::String text;
    // Records 256 to 299 carry an x of 0.9, which would show if one of them replaced the last
    // point. y alternates between 0 and 1, so point 255, being odd, must end with y = 1 and x =
    // 0.001.
    for (int i = 0; i < 300; ++i)
        text << (i < 256 ? "0.001" : "0.9") << "," << juce::String (i % 2) << ";";
    auto xml = xmlOfTree (p);
    xml->setAttribute ("motion", text);
    p.readStateTree (*xml);
    EXPECT_FLOAT_EQ (p.motionPoints[0][255].load(), 0.001f);
    EXPECT_FLOAT_EQ (p.motionPoints[1][255].load(), 1.0f);

    // A loop stopped after a restore is not written again.
    p.motionState.exchange (0);
    // Only the state was set to 0. The mask still names the loop, so the state alone must be
    // enough to keep it out of the tree.
    EXPECT_FALSE (xmlOfTree (p)->hasAttribute ("motion"));
}

TEST (PluginStateTree, HostileParameterValuesBecomeLegalValues)
{
    struct Case
    {
        const char* id;
        const char* value; // nullptr: no value attribute
        float expected;
    };
    // A fresh instance holds a rate of 30000 and 13 bits, not the defaults of 48000 and 16, so a
    // default seen here proves a reset and not a value left alone. A finite number is instead
    // moved to the nearest end of the range: -5e9 gives 4000.
    const Case cases[] {
        { qsParamId::rate, "nan", 48000.0f },     // no usable value: the default
        { qsParamId::rate, "inf", 48000.0f },
        { qsParamId::bits, "1e39", 16.0f },       // beyond a float
        { qsParamId::rate, nullptr, 48000.0f },   // as the framework reads a PARAM without a value
        { qsParamId::rate, "-5e9", 4000.0f },     // clamped
        { qsParamId::rate, "abc", 4000.0f },      // reads as 0, clamped
        { qsParamId::rate, "12345.6", 12346.0f }, // snapped to the step
        { qsParamId::era, "8.6", 8.0f },
        { qsParamId::era, "-2", 0.0f },
        { qsParamId::fxAll, "0.3", 0.0f },
        { qsParamId::fxAll, "0.7", 1.0f },
        { qsParamId::fgrid, "2.4", 2.0f },
        { qsParamId::fsemi, "99", 24.0f },
        { qsParamId::limCeil, "5", 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + "=" + (c.value != nullptr ? c.value : "(none)"));
        // A new instance per case, so that a value restored by one case cannot pass for the result
        // of the next.
        NewProjectAudioProcessor p;
        auto xml = xmlOfTree (p);
        for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
            if (child->getStringAttribute ("id") == c.id)
            {
                // Only attributes change inside the loop, never the list of children, so the
                // iterator stays valid.
                child->removeAttribute ("value");
                if (c.value != nullptr)
                    child->setAttribute ("value", c.value);
            }
        p.readStateTree (*xml);
        EXPECT_FLOAT_EQ (raw (p, c.id), c.expected);
        expectSane (p);
    }

    // Unknown ids, duplicates and other children: the known ones count (the last of a duplicate wins), the rest goes.
    NewProjectAudioProcessor p;
    p.setParameterValue (qsParamId::bits, 9.0f);
    auto xml = xmlOfTree (p);
    xml->deleteAllChildElements();
    xml->createNewChildElement ("PARAM")->setAttribute ("id", "nonsense");
    xml->createNewChildElement ("PARAM")->setAttribute ("id", "rate");
    // Child 0 is the unknown id, so index 1 is the first of the two rate entries.
    xml->getChildElement (1)->setAttribute ("value", "10000");
    auto* second = xml->createNewChildElement ("PARAM");
    second->setAttribute ("id", "rate");
    second->setAttribute ("value", "20000");
    // The id is a real one, so only the tag name can exclude this child.
    xml->createNewChildElement ("JUNK")->setAttribute ("id", "tone");
    p.readStateTree (*xml);
    EXPECT_FLOAT_EQ (raw (p, qsParamId::rate), 20000.0f);
    EXPECT_FLOAT_EQ (raw (p, qsParamId::bits), 9.0f) << "a parameter the tree does not mention keeps its value";
    // The incoming tree had four children. The reader must merge them into the live tree and not
    // replace it, or the parameters that were not mentioned would lose their nodes.
    EXPECT_EQ (p.parameters.state.getNumChildren(), 86) << "the live tree holds exactly one child per parameter";
    EXPECT_FALSE (p.parameters.state.getChildWithProperty ("id", "nonsense").isValid());
}

//==============================================================================
TEST (PluginStateBlob, BadBlobsChangeNothing)
{
    NewProjectAudioProcessor reference;
    const auto goodText = textOf (blobOf (reference));
    auto withText = [] (const juce::String& t) { return blobWithText (t); };
    auto bytes = [] (std::initializer_list<int> list)
    {
        juce::MemoryBlock b;
        // Appends the first byte of the int, which on a little-endian machine is its low byte, so
        // each list entry adds one byte to the block.
        for (int v : list)
            b.append (&v, 1);
        return b;
    };
    // Takes the block by value, so each altered blob is a separate copy and the good one can be
    // used again.
    auto retagged = [] (juce::MemoryBlock b, int byteIndex, int value)
    {
        static_cast<unsigned char*> (b.getData())[byteIndex] = (unsigned char) value;
        return b;
    };
    auto withLength = [] (juce::MemoryBlock b, juce::uint32 length)
    {
        // The length field sits at offset 4 and is stored little-endian whatever the machine's own
        // byte order.
        const auto le = juce::ByteOrder::swapIfBigEndian (length);
        std::memcpy (static_cast<char*> (b.getData()) + 4, &le, 4);
        return b;
    };

    // 200000 open elements would exhaust the stack of a parser that calls itself for each level.
    // The preset on the root would show if the start of the text were applied before the failure.
    const auto deep = "<PARAMS preset=\"5\">" + juce::String::repeatedString ("<a>", 200000);

    juce::MemoryBlock badUtf8 = withText ("<PARAMS preset=\"5\" padMap=\"xy\"/>");
    // The text begins after the 8 header bytes, and its character 27 is the x of "xy". The byte
    // 0xff never occurs in valid UTF-8.
    static_cast<unsigned char*> (badUtf8.getData())[8 + 27] = 0xff;

    const auto good = withText (goodText.replace ("preset=\"0\"", "preset=\"5\""));

    struct Case
    {
        const char* what;
        juce::MemoryBlock blob;
    };
    // A cut at 100 falls inside the first PARAM, which covers characters 77 to 110, so the root
    // never closes. The entity refers to itself twice and could be expanded without end. 1114112
    // is 0x110000, one above the last Unicode code point.
    const Case cases[] {
        { "empty", {} },
        { "exactly 8 bytes", bytes ({ 0x56, 0x43, 0x32, 0x21, 1, 0, 0, 0 }) },
        { "fourth byte not !", retagged (good, 3, '?') },
        { "length 0", withLength (good, 0) },
        { "negative length", withLength (good, 0x80000000u) },
        { "not XML", withText ("hello, host") },
        { "another root", withText ("<?xml version=\"1.0\"?> <PRESET preset=\"5\"/>") },
        { "truncated", withText (goodText.substring (0, goodText.length() / 2)) },
        { "length cuts the text", withLength (good, 100) },
        { "deep nesting", withText (deep) },
        { "document type with entities",
          withText ("<?xml version=\"1.0\"?><!DOCTYPE PARAMS [<!ENTITY a \"&a;&a;\">]><PARAMS preset=\"5\" padMap=\"&a;\"/>") },
        { "unfinished character reference", withText ("<PARAMS preset=\"5\" padMap=\"&#x") },
        { "unknown entity", withText ("<PARAMS preset=\"5\" padMap=\"&nbsp;\"/>") },
        { "character reference out of range", withText ("<PARAMS preset=\"5\" padMap=\"&#1114112;\"/>") },
        { "invalid UTF-8", badUtf8 },
        { "raw < in an attribute", withText ("<PARAMS preset=\"5\" padMap=\"<a>\"/>") },
        { "unclosed root", withText ("<PARAMS preset=\"5\">") },
    };

    NewProjectAudioProcessor p;
    scatter (p, 3);
    // Cleared first, because raising a flag that is already up would make no difference to the
    // snapshot.
    p.padMapRestored.exchange (false);
    p.rumbleRestored.exchange (false);
    // Taken once for all cases on the same instance, so a change made by one blob also fails the
    // cases after it.
    const auto before = observe (p);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        p.setStateInformation (c.blob.getData(), (int) c.blob.getSize());
        EXPECT_TRUE (observe (p) == before);
    }
    p.setStateInformation (nullptr, 100);
    EXPECT_TRUE (observe (p) == before);

    // A length field beyond the bytes present: the bytes that are there are read.
    const auto longLength = withLength (good, 0x7fffffff);
    // 0x7fffffff is still positive as a signed number and is cut down to the bytes present, unlike
    // 0x80000000 above, which is negative and rejected.
    p.setStateInformation (longLength.getData(), (int) longLength.getSize());
    EXPECT_EQ (p.currentPreset.load(), 5);

    // What our own writer produces passes the reader's checks: escapes, comments and every kind of character.
    p.setPadMap (juce::String::fromUTF8 ("<a & \"b\"> '\xc3\xa9' \xe2\x82\xac \xf0\x9f\x8e\xae\t\n;"));
    const auto escaped = blobOf (p);
    NewProjectAudioProcessor q;
    q.setStateInformation (escaped.getData(), (int) escaped.getSize());
    EXPECT_EQ (q.getPadMap(), p.getPadMap());
}

TEST (PluginStateBlob, FuzzedBlobsNeverHarm)
{
    NewProjectAudioProcessor source;
    scatter (source, 99);
    const auto seedBlob = blobOf (source);

    const char* tokens[] { "<", ">", "/>", "</PARAMS>", "<PARAM id=\"rate\" value=\"nan\"/>", "<PARAM id=\"era\" value=\"1e30\"/>",
                           "&#x", "&#", "&amp;", "&#1114112;", "<!DOCTYPE a [<!ENTITY x \"&x;\">]>", "<!--", "-->",
                           "<![CDATA[", "]]>", "<?", "?>", "\"", "'", "=", "\xff", "\xc0\x80", "\xf4\x90\x80\x80",
                           " motion=\"", ";", ",", "9e99", "-", "<a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a>" };

    // The fixed seed makes each run the same. The instance p is kept through all iterations, so
    // replaying a failure means running from the first iteration up to the one named in the trace.
    juce::Random random (0x5eed);
    NewProjectAudioProcessor p;
    int accepted = 0;

    for (int iteration = 0; iteration < 4000; ++iteration)
    {
        // Each iteration starts again from the good blob. With at most four changes on top, a
        // useful share of the blobs still reads.
        juce::MemoryBlock blob (seedBlob);
        const int mutations = 1 + random.nextInt (4);

        for (int m = 0; m < mutations; ++m)
        {
            // Size and address are fetched again for each mutation, because the previous one may
            // have resized or moved the block, or left it empty.
            const auto size = (int) blob.getSize();
            auto* data = static_cast<unsigned char*> (blob.getData());
            const int at = size > 0 ? random.nextInt (size) : 0;

            switch (random.nextInt (8))
            {
                case 0: if (size > 0) data[at] ^= (unsigned char) (1 << random.nextInt (8)); break;
                case 1: if (size > 0) data[at] = (unsigned char) random.nextInt (256); break;
                case 2: blob.setSize ((size_t) at); break;
                case 3:
                {
                    // The range ends before the end of the block: with size 100 and position 90,
                    // the length is 0 to 9. The bytes are copied out first because inserting can
                    // move the memory they come from.
                    const int length = random.nextInt (juce::jmax (1, size - at));
                    juce::MemoryBlock copy (data + at, (size_t) length);
                    blob.insert (copy.getData(), copy.getSize(), (size_t) random.nextInt (size + 1));
                    break;
                }
                case 4: blob.removeSection ((size_t) at, (size_t) random.nextInt (64)); break;
                case 5:
                {
                    const char* token = tokens[random.nextInt ((int) std::size (tokens))];
                    // Aims past the 8-byte header so that the token lands in the text. In a block
                    // shorter than that, the insert position is limited to the end.
                    blob.insert (token, std::strlen (token), (size_t) (8 + random.nextInt (juce::jmax (1, size - 8))));
                    break;
                }
                case 6:
                    if (size >= 8)
                    {
                        // Zero, two values that are negative as signed numbers, and a random
                        // length that may exceed the real size by up to 49 bytes.
                        const juce::uint32 lengths[] { 0u, 0xffffffffu, 0x80000000u, (juce::uint32) random.nextInt (size + 50) };
                        const auto le = juce::ByteOrder::swapIfBigEndian (lengths[random.nextInt (4)]);
                        std::memcpy (data + 4, &le, 4);
                    }
                    break;
                default:
                {
                    // Splice a random number into a value.
                    const juce::String number (random.nextDouble() * std::pow (10.0, random.nextInt (60) - 20) * (random.nextBool() ? 1 : -1));
                    // The exponent runs from -20 to 39, so some numbers exceed the largest float,
                    // about 3.4e38. The position may fall anywhere, header included.
                    blob.insert (number.toRawUTF8(), (size_t) number.getNumBytesAsUTF8(), (size_t) random.nextInt (juce::jmax (1, size)));
                    break;
                }
            }
        }

        SCOPED_TRACE ("iteration " + juce::String (iteration));
        // The parser decides which rule applies. A blob it refuses must change nothing, so a
        // snapshot is needed. One that reads may change the state, so only the ranges are checked
        // and the empty snapshot is never compared.
        const bool readable = qsState::xmlFromStateBlob (blob.getData(), (int) blob.getSize()) != nullptr;
        const auto before = readable ? Observable {} : observe (p);

        p.setStateInformation (blob.getData(), (int) blob.getSize());

        if (readable)
            ++accepted;
        else
            ASSERT_TRUE (observe (p) == before) << "a blob that does not read changes nothing";
        expectSane (p);

        if (iteration % 200 == 0)
        {
            // Whatever came in, what the processor writes now reads back to itself.
            const auto written = blobOf (p);
            NewProjectAudioProcessor fresh;
            // A fresh instance must reproduce the same bytes, so no accepted blob may leave a
            // value in p that the writer cannot express. This runs for 20 of the 4000 iterations.
            fresh.setStateInformation (written.getData(), (int) written.getSize());
            ASSERT_EQ (blobOf (fresh), written);
        }
    }

    EXPECT_GT (accepted, 100) << "the mutations also produce blobs that read, so the apply path is exercised";
    // The upper bound makes sure that the rejecting path is exercised as well.
    EXPECT_LT (accepted, 3900);
}

//==============================================================================
TEST (AbCompare, FirstSwitchCopiesTheSoundIntoBothSides)
{
    NewProjectAudioProcessor p;
    const auto before = blobOf (p);

    // No side holds anything yet, so the first switch stores the present sound in both, and moving
    // to the other side cannot be heard.
    p.switchAb (1);
    EXPECT_EQ (p.abSide.load(), 1);
    ASSERT_TRUE (p.abStates[0].isValid());
    ASSERT_TRUE (p.abStates[1].isValid());
    EXPECT_TRUE (p.abStates[0].isEquivalentTo (p.abStates[1]));
    EXPECT_EQ (blobOf (p), before) << "nothing audible changes";

    p.setParameterValue (qsParamId::rate, 11000.0f);
    // A ValueTree is a handle to shared data, so without createCopy the later comparison would
    // hold the tree against itself.
    const auto storedA = p.abStates[0].createCopy();
    p.switchAb (1);
    EXPECT_EQ (raw (p, qsParamId::rate), 11000.0f) << "a second switch to the heard side does nothing";
    EXPECT_TRUE (p.abStates[0].isEquivalentTo (storedA));

    NewProjectAudioProcessor q;
    q.switchAb (5);
    EXPECT_EQ (q.abSide.load(), 1) << "the side is clamped";
    q.switchAb (-3);
    EXPECT_EQ (q.abSide.load(), 0);
}

TEST (AbCompare, EachSideKeepsItsSoundAndPreset)
{
    NewProjectAudioProcessor p;
    p.applyPreset (3, false);
    // Set after the preset, which would otherwise overwrite it. Side A is now preset 3 with a rate
    // of 10000, and side B below becomes preset 5 with 20000 and a playing loop.
    p.setParameterValue (qsParamId::rate, 10000.0f);

    p.switchAb (1);
    p.applyPreset (5, false);
    p.setParameterValue (qsParamId::rate, 20000.0f);
    p.motionMask.exchange (1);
    p.motionState.exchange (3);

    // Switching first stores the side being left and then restores the other, so the edits and the
    // loop made on B are captured here without a separate save.
    p.switchAb (0);
    EXPECT_EQ (raw (p, qsParamId::rate), 10000.0f);
    EXPECT_EQ (p.currentPreset.load(), 3);
    EXPECT_EQ (p.currentEra.load(), p.getEra());
    EXPECT_EQ (p.motionState.load(), 0) << "side A had no loop";

    p.switchAb (1);
    EXPECT_EQ (raw (p, qsParamId::rate), 20000.0f);
    EXPECT_EQ (p.currentPreset.load(), 5);
    EXPECT_EQ (p.motionState.load(), 3);

    // Copy B over A: A now sounds like B.
    p.copyAbToOther();
    // Edited after the copy. A must show 20000 and not 30000, which proves that the copy was taken
    // at the time of the call and does not follow later edits.
    p.setParameterValue (qsParamId::rate, 30000.0f);
    p.switchAb (0);
    EXPECT_EQ (raw (p, qsParamId::rate), 20000.0f);
    EXPECT_EQ (p.currentPreset.load(), 5);
}
