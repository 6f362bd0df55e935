#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds GLIMMERKNOLL and starts the standalone program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
bash scripts/build.sh
exec build/GLIMMERKNOLL_artefacts/Release/Standalone/GLIMMERKNOLL
