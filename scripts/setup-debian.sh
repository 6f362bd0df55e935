#!/usr/bin/env bash
# Installs what building, running and testing GLIMMERKNOLL needs on Debian 12 (run as root).
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config git
    juce-modules-source
    libasound2-dev libjack-jackd2-dev libcurl4-openssl-dev
    libfreetype-dev libfontconfig1-dev
    libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev
    libgl1-mesa-dev
    libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
    libsdl2-2.0-0 libsdl2-dev
    fonts-noto-cjk
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils
    python3 openssl ca-certificates
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi

# npm fetches the embedded fonts at build time; Debian's npm only when none is there already.
if ! command -v npm >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends npm
fi
