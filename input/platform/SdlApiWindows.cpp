#include "input/platform/SdlApi.h"

#include "platform/WindowsHeaders.h"

namespace qsPlatform
{
// Windows: SDL2.dll by absolute path from the module's own folder only. The loader's search (the current
// folder, PATH) is never asked, so a stray SDL2.dll elsewhere is not picked up; a missing DLL means no pad.
SdlApi bindSdl (const juce::File& moduleFolder, const juce::StringArray&)
{
    if (! moduleFolder.isDirectory())
        return {};

    const auto dll = moduleFolder.getChildFile (sdlLibraryName);

    if (! dll.existsAsFile())
        return {};

    // The DLL's own dependencies are looked for in its folder first, as for the program's own.
    const HMODULE library = LoadLibraryExW (dll.getFullPathName().toWideCharPointer(), nullptr,
                                            LOAD_WITH_ALTERED_SEARCH_PATH);

    if (library == nullptr)
        return {};

    SdlApi api;
    api.library = library;
    api.bindEach ([library] (const char* name)
                  { return reinterpret_cast<void*> (GetProcAddress (library, name)); });

    if (api.requiredBound())
        return api;

    FreeLibrary (library);
    return {};
}
}
