#pragma once

#include <array>
#include <vector>

/** The consoles' chip reverb: four combs and two all-passes per channel, computed at half the sample
    rate with every line rounded to 16 bits. Its output is the wet signal only, one computed sample late.
    prepare allocates; the rest runs on the audio thread. */
class ConsoleReverb
{
public:
    /** Sizes the lines for the rate and clears everything. */
    void prepare (double sampleRate);

    /** Silences the lines, the damping and the output history; positions stay. */
    void clear() noexcept;

    /** clear, and the half-rate clock starts over as after prepare. */
    void reset() noexcept;

    /** Replaces left and right by the wet reverb of them. room 0..1 is the VERB amount; shortTail
        selects the shorter feedback range of some eras. */
    void process (float& left, float& right, float room, bool shortTail) noexcept;

    /** process for n samples at once: the wet signal of left[i], right[i] (with room rooms[i]) goes to
        wetLeft[i], wetRight[i], the same values as n calls of process. Inputs and outputs may be the same. */
    void processBlock (const float* left, const float* right, const float* rooms, float* wetLeft, float* wetRight,
                       int n, bool shortTail) noexcept;

private:
    struct Lanes;
    void processBlockWith (const float* left, const float* right, const float* rooms, float* wetLeft,
                           float* wetRight, int n, bool shortTail) noexcept;

    static constexpr int numCombs = 4;
    static constexpr int numAllPasses = 2;

    /** A circular line of the reverb: its slots in the shared storage, its position and damping state. */
    struct Line
    {
        float* samples = nullptr;
        int length = 0, position = 0;
        float damping = 0.0f;

        int size() const noexcept { return length; }
    };

    std::array<Line, 2 * numCombs> combs;         // channel 0's four, then channel 1's
    std::array<Line, 2 * numAllPasses> allPasses; // channel 0's two, then channel 1's
    std::vector<float> storage;                   // every line's slots, one line after another
    bool halfRateToggle = false;
    float currentLeft = 0.0f, currentRight = 0.0f, previousLeft = 0.0f, previousRight = 0.0f;
    bool prepared = false;
};
