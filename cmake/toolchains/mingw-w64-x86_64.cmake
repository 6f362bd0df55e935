# Windows x86-64 with Debian's MinGW-w64 (posix threads, for std::thread and std::mutex).
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#         -DGLIMMERKNOLL_WINDOWS_DEPS=<prefix of the codec and network libraries built for Windows>
# scripts/build-windows.sh builds that prefix and runs this configuration.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(GK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${GK_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${GK_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "archiver")
set(CMAKE_RANLIB ${GK_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "ranlib")

# Toolchain files run again for try_compile projects: pass the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GLIMMERKNOLL_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${GK_MINGW_TRIPLE})
if(GLIMMERKNOLL_WINDOWS_DEPS)
    list(PREPEND CMAKE_FIND_ROOT_PATH "${GLIMMERKNOLL_WINDOWS_DEPS}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static archives before import libraries, so that the programs need Windows' own DLLs only.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a .dll.a .lib)

# pkg-config reads the Windows libraries' .pc files only, never the build machine's.
set(PKG_CONFIG_EXECUTABLE pkg-config CACHE FILEPATH "pkg-config")
set(ENV{PKG_CONFIG_LIBDIR} "${GLIMMERKNOLL_WINDOWS_DEPS}/lib/pkgconfig:/usr/${GK_MINGW_TRIPLE}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Debian's JUCE package serves the cross-build as it is: its CMake functions, and juceaide, which runs here.
if(NOT DEFINED JUCE_DIR AND EXISTS /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5)
    set(JUCE_DIR /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5)
endif()
