/*
 * Loads small XML files within limits on size and nesting, and writes them back through
 * qsPlatform::replaceFileContent. A read goes from bytes to text to scanTags, which walks the tags
 * without recursion; the parser gets the text after the scan has accepted its depth. The same scan
 * tells whether the root element ended, which decides between a full parse and the outer-element
 * fallback. Failures come back as null or false.
 */
#include "settings/XmlFiles.h"

#include <cstring>

namespace xmlFiles
{
namespace
{
struct TagScan
{
    bool withinDepth = true;
    bool rootClosed = false; // the first element ended (its "/>" or its closing tag)
};

TagScan scanTags (const juce::String& text, int maxDepth)
{
    TagScan scan;
    auto p = text.getCharPointer();
    int depth = 0;
    bool inRoot = false;

    // False when the text ends first.
    const auto skipPast = [&p] (const char* end)
    {
        const auto length = (int) std::strlen (end);

        while (! p.isEmpty() && p.compareUpTo (juce::CharPointer_UTF8 (end), length) != 0)
            ++p;

        // The search may have stopped at the end of the text, so the end is checked before each
        // step; a missing terminator gives false.
        for (int i = 0; i < length; ++i)
        {
            if (p.isEmpty())
                return false;

            ++p;
        }

        return true;
    };

    // Runs after depth was updated for the tag, so depth 0 means that the root itself has just
    // ended.
    const auto ended = [&] { if (inRoot && depth <= 0) { scan.rootClosed = true; inRoot = false; } };

    while (! p.isEmpty())
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        if (p.compareUpTo (juce::CharPointer_UTF8 ("<!--"), 4) == 0)
        {
            // An unfinished comment marks the text as truncated, even after a complete root.
            if (! skipPast ("-->"))
                scan.rootClosed = false;
        }
        else if (p.compareUpTo (juce::CharPointer_UTF8 ("<![CDATA["), 9) == 0)
        {
            if (! skipPast ("]]>"))
                scan.rootClosed = false;
        }
        else if (p[1] == '?' || p[1] == '!')
        {
            skipPast (">");
        }
        else if (p[1] == '/')
        {
            --depth;
            if (skipPast (">"))
                ended();
        }
        else
        {
            // An opening tag: find its end outside quoted attribute values.
            ++p;
            juce::juce_wchar quote = 0, previous = 0;

            while (! p.isEmpty())
            {
                const auto c = *p;

                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;

                previous = c;
                ++p;
            }

            if (p.isEmpty())
                break;

            ++p;

            if (! scan.rootClosed && ! inRoot && depth == 0)
                inRoot = true;

            // The character before ">" tells the two tag forms apart. A slash inside a quoted
            // value does not count, because the closing quote follows it.
            if (previous != '/')
            {
                // With maxDepth 2, a third tag opened inside two others raises depth to 3 and
                // stops the scan.
                if (++depth > maxDepth)
                {
                    scan.withinDepth = false;
                    return scan;
                }
            }
            else
            {
                ended();
            }
        }
    }

    return scan;
}
}

bool nestingWithin (const juce::String& text, int maxDepth)
{
    return scanTags (text, maxDepth).withinDepth;
}

std::unique_ptr<juce::XmlElement> readFile (const juce::File& file, juce::int64 maxBytes, bool salvageOuterElement)
{
    juce::FileInputStream in (file);

    if (! in.openedOk() || in.getTotalLength() > maxBytes)
        return {};

    juce::MemoryBlock block;
    // Asking for one byte more than allowed exposes a file that grew after the length check.
    in.readIntoMemoryBlock (block, (ssize_t) maxBytes + 1);

    if ((juce::int64) block.getSize() > maxBytes || block.isEmpty())
        return {};

    const auto text = juce::String::createStringFromData (block.getData(), (int) block.getSize());

    const auto scan = scanTags (text, maxNesting);

    if (! scan.withinDepth)
        return {};

    // The framework's parser takes a text that ends inside the root's tag as a whole document; it is not one.
    if (scan.rootClosed)
        if (auto whole = juce::XmlDocument (text).getDocumentElement())
            return whole;

    if (salvageOuterElement)
        return juce::XmlDocument (text).getDocumentElement (true);

    return {};
}

bool writeFile (const juce::XmlElement& xml, const juce::File& target, qsPlatform::FileStamp* written)
{
    // The text is complete in memory before the target is touched.
    juce::MemoryOutputStream text;
    xml.writeTo (text, juce::XmlElement::TextFormat());
    return qsPlatform::replaceFileContent (target, text.getData(), text.getDataSize(), written);
}
}
