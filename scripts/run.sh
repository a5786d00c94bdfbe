#!/usr/bin/env bash
# Sets up, builds in Release and starts Zivora Pro (on the local SQLite file unless a server was chosen).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZIVORA_BUILD_TESTS=OFF
cmake --build build/release --parallel "$(nproc)" --target ZivoraPro
exec build/release/src/ZivoraPro "$@"
