#include "input/RumbleConfig.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace
{
// Six significant digits without trailing zeros, independent of the host's number locale.
juce::String shortFloat (float value)
{
    std::ostringstream out;
    out.imbue (std::locale::classic());
    out << std::setprecision (6) << (double) value;
    return juce::String (out.str());
}

// Values that are not numbers read as 0.
float readFloat (const juce::String& text, float lo, float hi)
{
    const auto v = (float) text.getDoubleValue();
    return std::isfinite (v) ? juce::jlimit (lo, hi, v) : juce::jlimit (lo, hi, 0.0f);
}

int readInt (const juce::String& text, int lo, int hi)
{
    const auto v = text.getLargeIntValue();
    return (int) juce::jlimit ((juce::int64) lo, (juce::int64) hi, v);
}
}

juce::String RumbleConfig::toString() const
{
    juce::String s ("rv=1;");
    s << "on=" << (on ? 1 : 0) << ";m=" << shortFloat (m) << ";w=" << shortFloat (w) << ";g=" << shortFloat (g)
      << ";r=" << shortFloat (r) << ";c=" << c << ";ag=" << (ag ? 1 : 0) << ";src=" << src
      << ";off=" << shortFloat (off) << ";tp=" << (tp ? 1 : 0) << ";uh=" << (uh ? 1 : 0) << ";sb=" << (sb ? 1 : 0)
      << ";md=" << md << ";";

    for (int i = 0; i < 5; ++i)
        s << "l" << i << "=" << shortFloat (level[i]) << ";o" << i << "=" << (layerOn[i] ? 1 : 0) << ";";

    return s;
}

void RumbleConfig::fromString (const juce::String& text)
{
    if (! text.startsWith ("rv="))
        return;

    for (const auto& piece : juce::StringArray::fromTokens (text, ";", ""))
    {
        const auto key = piece.upToFirstOccurrenceOf ("=", false, false);
        const auto value = piece.fromFirstOccurrenceOf ("=", false, false);
        const auto flag = [&value] { return value.getLargeIntValue() != 0; };

        if (key == "on")        on = flag();
        else if (key == "ag")   ag = flag();
        else if (key == "tp")   tp = flag();
        else if (key == "uh")   uh = flag();
        else if (key == "sb")   sb = flag();
        else if (key == "m")    m = readFloat (value, 0.0f, 1.0f);
        else if (key == "w")    w = readFloat (value, 0.0f, 1.0f);
        else if (key == "g")    g = readFloat (value, 0.0f, 1.0f);
        else if (key == "r")    r = readFloat (value, 0.0f, 1.0f);
        else if (key == "c")    c = readInt (value, 0, 2);
        else if (key == "src")  src = readInt (value, 0, 2);
        else if (key == "md")   md = readInt (value, 0, 3);
        else if (key == "off")  off = readFloat (value, -50.0f, 50.0f);
        else if (key.length() == 2 && (key[0] == 'l' || key[0] == 'o') && key[1] >= '0' && key[1] <= '4')
        {
            const int i = (int) (key[1] - '0');

            if (key[0] == 'l')
                level[i] = readFloat (value, 0.0f, 1.0f);
            else
                layerOn[i] = flag();
        }
    }
}
