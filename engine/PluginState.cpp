/*
 * Saves and restores the plugin's settings as a value tree turned into XML, both for the host's
 * binary blob and for the two A/B slots. Incoming bytes go through xmlFromStateBlob, which checks
 * the header, and parseStateXml, which checks encoding and shape before the XML parser sees the
 * text. readStateTree then decodes the whole tree into a DecodedState and changes live values only
 * once that is complete. writeStateTree goes the other way, gathering parameters, atomics and two
 * strings. Those strings are shared under stateLock, while the other live values are read and
 * written as atomics.
 */
#include "engine/PluginState.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/FactoryPresets.h"
#include "engine/ParameterIds.h"
#include "engine/PluginProcessor.h"

//==============================================================================
// Reading state text safely.

namespace qsState
{
namespace
{
// Our own tree is two levels deep; a few more leave room without letting the reader recurse far.
constexpr int maxNesting = 16;

// Decodes each sequence to its code point, because checking the bit patterns alone would let
// overlong forms and surrogates through. An empty range counts as valid.
bool isValidUtf8 (const unsigned char* p, size_t n) noexcept
{
    // Indexed by the number of continuation bytes: a code below its entry would have fitted in a
    // shorter sequence. Entry 0 is unused in practice, since single bytes are handled earlier.
    static constexpr juce::uint32 smallestOfLength[] { 0, 0x80, 0x800, 0x10000 };

    for (size_t i = 0; i < n;)
    {
        const auto lead = p[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // The lead byte gives the number of continuation bytes and the top bits of the code. For
        // 0xC3 0xA9, extra is 1 and code starts at 3; the next byte makes it (3 << 6) | 0x29 =
        // 0xE9. A stray continuation byte matches no case and is refused.
        int extra = 0;
        juce::uint32 code = 0;

        if ((lead & 0xe0) == 0xc0)      { extra = 1; code = lead & 0x1fu; }
        else if ((lead & 0xf0) == 0xe0) { extra = 2; code = lead & 0x0fu; }
        else if ((lead & 0xf8) == 0xf0) { extra = 3; code = lead & 0x07u; }
        else return false;

        // A sequence needs extra + 1 bytes counted from the lead. A three-byte lead with just one
        // byte after it gives 2 <= 2 and is refused before the loop below could read past the end.
        if (n - i <= (size_t) extra)
            return false;

        for (int k = 1; k <= extra; ++k)
        {
            const auto next = p[i + (size_t) k];

            if ((next & 0xc0) != 0x80)
                return false;

            code = (code << 6) | (next & 0x3fu);
        }

        // Refuses overlong forms, values beyond the Unicode range and surrogate halves. For
        // example 0xC0 0xAF decodes to 0x2F, which is below 0x80, so it fails.
        if (code < smallestOfLength[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;

        i += (size_t) extra + 1;
    }

    return true;
}

/** Walks the text once the way the framework's reader does, refusing what our writer never produces and what would
    let that reader recurse deeply (nesting, entities from a document type) or run past the end (an unfinished
    character reference). */
class ShapeCheck
{
public:
    ShapeCheck (const char* textIn, size_t sizeIn) noexcept : text (textIn), size (sizeIn) {}

    bool run() noexcept
    {
        // depth counts elements still open, and inTag is true between an opening "<" and its
        // closing ">". Tag names are not compared; only the count has to balance.
        int depth = 0;
        bool inTag = false;

        while (pos < size)
        {
            const char c = text[pos];

            if (inTag)
            {
                // Quoted values are skipped as a unit so that a ">" or "/>" inside one does not
                // end the tag.
                if (c == '"' || c == '\'')
                {
                    if (! skipQuoted (c))
                        return false;
                }
                else if (c == '/' && startsWith ("/>"))
                {
                    // A self-closing element was counted when its "<" was seen, so it has to be
                    // taken off again here.
                    --depth;
                    inTag = false;
                    pos += 2;
                }
                else if (c == '>')
                {
                    inTag = false;
                    ++pos;
                }
                else if (c == '<' || c == '&')
                {
                    return false;
                }
                else
                {
                    ++pos;
                }
            }
            else if (c == '<')
            {
                // The longer prefixes must be tried before "<!", or comments and CDATA sections
                // would be refused along with document types.
                if (startsWith ("<!--"))
                {
                    if (! skipPast (4, "-->"))
                        return false;
                }
                else if (startsWith ("<![CDATA["))
                {
                    if (! skipPast (9, "]]>"))
                        return false;
                }
                else if (startsWith ("<?"))
                {
                    if (! skipPast (2, "?>"))
                        return false;
                }
                else if (startsWith ("<!"))
                {
                    return false; // a document type: never ours, and its entities are expanded recursively
                }
                else if (startsWith ("</"))
                {
                    // A closing tag with no element open takes depth to -1 and fails at once, so a
                    // later opening tag cannot balance it out.
                    if (--depth < 0 || ! skipPast (2, ">"))
                        return false;
                }
                else
                {
                    // Sixteen open elements pass and the seventeenth is refused. A self-closing
                    // element counts too while its tag is being read.
                    if (++depth > maxNesting)
                        return false;
                    inTag = true;
                    ++pos;
                }
            }
            else if (c == '&')
            {
                if (! skipEntity())
                    return false;
            }
            else
            {
                ++pos;
            }
        }

        // Text that ends inside a tag or with elements still open is incomplete. Text with no
        // element at all passes this test and is left to the parser.
        return ! inTag && depth == 0;
    }

private:
    bool startsWith (const char* s) const noexcept
    {
        const auto length = std::strlen (s);
        return size - pos >= length && std::memcmp (text + pos, s, length) == 0;
    }

    // Only the text is lowered, so s must be given in lower case.
    bool startsWithIgnoreCase (const char* s) const noexcept
    {
        const auto length = std::strlen (s);
        if (size - pos < length)
            return false;
        for (size_t k = 0; k < length; ++k)
            if (juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) (unsigned char) text[pos + k]) != (juce::juce_wchar) s[k])
                return false;
        return true;
    }

    // Moves pos just behind the terminator, or returns false if there is none. The prefix is
    // stepped over first so that its own characters cannot count as the terminator: in "<!-->" the
    // search starts at ">" and does not find "-->". The caller must have matched the prefix
    // already.
    bool skipPast (size_t prefixLength, const char* terminator) noexcept
    {
        pos += prefixLength;
        const auto length = std::strlen (terminator);

        for (; size - pos >= length; ++pos)
        {
            if (std::memcmp (text + pos, terminator, length) == 0)
            {
                pos += length;
                return true;
            }
        }

        return false;
    }

    // Expects pos on the opening quote and leaves it behind the matching one. The other kind of
    // quote is ordinary text in between.
    bool skipQuoted (char quote) noexcept
    {
        ++pos;

        while (pos < size)
        {
            const char c = text[pos];

            if (c == quote)
            {
                ++pos;
                return true;
            }

            if (c == '<')
                return false;

            if (c == '&')
            {
                if (! skipEntity())
                    return false;
            }
            else
            {
                ++pos;
            }
        }

        return false;
    }

    // Accepts the five predefined names in either case and numeric references, and needs the
    // closing ";" in both forms. On success pos is behind the ";"; after a failure pos is of no
    // further use, because run gives up.
    bool skipEntity() noexcept
    {
        ++pos;

        for (const char* named : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            if (startsWithIgnoreCase (named))
            {
                pos += std::strlen (named);
                return true;
            }
        }

        if (pos >= size || text[pos] != '#')
            return false;

        ++pos;
        const bool hex = pos < size && (text[pos] == 'x' || text[pos] == 'X');
        if (hex)
            ++pos;

        juce::uint32 value = 0;
        int digits = 0;

        for (; pos < size && text[pos] != ';'; ++pos)
        {
            const int digit = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) text[pos])
                                  : (text[pos] >= '0' && text[pos] <= '9' ? text[pos] - '0' : -1);

            // Six hex or seven decimal digits are enough for 0x10FFFF (1114111) and keep value far
            // from overflowing 32 bits. Leading zeros count as digits, so an eight-digit decimal
            // reference is refused even if its value is small.
            if (digit < 0 || ++digits > (hex ? 6 : 7))
                return false;

            value = value * (hex ? 16u : 10u) + (juce::uint32) digit;
        }

        // Reaching the end here means the ";" was never found. For "&#x41;" the loop leaves value
        // at 4 * 16 + 1 = 65 with pos on the ";".
        if (pos >= size || digits == 0 || value == 0 || value > 0x10ffff)
            return false;

        ++pos;
        return true;
    }

    const char* text;
    size_t size;
    // Never exceeds size, which is what keeps the unsigned size - pos in the helpers from wrapping
    // round.
    size_t pos = 0;
};
}

// Returns null for text that is missing, empty, too long or malformed, so callers need only test
// the pointer.
std::unique_ptr<juce::XmlElement> parseStateXml (const char* text, size_t numBytes)
{
    if (text == nullptr)
        return {};

    // The text ends at the first zero byte, if there is one, so the checks and the parser all work
    // on the same bytes.
    if (const auto* zero = static_cast<const char*> (std::memchr (text, 0, numBytes)))
        numBytes = (size_t) (zero - text);

    // The length is passed on as an int below, so a larger one must be turned away before the
    // cast.
    if (numBytes == 0 || numBytes > (size_t) std::numeric_limits<int>::max())
        return {};

    if (! isValidUtf8 (reinterpret_cast<const unsigned char*> (text), numBytes) || ! ShapeCheck (text, numBytes).run())
        return {};

    return juce::parseXML (juce::String::fromUTF8 (text, (int) numBytes));
}

// Expects the layout that copyXmlToBinary writes: four bytes of magic, a four-byte little-endian
// length, then the text. A blob of eight bytes or fewer has no room for text.
std::unique_ptr<juce::XmlElement> xmlFromStateBlob (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != blobMagic)
        return {};

    const auto length = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (bytes + 4));

    if (length <= 0)
        return {};

    // The stored length is only a claim, so the smaller of the two counts is used. A 108-byte blob
    // claiming 500 bytes yields 100; one claiming 40 yields 40.
    return parseStateXml (bytes + 8, (size_t) juce::jmin (sizeInBytes - 8, (int) length));
}
}

//==============================================================================
// The state tree.

namespace
{
// Loop n keeps its x values in points array 2n and its y values in 2n + 1, and owns bit n of the
// motion mask.
constexpr int motionLoops = 2;

// Loop points come back from text written by anyone; the chain must only ever see stick positions.
float stickPosition (float value) noexcept
{
    return std::isfinite (value) ? juce::jlimit (-1.0f, 1.0f, value) : 0.0f;
}

// Writes one "x,y;" record per step with three decimals, the form readMotionText takes back.
juce::String motionText (const std::array<std::atomic<float>, NewProjectAudioProcessor::motionSteps>& xs,
                         const std::array<std::atomic<float>, NewProjectAudioProcessor::motionSteps>& ys)
{
    auto number = [] (float value)
    {
        // Rounded first so that a tiny negative value is written as 0.000, not -0.000.
        auto rounded = std::round ((double) stickPosition (value) * 1000.0) / 1000.0;
        // Negative zero compares equal to zero, so this assignment drops the sign: -0.0004 rounds
        // to -0.0 and leaves as 0.0.
        if (rounded == 0.0)
            rounded = 0.0;
        return juce::String (rounded, 3);
    };

    juce::String text;
    // The longest record is "-1.000,-1.000;", which is 14 characters.
    text.preallocateBytes ((size_t) NewProjectAudioProcessor::motionSteps * 14);

    for (size_t i = 0; i < xs.size(); ++i)
        text << number (xs[i].load (std::memory_order_relaxed)) << ',' << number (ys[i].load (std::memory_order_relaxed)) << ';';

    return text;
}

// Reads at most 256 records "x,y;" over the given points; records beyond the text keep their values.
void readMotionText (const juce::String& text, std::array<float, NewProjectAudioProcessor::motionSteps>& xs,
                     std::array<float, NewProjectAudioProcessor::motionSteps>& ys)
{
    auto p = text.getCharPointer();

    for (size_t j = 0; j < xs.size(); ++j)
    {
        const auto start = p;
        while (! p.isEmpty() && *p != ';')
            ++p;

        // For "0.5,-2;0.25" the first token gives x 0.5 and y -1 after clamping; the second has no
        // comma and gives x 0.25 and y 0. An empty record between two semicolons still counts and
        // sets its point to 0, 0.
        const juce::String token (start, p);
        if (p.isEmpty() && token.isEmpty())
            break; // the nothing after a final ";" is no record

        const int comma = token.indexOfChar (',');
        xs[j] = stickPosition (comma < 0 ? token.getFloatValue() : token.substring (0, comma).getFloatValue());
        ys[j] = comma < 0 ? 0.0f : stickPosition (token.substring (comma + 1).getFloatValue());

        if (p.isEmpty())
            break;
        ++p;
    }
}

/** A state tree read and checked in full, ready to be applied in one go. */
struct DecodedState
{
    juce::ValueTree parameterTree;
    // A preset of -1 means that none is selected.
    int root = 0, scale = 0, preset = -1;
    juce::String padMap, rumble;
    int motionMask = 0;
    std::array<std::array<float, NewProjectAudioProcessor::motionSteps>, 4> points {};
};

/** Orders the PARAM children by the parameters' creation order (the framework keeps them sorted by id). */
struct CreationOrder
{
    explicit CreationOrder (const juce::Array<juce::AudioProcessorParameter*>& params)
    {
        for (int i = 0; i < params.size(); ++i)
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]))
                indexOfId.set (ranged->paramID, i);
    }

    int compareElements (const juce::ValueTree& a, const juce::ValueTree& b) const
    {
        return indexOf (a) - indexOf (b);
    }

    int indexOf (const juce::ValueTree& child) const
    {
        const auto id = child.getProperty ("id").toString();
        // Unknown ids sort behind the real parameters. Halving the maximum keeps the subtraction
        // in compareElements within int, and the explicit lookup is needed because the map returns
        // 0 for a missing key, which is a real index.
        return indexOfId.contains (id) ? indexOfId[id] : std::numeric_limits<int>::max() / 2;
    }

    juce::HashMap<juce::String, int> indexOfId;
};
}

juce::ValueTree NewProjectAudioProcessor::writeStateTree()
{
    auto tree = parameters.copyState();
    CreationOrder order (getParameters());
    // The last argument asks for a stable sort, so children with equal rank, such as unknown ids,
    // stay in their existing order.
    tree.sort (order, nullptr, true);

    // The copy may carry these properties from the live tree. Clearing them first keeps an old
    // value from surviving when an optional one is not written below, and also fixes the order in
    // which they appear.
    for (const char* property : { qsState::rootProperty, qsState::scaleProperty, qsState::presetProperty,
                                  qsState::padMapProperty, qsState::rumbleProperty, qsState::skinProperty,
                                  qsState::motionProperty, qsState::moodMotionProperty })
        tree.removeProperty (property, nullptr);

    tree.setProperty (qsState::rootProperty, rootNote.load(), nullptr);
    tree.setProperty (qsState::scaleProperty, scaleIndex.load(), nullptr);
    tree.setProperty (qsState::presetProperty, currentPreset.load(), nullptr);

    juce::String padMap, rumble;
    {
        // The lock covers just the two string copies; the tree is built after it is released.
        const juce::ScopedLock sl (stateLock);
        padMap = padMapText;
        rumble = rumbleConfigText;
    }
    if (padMap.isNotEmpty())
        tree.setProperty (qsState::padMapProperty, padMap, nullptr);
    if (rumble.isNotEmpty())
        tree.setProperty (qsState::rumbleProperty, rumble, nullptr);

    if (const int shell = shellFinish.load(); shell >= 0)
        tree.setProperty (qsState::skinProperty, shell, nullptr);

    // Loops are saved only in state 3, the value readStateTree sets once it has loaded one. Each
    // loop is written only if its mask bit is set.
    if (motionState.load() == 3)
    {
        const int mask = motionMask.load();
        if ((mask & 1) != 0)
            tree.setProperty (qsState::motionProperty, motionText (motionPoints[0], motionPoints[1]), nullptr);
        if ((mask & 2) != 0)
            tree.setProperty (qsState::moodMotionProperty, motionText (motionPoints[2], motionPoints[3]), nullptr);
    }

    return tree;
}

// Works in two phases, decoding and then applying. A root tag of another type returns before
// anything has changed.
void NewProjectAudioProcessor::readStateTree (const juce::XmlElement& xml)
{
    const auto treeType = parameters.state.getType().toString();
    if (! xml.getTagName().equalsIgnoreCase (treeType))
        return;

    // Read and check everything first: the parameters get one complete tree with a finite, legal value each.
    DecodedState decoded;
    const auto& params = getParameters();

    std::vector<juce::RangedAudioParameter*> ranged;
    std::vector<float> values;
    ranged.reserve ((size_t) params.size());
    values.reserve ((size_t) params.size());

    for (auto* param : params)
    {
        if (auto* r = dynamic_cast<juce::RangedAudioParameter*> (param))
        {
            // A parameter the tree does not mention keeps its value, as the framework does it.
            const auto* raw = parameters.getRawParameterValue (r->paramID);
            ranged.push_back (r);
            values.push_back (raw != nullptr ? raw->load() : r->convertFrom0to1 (r->getDefaultValue()));
        }
    }

    // Maps to positions in ranged and values, not in getParameters(), since parameters that are
    // not ranged were skipped above.
    juce::HashMap<juce::String, int> indexOfId;
    for (size_t i = 0; i < ranged.size(); ++i)
        indexOfId.set (ranged[i]->paramID, (int) i);

    // Unknown ids are ignored, and if an id occurs twice the later child wins.
    for (auto* child : xml.getChildWithTagNameIterator ("PARAM"))
    {
        const auto id = child->getStringAttribute ("id");
        if (! indexOfId.contains (id))
            continue;

        const auto i = (size_t) indexOfId[id];
        const auto& range = ranged[i]->getNormalisableRange();
        // A PARAM without a usable value falls back to the default, as one without a value does in the framework.
        float value = child->hasAttribute ("value") ? child->getStringAttribute ("value").getFloatValue()
                                                    : std::numeric_limits<float>::quiet_NaN();
        if (! std::isfinite (value))
            value = range.convertFrom0to1 (ranged[i]->getDefaultValue());
        values[i] = range.snapToLegalValue (value);
    }

    static const juce::StringArray momentIds { qsParamId::moLayer, qsParamId::moWater, qsParamId::moLoad };

    // Building a fresh tree with one child per known parameter keeps unknown children and
    // attributes of the incoming XML out of the live state.
    decoded.parameterTree = juce::ValueTree (parameters.state.getType());
    for (size_t i = 0; i < ranged.size(); ++i)
    {
        juce::ValueTree child ("PARAM");
        child.setProperty ("id", ranged[i]->paramID, nullptr);
        // The three moment parameters are always restored as 0, whatever the XML says, and are set
        // to 0 again after replaceState.
        child.setProperty ("value", momentIds.contains (ranged[i]->paramID) ? 0.0f : values[i], nullptr);
        decoded.parameterTree.appendChild (child, nullptr);
    }

    const int presetCount = static_cast<int> (factoryPresets().size());
    // A missing root or scale keeps the current one, but a missing preset becomes -1. Out-of-range
    // numbers are clamped: with 12 presets, index 40 becomes 11.
    decoded.root = juce::jlimit (0, noteNames.size() - 1, xml.getIntAttribute (qsState::rootProperty, rootNote.load()));
    decoded.scale = juce::jlimit (0, scaleCount() - 1, xml.getIntAttribute (qsState::scaleProperty, scaleIndex.load()));
    decoded.preset = juce::jlimit (-1, presetCount - 1, xml.getIntAttribute (qsState::presetProperty, -1));
    decoded.padMap = xml.getStringAttribute (qsState::padMapProperty);
    decoded.rumble = xml.getStringAttribute (qsState::rumbleProperty);

    // Starting from the live points lets a short motion text change just the steps it lists.
    for (size_t k = 0; k < decoded.points.size(); ++k)
        for (size_t i = 0; i < decoded.points[k].size(); ++i)
            decoded.points[k][i] = motionPoints[k][i].load (std::memory_order_relaxed);

    for (int loop = 0; loop < motionLoops; ++loop)
    {
        const auto text = xml.getStringAttribute (loop == 0 ? qsState::motionProperty : qsState::moodMotionProperty);
        if (text.isNotEmpty())
        {
            // The second loop (loop 1) fills arrays 2 and 3 and sets mask value 2. A loop without
            // text leaves its bit clear.
            readMotionText (text, decoded.points[(size_t) loop * 2], decoded.points[(size_t) loop * 2 + 1]);
            decoded.motionMask |= 1 << loop;
        }
    }

    // Apply. Nothing below can fail half-way.
    parameters.replaceState (decoded.parameterTree);
    for (const auto& id : momentIds)
        setParameterValue (id, 0.0f);

    rootNote.exchange (decoded.root);
    scaleIndex.exchange (decoded.scale);
    currentPreset.exchange (decoded.preset);

    // An empty or missing text leaves the current pad map alone rather than clearing it. The flag
    // is raised after the text is stored, so whoever sees it finds the new text. The rumble text
    // below follows the same rule.
    if (decoded.padMap.isNotEmpty())
    {
        {
            const juce::ScopedLock sl (stateLock);
            padMapText = decoded.padMap;
        }
        padMapRestored.exchange (true);
    }

    if (decoded.rumble.isNotEmpty())
    {
        {
            const juce::ScopedLock sl (stateLock);
            rumbleConfigText = decoded.rumble;
        }
        rumbleRestored.exchange (true);
    }

    // The loop stops while its points change under it, and plays again once they are all in place.
    motionState.exchange (0);
    if (decoded.motionMask != 0)
        for (size_t k = 0; k < decoded.points.size(); ++k)
            for (size_t i = 0; i < decoded.points[k].size(); ++i)
                motionPoints[k][i].store (decoded.points[k][i], std::memory_order_relaxed);
    motionMask.exchange (decoded.motionMask);
    // This must come last. The point stores are relaxed, and it is this sequentially consistent
    // exchange that makes them and the mask visible to a thread that reads 3 from motionState with
    // acquire or stronger ordering.
    motionState.exchange (decoded.motionMask != 0 ? 3 : 0);

    currentEra.exchange (getEra());
    // With no preset selected, currentProgram keeps its earlier value although currentPreset is
    // now -1.
    if (decoded.preset >= 0)
        currentProgram = decoded.preset;
}

//==============================================================================
// The host's state blob.

void NewProjectAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = writeStateTree().createXml())
        copyXmlToBinary (*xml, destData);
}

// A blob that fails a check yields no XML, and the current settings stay as they are.
void NewProjectAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = qsState::xmlFromStateBlob (data, sizeInBytes))
        readStateTree (*xml);
}

//==============================================================================
// A/B compare.

void NewProjectAudioProcessor::switchAb (int side)
{
    side = juce::jlimit (0, 1, side);
    const int leaving = abSide.load();
    if (side == leaving)
        return;

    // The side being left must be saved before readStateTree overwrites the live values, or edits
    // made on it would be lost.
    abStates[(size_t) leaving] = writeStateTree();
    abSide.exchange (side);

    auto& target = abStates[(size_t) side];
    // A slot is an invalid tree until something has been stored in it, which is how an unused side
    // is recognised.
    if (target.isValid())
    {
        const int preset = target.getProperty (qsState::presetProperty, -1);
        if (auto xml = target.createXml())
            readStateTree (*xml);
        currentPreset.exchange (preset);
    }
    else
    {
        // A side never used starts as a copy, so the first switch changes nothing audible.
        target = writeStateTree();
    }

    currentEra.exchange (getEra());
}

void NewProjectAudioProcessor::copyAbToOther()
{
    // Overwrites the inactive slot, used or not: with side 0 active, slot 1 is replaced. The live
    // settings do not change.
    abStates[(size_t) (1 - juce::jlimit (0, 1, abSide.load()))] = writeStateTree();
}

// Returns a copy made under the lock, since readStateTree may be replacing the text on another
// thread.
juce::String NewProjectAudioProcessor::getRumbleConfig() const
{
    const juce::ScopedLock sl (stateLock);
    return rumbleConfigText;
}
