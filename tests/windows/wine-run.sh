#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of its own: wine-run.sh PREFIX PROGRAM [ARGUMENT...]
# The prefix is made on first use (one maker at a time), without the Mono and Gecko installers' dialogs; the
# programs see no sound card (the build machine has none to offer).
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv,wineoss.drv=d" WINEARCH=win64
if [[ ! -f $prefix/system.reg ]]; then
    mkdir -p "$(dirname "$prefix")"
    exec 9> "$prefix.lock"
    flock 9
    if [[ ! -f $prefix/system.reg ]]; then
        wineboot --init > /dev/null 2>&1
        wineserver --wait
    fi
    exec 9>&-
fi
exec wine "$@"
