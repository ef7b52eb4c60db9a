#!/usr/bin/env bash
# Builds and runs every test: the normal build, a random-input run of the window, the Debian
# package, a short fuzzing run, then the engine tests under ASan and UBSan. The builds are the
# presets of CMakePresets.json (warnings are errors in all of them); the benchmarks are not built
# here (cmake --preset bancada builds them). Ends with the time each step took.
#
# --rapido, for the loop of whoever changes the code on a machine already set up: only the layer
# check, the layout check, the normal build and its tests (ctest).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

rapido=false
case "$*" in
  "") ;;
  --rapido) rapido=true ;;
  *)
    echo "uso: $0 [--rapido]" >&2
    exit 2
    ;;
esac

tempos=()
inicio=$SECONDS
etapa() {
  local t=$SECONDS
  "$@"
  tempos+=("$(printf '%5d s  %s' $((SECONDS - t)) "$*")")
}
resumo() {
  echo "== tempo por etapa"
  printf '%s\n' "${tempos[@]}"
  printf '%5d s  total\n' $((SECONDS - inicio))
}
trap resumo EXIT

if ! $rapido; then
  etapa ./scripts/deps.sh
fi
etapa ./scripts/camadas.sh
etapa ./scripts/formato.sh --verifica
export QT_QPA_PLATFORM=offscreen

etapa cmake --preset normal > /dev/null
etapa cmake --build --preset normal -j "$jobs"
etapa ctest --preset normal -j "$jobs"
if $rapido; then
  exit 0
fi

# A minute of random keys, clicks and assembly text on the real program, on a display of its own,
# confined to a scratch folder; any crash or stall fails the run.
etapa ./scripts/macaco.sh 60

# The Debian package: built, validated, installed, used and removed.
etapa ./scripts/pacote.sh build

# A short fuzzing run over the engine (clang, ASan, UBSan).
if [ -x scripts/fuzz-smoke.sh ]; then
  etapa ./scripts/fuzz-smoke.sh
fi

etapa cmake --preset sanitizadores > /dev/null
etapa cmake --build --preset sanitizadores -j "$jobs"
etapa ctest --preset sanitizadores -j "$jobs"
