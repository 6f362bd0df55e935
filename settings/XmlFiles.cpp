#include "settings/XmlFiles.h"

#include <cstring>

namespace xmlFiles
{
bool nestingWithin (const juce::String& text, int maxDepth)
{
    auto p = text.getCharPointer();
    int depth = 0;

    const auto skipPast = [&p] (const char* end)
    {
        const auto length = (int) std::strlen (end);

        while (! p.isEmpty() && p.compareUpTo (juce::CharPointer_UTF8 (end), length) != 0)
            ++p;

        for (int i = 0; i < length && ! p.isEmpty(); ++i)
            ++p;
    };

    while (! p.isEmpty())
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        if (p.compareUpTo (juce::CharPointer_UTF8 ("<!--"), 4) == 0)
            skipPast ("-->");
        else if (p.compareUpTo (juce::CharPointer_UTF8 ("<![CDATA["), 9) == 0)
            skipPast ("]]>");
        else if (p[1] == '?' || p[1] == '!')
            skipPast (">");
        else if (p[1] == '/')
        {
            --depth;
            skipPast (">");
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

            if (previous != '/' && ++depth > maxDepth)
                return false;
        }
    }

    return true;
}

std::unique_ptr<juce::XmlElement> readFile (const juce::File& file, juce::int64 maxBytes, bool salvageOuterElement)
{
    juce::FileInputStream in (file);

    if (! in.openedOk() || in.getTotalLength() > maxBytes)
        return {};

    juce::MemoryBlock block;
    in.readIntoMemoryBlock (block, (ssize_t) maxBytes + 1);

    if ((juce::int64) block.getSize() > maxBytes || block.isEmpty())
        return {};

    const auto text = juce::String::createStringFromData (block.getData(), (int) block.getSize());

    if (! nestingWithin (text, maxNesting))
        return {};

    if (auto whole = juce::XmlDocument (text).getDocumentElement())
        return whole;

    if (salvageOuterElement)
        return juce::XmlDocument (text).getDocumentElement (true);

    return {};
}

bool writeFile (const juce::XmlElement& xml, const juce::File& target, qsPlatform::FileStamp* written)
{
    juce::MemoryOutputStream text;
    xml.writeTo (text, juce::XmlElement::TextFormat());
    return qsPlatform::replaceFileContent (target, text.getData(), text.getDataSize(), written);
}
}
