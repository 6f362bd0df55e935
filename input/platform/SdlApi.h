#pragma once

#include <juce_core/juce_core.h>

#include <type_traits>

// Types and constants only: the product never links libSDL2, it binds the entry points at run time.
// (Not SDL.h, so that SDL_main stays out.)
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_hints.h>
#include <SDL2/SDL_joystick.h>
#include <SDL2/SDL_sensor.h>
#include <SDL2/SDL_stdinc.h>
#include <SDL2/SDL_thread.h>

// SDL entry points the pad engine cannot run without (InitSubSystem, QuitSubSystem and WasInit let it share
// the library with a host that uses SDL itself).
#define QS_SDL_REQUIRED_ENTRY_POINTS(X) \
    X (SetHint) X (NumJoysticks) X (IsGameController) X (GameControllerOpen) \
    X (GameControllerClose) X (GameControllerGetAttached) X (GameControllerUpdate) X (GameControllerGetAxis) \
    X (GameControllerGetButton) X (JoystickEventState)

// Entry points whose absence only switches their feature off.
#define QS_SDL_OPTIONAL_ENTRY_POINTS(X) \
    X (GameControllerName) X (GameControllerRumble) X (GameControllerSetLED) X (GameControllerHasLED) \
    X (GameControllerGetNumTouchpads) X (GameControllerGetTouchpadFinger) X (GameControllerHasSensor) \
    X (GameControllerSetSensorEnabled) X (GameControllerGetSensorData) X (GameControllerGetType) \
    X (GameControllerRumbleTriggers) X (GameControllerSendEffect) X (GameControllerGetJoystick) \
    X (JoystickCurrentPowerLevel) X (GameControllerPath) X (PeepEvents) X (GameControllerEventState) \
    X (GameControllerGetVendor) X (GameControllerHasButton) X (GameControllerMapping) X (free) \
    X (JoystickNumButtons) X (JoystickGetButton) X (GetError) X (TLSCleanup) X (GameControllerHasRumble)

/** The SDL2 entry points the pad engine uses, each named after its SDL function without the "SDL_" prefix.
    A default-constructed table is unbound. Tests fill one with fakes. */
struct SdlApi
{
    // The start and stop calls are declared in SDL.h, which this header leaves out.
    int (SDLCALL* Init) (Uint32 flags) = nullptr;
    void (SDLCALL* Quit)() = nullptr;
    int (SDLCALL* InitSubSystem) (Uint32 flags) = nullptr;
    void (SDLCALL* QuitSubSystem) (Uint32 flags) = nullptr;
    Uint32 (SDLCALL* WasInit) (Uint32 flags) = nullptr;

   #define QS_SDL_DECLARE_POINTER(name) decltype (&::SDL_##name) name = nullptr;
    QS_SDL_REQUIRED_ENTRY_POINTS (QS_SDL_DECLARE_POINTER)
    QS_SDL_OPTIONAL_ENTRY_POINTS (QS_SDL_DECLARE_POINTER)
   #undef QS_SDL_DECLARE_POINTER

    /** The library handle the table was bound from (null for a fake table); never closed once bound. */
    void* library = nullptr;

    /** Fills every entry point from lookup, which takes an SDL function's name ("SDL_Init") and returns its
        address in the library, or null when the library lacks it. */
    template <typename Lookup>
    void bindEach (Lookup&& lookup)
    {
        const auto resolve = [&lookup] (auto& target, const char* name)
        {
            target = reinterpret_cast<std::remove_reference_t<decltype (target)>> (lookup (name));
        };
        resolve (Init, "SDL_Init");
        resolve (Quit, "SDL_Quit");
        resolve (InitSubSystem, "SDL_InitSubSystem");
        resolve (QuitSubSystem, "SDL_QuitSubSystem");
        resolve (WasInit, "SDL_WasInit");
       #define QS_SDL_RESOLVE_POINTER(name) resolve (name, "SDL_" #name);
        QS_SDL_REQUIRED_ENTRY_POINTS (QS_SDL_RESOLVE_POINTER)
        QS_SDL_OPTIONAL_ENTRY_POINTS (QS_SDL_RESOLVE_POINTER)
       #undef QS_SDL_RESOLVE_POINTER
    }

    /** Every required entry point is there. */
    bool requiredBound() const noexcept
    {
        bool all = Init != nullptr && Quit != nullptr && InitSubSystem != nullptr && QuitSubSystem != nullptr
                   && WasInit != nullptr;
       #define QS_SDL_CHECK_POINTER(name) all = all && name != nullptr;
        QS_SDL_REQUIRED_ENTRY_POINTS (QS_SDL_CHECK_POINTER)
       #undef QS_SDL_CHECK_POINTER
        return all;
    }
};

namespace qsPlatform
{
/** The SDL2 library's file name, looked for beside the module (and on Linux searched for by soname). */
#ifdef _WIN32
inline constexpr const char* sdlLibraryName = "SDL2.dll";
#else
inline constexpr const char* sdlLibraryName = "libSDL2-2.0.so.0";
#endif

/** Binds SDL2 at run time: first the library of that name in moduleFolder (when it is a regular file), then each
    of the sonames through the loader's search. A library that lacks a required entry point is released and the
    result is unbound; a bound library is kept for the life of the process. */
SdlApi bindSdl (const juce::File& moduleFolder,
                const juce::StringArray& sonames = juce::StringArray (sdlLibraryName));
}
