#include "input/platform/SdlApi.h"

namespace qsPlatform
{
// Windows: SDL2.dll from the module's own folder comes with the Windows pad layer; until then there is no pad.
SdlApi bindSdl (const juce::File&, const juce::StringArray&)
{
    return {};
}
}
