#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>

#include "input/PadClients.h"
#include "input/PadState.h"
#include "input/PadStateSlot.h"
#include "input/StickShaping.h"
#include "input/platform/PadPlatform.h"

namespace qsHaptic { class Analyzer; }

// SDL's types stay inside input/platform/ (SdlApi.h); here they are only named.
struct SdlApi;
struct _SDL_GameController;

/** What a pad engine is built from; the default binds the real SDL2 beside the module or by soname. */
struct PadEngineConfig
{
    std::function<SdlApi()> bind;                          // null: qsPlatform::bindSdl (qsPlatform::moduleFolder())
    ClockMs clock;                                         // null: qsPlatform::nowMs
    std::function<juce::String (const char*)> getEnv;      // null: qsPlatform::getEnv
    juce::File sysfsRoot { "/sys" };
    bool startThread = true;                               // false: tests drive the passes on their own thread
};

/** The one process-wide owner of a game controller. A thread binds SDL2 at run time, opens the first game
    controller, polls it every millisecond and publishes each reading; main views register as clients and exactly
    one of them owns the pad at a time (its presses, its processor's shaped sticks, its analyser's rumble).

    Thread safety: client operations run on the message thread; readState, takePressCount and the queries may be
    called from any thread and never wait for the engine thread. */
class QSPadEngine : private juce::Thread
{
public:
    explicit QSPadEngine (PadEngineConfig config = {});
    ~QSPadEngine() override;

    /** The process-wide engine, built on first use and stopped at process exit. */
    static QSPadEngine& getInstance();

    //==============================================================================
    // Clients (message thread)

    /** A new client id; starts the engine thread when it does not run and SDL2 can be bound. */
    int registerPadClient();
    /** Removes the client; the last one stops the engine thread (and waits for it). */
    void unregisterPadClient (int id);
    void setPadClientWantsPad (int id, bool wants);
    void claimPad (int id, bool fromClick);
    bool isActiveClient (int id) const noexcept { return activeClient.load() == id; }
    /** The id of the owning client, -1 when nobody owns the pad. */
    int getActiveClient() const noexcept { return activeClient.load(); }
    int getNumClients() const;

    /** Null removes the entry. The main view registers its processor's analyser and sticks after registering
        and passes null for both before unregistering. */
    void setHapticSource (int id, qsHaptic::Analyzer* analyser);
    void setStickSink (int id, PadStickState* sink);

    //==============================================================================
    // Readings (any thread)

    /** The last published reading; keeps out unchanged when no consistent copy could be taken. */
    void readState (PadState& out) const noexcept;
    /** Takes (and empties) the press counter of a button bit 0..18; only the owning client takes counters. */
    int takePressCount (int bit) noexcept;
    int getTotalPresses() const noexcept { return totalPresses.load(); }

    /** The controller name for display: upper case, or "CONTROLLER" when empty or naming a brand. */
    juce::String padDisplayName() const;
    /** 0xRRGGBB for the light bar; 0 leaves the light alone. */
    void setLedColour (uint32_t rgb) noexcept { ledWanted.store (rgb); }

    bool isRunning() const noexcept { return running.load(); }
    bool isPadOpen() const noexcept { return padOpen.load(); }
    int getFamily() const noexcept { return family.load(); }
    bool hasTouchpad() const noexcept { return touchpad.load(); }
    bool miscButtonSeen() const noexcept { return miscSeen.load(); }
    bool unmappedButtonSeen() const noexcept { return unmappedSeen.load(); }
    bool isBluetooth() const noexcept { return bluetooth.load(); }
    bool isEventMode() const noexcept { return eventMode.load(); }
    /** SDL was already initialised by someone else in this process when the engine started. */
    bool isSharingSdl() const noexcept { return sharedSdl.load(); }
    int getControllerType() const noexcept { return controllerType.load(); }
    int getPollRate() const noexcept { return pollRate.load(); }
    int getChangeRate() const noexcept { return changeRate.load(); }
    float getLowMotorLevel() const noexcept { return motorLow.load(); }
    float getHighMotorLevel() const noexcept { return motorHigh.load(); }
    float getTriggerMotorLevel (bool right) const noexcept { return right ? motorTriggerRight.load() : motorTriggerLeft.load(); }
    bool isBatteryLow() const noexcept { return lowBattery.load(); }
    /** The engine's clock in ms (what pulses and rumble events are timed by). */
    double clockNow() const { return now(); }

    /** The thread's name, "GLIMMERKNOLL pad engine". */
    juce::String getEngineThreadName() const { return getThreadName(); }

    //==============================================================================
    // The thread body, callable on a test thread: init, then one pass per ms, then shutdown.

    /** Binds SDL2 when not bound yet (what a registration does before it starts the thread). */
    bool loadSdl();
    /** Hints, SDL start, event mode; false when SDL cannot start (the binding is then dropped). */
    bool initOnCallerThread();
    void runPass (double nowMs);
    void shutdownOnCallerThread();

    /** Passes run since the start; a scan for a pad runs on every multiple of 100 while none is open. */
    int getPassCount() const noexcept { return passCount; }

    //==============================================================================
    // Pure rules of the engine

    static juce::String displayNameFor (const juce::String& controllerName);
    static PadFamily familyFor (int controllerType, int vendorId, const juce::String& controllerName);
    /** Raw joystick buttons below numButtons (at most 64) that no "b<k>" entry of the mapping text names. */
    static uint64_t unmappedButtonMaskFor (const char* mappingText, int numButtons);
    /** The press counter of an SDL button index in event mode; -1 for buttons that are not counted. */
    static int counterForSdlButton (int sdlButton) noexcept;

    //==============================================================================
    // Rumble output (input/RumbleOutput.h): the running pulse and whether music may rumble.
    std::atomic<float> pulseLevel { 0.0f };
    std::atomic<double> pulseUntil { 0.0 };
    std::atomic<bool> musicRumbleAllowed { true };

private:
    void run() override;
    double now() const;

    void openPad (_SDL_GameController*);
    void closePad();
    void resetPadFacts();
    void readPad (PadState&);
    void drainEvents();
    void countPolledPresses (uint32_t buttons) noexcept;
    void bumpCounter (int index) noexcept;
    void clearPressCounters() noexcept;
    void publishState (const PadState&) noexcept;
    void shapeSticks (const PadState&, double nowMs);
    void driveRumble (double nowMs);
    void sendTriggerPulse (int amplitude);
    void resetRumbleOutput() noexcept;
    void updateLed (double nowMs);

    PadEngineConfig config;
    std::unique_ptr<SdlApi> sdlTable;
    SdlApi& sdl;

    std::atomic<bool> sdlBound { false }, running { false }, padOpen { false };
    std::atomic<bool> eventMode { false }, sharedSdl { false };

    // The engine lock: clients, their maps, the controller name.
    juce::CriticalSection lock;
    PadClients clients;
    std::map<int, qsHaptic::Analyzer*> hapticSources;
    std::map<int, PadStickState*> stickSinks;
    juce::String controllerName;
    std::atomic<int> activeClient { -1 };

    PadStateSlot published;

    std::array<std::atomic<uint8_t>, PadButton::count> pressCounts {};
    std::atomic<int> totalPresses { 0 };
    uint32_t previousButtons = 0;
    PadState previousReading;

    std::atomic<int> controllerType { 0 };
    std::atomic<int> family { 0 };
    std::atomic<bool> touchpad { false }, miscSeen { false }, unmappedSeen { false }, bluetooth { false };
    uint64_t unmappedMask = 0;
    bool hasLight = false, hasMotion = false;

    std::atomic<int> pollRate { 0 }, changeRate { 0 };
    double windowStart = -1.0;
    int passesInWindow = 0, changesInWindow = 0;
    int passCount = 0;

    std::atomic<uint32_t> ledWanted { 0 };
    uint32_t lastLedSent = 0;
    double lastLedTime = -1.0e9;

    std::atomic<float> motorLow { 0.0f }, motorHigh { 0.0f }, motorTriggerLeft { 0.0f }, motorTriggerRight { 0.0f };
    float lastSent[4] {};
    double lastSendTime = -1.0e9;
    float follower = 0.0f;
    double followerTime = -1.0;
    std::atomic<bool> lowBattery { false };
    double batteryCheckTime = -1.0e9;
    double triggerOffAt = 0.0;
    int lastKickCount = -1;

    StickShaper shaper;
    _SDL_GameController* pad = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSPadEngine)
};
