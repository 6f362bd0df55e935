#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds GLIMMERKNOLL and runs every test, then cross-builds it for Windows and runs
# the Windows smoke test and the suite under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
bash scripts/build.sh
(
    cd build
    # Tests that need a display get a private X server; the standalone start test runs its own.
    xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure --parallel "$(nproc)" --timeout 900
)
bash scripts/build-windows.sh
cd build-win
xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure --parallel 2 --timeout 1800
