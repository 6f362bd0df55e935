#include "input/HapticAnalyzer.h"

// Stand-in until the onset analysis lands: the thread drains the FIFO and publishes no events.
namespace qsHaptic
{
Analyzer::Analyzer() : juce::Thread ("GLIMMERKNOLL rumble analysis") {}

Analyzer::~Analyzer()
{
    signalThreadShouldExit();
    notify();
    stopThread (1000);
}

void Analyzer::pushAnalyzerSamples (const float* left, const float* right, int n) noexcept
{
    if (left == nullptr || n <= 0)
        return;
    if (right == nullptr)
        right = left;

    int start1, size1, start2, size2;
    fifo.prepareToWrite (n, start1, size1, start2, size2);
    if (size1 > 0)
    {
        std::copy (left, left + size1, bufferLeft.begin() + start1);
        std::copy (right, right + size1, bufferRight.begin() + start1);
    }
    if (size2 > 0)
    {
        std::copy (left + size1, left + size1 + size2, bufferLeft.begin() + start2);
        std::copy (right + size1, right + size1 + size2, bufferRight.begin() + start2);
    }
    fifo.finishedWrite (size1 + size2);
    if (size1 + size2 < n)
        samplesDropped.fetch_add (n - size1 - size2, std::memory_order_relaxed);
}

void Analyzer::resetAnalyzerBands()
{
    fifo.reset();
}

HapticEvent Analyzer::latestEvent (double) const
{
    return {};
}

void Analyzer::run()
{
    while (! threadShouldExit())
    {
        const int ready = fifo.getNumReady();
        if (ready > 0)
        {
            const auto scope = fifo.read (ready);
            samplesAnalysed.fetch_add (scope.blockSize1 + scope.blockSize2, std::memory_order_relaxed);
        }
        wait (2);
    }
}
}
