#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/ChainMath.h"
#include "engine/ConverterStage.h"
#include "engine/EraColourStage.h"
#include "engine/FlipSchedule.h"
#include "engine/MediaRecorder.h"
#include "engine/OutputStage.h"
#include "engine/Parameters.h"
#include "engine/SticksMoods.h"
#include "engine/ToneMemoryStage.h"
#include "engine/UiSound.h"
#include "engine/VerbStage.h"
#include "engine/dsp/FilterLayer.h"
#include "engine/dsp/GlideFilter.h"
#include "engine/dsp/GlideShifter.h"
#include "input/HapticAnalyzer.h"
#include "input/PadState.h"
#include "media/radio/RadioSynth.h"

namespace qsPulse
{
class Beat;
}

namespace Steinberg::Vst
{
class IComponentHandler;
}

/** The audio processor: one per plug-in instance, exactly one in the standalone program.
    Message-thread callers use the member functions; the audio thread reads parameters only through the pointer
    cache and shares everything else through atomics and single-producer FIFOs.
    The VST3 client extensions only hand it the host's component handler (see setIComponentHandler). */
class NewProjectAudioProcessor : public juce::AudioProcessor, public juce::VST3ClientExtensions
{
public:
    NewProjectAudioProcessor();
    ~NewProjectAudioProcessor() override;

    //==============================================================================
    // Framework overrides.
    const juce::String getName() const override { return "GLIMMERKNOLL"; }

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    /** Seeds the chain's own generators (memory drift, block drop-outs, start-up chime), which otherwise seed
        themselves from the clock, so that a run of the chain can be repeated sample for sample. */
    void setRandomSeeds (juce::int64 seed) noexcept
    {
        random.setSeed (seed);
        toneMemory.setSeed (seed + 1);
        eraColour.setSeed (seed + 2);
    }

    double getTailLengthSeconds() const override { return 2.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override;
    int getCurrentProgram() override { return currentProgram; }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** The VST3 wrapper hands over the host's component handler here (null when it has none). */
    void setIComponentHandler (Steinberg::FUnknown* handler) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // Accessors for the UI (message thread unless said).

    /** The "era" parameter rounded (halves to even) minus 1: -1 for no era, 0..7 for the eras. Also the chain's. */
    int getEra() const noexcept;
    /** "accurate" above 0.5. */
    bool isAccurateMode() const noexcept;

    void setPadMap (const juce::String& text);
    juce::String getPadMap() const;
    void setRumbleConfig (const juce::String& text);

    /** Queues one three-byte MIDI message for the audio thread; dropped silently when the queue is full. */
    void postUiMidi (int status, int data1, int data2) noexcept;

    bool isRecording() const noexcept { return recordingActive.load(); }
    /** The rate last given to prepareToPlay (44100 before the first). */
    double preparedSampleRate() const noexcept { return preparedRate.load(); }
    bool isMediaPlaying() const noexcept { return mediaPlaying.load(); }
    /** Share of real time that processBlock takes, 0..1. */
    double getDspLoad() const;

    /** True when the keep-awake deadline has passed (and, in the standalone program, the chain sleeps); either way
        pushes the deadline to at least now + seconds. */
    bool cooldownPassed (double seconds);

    /** The chain's own random value in -1..1 (below 1). Audio thread only. */
    float nextRandom() noexcept;

    /** The process's usage-ping timer, null while no processor exists (for diagnostics and tests). */
    static const qsPulse::Beat* getPingTimer();

    //==============================================================================
    // Factory presets.

    /** Applies a factory preset; applyShell hands its shell to the editor. False, with nothing changed, for an index
        outside the table. */
    bool applyPreset (int index, bool applyShell);
    /** Whether the current sound still equals factory preset index. */
    bool matchesPreset (int index) const;

    /** Sets one parameter by id to a real value (snapped to its legal values) inside a change gesture, notifying the
        host; a missing id is skipped. */
    void setParameterValue (const juce::String& id, float realValue);
    /** The same with a normalised value. */
    void setParameterNormalised (const juce::String& id, float normalisedValue);

    //==============================================================================
    // Plug-in state, save slots and A/B compare (message thread; the host may call the two state overrides from
    // a thread of its own).

    /** The current state tree: a copy of the parameter tree with the state's own properties set anew. */
    juce::ValueTree writeStateTree();
    /** Applies a state tree given as XML. Everything is read and checked first and then applied as a whole; a root
        that is not "PARAMS" changes nothing. */
    void readStateTree (const juce::XmlElement& xml);

    /** Writes the current state to slot 0..7 through a temporary file; false (old slot intact) when it failed. */
    bool saveSlot (int slot);
    /** Applies slot 0..7; false, with nothing changed, when the file is missing, unreadable or malformed. */
    bool loadSlot (int slot);
    /** Deletes the slot's file; never follows a link and never removes a folder. */
    void deleteSlot (int slot);
    /** The slot's file exists and is not a folder. */
    bool isSlotUsed (int slot) const;
    int countUsedSlots() const;

    /** Makes side 0 (A) or 1 (B) the heard side, keeping the side that is left. */
    void switchAb (int side);
    /** The side heard: 0 A, 1 B. */
    int getAbSide() const noexcept { return abSide.load(); }
    /** Stores the current state into the side that is not heard. */
    void copyAbToOther();

    /** The rumble configuration text that a restored state brought (see rumbleRestored). */
    juce::String getRumbleConfig() const;

    //==============================================================================
    // Eras, VIBE and randomising (message thread).

    /** Jumps to era 0..7 with its knob settings; any other index does nothing. */
    void applyEra (int index);
    /** Rolls a musical random sound; returns its family and era, e.g. "DUSTY - MF2". */
    juce::String rollVibe();
    /** The same roll from a given generator state. */
    juce::String rollVibe (juce::int64 seed);
    void randomizeFx();
    void randomizeFx (juce::Random& generator);
    void randomizeFlips();
    void randomizeFlips (juce::Random& generator);
    void randomizeEverything();
    /** Every parameter back to its default; the motion loop, root, scale, texts and A/B sides stay. */
    void resetAllParameters();

    //==============================================================================
    // Flip schedule.

    bool isFlipAllOn() const noexcept;
    bool isFxAllOn() const noexcept;
    /** The seven flip periods in slices from the flip parameters. Safe on the audio thread. */
    void computeFlipPeriods (FlipPeriods& out) const noexcept;

    //==============================================================================
    // Signal chain.

    /** Switches era (0..8), accuracy mode and oversampling (0..2) and prepares the era colour stage.
        Audio thread or prepareToPlay only. */
    void setEra (int era, bool accurate, int os) noexcept;
    /** True while the program sounds on its own (hold, recording, media, the start-up chime, UI sounds), which
        keeps the chain awake through silent input. Audio thread. */
    bool isProducingOwnSound() const noexcept;
    /** Starts the start-up chime from its beginning (the UI-sound event of kind 2 in the standalone program).
        Thread that renders UI sounds. */
    void startStartupChime() noexcept;
    /** Renders numSamples of the start-up chime into its four buffers. Audio thread. */
    void renderStartupChime (int numSamples) noexcept;

    //==============================================================================
    // UI sounds, media transport and recorder.

    /** Queue one UI sound for whichever thread renders them (message thread; dropped when the queue is full). */
    void playUiNote (int note, float gain, float shape);
    void playUiClick (float frequencyHz, float gain, int variant, float sweepHz);
    void playUiNoise (float gain);
    void playStartupChime();

    /** MIDI note of a degree of the chosen scale above the chosen root (octave 0 starts at C3), clamped to 0..127. */
    int getScaleNote (int degree, int octave) const noexcept;
    /** Number of notes of the chosen scale. */
    int scaleSize() const noexcept;
    /** The root's note name, a blank and the scale's name. */
    juce::String scaleLabel() const;

    /** Checks a user file with validateMediaFile and plays it from its start; false changes nothing. The check's
        message goes into reason when given. */
    bool loadMediaFile (const juce::File& file, juce::String* reason = nullptr);
    /** Plays built-in song index (clamped to 0..55) from its start. */
    void selectSong (int index);
    void setMediaPlaying (bool shouldPlay);
    /** Seeks the song or file to seconds (negative counts as 0). */
    void seekMedia (double seconds);
    double getMediaLengthSeconds() const;
    double getMediaPositionSeconds() const;
    bool isMediaFinished() const;

    /** Starts a take of at most 60 seconds at the prepared rate, replacing the previous take. */
    void startRecording();
    /** Stops the take and writes it, from its first sound on, to recordingFileName in recordingsFolder(). Returns
        the file, or an empty path when nothing was saved; result tells nothing recorded from a failed write. */
    juce::File saveRecording (RecordingSaveResult* result = nullptr);
    juce::File getDataFolder() const;

    // The steps where the UI sounds, the media source and the recorder plug into processBlock (audio thread,
    // except prepareMediaAndRecorder, which prepareToPlay calls). They never allocate: the chain sizes the scratch.

    /** From prepareToPlay, after the scratch is sized: the song synthesiser and the transport for the new rate. A
        take in progress goes on at the same rate and is kept (stopped) at another. */
    void prepareMediaAndRecorder (double sampleRate, int samplesPerBlock);
    /** Early in the block: the standalone program renders the queued UI sounds into uiSoundBuffer; a plug-in whose
        own output is not open takes the queued events and drops them. */
    void renderUiSoundsForBlock (int numSamples) noexcept;
    /** A plug-in whose own output is not open takes the queued UI sounds and drops them; also while the chain
        sleeps, so that none are left to sound at once when the output opens. */
    void dropUnplayedUiSounds() noexcept;
    /** Once per block: before the chain (beforeChain true) when "bgmThruFx" is on, else after the effect (false).
        Takes the media requests, renders the block while media plays and adds it to the numChannels channels;
        true when it added media. */
    bool addMediaToBlock (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples, bool beforeChain) noexcept;
    /** After the glide and the output guard: appends the output (channel 1 = channel 0 for mono) while recording. */
    void captureRecordingBlock (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept;
    /** Last of all: the standalone program adds this block's UI sounds to the output. */
    void mixUiSoundsIntoOutput (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept;

    //==============================================================================
    // Members, in construction order (the destructor relies on it).

    static constexpr int uiMidiQueueSize = 512;
    static constexpr int uiSoundQueueSize = 64;
    static constexpr int numUiToneVoices = 24;
    static constexpr int numUiNoiseVoices = 6;
    static constexpr int analysisRingSize = 8192;
    static constexpr int scopeRingSize = 512;
    static constexpr int motionSteps = 256;

    juce::AbstractFifo uiMidiQueue { uiMidiQueueSize };
    std::array<juce::uint32, uiMidiQueueSize> uiMidiWords {};

    PadStickState stickState;

    juce::AudioProcessorValueTreeState parameters;

    // The flip timeline's view of the schedule; the engine never advances it.
    struct FiredFlip
    {
        std::atomic<juce::int64> slice { 0 };
        std::atomic<int> flip { 0 };
    };
    std::atomic<juce::int64> sliceCounter { 0 };
    std::array<FiredFlip, 64> firedFlips;

    // Motion loop: the UI writes the state (1 arm, 0 clear), the record mask and the holds; the chain the rest.
    std::atomic<int> motionState { 0 };        // 0 off, 1 armed, 2 recording, 3 recorded
    std::atomic<int> motionRecMask { 0 };      // bit 0 PERFORM, bit 1 MOODS
    std::atomic<int> motionMask { 0 };         // loops recorded: bit 0 PERFORM, bit 1 MOODS
    std::atomic<bool> motionPaused { false };
    std::atomic<bool> motionUserHolds[2] { { false }, { false } };
    int motionStartStep = 0;
    int motionLastStep = -1;
    std::atomic<float> motionPhase { 0.0f };   // 0..1
    std::atomic<float> motionPlayback[4] { { 0.0f }, { 0.0f }, { 0.0f }, { 0.0f } }; // perf x, perf y, mood x, mood y

    std::atomic<bool> lowCpu { false };
    std::atomic<int> currentEra { -1 };
    std::atomic<int> currentPreset { -1 };

    qsHaptic::Analyzer rumbleAnalyser;

    // Gyro glide settings, written by the main view.
    struct GlideSettings
    {
        std::atomic<bool> enabled { false };
        std::atomic<bool> keepBass { true };
        std::atomic<float> rangeSemitones { 5.0f };
        std::atomic<float> glideSeconds { 0.12f };
    };
    GlideSettings glideSettings;

    std::atomic<int> rumbleSource { 1 };       // 0 dry input, 1 output, 2 side-chain bus

    juce::CriticalSection stateLock;           // guards padMapText and rumbleConfigText
    juce::String padMapText;

    std::atomic<int> pendingShell { -1 };
    std::atomic<int> shellFinish { -1 };
    std::atomic<bool> padMapRestored { false };
    std::atomic<bool> rumbleRestored { false };
    std::atomic<bool> bootIntroShown { false };
    std::atomic<int> rememberedEra { -1 };

    // Requests to the chain and values it publishes.
    std::atomic<bool> cleanAbOn { false };     // bypass compare
    std::atomic<bool> loadScreenOn { false };  // hold
    std::atomic<bool> inputOn { false };       // live input (standalone)
    std::atomic<float> holdProgress { 0.0f };
    std::atomic<float> gainReductionDb { 0.0f };
    std::atomic<float> autoGainDb { 0.0f };
    std::atomic<float> glideDisplay { 0.0f };
    std::atomic<float> tiltDisplay { 0.0f };
    std::array<std::atomic<float>, 6> stageLoad {};

    std::atomic<int> scaleIndex { 2 };         // "MINOR PENTA"
    std::atomic<int> rootNote { 0 };           // "C"

    std::atomic<double> blockBpm { 120.0 };
    std::atomic<double> beatPosition { 0.0 };
    std::atomic<double> beatTempo { 120.0 };
    std::atomic<int> beatSource { 0 };         // 1 host, 2 built-in song, 0 none
    std::atomic<double> beatStamp { 0.0 };     // seconds of the high-resolution clock, while beatSource is not 0

    // Analysis data for the SCREEN, written by the audio thread and read without locks.
    std::array<float, analysisRingSize> analysisRingL {}, analysisRingR {};
    std::atomic<int> analysisWritePos { 0 };
    std::array<float, scopeRingSize> scopeRingDry {}, scopeRingWet {};
    std::atomic<int> scopeWritePos { 0 };
    int scopeSampleCounter = 0;
    std::atomic<float> inputLevel { 0.0f };
    std::atomic<float> outputLevel { 0.0f };

    std::atomic<float> gameVolume { 0.45f };
    std::atomic<float> glitchVolume { 0.45f };
    std::atomic<float> musicVolume { 0.7f };   // media gain
    std::atomic<bool> musicThruFx { true };    // media runs through the effect

    std::atomic<double> preparedRate { 44100.0 };

    juce::Random random;                       // the chain's (the start-up chime); UI sounds draw from their own

    std::array<juce::ValueTree, 2> abStates;

protected:
    // Raw (real-unit) values, resolved once in the constructor; null when the tree has no such parameter.
    struct ParameterPointers
    {
        struct Switched
        {
            std::atomic<float>* value = nullptr;
            std::atomic<float>* on = nullptr;
        };
        struct EqBand
        {
            std::atomic<float>* frequency = nullptr;
            std::atomic<float>* gain = nullptr;
            std::atomic<float>* width = nullptr;
        };
        std::array<Switched, 8> knobs;         // paramIds order
        std::atomic<float>* fgrid = nullptr;
        std::atomic<float>* fsemi = nullptr;
        std::atomic<float>* fchopd = nullptr;
        std::atomic<float>* fstopl = nullptr;
        std::atomic<float>* fstutc = nullptr;
        std::atomic<float>* fgated = nullptr;
        std::atomic<float>* ffeel = nullptr;
        std::atomic<float>* perfMix = nullptr;
        std::atomic<float>* moodMix = nullptr;
        std::atomic<float>* perfX = nullptr;
        std::atomic<float>* perfY = nullptr;
        std::atomic<float>* moodX = nullptr;
        std::atomic<float>* moodY = nullptr;
        std::atomic<float>* fxAll = nullptr;
        std::atomic<float>* flipAll = nullptr;
        std::atomic<float>* era = nullptr;
        std::atomic<float>* accurate = nullptr;
        std::atomic<float>* memSync = nullptr;
        std::atomic<float>* memDiv = nullptr;
        std::atomic<float>* memHz = nullptr;
        std::atomic<float>* discSync = nullptr;
        std::atomic<float>* discDiv = nullptr;
        std::atomic<float>* discHz = nullptr;
        std::atomic<float>* motionBars = nullptr;
        std::atomic<float>* os = nullptr;
        std::atomic<float>* alias = nullptr;
        std::atomic<float>* autoGain = nullptr;
        std::atomic<float>* eqOn = nullptr;
        std::atomic<float>* compOn = nullptr;
        std::atomic<float>* compMode = nullptr;
        std::atomic<float>* compAmt = nullptr;
        std::atomic<float>* limOn = nullptr;
        std::atomic<float>* limCeil = nullptr;
        std::atomic<float>* moWater = nullptr;
        std::atomic<float>* moLoad = nullptr;
        std::atomic<float>* glide = nullptr;   // the chain reads these two as well, so they are cached too
        std::atomic<float>* glideY = nullptr;
        std::array<EqBand, 6> eq;
        std::array<Switched, 7> flips;         // flipIds order
    };
    ParameterPointers paramPtr;

    // Stage states of the chain. The chain's DSP blocks and their control state are declared here, in signal order.
    juce::uint32 noiseSeed = 0x9E3779B9u;      // state of nextRandom
    juce::AudioProcessLoadMeasurer loadMeasurer;
    static constexpr int timingPeriod = 512;   // samples between two timed blocks, at most
    int timingCountdown = 0;                   // samples until a block is timed again

    StickValues smoothedSticks;                // PERFORM and MOODS after pad overrides and smoothing
    double internalBeats = 0.0;                // the motion loop's clock while the host does not play
    bool firstBlock = true;                    // the first block after prepare takes the sticks unsmoothed
    RememberedExp sticksSmoothingExp;          // the sticks' smoothing for the block length
    bool nonFiniteOutput = false;              // the last block produced a non-finite sample
    double chainSampleRate = 48000.0;          // the prepared rate, 48000 when the host gave none
    int chainLatency = 0;                      // reported to the host; the larger oversampler latency
    int preparedBlockSize = 0;
    int chainEra = 0;                          // era, accuracy and oversampling in effect
    bool chainAccurate = false;
    int chainOversampling = 0;
    EraMachine chainMachine = machineForEra (0); // the tables of chainEra, looked up when it changes
    EraRoom chainRoom = roomForEra (0);
    EraCrossfade eraCrossfade;
    juce::AudioBuffer<float> dryBuffer;        // the delayed dry copy
    AlignmentRing dryAlignment, wetAlignment;
    ConverterStage converter;
    ToneMemoryStage toneMemory;
    VerbStage verb;
    EraColourStage eraColour;
    OutputStage output;
    FilterLayer filterLayer;

private:
    // The chain's steps (processBlock's helpers).
    struct HostPosition
    {
        double bpm = 120.0, ppq = 0.0;
        bool known = false, playing = false;
    };
    HostPosition readHostPosition() const noexcept;
    float resolveSticks (KnobValues& knobs, int numSamples, const HostPosition& position) noexcept;
    void runMotionLoop (StickValues& sticks, double beats) noexcept;
    void clearChainStates (bool afterNonFinite) noexcept;
    void processEraColour (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples, int era, bool accurate,
                           bool lowCpuMode) noexcept;
    void writeAnalysis (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples, int scopeCount) noexcept;
    void feedRumble (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                     const HostPosition& position) noexcept;

public:
    // Perf x, perf y, mood x, mood y. Atomic because a state restore replaces them while the chain may play them.
    std::array<std::array<std::atomic<float>, motionSteps>, 4> motionPoints {};

    std::atomic<juce::int64> silenceSamples { 0 };
    std::atomic<bool> sleeping { false };

    std::atomic<double> keepAwakeUntilMs { 0.0 };

    std::atomic<int> abSide { 0 };
    int currentProgram = 0;

    // UI sounds: one writer (message thread), one reader at a time.
    juce::AbstractFifo uiSoundQueue { uiSoundQueueSize };
    std::array<UiSoundEvent, uiSoundQueueSize> uiSoundEvents {};
    std::array<UiToneVoice, numUiToneVoices> uiToneVoices {};
    std::array<UiNoiseVoice, numUiNoiseVoices> uiNoiseVoices {};
    juce::Random uiSoundRandom;                // the renderer's own; the chain's thread never draws from it
    std::atomic<int> uiSoundReader { 0 };      // who reads the queue right now: 0 nobody, else the one reader

    // The start-up chime that the standalone program plays when its boot screen opens.
    struct StartupChime
    {
        struct FmVoice
        {
            double carrierPhase = 0.0, modulatorPhase = 0.0, increment = 0.0;
        };
        struct PadVoice
        {
            double phase = 0.0, increment = 0.0;
        };
        bool active = false;
        double timeSeconds = 0.0;
        std::array<FmVoice, 5> arpeggio {};
        std::array<PadVoice, 3> pad {};
        float sparkleLevel = 0.0f;
        double sparklePhase = 0.0, sparkleIncrement = 0.0;
        std::array<std::vector<float>, 4> buffers; // left, right, reverb send left, reverb send right
        juce::Reverb reverb;
    };
    StartupChime startupChime;

    RadioSynth radio;

    juce::AudioFormatManager formatManager;
    juce::TimeSliceThread mediaReaderThread { "QUILLSTONE bgm reader" };
    juce::AudioTransportSource mediaTransport;
    std::unique_ptr<juce::AudioFormatReaderSource> mediaReaderSource;

    juce::String rumbleConfigText;

    GlideShifter glideShifter;                 // prepared for 48000 Hz by the constructor
    GlideFilter glideFilter;

    std::atomic<bool> muted { false };
    std::atomic<float> effectiveRate { 44100.0f };
    std::atomic<float> effectiveBits { 16.0f };

    std::unique_ptr<QSUiSpeaker> uiSpeaker;
    std::atomic<bool> uiSpeakerOpen { false };

    // Media transport, read and written directly by the music player.
    std::atomic<int> mediaKind { 0 };          // 0 nothing, 1 built-in song, 2 file
    std::atomic<int> pendingSong { -1 };
    std::atomic<bool> mediaPlaying { false };
    std::atomic<double> pendingSeekSeconds { -1.0 };
    std::atomic<double> songPosition { 0.0 };

    // Scratch of the block: the UI sounds (standalone) and the media, sized by the chain.
    juce::AudioBuffer<float> uiSoundBuffer, mediaBuffer;
    bool uiSoundsInBuffer = false;             // this block's UI sounds were rendered into uiSoundBuffer

    // Recorder. The buffer is resized only on the message thread, and only after the audio thread has left it.
    juce::AudioBuffer<float> recordBuffer;
    std::atomic<int> recordPosition { 0 };
    std::atomic<bool> recordingActive { false };
    std::atomic<bool> recorderWriting { false }; // the audio thread is inside captureRecordingBlock
    std::atomic<double> recordingRate { 44100.0 };

protected:
    /** Audio thread, at the start of each block: empties the UI MIDI queue. The words become messages at sample 0
        only when the processor produces MIDI, which it does not, so they are dropped. */
    void drainUiMidi (juce::MidiBuffer& midi) noexcept;

private:
    void cacheParameterPointers();
    /** applyPreset with its parameter writes made by set (id, real value). */
    bool applyPreset (int index, bool applyShell, const std::function<void (const juce::String&, float)>& set);
    /** A program change made off the message thread, where the VST3 wrapper would not tell the host of it. */
    void applyPresetThroughHost (int index);
    // The host's component handler, held with a reference of our own; guarded by hostHandlerLock.
    std::mutex hostHandlerLock;
    Steinberg::Vst::IComponentHandler* hostHandler = nullptr;
    /** Stops the take and waits until the audio thread has left the recorder's buffer (message thread). */
    void stopRecorderWriting() noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NewProjectAudioProcessor)
};
