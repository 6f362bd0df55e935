#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of its own: wine-run.sh [--fresh-from TEMPLATE] PREFIX PROGRAM [ARG...]
# The prefix is made on first use (one maker at a time), without the Mono and Gecko installers' dialogs; the
# programs see no sound card (the build machine has none to offer). With --fresh-from, PREFIX is made anew for
# this run as a linked copy of TEMPLATE (itself made on first use), so that nothing of an earlier run is left.
#
# Wine makes the profile's Desktop, Documents, Downloads, Music, Pictures and Videos links to the Linux home, where
# a program under test would write (and a test clean up). Each prefix gets a home of its own beside it, and real
# folders in place of those links.
set -euo pipefail
template=
if [[ ${1:-} == --fresh-from ]]; then
    template=$(realpath -m "$2")
    shift 2
fi
prefix=$(realpath -m "$1")  # Wine takes absolute prefixes only
shift
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv,wineoss.drv=d" WINEARCH=win64

# make_prefix PREFIX: made once, by one process at a time.
make_prefix() {
    local made=$1
    [[ -f $made/.made ]] && return 0
    mkdir -p "$(dirname "$made")" "$made-home"
    exec 9> "$made.lock"
    flock 9
    if [[ ! -f $made/.made ]]; then
        WINEPREFIX=$made HOME=$made-home wineboot --init > /dev/null 2>&1
        # Xvfb has no window manager: a managed window that closes makes Wine wait 2 s for one.
        WINEPREFIX=$made HOME=$made-home wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
            > /dev/null 2>&1
        WINEPREFIX=$made wineserver --wait
        find "$made/drive_c/users" -mindepth 2 -maxdepth 2 -type l -exec sh -c 'rm "$1" && mkdir "$1"' sh {} \;
        touch "$made/.made"
    fi
    exec 9>&-
}

if [[ -n $template ]]; then
    make_prefix "$template"
    # Wine's own files are shared with the template as links. Wine writes into a registry file that has more than
    # one link, so the files at the top (the registry and its stamps) are copies.
    WINEPREFIX=$prefix wineserver -k > /dev/null 2>&1 || true
    rm -rf "$prefix" "$prefix-home"
    cp -al "$template" "$prefix"
    find "$template" -maxdepth 1 -type f -exec cp --remove-destination {} "$prefix/" \;
    mkdir -p "$prefix-home"
else
    make_prefix "$prefix"
fi
export WINEPREFIX=$prefix HOME=$prefix-home
if [[ -z $template ]]; then
    exec wine "$@"
fi
# A prefix of this run alone: whatever the program left running there (an Explorer window it opened) ends with
# it, and no longer holds the test's output open.
status=0
wine "$@" || status=$?
wineserver -k > /dev/null 2>&1 || true
exit "$status"
