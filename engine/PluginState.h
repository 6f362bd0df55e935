#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The one state format behind the host's state blob, the save slots and A/B compare: a tree "PARAMS" with one
    "PARAM" child per parameter and the properties below. */
namespace qsState
{
// The properties of the state tree, in the order the writer sets them.
inline constexpr const char* rootProperty = "root";
inline constexpr const char* scaleProperty = "scale";
inline constexpr const char* presetProperty = "preset";
inline constexpr const char* padMapProperty = "padMap";
inline constexpr const char* rumbleProperty = "rumble";
inline constexpr const char* skinProperty = "skin";
inline constexpr const char* motionProperty = "motion";
inline constexpr const char* moodMotionProperty = "motionR";

/** The four-byte tag at the start of a state blob, "VC2!" read as a little-endian word. */
inline constexpr juce::uint32 blobMagic = 0x21324356;

/** Parses UTF-8 XML text (up to numBytes, or to the first zero byte) after checking that it has the shape our own
    writer produces: valid UTF-8, no document type, only the five named entities and numeric character references,
    and a nesting of at most a few levels. Null for anything else. This keeps hostile input away from the parts of
    the framework's XML reader that recurse without limit or read past the end of the text. */
std::unique_ptr<juce::XmlElement> parseStateXml (const char* text, size_t numBytes);

/** The XML of a state blob: accepted when it is more than 8 bytes long, starts with "VC2!" and its length field,
    read as a signed number, is above 0; the text is min(size - 8, length) bytes from offset 8. Null otherwise. */
std::unique_ptr<juce::XmlElement> xmlFromStateBlob (const void* data, int sizeInBytes);
}
