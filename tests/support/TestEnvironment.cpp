#include "support/TestEnvironment.h"
#include "support/FixedHardware.h"
#include "ui/editor/QSMainView.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#if __has_include(<X11/Xlib.h>)
 #include <X11/Xlib.h>
 #define GK_TESTS_HAVE_X11 1
#endif

namespace
{
#if GK_TESTS_HAVE_X11
// The tests share one X server. A window of another test process can go while this one's framework still looks at
// it (the focus window it was just told about), and the framework keeps X errors non-fatal only in a standalone
// program. This program is the host here, and like a host it reports such an error instead of ending.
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
}

int runAllTests (int argc, char** argv)
{
    isolateHome();
#if GK_TESTS_HAVE_X11
    XSetErrorHandler (reportXError);
#endif
    qsPlatform::setHardwareSource (balancedMachine());  // views never depend on the machine running the tests
    // The first-run language picker opens only in the tests that ask for it (they clear the flag).
    QSMainView::languagePickerDecided() = true;
    ::testing::InitGoogleTest (&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    homeFolder().deleteRecursively (false);
    return result;
}
}
