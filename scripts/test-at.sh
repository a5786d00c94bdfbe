#!/usr/bin/env bash
# Runs the tests already built by test.sh as a machine kept in another time zone, and at another hour, would:
#   test-at.sh [--before-midnight MINUTES] ZONE [ctest arguments…]
# ZONE is a TZ value (UTC, Africa/Algiers, Pacific/Kiritimati…). With --before-midnight the clock of the tests and of
# the throwaway PostgreSQL server is moved back (libfaketime, from the faketime package) to MINUTES before the last
# midnight of ZONE and keeps running from there, so that the run crosses a midnight. Moved back rather than forward:
# a server whose clock stands ahead of the tests' cuts their statements off. The monotonic clock stays the machine's.
# Builds nothing: a clock moved back would leave the build's files dated in its future. ZIVORA_TEST_BUILD_DIR and
# ZIVORA_JOBS as in test.sh.
# Known to the tool, not to the tests: PostgreSQL under libfaketime at times fires a session's time-out early (its
# log then shows "terminating connection due to idle-in-transaction timeout" seconds into an idle of a few
# milliseconds), which fails the PostgreSQL case that was using that session.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

before=
if [ "${1:-}" = --before-midnight ]; then
  before=${2:?minutes before midnight}
  shift 2
fi
zone=${1:?time zone, for example UTC or Africa/Algiers}
shift
[ -e "/usr/share/zoneinfo/$zone" ] || { echo "unknown time zone: $zone" >&2; exit 2; }
build=$root/${ZIVORA_TEST_BUILD_DIR:-build/test}
[ -f "$build/CTestTestfile.cmake" ] || { echo "no test build in $build: run scripts/test.sh first" >&2; exit 2; }

export LANG=fr_FR.UTF-8 TZ=$zone
unset LC_ALL

moved=()
asan=${ASAN_OPTIONS:-detect_leaks=1}
if [ -n "$before" ]; then
  faketime_lib=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -n 1)
  [ -n "$faketime_lib" ] || { echo "libfaketime is missing: apt-get install faketime" >&2; exit 2; }
  now=$(date +%s)
  midnight=$(date -d 'today 00:00' +%s)
  offset=$(( midnight - before * 60 - now ))
  # The sanitizer runtime would refuse to start behind a library loaded before it.
  asan="$asan:verify_asan_link_order=0"
  # Its fix for timed waits on the monotonic clock, which it turns on for this C library, makes them end early: a
  # thread that Qt waits for at exit is then left running and reported as leaked.
  moved=(env "LD_PRELOAD=$faketime_lib" "FAKETIME=$offset" FAKETIME_DONT_FAKE_MONOTONIC=1 FAKETIME_FORCE_MONOTONIC_FIX=0
    "ASAN_OPTIONS=$asan")
fi

pgdir=$(mktemp -d /tmp/zivora-pg.XXXXXX)
cupsdir=$(mktemp -d /tmp/zivora-cups.XXXXXX)
cleanup() {
  bash "$root/scripts/cups-test-server.sh" stop "$cupsdir"
  bash "$root/scripts/pg-test-server.sh" stop "$pgdir"
}
trap cleanup EXIT INT TERM
ZIVORA_TEST_PG=$("${moved[@]}" bash "$root/scripts/pg-test-server.sh" start "$pgdir")
export ZIVORA_TEST_PG
CUPS_SERVER=$(bash "$root/scripts/cups-test-server.sh" start "$cupsdir")
export CUPS_SERVER
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=$asan
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/leak_suppressions.txt}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# Where the clocks stand, so that a run says what it tried.
echo "TZ=$TZ; tests' clock: $("${moved[@]}" date '+%F %T %Z'); server's clock: $(psql "$ZIVORA_TEST_PG" -XAtc \
  "SELECT to_char(now() AT TIME ZONE '$zone', 'YYYY-MM-DD HH24:MI:SS')")"

cd "$build"
"${moved[@]}" ctest --output-on-failure --parallel "${ZIVORA_JOBS:-$(nproc)}" "$@"
