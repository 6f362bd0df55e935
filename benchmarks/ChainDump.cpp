// Writes the chain's output for a fixed table of settings, or compares two such runs, so that speed work can show
// that the sound stayed what it was.
//   glimmerknoll_chain_dump dump DIR [--plain]   one raw float file per setting; --plain without the AVX2 paths
//   glimmerknoll_chain_dump compare REF NEW [--identical | --within DB]
//       per setting: identical, or the largest difference and the difference's level below the reference's, in dB.
//       --identical fails (exit code 1) unless every setting is identical bit for bit; --within DB unless every
//       setting's difference lies at least DB below its reference. A missing setting fails both.
#include "benchmarks/ChainCases.h"
#include "engine/ParameterIds.h"
#include "engine/dsp/CpuFeatures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using chainCases::Case;
using chainCases::cases;
using chainCases::run;

bool readFile (const std::string& path, std::vector<float>& data)
{
    FILE* f = std::fopen (path.c_str(), "rb");
    if (f == nullptr)
        return false;
    std::fseek (f, 0, SEEK_END);
    const long size = std::ftell (f);
    std::fseek (f, 0, SEEK_SET);
    if (size < 0)
    {
        std::fclose (f);
        return false;
    }
    data.resize ((size_t) size / sizeof (float));
    const bool ok = std::fread (data.data(), sizeof (float), data.size(), f) == data.size();
    std::fclose (f);
    return ok;
}
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "dump" && (argc == 3 || (argc == 4 && std::string (argv[3]) == "--plain")))
    {
        if (argc == 4)
            cpu::allowAvx2 (false);
        for (const auto& c : cases())
        {
            const auto out = run (c);
            const std::string path = std::string (argv[2]) + "/" + c.name + ".f32";
            FILE* f = std::fopen (path.c_str(), "wb");
            if (f == nullptr || std::fwrite (out.data(), sizeof (float), out.size(), f) != out.size())
            {
                std::fprintf (stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
            std::fclose (f);
        }
        return 0;
    }

    const std::string check = argc > 4 ? argv[4] : "";
    const bool identicalOnly = argc == 5 && check == "--identical";
    const bool bounded = argc == 6 && check == "--within";
    if (mode == "compare" && (argc == 4 || identicalOnly || bounded))
    {
        const double limitDb = bounded ? std::atof (argv[5]) : 0.0;
        int identical = 0, total = 0, missing = 0, outside = 0;
        double worstDb = -400.0;
        for (const auto& c : cases())
        {
            std::vector<float> a, b;
            if (! readFile (std::string (argv[2]) + "/" + c.name + ".f32", a)
                || ! readFile (std::string (argv[3]) + "/" + c.name + ".f32", b) || a.size() != b.size())
            {
                std::printf ("%-32s missing or of another length\n", c.name.c_str());
                worstDb = 0.0;
                ++missing;
                continue;
            }
            ++total;
            if (std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0)
            {
                ++identical;
                std::printf ("%-32s identical\n", c.name.c_str());
                continue;
            }
            double largest = 0.0;
            const double db = chainCases::differenceDb (a, b, &largest);
            worstDb = std::max (worstDb, db);
            // A difference that is not a number (a NaN on one side) is never within a limit.
            const bool within = bounded && db <= -limitDb;
            if (! within)
                ++outside;
            std::printf ("%-32s max %.3g  difference %.1f dB%s\n", c.name.c_str(), largest, db,
                         (identicalOnly || bounded) && ! within ? "  OUTSIDE" : "");
        }
        std::printf ("%d of %d identical; worst difference %.1f dB below the reference\n", identical, total, -worstDb);
        if (identicalOnly || bounded)
        {
            const bool pass = missing == 0 && outside == 0 && total > 0;
            std::printf ("%s: %d missing, %d %s\n", pass ? "PASS" : "FAIL", missing, outside,
                         identicalOnly ? "not identical" : "outside the limit");
            return pass ? 0 : 1;
        }
        return 0;
    }

    std::fprintf (stderr, "usage: %s dump DIR [--plain] | compare REF NEW [--identical | --within DB]\n", argv[0]);
    return 2;
}
