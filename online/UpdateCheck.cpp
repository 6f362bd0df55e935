/*
 * Fetches the update manifest and downloads the installer it names. The launch functions pack
 * their arguments into a job for a background thread; results return through
 * MessageManager::callAsync, which tests the shared alive flag just before calling out. A check
 * takes its Info from the cached manifest or from checkForUpdate, which stores a good manifest for
 * later checks. A download streams into a ".part" file, reads that file back to compare its
 * checksum with the manifest's, and only then moves it to a free final name.
 */
#include "online/UpdateCheck.h"

#include <juce_cryptography/juce_cryptography.h>
#include <juce_events/juce_events.h>

#include "online/OnlineSettings.h"
#include "online/ServiceClient.h"
#include "platform/BackgroundJob.h"
#include "platform/FileOps.h"
#include "platform/UserFolders.h"

namespace qsUpdate
{
namespace
{
constexpr int maxManifestCharacters = 20000;
// UTF-8 needs at most 4 bytes a character, so 80000 bytes have room for the 20000 characters kept
// after decoding.
constexpr juce::int64 maxManifestBytes = 80000;
constexpr double cacheReuseMs = 300000.0;

bool stillAlive (const AliveFlag& alive)
{
    // A job without a flag counts as dead: its work may start, but no callback is made.
    return alive != nullptr && alive->load();
}

juce::String keepFileNameCharacters (const juce::String& text)
{
    auto name = text.retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-");

    while (name.startsWithChar ('.') || name.startsWithChar ('-'))
        name = name.substring (1);

    if (name.length() > 128)
    {
        // The length counts the dot, so 200 characters ending in ".exe" become the first 124 plus
        // ".exe", 128 in all. A lone dot or a tail over 12 characters gets the plain cut.
        const auto extension = name.fromLastOccurrenceOf (".", true, false);

        if (extension.length() > 1 && extension.length() <= 12)
            name = name.substring (0, 128 - extension.length()) + extension;
        else
            name = name.substring (0, 128);
    }

    return name;
}

// "name-2.ext", "name-3.ext", ... for a taken name.
juce::File numberedSibling (const juce::File& file, int number)
{
    const auto name = file.getFileName();
    const auto dot = name.lastIndexOfChar ('.');
    const auto stem = dot > 0 ? name.substring (0, dot) : name;
    const auto extension = dot > 0 ? name.substring (dot) : juce::String();
    return file.getSiblingFile (stem + "-" + juce::String (number) + extension);
}

void postDone (const DownloadJob& job, bool ok, const juce::File& file, const juce::String& message)
{
    // Copies what the message needs, since the job may be gone when it runs. The flag is read
    // there because it can be cleared while the message waits in the queue.
    juce::MessageManager::callAsync ([alive = job.alive, onDone = job.onDone, ok, file, message]
    {
        if (stillAlive (alive) && onDone != nullptr)
            onDone (ok, file, message);
    });
}
}

bool updateHostConfigured()
{
    return qsOnline::acceptedWebHost (qsOnline::currentConfig().webHost).isNotEmpty();
}

Info checkForUpdate()
{
    const auto config = qsOnline::currentConfig();
    const auto host = qsOnline::acceptedWebHost (config.webHost);

    if (host.isEmpty())
        return {};

    qsOnline::HttpRequest request;
    request.method = "GET";
    // The minute number changes the address once a minute, so a cache on the way does not keep
    // answering with an old manifest: 60000 ms and 119999 ms both give 1.
    request.url = "https://" + host + "/update.json?t=" + juce::String (juce::Time::currentTimeMillis() / 60000);
    request.headers.set ("Cache-Control", "no-cache");
    request.connectTimeoutMs = 8000;
    request.totalTimeoutMs = 24000;
    request.maxRedirects = 5;
    request.maxBytes = maxManifestBytes;

    const auto response = qsOnline::transportFor (config)->perform (request);

    if (! response.opened || response.status >= 400)
        return {};

    const auto text = decodeServiceBytes (response.body.getData(), response.body.getSize())
                          .substring (0, maxManifestCharacters);
    const auto manifest = parseServiceJson (text, maxManifestCharacters);
    const auto info = parseManifest (manifest);

    // Time and manifest are stored together and only for a good answer, so a failed fetch neither
    // renews the age nor loses the last manifest.
    if (info.ok)
        changeUpdateCache ([&] (juce::DynamicObject& cache)
        {
            cache.setProperty ("checked", (double) juce::Time::currentTimeMillis());
            cache.setProperty ("manifest", manifest);
        });

    return info;
}

void runUpdateCheck (const CheckJob& job)
{
    const auto cache = readUpdateCache();
    // A missing cache or entry reads as 0, which makes the age far larger than five minutes and
    // leads to a fetch.
    const double checked = cache.isObject() ? (double) cache.getProperty ("checked", 0.0) : 0.0;
    const auto now = (double) juce::Time::currentTimeMillis();

    Info info;

    if (! job.force && now - checked < cacheReuseMs)
    {
        info = cachedManifest();
    }
    else
    {
        info = checkForUpdate();

        if (! info.ok && ! job.force)
            info = cachedManifest();
    }

    juce::MessageManager::callAsync ([alive = job.alive, callback = job.callback, info]
    {
        if (stillAlive (alive) && callback != nullptr)
            callback (info);
    });
}

void launchUpdateCheck (bool force, AliveFlag alive, std::function<void (Info)> callback)
{
    CheckJob job { force, std::move (alive), std::move (callback) };
    qsPlatform::runInBackground ([job] { runUpdateCheck (job); });
}

juce::String installerFileName (const Info& info)
{
    auto segment = info.url.upToFirstOccurrenceOf ("#", false, false).upToFirstOccurrenceOf ("?", false, false);
    segment = segment.fromLastOccurrenceOf ("/", false, false);

    // Unescaping comes after the split and before the filter: "a%2Fb.exe" turns into "a/b.exe" and
    // then "ab.exe", so an escaped slash adds no folder.
    auto name = keepFileNameCharacters (juce::URL::removeEscapeChars (segment));

    if (name.isEmpty() || name.containsOnly ("."))
        name = keepFileNameCharacters ("GLIMMERKNOLL-" + info.version + "-Setup");

    return name;
}

juce::File installerFolder()
{
    const auto downloads = qsPlatform::userDownloadsFolder();

    if (downloads != juce::File() && downloads.isDirectory())
        return downloads;

    // Never a shared temporary folder: a private one in the user's cache.
    const auto cache = qsPlatform::userCacheFolder();

    if (cache == juce::File())
        return {};

    const auto folder = cache.getChildFile ("GLIMMERKNOLL").getChildFile ("downloads");

    if (! folder.createDirectory() || ! qsPlatform::isRealFolder (folder))
        return {};

    qsPlatform::setAccess (folder, qsPlatform::Access::ownerOnly);
    return folder;
}

juce::String sha256OfFile (const juce::File& file)
{
    juce::FileInputStream in (file);

    if (! in.openedOk())
        return juce::String::repeatedString ("00", 32);

    return juce::SHA256 (in).toHexString();
}

bool installerMatches (const juce::File& installer, const juce::String& installerVersion, const Info& info)
{
    // The checksum comes last because it reads the whole file; a cheaper test that fails spares
    // that.
    return installer.existsAsFile() && info.isUsable() && installerVersion.isNotEmpty()
           && installerVersion == info.version && info.sha256.length() == 64
           && sha256OfFile (installer) == info.sha256;
}

void downloadInstaller (const DownloadJob& job)
{
    using namespace downloadText;
    const auto& info = job.info;

    if (! info.isUsable() || ! updateHostConfigured())
        return postDone (job, false, {}, noUpdate);

    const auto folder = installerFolder();

    if (folder == juce::File())
        return postDone (job, false, {}, cantSave);

    const auto name = installerFileName (info);
    const auto finalFile = folder.getChildFile (name);
    const auto partFile = folder.getChildFile (name + ".part");

    // A planted link goes itself, and the new file is never written through one.
    qsPlatform::removeFileOrLink (partFile);
    qsPlatform::NewFile part (partFile);

    if (! part.isOpen())
        return postDone (job, false, {}, cantSave);

    juce::int64 written = 0;
    bool tooBig = false, writeFailed = false;
    juce::uint32 lastReport = 0;
    juce::int64 announced = -1;

    qsOnline::HttpRequest request;
    request.method = "GET";
    request.url = info.url;
    request.connectTimeoutMs = 15000;
    request.totalTimeoutMs = 0;
    request.maxRedirects = 5;
    // One byte above the limit lets the sink see the excess. With the cap at the limit itself, the
    // transport could cut the body there and still count it as complete.
    request.maxBytes = job.maxBytes + 1;
    // With no overall time-out, this ends a stalled transfer: under 1024 bytes a second for 60
    // seconds.
    request.lowSpeedBytesPerSecond = 1024;
    request.lowSpeedSeconds = 60;
    request.keepGoing = [alive = job.alive] { return stillAlive (alive); };
    // Capturing locals by reference works here because perform() blocks until the transfer is
    // over.
    request.onTotal = [&] (juce::int64 total) { announced = total; };
    request.sink = [&] (const void* data, size_t size)
    {
        if (! stillAlive (job.alive))
            return false;

        if (written + (juce::int64) size > job.maxBytes)
        {
            tooBig = true;
            return false;
        }

        if (! part.write (data, size))
        {
            writeFailed = true;
            return false;
        }

        written += (juce::int64) size;

        // Progress needs a known total and is held to one report per 120 ms or so, to spare the
        // message queue; 50 of 200 bytes reports 0.25. The unsigned subtraction stays right when
        // the counter wraps.
        if (announced > 0 && job.onProgress != nullptr
            && juce::Time::getMillisecondCounter() - lastReport > 120)
        {
            lastReport = juce::Time::getMillisecondCounter();
            const auto fraction = (float) ((double) written / (double) announced);
            juce::MessageManager::callAsync ([alive = job.alive, onProgress = job.onProgress, fraction]
            {
                if (stillAlive (alive))
                    onProgress (fraction);
            });
        }

        return true;
    };

    const auto response = qsOnline::transportFor (qsOnline::currentConfig())->perform (request);
    // Finished before the outcome is judged, because the checksum below reads the file back from
    // disk.
    const bool synced = part.finish();

    if (! stillAlive (job.alive))
        return;

    // The sink's own reasons come first: when it returns false the transport leaves opened false,
    // which would otherwise be reported as cantReach.
    if (writeFailed || ! synced)
        return postDone (job, false, {}, diskFull);

    if (tooBig)
        return postDone (job, false, {}, downloadText::tooBig);

    if (! response.opened || response.status >= 400)
    {
        partFile.deleteFile();
        return postDone (job, false, {}, cantReach);
    }

    // When no length was announced (-1) this test is skipped and the checksum alone decides.
    if (response.announcedLength > 0 && written != response.announcedLength)
        return postDone (job, false, {}, cutOff);

    if (info.sha256.length() != 64 || sha256OfFile (partFile) != info.sha256)
    {
        partFile.deleteFile();
        return postDone (job, false, {}, badHash);
    }

    qsPlatform::setAccess (partFile, qsPlatform::Access::everyoneReads);

    // A file of the same name that is already there is never replaced: the first free numbered name is used.
    auto target = finalFile;

    for (int number = 2; number < 1000; ++number)
    {
        // The first pass tries the plain name, the following ones "-2", "-3" and so on. Moving
        // first and asking afterwards avoids a gap in which another file could take the name.
        if (qsPlatform::moveWithoutReplacing (partFile, target))
            return postDone (job, true, target, done);

        // The move failed although the name is free, so the cause lies elsewhere and another
        // number would not help.
        if (! qsPlatform::existsWithoutFollowing (target))
            break;

        target = numberedSibling (finalFile, number);
    }

    return postDone (job, false, {}, cantSave);
}

void launchInstallerDownload (Info info, AliveFlag alive, std::function<void (float)> onProgress,
                              std::function<void (bool, juce::File, juce::String)> onDone)
{
    // maxBytes keeps its default of 1 GiB.
    DownloadJob job;
    job.info = std::move (info);
    job.alive = std::move (alive);
    job.onProgress = std::move (onProgress);
    job.onDone = std::move (onDone);
    qsPlatform::runInBackground ([job] { downloadInstaller (job); });
}
}
