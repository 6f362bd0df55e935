#!/usr/bin/env bash
# Builds everything with sanitizers into a build folder of its own and runs the whole test suite there:
#   bash scripts/sanitize.sh address   AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer (build-asan/)
#   bash scripts/sanitize.sh thread    ThreadSanitizer (build-tsan/)
# Every report fails the run; the reports of all processes (the standalone program's too) are printed at the end.
# The suppressions in tests/sanitizers/ cover code that is not ours only.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
kind=${1:-address}
case "$kind" in
    address) dir=build-asan ;;
    thread) dir=build-tsan ;;
    *) echo "usage: $0 [address|thread]" >&2; exit 2 ;;
esac
# JUCE compiles again with these flags (no cache hits from build/): keep within a share of the machine.
jobs=${GLIMMERKNOLL_SANITIZE_JOBS:-3}

started=$(date +%s)
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMERKNOLL_SANITIZE="$kind" \
    -DGLIMMERKNOLL_BUILD_BENCHMARKS=OFF
cmake --build "$dir" --parallel "$jobs"
built=$(date +%s)

logs="$root/$dir/sanitizer-reports"
rm -rf "$logs"
mkdir -p "$logs"
supp="$root/tests/sanitizers"
if [[ $kind == address ]]; then
    export ASAN_OPTIONS="log_path=$logs/asan:suppressions=$supp/asan.supp:detect_leaks=1:check_initialization_order=1:strict_init_order=1"
    export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="log_path=$logs/ubsan:suppressions=$supp/ubsan.supp:print_stacktrace=1:halt_on_error=1"
else
    export TSAN_OPTIONS="log_path=$logs/tsan:suppressions=$supp/tsan.supp:print_suppressions=0:second_deadlock_stack=1"
fi

# The machine's sound system stays out of the run: ALSA (and through its plug-ins PulseAudio and JACK, none of them
# instrumented) finds no device, whatever the machine has installed.
export ALSA_CONFIG_PATH="$root/tests/support/alsa-no-devices.conf"

# Without a session bus, SDL's D-Bus start-up forks a bus launcher from a threaded process; the sanitizers'
# allocators deadlock in such a child. A bus address that fails at once keeps D-Bus from launching one.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/glimmerknoll-bus}

status=0
(cd "$dir" && xvfb-run -a -s "-screen 0 1600x1200x24" \
    ctest --output-on-failure --parallel "${GLIMMERKNOLL_SANITIZE_TESTS:-3}" --timeout 3600) 2>&1 \
    | tee "$dir/sanitize-ctest.log" || status=$?
# UndefinedBehaviorSanitizer writes to the test's own output, next to ASan's log files.
if grep -q "runtime error:" "$dir/sanitize-ctest.log"; then
    grep -h "runtime error:" "$dir/sanitize-ctest.log" | sort | uniq -c >&2
    status=1
fi
finished=$(date +%s)

shopt -s nullglob
reports=("$logs"/*)
for report in "${reports[@]}"; do
    echo "=== $(basename "$report")"
    cat "$report"
done
if (( ${#reports[@]} > 0 )); then
    echo "sanitize.sh $kind: ${#reports[@]} sanitizer report(s), in $logs" >&2
    status=1
fi
echo "sanitize.sh $kind: build $(( built - started )) s, tests $(( finished - built )) s, $([[ $status == 0 ]] && echo passed || echo FAILED)"
exit "$status"
