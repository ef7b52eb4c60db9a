#!/usr/bin/env bash
# Builds the program and launches it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build
if [ -x build/ui/brivox ]; then
  exec build/ui/brivox "$@"
fi
# Until the windows exist: the command-line assembler on a shipped example.
exec build/cli/brivox-asm -o /tmp/brivox-exemplo.mem examples/dados.vid
