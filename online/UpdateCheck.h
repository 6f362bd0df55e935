#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>

#include "online/UpdateInfo.h"

namespace qsUpdate
{
using AliveFlag = std::shared_ptr<std::atomic<bool>>;

/** What a check thread owns. */
struct CheckJob
{
    bool force = false;     // asked for by the user: no cache reuse, no fallback
    AliveFlag alive;
    std::function<void (Info)> callback;
};

/** What a download thread owns. */
struct DownloadJob
{
    Info info;
    AliveFlag alive;
    std::function<void (float)> onProgress;
    std::function<void (bool ok, juce::File installer, juce::String message)> onDone;
    juce::int64 maxBytes = 1073741824;
};

/** True when a web host for the manifest is configured; without one no check or download runs. */
bool updateHostConfigured();

/** One blocking fetch of the manifest; an ok manifest is stored in the cache. Worker thread. */
Info checkForUpdate();

/** The body of a check job: cache reuse within five minutes, fallback to the cache when not forced. */
void runUpdateCheck (const CheckJob& job);

/** Starts a check on a thread of its own; the callback runs on the message thread while alive reads true. */
void launchUpdateCheck (bool force, AliveFlag alive, std::function<void (Info)> callback);

/** The installer's file name: the address's last segment keeping only A-Z, a-z, 0-9, ".", "_" and "-", not starting
    with "." or "-", at most 128 characters; "GLIMMERKNOLL-<version>-Setup" when nothing usable is left. */
juce::String installerFileName (const Info& info);

/** Where installers go: the user's Downloads folder, else a private folder in the user's cache. Created when
    missing; an empty path when neither can be had. */
juce::File installerFolder();

/** 64 lower-case hex digits of the file's SHA-256; 32 zero bytes' digits when it cannot be read. */
juce::String sha256OfFile (const juce::File& file);

/** The installer may be handed to the user: it is a file, it holds the version of the usable manifest it was
    fetched for, and its SHA-256 is the manifest's signed checksum as it is now on disk. */
bool installerMatches (const juce::File& installer, const juce::String& installerVersion, const Info& info);

/** The body of a download job. The installer is never started or made executable. */
void downloadInstaller (const DownloadJob& job);

/** Starts a download on a thread of its own; reports run on the message thread while alive reads true. */
void launchInstallerDownload (Info info, AliveFlag alive, std::function<void (float)> onProgress,
                              std::function<void (bool, juce::File, juce::String)> onDone);

/** Outcome texts of a download. */
namespace downloadText
{
inline constexpr const char* noUpdate = "NO UPDATE TO GET";
inline constexpr const char* cantReach = "CAN'T REACH THE DOWNLOAD - CHECK YOUR INTERNET";
inline constexpr const char* cantSave = "CAN'T SAVE TO YOUR DOWNLOADS FOLDER";
inline constexpr const char* diskFull = "YOUR DISK IS FULL?";
inline constexpr const char* tooBig = "THAT DOWNLOAD IS TOO BIG - SOMETHING'S WRONG";
inline constexpr const char* cutOff = "THE DOWNLOAD GOT CUT OFF - TRY AGAIN";
inline constexpr const char* badHash = "THE DOWNLOAD DIDN'T CHECK OUT - TRY AGAIN";
inline constexpr const char* done = "UPDATE DOWNLOADED";
}
}
