#include "input/platform/SdlApi.h"

#include <dlfcn.h>

namespace qsPlatform
{
namespace
{
    SdlApi bindFrom (void* library)
    {
        SdlApi api;
        api.library = library;
        api.bindEach ([library] (const char* name) { return dlsym (library, name); });
        return api;
    }

    SdlApi tryLibrary (const char* pathOrSoname)
    {
        void* library = dlopen (pathOrSoname, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return {};

        auto api = bindFrom (library);
        if (api.requiredBound())
            return api;

        dlclose (library);
        return {};
    }
}

SdlApi bindSdl (const juce::File& moduleFolder, const juce::StringArray& sonames)
{
    // Beside the module first, by absolute path only: never a name the loader would look up relative to the
    // current folder.
    if (moduleFolder.isDirectory())
    {
        const auto beside = moduleFolder.getChildFile (sdlLibraryName);
        if (beside.existsAsFile())
        {
            auto api = tryLibrary (beside.getFullPathName().toRawUTF8());
            if (api.requiredBound())
                return api;
        }
    }

    for (auto& soname : sonames)
    {
        // a soname has no slash; anything else is not searched for
        if (soname.isEmpty() || soname.containsChar ('/'))
            continue;

        auto api = tryLibrary (soname.toRawUTF8());
        if (api.requiredBound())
            return api;
    }

    return {};
}
}
