#pragma once

#include <vector>

/** Finds a tempo and beat phase in the audio the processor just played, for when the host gives none. It reads the
    processor's 8192-sample stereo scope rings, turns them into an onset signal of about 86 frames per second and
    estimates the tempo by autocorrelation, preferring tempos near 120 BPM. Message thread only. */
/** The one beat of the process (the mascot dances to it); written by the main view's beat clock. */
extern bool sharedBeatValid;
extern double sharedBeatPosition;
extern double sharedBeatBpm;

class TempoTracker
{
public:
    static constexpr int ringSize = 512;
    static constexpr int sourceRingSize = 8192;

    TempoTracker();

    /** Consumes the samples written to the source rings since the previous call. */
    void pushAudio (const float* left, const float* right, int sourceWriteIndex, double newSampleRate, float dt);

    /** Updates bpm, beatPhase, confidence and hasTempo from the onset ring. */
    void estimateTempo();

    // Written by the main view's beat clock.
    bool beatValid = false;
    double beatPosition = 0.0;
    double beatBpm = 120.0;

    std::vector<float> onsets;
    int writeIndex = 0;
    int frameCount = 0;
    int lastSourceIndex = -1;
    double sampleRate = 0.0;
    int frameSize = 512;
    int frameFill = 0;
    float lowPass1 = 0.0f, lowPass2 = 0.0f;
    float lowEnergy = 0.0f, fullEnergy = 0.0f;
    float lastLowDb = -100.0f, lastFullDb = -100.0f;
    float confidence = 0.0f;
    double beatPhase = 0.0;
    double bpm = 120.0;
    bool hasTempo = false;

    /** What the processor publishes about the beat, read by the beat clock. */
    struct BeatSource
    {
        int source = 0;            // 0 none, 1 host, 2 built-in song
        double beats = 0.0;        // position at the end of the last block
        double bpm = 120.0;        // tempo of the beat at that block
        double stampMs = 0.0;      // clock at the end of that block
        double nowMs = 0.0;
        float outputLevel = 0.0f;
    };

    /** The beat clock after the tracker was fed: paces the estimator, or projects the outside beat forward by at
        most a quarter of a second; writes beatValid, beatPosition and beatBpm. */
    void advanceBeat (const BeatSource& in, float dt);

    float sinceEstimate = 0.0f;   // seconds since the last estimate
    float lockTime = 0.0f;        // how long the estimate has been trusted, 0..2; valid above 0.8

private:
    void appendFrame (float onset) noexcept;
};
