#pragma once

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <deque>
#include <functional>

/** The cache folder of the skin pictures: localAppDataFolder()/<product folder>/thumbs, computed once per process
    (the first use also clears the maker's old cache folder). Empty when no local folder is known. */
juce::File thumbsFolder();

/** The uncached computation behind thumbsFolder() for a local folder and a data folder. */
juce::File initThumbsFolderAt (const juce::File& local, const juce::File& dataFolder);

/** Keeps the 400 most recently written or used pictures ("*.png") directly in the folder. Writer thread only. */
void trimThumbs (const juce::File& folder);

/** Reads only the header of a cached picture: true for a PNG of 9..4096 pixels each way and at most 32 MB. */
bool isPlausibleCachedPng (const juce::File& file);

/** A disk cache of full-detail shell pictures as PNG files. Reads on the message thread; every write, time stamp
    and clean-up runs on its own background thread, which starts with the first queued job. */
class QSSkinBaker
{
public:
    QSSkinBaker();
    /** A baker on another cache and data folder (the process-wide ones are computed once). */
    QSSkinBaker (juce::File cacheFolder, juce::File dataFolder);
    ~QSSkinBaker();

    std::function<juce::Image (int finish, int value)> renderer;
    juce::String spec;

    juce::Image getSkinPicture (int finish, int value, juce::uint32 variant);
    juce::String thumbsVersionFolder() const;
    juce::File thumbFilePath (int finish, int value, juce::uint32 variant) const;
    void startCacheMaintenance();

    bool isDiskEnabled() const noexcept { return writer.diskEnabled.load(); }
    int getFailures() const noexcept { return writer.failures.load(); }
    /** Waits until the writer has run every queued job; for tests and tools. */
    bool waitUntilIdle (int timeoutMs);

    struct Job
    {
        enum Kind { writePicture = 0, touchPicture, pruneVersions, deleteOldFolder };
        int kind = writePicture;
        juce::File path;
        juce::Image picture;
        juce::String keep;
    };

    class Writer : public juce::Thread
    {
    public:
        Writer (juce::File cacheFolder, juce::File dataFolder);
        ~Writer() override;
        void run() override;
        void enqueueJob (Job job);
        void runWriterJob (Job& job);
        void dropQueuedJobs();
        int pendingWrites() const;

        std::atomic<bool> diskEnabled { true };
        std::atomic<int> failures { 0 };
        std::atomic<bool> busy { false };
        juce::CriticalSection queueLock;
        std::deque<Job> queue;
        int writesDone = 0;
        const juce::File cacheFolder, dataFolder;

    private:
        juce::CriticalSection startLock;
    };

    Writer writer;

private:
    bool maintenanceStarted = false;

    JUCE_DECLARE_NON_COPYABLE (QSSkinBaker)
};
