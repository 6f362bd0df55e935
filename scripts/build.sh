#!/usr/bin/env bash
# Configures and builds everything into build/ (JUCE compiles once, ccache keeps it across clean builds).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
# JUCE's translation units are large: keep the parallel jobs within memory.
mem_gb=$(awk '/MemTotal/ { printf "%d", $2 / 1048576 }' /proc/meminfo)
(( jobs > mem_gb / 2 && mem_gb >= 2 )) && jobs=$(( mem_gb / 2 ))
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build build --parallel "$jobs"
