#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/PrivateHome.h"

#include <cstdio>

// What every gallery tool does around its pictures: reads its arguments, gives itself a private home, starts
// JUCE, makes the output folder, reads the language and turns the outcome into the exit code.
namespace testenv
{
/** What one run of a gallery was asked for. */
struct GalleryArgs
{
    juce::File output;       // the folder (made before the pictures) or the file named first
    juce::StringArray words; // the arguments after it
    int language = 0;        // the language word as a number, 0 without one; the gallery sets currentLanguage
                             // itself, as views that load settings pick a language as they are built
    juce::File home;         // the private home, when the gallery asked for one
};

struct Gallery
{
    explicit Gallery (const char* usageLine) : usage (usageLine) {}

    const char* usage;                   // the tool's name and arguments, printed when no output is named
    const char* defaultOutput = nullptr; // taken when no output is named, instead of printing the usage
    const char* privateHome = nullptr;   // prefix of a fresh HOME, for galleries whose views read or write settings
    void (*beforeStart)() = nullptr;     // runs before JUCE opens the display
    bool outputIsFile = false;
    int languageWord = 0;                // which of the words names the language

    /** pictures (const GalleryArgs&) draws and writes every picture and returns whether all were written. */
    template <typename Pictures>
    int run (int argc, char* argv[], Pictures&& pictures) const
    {
        if (argc < 2 && defaultOutput == nullptr)
        {
            std::fprintf (stderr, "usage: %s\n", usage);
            return 2;
        }
        const auto home = privateHome != nullptr ? usePrivateHome (privateHome) : juce::File();
        if (beforeStart != nullptr)
            beforeStart();
        bool ok = true;
        {
            juce::ScopedJuceInitialiser_GUI juce;
            GalleryArgs args;
            args.home = home;
            args.output = argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]) : juce::File (defaultOutput);
            for (int i = 2; i < argc; ++i)
                args.words.add (juce::String::fromUTF8 (argv[i]));
            args.language = args.words[languageWord].getIntValue();
            if (! outputIsFile)
                args.output.createDirectory();
            ok = pictures (static_cast<const GalleryArgs&> (args));
        }
        if (home != juce::File())
            home.deleteRecursively();
        return ok ? 0 : 1;
    }
};
}
