#include "support/TestEnvironment.h"
#include "support/FixedHardware.h"
#include "engine/UiSound.h"
#include "ui/editor/QSMainView.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
 #include "platform/WindowsHeaders.h"
#endif

#if __has_include(<X11/Xlib.h>)
 #include <X11/Xlib.h>
 #define GK_TESTS_HAVE_X11 1
#endif

namespace
{
#if GK_TESTS_HAVE_X11
// Tests run outside ctest can share one X server. A window of another test process can go while this one's
// framework still looks at it (the focus window it was just told about), and the framework keeps X errors
// non-fatal only in a standalone program. This program is the host here, and like a host it reports such an error
// instead of ending.
int reportXError (Display* display, XErrorEvent* e)
{
    char text[128] = {};
    XGetErrorText (display, e->error_code, text, (int) sizeof (text));
    std::fprintf (stderr, "X error (not fatal): %s, request %d, resource 0x%lx\n", text, (int) e->request_code,
                  (unsigned long) e->resourceid);
    return 0;
}
#endif

std::string& homePath()
{
    static std::string path;
    return path;
}
}

namespace testenv
{
juce::File homeFolder()
{
    return juce::File (juce::String (homePath()));
}

bool runningUnderWine()
{
#ifdef _WIN32
    const auto ntdll = GetModuleHandleW (L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress (ntdll, "wine_get_version") != nullptr;
#else
    return false;
#endif
}

#ifdef _WIN32
// Windows gives the user's folders from the profile, whatever the environment says. Under Wine the suite runs in
// a prefix made for this run alone (tests/windows/wine-run.sh), so its profile is the private home; on a real
// Windows account the tests would write into the user's own folders, so they refuse to start there.
void isolateHome()
{
    if (! runningUnderWine())
    {
        std::fprintf (stderr, "The tests write into the user's profile folders: run them under Wine, in a prefix "
                              "of their own (ctest does).\n");
        std::exit (2);
    }

    homePath() = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName().toStdString();
}
#else
void isolateHome()
{
    // Tests never see the real home: settings, slots and recordings land in a private folder.
    char pattern[] = "/tmp/glimmerknoll-test-XXXXXX";
    if (const char* made = ::mkdtemp (pattern))
        homePath() = made;
    else
        std::abort();

    const auto config = homePath() + "/.config";
    const auto cache = homePath() + "/.cache";
    ::setenv ("HOME", homePath().c_str(), 1);
    ::setenv ("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv ("XDG_CACHE_HOME", cache.c_str(), 1);
    ::setenv ("XDG_DATA_HOME", (homePath() + "/.local/share").c_str(), 1);
    ::unsetenv ("XDG_MUSIC_DIR");
    ::unsetenv ("XDG_DOWNLOAD_DIR");
    juce::File (juce::String (config)).createDirectory();
    juce::File (juce::String (cache)).createDirectory();

    // Nor the machine's sound system: ALSA (and through its plug-ins PulseAudio or JACK) finds no device.
    ::setenv ("ALSA_CONFIG_PATH", GLIMMERKNOLL_TEST_ALSA_CONFIG, 1);
}
#endif

int runAllTests (int argc, char** argv)
{
    isolateHome();
#if GK_TESTS_HAVE_X11
    XSetErrorHandler (reportXError);
#endif
    qsPlatform::setHardwareSource (balancedMachine());  // views never depend on the machine running the tests
    // The plug-in's UI speaker in this process opens no device at all.
    setUiSpeakerDeviceOpener ([] (juce::AudioDeviceManager&) { return false; });
    // The first-run language picker opens only in the tests that ask for it (they clear the flag).
    QSMainView::languagePickerDecided() = true;
    ::testing::InitGoogleTest (&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
#ifndef _WIN32
    homeFolder().deleteRecursively (false);  // on Windows the run's prefix goes as a whole
#endif
    return result;
}
}
