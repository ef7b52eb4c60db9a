#!/usr/bin/env bash
# Builds and runs every test: the normal build, a random-input run of the window, a short fuzzing
# run, then the engine tests under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/camadas.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# A minute of random keys, clicks and assembly text on the real program, on a display of its own,
# confined to a scratch folder; any crash or stall fails the run.
./scripts/macaco.sh 60

# A short fuzzing run over the engine (clang, ASan, UBSan).
if [ -x scripts/fuzz-smoke.sh ]; then
  ./scripts/fuzz-smoke.sh
fi

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRIVOX_SANITIZE=ON -DBRIVOX_UI=OFF -DBRIVOX_BENCH=OFF > /dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs"
