#include "input/platform/SdlApi.h"

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
 #define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace qsPlatform
{
namespace
{
    template <typename Pointer>
    void resolve (HMODULE library, Pointer& target, const char* name)
    {
        target = reinterpret_cast<Pointer> (reinterpret_cast<void*> (GetProcAddress (library, name)));
    }
}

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
    resolve (library, api.Init, "SDL_Init");
    resolve (library, api.Quit, "SDL_Quit");
    resolve (library, api.InitSubSystem, "SDL_InitSubSystem");
    resolve (library, api.QuitSubSystem, "SDL_QuitSubSystem");
    resolve (library, api.WasInit, "SDL_WasInit");
   #define QS_SDL_RESOLVE_POINTER(name) resolve (library, api.name, "SDL_" #name);
    QS_SDL_REQUIRED_ENTRY_POINTS (QS_SDL_RESOLVE_POINTER)
    QS_SDL_OPTIONAL_ENTRY_POINTS (QS_SDL_RESOLVE_POINTER)
   #undef QS_SDL_RESOLVE_POINTER

    if (api.requiredBound())
        return api;

    FreeLibrary (library);
    return {};
}
}
