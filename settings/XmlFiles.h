#pragma once

#include <juce_core/juce_core.h>

#include "platform/FileOps.h"

// Reading and writing the program's small XML files safely: bounded in size and nesting, written through a
// temporary file in the same folder that then replaces the target.

namespace xmlFiles
{
/** settings.xml above this size reads as missing: no real settings file comes near it. */
constexpr juce::int64 maxSettingsBytes = (juce::int64) 16 << 20;

/** Deepest element nesting accepted; the program's files nest two levels. */
constexpr int maxNesting = 32;

/** True when no element of the text nests deeper than maxDepth (a parser would recurse that deep). */
bool nestingWithin (const juce::String& text, int maxDepth);

/** Parses a file of at most maxBytes. When the whole document does not parse or ends before its root element
    does (a truncated file), the outer element alone is tried when salvageOuterElement is set, so its attributes
    still count. Null otherwise. */
std::unique_ptr<juce::XmlElement> readFile (const juce::File& file, juce::int64 maxBytes, bool salvageOuterElement);

/** Writes the element with the framework's default text format to a temporary file and moves it into place.
    On success, the stamp of the file as written goes into written (when given). */
bool writeFile (const juce::XmlElement& xml, const juce::File& target, qsPlatform::FileStamp* written = nullptr);
}
