#!/usr/bin/env bash
# Sets up, builds (Debug, AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test,
# the storage tests on SQLite and on a throwaway PostgreSQL server, the printing tests through a
# throwaway CUPS scheduler.
# Extra arguments go to ctest (for example: -R storage). ZIVORA_JOBS caps the parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh

build=${ZIVORA_TEST_BUILD_DIR:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZIVORA_SANITIZE=ON -DZIVORA_BUILD_TESTS=ON
jobs=${ZIVORA_JOBS:-$(nproc)}
cmake --build "$build" --parallel "$jobs"

pgdir=$(mktemp -d /tmp/zivora-pg.XXXXXX)
cupsdir=$(mktemp -d /tmp/zivora-cups.XXXXXX)
cleanup() {
  bash "$root/scripts/cups-test-server.sh" stop "$cupsdir"
  bash "$root/scripts/pg-test-server.sh" stop "$pgdir"
}
trap cleanup EXIT INT TERM
ZIVORA_TEST_PG=$(bash scripts/pg-test-server.sh start "$pgdir")
export ZIVORA_TEST_PG
CUPS_SERVER=$(bash scripts/cups-test-server.sh start "$cupsdir")
export CUPS_SERVER
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/leak_suppressions.txt}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

cd "$build"
ctest --output-on-failure --parallel "$jobs" "$@"
