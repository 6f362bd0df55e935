#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <unistd.h>

#include "input/FallbackReaders.h"
#include "input/PadEngine.h"
#include "input/platform/SdlApi.h"

namespace
{
    struct TempFolder
    {
        juce::File folder = juce::File::createTempFile ("sdlbind");
        TempFolder() { folder.createDirectory(); }
        ~TempFolder() { folder.deleteRecursively(); }
    };

    juce::File systemLibrary (const char* soname)
    {
        for (auto* dir : { "/usr/lib/x86_64-linux-gnu", "/lib/x86_64-linux-gnu", "/usr/lib64", "/usr/lib" })
            if (auto f = juce::File (dir).getChildFile (soname); f.existsAsFile())
                return f;
        return {};
    }
}

TEST (SdlBinding, BindsTheSystemLibraryAsTheSameInstance)
{
    TempFolder empty;
    const auto api = qsPlatform::bindSdl (empty.folder);
    ASSERT_TRUE (api.requiredBound());
    EXPECT_NE (api.library, nullptr);
    // the loader hands back the library the tests link: virtual pads made here are seen by the engine
    EXPECT_EQ (reinterpret_cast<void*> (api.InitSubSystem), reinterpret_cast<void*> (&SDL_InitSubSystem));
    EXPECT_NE (api.GameControllerGetType, nullptr);
    EXPECT_NE (api.GameControllerSendEffect, nullptr);
}

TEST (SdlBinding, ALibraryBesideTheModuleComesFirst)
{
    const auto system = systemLibrary ("libSDL2-2.0.so.0");
    if (! system.existsAsFile())
        GTEST_SKIP() << "no libSDL2 in the usual folders";

    TempFolder beside;
    ASSERT_EQ (symlink (system.getFullPathName().toRawUTF8(),
                        beside.folder.getChildFile ("libSDL2-2.0.so.0").getFullPathName().toRawUTF8()), 0);
    const auto api = qsPlatform::bindSdl (beside.folder, {});
    EXPECT_TRUE (api.requiredBound());

    // the folder of this code is the test program's
    EXPECT_EQ (qsPlatform::moduleFolder(),
               juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory());
}

TEST (SdlBinding, MissingOrBrokenLibraryLeavesTheProgramWithoutPads)
{
    TempFolder folder;
    EXPECT_FALSE (qsPlatform::bindSdl (folder.folder, {}).requiredBound());

    // a file of that name that is no library
    folder.folder.getChildFile ("libSDL2-2.0.so.0").replaceWithText ("not a library");
    EXPECT_FALSE (qsPlatform::bindSdl (folder.folder, {}).requiredBound());

    // a real library without SDL's entry points
    const auto zlib = systemLibrary ("libz.so.1");
    if (zlib.existsAsFile())
    {
        folder.folder.getChildFile ("libSDL2-2.0.so.0").deleteFile();
        ASSERT_EQ (symlink (zlib.getFullPathName().toRawUTF8(),
                            folder.folder.getChildFile ("libSDL2-2.0.so.0").getFullPathName().toRawUTF8()), 0);
        EXPECT_FALSE (qsPlatform::bindSdl (folder.folder, {}).requiredBound());
        EXPECT_FALSE (qsPlatform::bindSdl (folder.folder, { "libz.so.1" }).requiredBound());
    }

    // only sonames are searched, never paths that name other folders
    EXPECT_FALSE (qsPlatform::bindSdl ({}, { "", "./libSDL2-2.0.so.0", "../x/libSDL2-2.0.so.0" }).requiredBound());

    // the engine built on such a binding never starts; the views see no pad and the fallbacks answer "no device"
    int binds = 0;
    PadEngineConfig config;
    config.bind = [&] { ++binds; return qsPlatform::bindSdl (folder.folder, {}); };
    QSPadEngine engine (config);

    const int a = engine.registerPadClient();
    const int b = engine.registerPadClient();                   // each registration tries to bind again
    EXPECT_EQ (binds, 2);
    EXPECT_FALSE (engine.isRunning());
    EXPECT_FALSE (engine.initOnCallerThread());
    engine.runPass (0.0);
    EXPECT_FALSE (engine.isPadOpen());

    PadState s;
    engine.readState (s);
    EXPECT_FALSE (s.connected);
    EXPECT_EQ (engine.takePressCount (12), 0);
    EXPECT_EQ (engine.padDisplayName(), "CONTROLLER");
    EXPECT_EQ (engine.getFamily(), 0);
    EXPECT_FALSE (pollFallbackPad (s));
    EXPECT_TRUE (engine.isActiveClient (a));

    engine.unregisterPadClient (a);
    engine.unregisterPadClient (b);
    engine.shutdownOnCallerThread();
}
