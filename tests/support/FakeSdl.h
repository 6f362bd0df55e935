#pragma once

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "input/platform/SdlApi.h"

/** One scripted controller of the fake SDL table. */
struct FakeSdlPad
{
    std::string name = "Fake Pad";
    int type = SDL_CONTROLLER_TYPE_UNKNOWN;
    int vendor = 0;
    std::string path;                   // empty: SDL gives no path
    std::string mapping;                // empty: SDL gives no mapping text
    bool attached = true;
    bool hasLed = false;
    bool hasMisc = false;
    int touchpads = 0;
    Uint8 fingerState = 0;
    float fingerX = 0.0f, fingerY = 0.0f;
    bool hasAccel = false;
    float accel[3] {};
    int powerLevel = SDL_JOYSTICK_POWER_UNKNOWN;
    Sint16 axes[SDL_CONTROLLER_AXIS_MAX] {};
    Uint8 buttons[SDL_CONTROLLER_BUTTON_MAX] {};
    std::vector<Uint8> rawButtons;      // the joystick's own buttons
};

/** What the fake SDL table is and what it was asked. */
struct FakeSdlState
{
    std::vector<FakeSdlPad> pads;
    Uint32 wasInit = 0;                 // what SDL_WasInit answers before the engine starts SDL
    int initResult = 0;

    std::vector<std::pair<std::string, std::string>> hints;
    std::vector<Uint32> initSubSystemCalls, quitSubSystemCalls;
    int quitCalls = 0, joystickEventStateCalls = 0, controllerEventStateCalls = 0, peepCalls = 0;
    int opens = 0, closes = 0;
    std::vector<std::thread::id> tlsCleanups;  // the thread of each SDL_TLSCleanup
    std::vector<SDL_Event> queue;       // events PeepEvents hands out
    std::vector<Uint32> ledSent;        // 0xRRGGBB per SetLED
    std::vector<std::pair<Uint16, Uint16>> rumbleSent;

    struct MotorCommand { Uint16 low = 0, high = 0; Uint32 durationMs = 0; };
    std::vector<MotorCommand> rumbleCommands, triggerCommands;   // GameControllerRumble / RumbleTriggers
    std::vector<std::vector<Uint8>> effectsSent;                  // GameControllerSendEffect
};

/** A table of fakes that read and write state (one fake table at a time). */
SdlApi makeFakeSdl (FakeSdlState& state);

/** A controller-button-down event as SDL queues it. */
SDL_Event fakeButtonDownEvent (int sdlButton);
