/*
 * Serves skin pictures from a disk cache of PNG files and calls the renderer when no usable file
 * exists. getSkinPicture checks and decodes files on the calling thread, while writing, touching
 * and pruning go through a queue to one low-priority thread. The folder name encodes the settings
 * that shape a picture, so a changed setting leads to a different folder. Repeated disk failures
 * switch the cache off, and pictures are then rendered on each request. The queue and the busy
 * flag link the two sides, which is why both are set under queueLock.
 */
#include "ui/pad/pictures/SkinBaker.h"

#include "settings/DataFolder.h"
#include "ui/i18n/Translate.h"
#include "ui/look/LookState.h"
#include "ui/pad/platform/CacheFolders.h"

#include <png.h>

#include <algorithm>
#include <cmath>

namespace
{
// A data folder whose name extends the product name keeps its full name, so it gets a cache of its
// own.
juce::String productFolderName (const juce::File& dataFolder)
{
    const auto name = dataFolder.getFileName();
    return name.startsWith ("GLIMMERKNOLL") ? name : juce::String ("GLIMMERKNOLL");
}

std::uint32_t readBigEndian (const juce::uint8* p)
{
    // Each byte is widened before shifting, since a top byte of 0x80 or more would overflow a
    // signed int. The bytes 00 00 01 00 give 256.
    return ((std::uint32_t) p[0] << 24) | ((std::uint32_t) p[1] << 16) | ((std::uint32_t) p[2] << 8) | (std::uint32_t) p[3];
}

// JUCE's PNG reader on the system libpng crashes on a damaged file; libpng's own simple reader reports the
// error instead, so cached files (outside input) go through it.
juce::Image decodeCachedPng (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return {};

    // libpng's simple API needs a zeroed structure with the version set before the first call.
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory (&image, bytes.getData(), bytes.getSize()) == 0)
        return {};

    // Checked before the picture is allocated, so a damaged header cannot ask for a huge one. From
    // here on, each early return must release the reader's state.
    if (image.width <= 8 || image.height <= 8 || image.width > 4096 || image.height > 4096)
    {
        png_image_free (&image);
        return {};
    }

    image.format = PNG_FORMAT_BGRA;
    juce::Image picture (juce::Image::ARGB, (int) image.width, (int) image.height, false, juce::SoftwareImageType());
    {
        juce::Image::BitmapData data (picture, juce::Image::BitmapData::readWrite);
        if (png_image_finish_read (&image, nullptr, data.data, (png_int_32) data.lineStride, nullptr) == 0)
        {
            png_image_free (&image);
            return {};
        }

        for (int y = 0; y < data.height; ++y)
        {
            auto* row = data.getLinePointer (y);
            for (int x = 0; x < data.width; ++x)
            {
                auto* px = row + 4 * x; // B, G, R, A straight alpha
                // JUCE's ARGB images store colour multiplied by alpha, while libpng delivered it
                // straight. Without the conversion, half-transparent edges would come out too
                // bright.
                const juce::PixelARGB argb (px[3], px[2], px[1], px[0]);
                auto pre = argb;
                pre.premultiply();
                *reinterpret_cast<juce::PixelARGB*> (px) = pre;
            }
        }
    }

    png_image_free (&image);
    return picture;
}

juce::String hex32 (juce::uint32 v)
{
    return juce::String::toHexString ((juce::int64) v);
}
} // namespace

// An empty local folder yields an empty File, which makes Writer turn the disk cache off.
juce::File initThumbsFolderAt (const juce::File& local, const juce::File& dataFolder)
{
    if (local == juce::File())
        return {};

    const auto product = productFolderName (dataFolder);

    // The maker's former cache; the guard keeps anything that is not purely pictures, and the data folder.
    const auto maker = local.getChildFile ("Quorv");
    const auto oldCache = maker.getChildFile (product);
    // The order of the conditions matters: the former cache is deleted partway through the test,
    // and only then are the entries of maker counted. The parent therefore goes only when nothing
    // else is left in it.
    if (oldCache.isDirectory() && qsPlatform::deleteCacheFolderSafely (oldCache, dataFolder) && ! maker.isSymbolicLink()
        && maker.isDirectory() && maker.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0)
        maker.deleteFile();

    return local.getChildFile (product).getChildFile ("thumbs");
}

juce::File thumbsFolder()
{
    // The static runs the cleanup once per process, on the first call, and fixes the folder from
    // then on.
    static const juce::File folder = initThumbsFolderAt (qsPlatform::localAppDataFolder(), dataFolder());
    return folder;
}

// A cheap look at size and header before the full decode. In a PNG the signature fills bytes 0 to
// 7, the IHDR name starts at 12, width at 16 and height at 20. A missing or short file fails the
// read.
bool isPlausibleCachedPng (const juce::File& file)
{
    if (file.getSize() > 32 * 1024 * 1024)
        return false;

    juce::FileInputStream in (file);
    juce::uint8 header[24] {};
    if (! in.openedOk() || in.read (header, 24) != 24)
        return false;

    static const juce::uint8 signature[8] { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
    if (std::memcmp (header, signature, 8) != 0 || std::memcmp (header + 12, "IHDR", 4) != 0)
        return false;

    const auto w = readBigEndian (header + 16), h = readBigEndian (header + 20);
    // The same limits as in decodeCachedPng; change them together.
    return w > 8 && h > 8 && w <= 4096 && h <= 4096;
}

// Keeps the 400 most recent pictures. A cache hit renews the modification time through
// touchPicture, so the ones unused for longest go first; of 405 files, the five oldest are
// deleted.
void trimThumbs (const juce::File& folder)
{
    if (! folder.isDirectory() || folder.isSymbolicLink())
        return;

    auto pictures = folder.findChildFiles (juce::File::findFiles, false, "*.png");
    if (pictures.size() <= 400)
        return;

    // Times are read once up front, so the sort compares fixed values even if a file is touched
    // meanwhile.
    std::vector<std::pair<juce::int64, juce::File>> byTime;
    for (const auto& f : pictures)
        byTime.emplace_back (f.getLastModificationTime().toMilliseconds(), f);

    std::stable_sort (byTime.begin(), byTime.end(), [] (const auto& a, const auto& b) { return a.first > b.first; });

    for (size_t i = 400; i < byTime.size(); ++i)
        if (! byTime[i].second.isSymbolicLink())
            byTime[i].second.deleteFile();
}

//==============================================================================
QSSkinBaker::Writer::Writer (juce::File cache, juce::File data)
    : juce::Thread ("GLIMMERKNOLL skin pictures"), cacheFolder (std::move (cache)), dataFolder (std::move (data))
{
    if (cacheFolder == juce::File())
        diskEnabled = false;
}

QSSkinBaker::Writer::~Writer()
{
    // Asks the thread to finish and waits up to four seconds. A job in progress may complete in
    // that time; queued ones are not started.
    stopThread (4000);
}

void QSSkinBaker::Writer::dropQueuedJobs()
{
    const juce::ScopedLock sl (queueLock);
    queue.clear();
}

// Counts waiting writes only; the one the thread has already taken is not included.
int QSSkinBaker::Writer::pendingWrites() const
{
    const juce::ScopedLock sl (queueLock);
    return (int) std::count_if (queue.begin(), queue.end(), [] (const Job& j) { return j.kind == Job::writePicture; });
}

void QSSkinBaker::Writer::enqueueJob (Job job)
{
    // Removing the old folder does not depend on the cache, so it is accepted even when the disk
    // cache is off.
    if (! diskEnabled && job.kind != Job::deleteOldFolder)
        return;

    {
        const juce::ScopedLock sl (queueLock);
        if (job.kind == Job::writePicture)
        {
            // A newer picture for the same path replaces the waiting one and goes to the back of
            // the queue.
            const auto same = std::find_if (queue.begin(), queue.end(), [&job] (const Job& j)
                                            { return j.kind == Job::writePicture && j.path.getFullPathName() == job.path.getFullPathName(); });
            if (same != queue.end())
                queue.erase (same);

            // Bounds the memory held by waiting pictures: a ninth write pushes out the oldest. The
            // loss costs only another rendering later. Other job kinds are neither counted nor
            // dropped.
            const auto writes = std::count_if (queue.begin(), queue.end(), [] (const Job& j) { return j.kind == Job::writePicture; });
            if (writes >= 8)
                queue.erase (std::find_if (queue.begin(), queue.end(), [] (const Job& j) { return j.kind == Job::writePicture; }));
        }
        queue.push_back (std::move (job));
    }

    // The thread starts with the first job. The second check under startLock keeps two callers
    // from both starting it.
    if (! isThreadRunning())
    {
        const juce::ScopedLock sl (startLock);
        if (! isThreadRunning())
            startThread (juce::Thread::Priority::low);
    }

    notify();
}

void QSSkinBaker::Writer::run()
{
    while (! threadShouldExit())
    {
        Job job;
        bool have = false;
        {
            const juce::ScopedLock sl (queueLock);
            if (! queue.empty())
            {
                job = std::move (queue.front());
                queue.pop_front();
                have = true;
                // Set under the same lock as the removal, so waitUntilIdle cannot see an empty
                // queue while a job is still in hand.
                busy = true;
            }
        }

        if (have)
        {
            // Runs without queueLock, so slow disk work does not block callers that add jobs.
            runWriterJob (job);
            busy = false;
        }
        else
        {
            // A notify that arrives between the empty check and this wait is not lost: the
            // thread's event stays signalled and the wait returns at once.
            wait (-1);
        }
    }
}

void QSSkinBaker::Writer::runWriterJob (Job& job)
{
    switch (job.kind)
    {
        case Job::writePicture:
        {
            if (! diskEnabled)
                return;

            const auto folder = job.path.getParentDirectory();
            // A linked cache or version folder would send our writes and trims elsewhere.
            if (! folder.createDirectory() || ! folder.isDirectory() || folder.isSymbolicLink() || cacheFolder.isSymbolicLink())
            {
                diskEnabled = false;
                return;
            }

            bool ok = false;
            {
                // The picture is written to a temporary file and then swapped in, so a reader does
                // not meet a half-written PNG. The inner scope closes the stream first, because
                // Windows will not replace a file with one that is still open.
                juce::TemporaryFile temp (job.path);
                {
                    juce::FileOutputStream out (temp.getFile());
                    juce::PNGImageFormat png;
                    ok = out.openedOk() && png.writeImageToStream (job.picture, out);
                    // Flushing before the status check brings out errors, such as a full disk,
                    // that buffering would hide.
                    out.flush();
                    ok = ok && out.getStatus().wasOk();
                }
                ok = ok && temp.overwriteTargetFileWithTemporary();
            }

            if (! ok)
            {
                // Successes do not reset the count, so three failed writes in total end disk use.
                if (++failures >= 3)
                    diskEnabled = false;
                return;
            }

            if (++writesDone % 20 == 0)
                trimThumbs (folder);
            return;
        }

        case Job::touchPicture:
            if (job.path.existsAsFile() && ! job.path.isSymbolicLink())
                job.path.setLastModificationTime (juce::Time::getCurrentTime());
            return;

        case Job::pruneVersions:
        {
            if (! cacheFolder.isDirectory() || cacheFolder.isSymbolicLink())
                return;

            // Deletes folders of other versions only, and skips the data folder and any folder
            // that contains it.
            for (const auto& child : cacheFolder.findChildFiles (juce::File::findDirectories, false, "*"))
                if (child.getFileName() != job.keep && qsPlatform::isVersionFolder (child)
                    && ! (child == dataFolder || dataFolder.isAChildOf (child)))
                    child.deleteRecursively (false);

            trimThumbs (cacheFolder.getChildFile (job.keep));
            return;
        }

        case Job::deleteOldFolder:
            qsPlatform::deleteCacheFolderSafely (job.path, dataFolder);
            return;

        default:
            return;
    }
}

//==============================================================================
QSSkinBaker::QSSkinBaker() : QSSkinBaker (thumbsFolder(), dataFolder()) {}

QSSkinBaker::QSSkinBaker (juce::File cacheFolder, juce::File dataFolder) : writer (std::move (cacheFolder), std::move (dataFolder)) {}

QSSkinBaker::~QSSkinBaker()
{
    // The thread stops before the queue is cleared; pictures not yet written are simply rendered
    // again another time.
    writer.stopThread (4000);
    writer.dropQueuedJobs();
}

bool QSSkinBaker::waitUntilIdle (int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (juce::Time::getMillisecondCounter() < end)
    {
        {
            const juce::ScopedLock sl (writer.queueLock);
            if (writer.queue.empty() && ! writer.busy)
                return true;
        }
        juce::Thread::sleep (2);
    }
    return false;
}

// For example, text scale 1.25 with boost 1.0, high contrast on, bold off and language 0 ends in
// "_125_10_0". Changing the form also concerns qsPlatform::isVersionFolder, which decides what
// pruneVersions may delete.
juce::String QSSkinBaker::thumbsVersionFolder() const
{
    const auto percent = (int) std::lround (LookState::textScale * LookState::textBoost * 100.0f);
    return "v3.08-" + hex32 ((juce::uint32) spec.hashCode()) + "_" + juce::String (percent) + "_"
         + (LookState::highContrast ? "1" : "0") + (LookState::boldText ? "1" : "0") + "_"
         + juce::String (currentLanguage.load());
}

juce::File QSSkinBaker::thumbFilePath (int finish, int value, juce::uint32 variant) const
{
    if (writer.cacheFolder == juce::File())
        return {};

    // Finish 20, value 3 and variant 255 give "20_3_ff.png".
    return writer.cacheFolder.getChildFile (thumbsVersionFolder())
        .getChildFile (juce::String (finish) + "_" + juce::String (value) + "_" + hex32 (variant) + ".png");
}

// Queues the cleanup once per baker. getSkinPicture calls it before anything else, so in the
// first-in, first-out queue these jobs run ahead of its writes.
void QSSkinBaker::startCacheMaintenance()
{
    if (maintenanceStarted || ! writer.diskEnabled)
        return;

    maintenanceStarted = true;

    const auto old = writer.dataFolder.getChildFile ("thumbs");
    // The old folder is spared when it is the cache folder itself.
    if (writer.dataFolder != juce::File() && old.getFullPathName() != writer.cacheFolder.getFullPathName() && old.isDirectory())
    {
        Job job;
        job.kind = Job::deleteOldFolder;
        job.path = old;
        writer.enqueueJob (std::move (job));
    }

    Job prune;
    prune.kind = Job::pruneVersions;
    prune.keep = thumbsVersionFolder();
    writer.enqueueJob (std::move (prune));
}

juce::Image QSSkinBaker::getSkinPicture (int finish, int value, juce::uint32 variant)
{
    startCacheMaintenance();
    const auto path = thumbFilePath (finish, value, variant);

    // A file that fails this check or the decode falls through to the renderer, and the new
    // picture then overwrites it.
    if (writer.diskEnabled && path != juce::File() && path.exists() && ! path.isDirectory() && isPlausibleCachedPng (path))
    {
        auto picture = decodeCachedPng (path);

        if (picture.isValid() && picture.getWidth() > 8 && picture.getHeight() > 8)
        {
            picture = juce::SoftwareImageType().convert (picture).convertedToFormat (juce::Image::ARGB);
            Job touch;
            touch.kind = Job::touchPicture;
            touch.path = path;
            writer.enqueueJob (std::move (touch));
            return picture;
        }
    }

    if (! renderer)
        return {};

    auto picture = renderer (finish, value);

    if (writer.diskEnabled && picture.isValid() && path != juce::File())
    {
        Job write;
        write.kind = Job::writePicture;
        write.path = path;
        // JUCE images share their pixels when assigned. The deep copy lets the caller draw on the
        // returned picture while the thread encodes its own.
        write.picture = picture.createCopy();
        writer.enqueueJob (std::move (write));
    }

    return picture;
}
