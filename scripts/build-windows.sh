#!/usr/bin/env bash
# Cross-builds GLIMMERKNOLL for Windows x86-64 with MinGW-w64 into build-win/ (run as root on Debian 12):
#   build-win/GLIMMERKNOLL_artefacts/Release/VST3/GLIMMERKNOLL.vst3   the plug-in bundle (Contents/x86_64-win/)
#   build-win/GLIMMERKNOLL_artefacts/Release/Standalone/GLIMMERKNOLL.exe
# with the small VST3 host, the suite and the chain dump that the Windows tests run under Wine.
# Installs what is missing (MinGW-w64, Wine), and builds the codec and network libraries that JUCE needs from
# Debian 12's own sources (apt-get source) into a cache folder outside the source tree, once per version:
#   ${GLIMMERKNOLL_WINDOWS_CACHE:-~/.cache/glimmerknoll-windows}
# Extra arguments go to the CMake configuration of build-win/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

jobs=${GLIMMERKNOLL_JOBS:-$(nproc)}
mem_gb=$(awk '/MemTotal/ { printf "%d", $2 / 1048576 }' /proc/meminfo)
(( jobs > mem_gb / 2 && mem_gb >= 2 )) && jobs=$(( mem_gb / 2 ))

cache=${GLIMMERKNOLL_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glimmerknoll-windows}
prefix="$cache/prefix"
toolchain="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
triple=x86_64-w64-mingw32

# --- what the cross-build needs from Debian -------------------------------------------------------------------
packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
    wine wine64 dpkg-dev
    cmake ninja-build ccache pkg-config juce-modules-source xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    export DEBIAN_FRONTEND=noninteractive
    if ! { apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"; }; then
        echo "build-windows: could not install ${missing[*]} with apt-get" >&2
        exit 1
    fi
fi
for tool in $triple-gcc-posix $triple-g++-posix $triple-windres wine; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "build-windows: $tool is missing (packages: ${packages[*]})" >&2
        exit 1
    fi
done

# apt-get source needs deb-src entries; a fresh machine may have only deb ones. Take the mirrors that serve
# bookworm's main packages already.
ensure_debian_sources() {
    apt-cache showsrc libogg >/dev/null 2>&1 && return 0
    local list=/etc/apt/sources.list.d/glimmerknoll-src.sources
    : > "$list"
    local suite uri
    for suite in bookworm bookworm-updates bookworm-security; do
        uri=$(apt-cache policy | awk -v s="$suite/main" '$3 == s && $4 ~ /amd64|all/ { print $2; exit }')
        [[ -n $uri ]] || continue
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n' \
            "$uri" "$suite" >> "$list"
    done
    apt-get update
    if ! apt-cache showsrc libogg >/dev/null 2>&1; then
        echo "build-windows: no deb-src entry for bookworm main could be added (see $list)" >&2
        exit 1
    fi
}

# --- the libraries, from Debian's sources ---------------------------------------------------------------------
# source package | upstream version (Debian 12's) | name in messages | CMake options ("headers": nothing to build)
# | step after install. zlib is MinGW's (libz-mingw-w64-dev), named by its archive: CMake's search would take its
# import library first.
zlib="-DZLIB_LIBRARY=/usr/$triple/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/$triple/include"
flac="-DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF"
flac+=" -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF"
jpeg="-DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF"
# libcurl over Schannel, Windows' own TLS with its certificate store; nothing that needs further libraries.
curl="-DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF"
curl+=" -DUSE_NGHTTP2=OFF -DUSE_LIBIDN2=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DCURL_DISABLE_LDAP=ON"
curl+=" -DENABLE_UNIX_SOCKETS=OFF -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none $zlib"
libraries=(
    "libogg|1.3.5|ogg|-DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF"
    "libvorbis|1.3.7|vorbis|-DBUILD_TESTING=OFF"
    "flac|1.4.2|flac|$flac"
    "libpng1.6|1.6.39|libpng|-DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF $zlib"
    "libjpeg-turbo|2.1.5|libjpeg|$jpeg|finish_libjpeg"
    "libsdl2|2.26.5|sdl2-headers|headers|install_sdl_headers"
    "curl|7.88.1|libcurl|$curl"
)

# JUCE's JPEG loader includes jpeglib.h inside a namespace of its own with JPEG_INTERNALS (so jpegint.h too) and
# names that namespace's boolean. jconfig.h leaves boolean out when windows.h came first; the same typedef
# (unsigned char, as the library was built) is declared either way.
finish_libjpeg() {
    local source=$1
    cp "$source/jpegint.h" "$prefix/include/" &&
    sed -i -e 's|^#ifndef __RPCNDR_H__.*|#if 1 /* boolean: the same type as rpcndr.h'"'"'s */|' "$prefix/include/jconfig.h" &&
    grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h"
}

# SDL2 is never linked: the pad code takes its types and constants from the headers and binds the DLL at run
# time. The source's SDL_config.h picks the Windows configuration by itself.
install_sdl_headers() {
    local source=$1
    mkdir -p "$prefix/include/SDL2" &&
    cp "$source"/include/*.h "$prefix/include/SDL2/" &&
    [[ -f $prefix/include/SDL2/SDL_config_windows.h ]]
}

# Debian revisions of the pinned upstream version, newest first (security fixes come as new revisions).
debian_versions() {
    local package=$1 upstream=$2
    apt-cache showsrc "$package" 2>/dev/null | awk '/^Version:/ { print $2 }' | awk -v u="$upstream" '
        { v = $0; sub(/^[0-9]+:/, "", v); sub(/-[^-]*$/, "", v); sub(/\+(ds|dfsg).*$/, "", v); if (v == u) print $0 }' \
        | sort -V -r -u
}

# Fetches and unpacks the newest revision that a mirror serves; prints its version.
fetch_source() {
    local package=$1 upstream=$2 src=$3 version
    for version in $(debian_versions "$package" "$upstream"); do
        rm -rf "$src"
        mkdir -p "$src"
        if (cd "$src" && apt-get source --only-source "$package=$version"); then
            echo "$version" > "$src/.version"
            return 0
        fi
    done
    return 1
}

build_library() {
    local package=$1 upstream=$2 name=$3 options=$4 finish=${5:-}
    local stamp="$prefix/.built/$package-$upstream"
    [[ -f $stamp ]] && return 0
    ensure_debian_sources

    local log="$cache/logs/$name.log" src="$cache/src/$package" work="$cache/work/$package" dir
    mkdir -p "$cache/logs" "$prefix/.built"
    echo "build-windows: building $name ($package $upstream from Debian's sources) for Windows, log in $log"
    rm -rf "$work"
    # shellcheck disable=SC2086
    if ! {
        fetch_source "$package" "$upstream" "$src" &&
        dir=$(find "$src" -mindepth 1 -maxdepth 1 -type d | head -n 1) && [[ -n $dir ]] &&
        if [[ $options != headers ]]; then
            cmake -S "$dir" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
                -DGLIMMERKNOLL_WINDOWS_DEPS="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
                -DBUILD_SHARED_LIBS=OFF $options &&
            cmake --build "$work" --parallel "$jobs" &&
            cmake --install "$work"
        fi &&
        { [[ -z $finish ]] || "$finish" "$dir"; }
    } > "$log" 2>&1; then
        echo "build-windows: building $name for Windows failed; see $log" >&2
        tail -n 20 "$log" >&2
        exit 1
    fi
    rm -rf "$work"
    cp "$src/.version" "$stamp"
}

for entry in "${libraries[@]}"; do
    IFS='|' read -r package upstream name options finish <<< "$entry"
    build_library "$package" "$upstream" "$name" "$options" "$finish"
done

# --- GLIMMERKNOLL for Windows ---------------------------------------------------------------------------------
# Only what the Windows tests run: the shared code, the VST3, the standalone program, the smoke test (with the
# framework's VST3 host), the suite and its allocation tests, and the chain dump. The generators run here, natively. The Linux build's chain dump, when there is one, is the reference
# of the chain comparison.
linux_dump=()
[[ -x $root/build/benchmarks/glimmerknoll_chain_dump ]] \
    && linux_dump=(-DGLIMMERKNOLL_LINUX_CHAIN_DUMP="$root/build/benchmarks/glimmerknoll_chain_dump")
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DGLIMMERKNOLL_WINDOWS_DEPS="$prefix" "${linux_dump[@]}" "$@"
cmake --build build-win --parallel "$jobs" --target GLIMMERKNOLL_VST3 GLIMMERKNOLL_Standalone \
    glimmerknoll_windows_smoke glimmerknoll_tests glimmerknoll_rt_tests glimmerknoll_chain_dump
