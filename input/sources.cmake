target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HapticAnalyzer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RumbleConfig.cpp)

# The pad records, the pad engine over SDL2, stick shaping, the fallback readers and the raw-HID reader.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PadClients.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PadEngine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickShaping.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PulseState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FallbackReaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HidReports.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HidTouch.cpp)

# SDL2 bound at run time, the clock, sysfs on Linux, the raw-HID transport and the fallback backends (Windows' HID,
# XInput and DirectInput on Windows; elsewhere they find no device).
if(WIN32)
    target_sources(GLIMMERKNOLL PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/platform/HidTransportWindows.cpp
        ${CMAKE_CURRENT_LIST_DIR}/platform/FallbackBackendsWindows.cpp
        ${CMAKE_CURRENT_LIST_DIR}/platform/PadPlatformWindows.cpp
        ${CMAKE_CURRENT_LIST_DIR}/platform/SdlApiWindows.cpp)
    # The joystick data format and the interface ids are data in dinput8 and dxguid, DirectInput's DLL is loaded
    # at run time; HID and the device set-up are system DLLs.
    target_link_libraries(GLIMMERKNOLL PUBLIC dinput8 dxguid hid setupapi)
else()
    target_sources(GLIMMERKNOLL PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/platform/HidTransport.cpp
        ${CMAKE_CURRENT_LIST_DIR}/platform/FallbackBackends.cpp
        ${CMAKE_CURRENT_LIST_DIR}/platform/PadPlatform.cpp
        ${CMAKE_CURRENT_LIST_DIR}/platform/SdlApi.cpp)
endif()

# Rumble output, the key bridge of the keyboard map, and the settings hand-over to the analyser.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RumbleOutput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HapticsSync.cpp
    ${CMAKE_CURRENT_LIST_DIR}/platform/KeyBridge.cpp)

# The pad menus (menus/) and the pad-driven screens (screens/).
include(${CMAKE_CURRENT_LIST_DIR}/menus/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/sources.cmake)
