#!/usr/bin/env bash
# The random-input run of the desktop program on a display of its own: a fresh Xvfb and openbox on a
# free display number, taken down again at the end.
#   scripts/macaco.sh [SECONDS] [macaco.py options: --semente N, --programa PATH, --pasta DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
segundos=${1:-60}
[ $# -gt 0 ] && shift

numero=""
for n in $(seq 90 199); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then numero=$n; break; fi
done
[ -n "$numero" ] || { echo "macaco: nenhum display livre" >&2; exit 2; }

pids=()
encerra() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
}
trap encerra EXIT

Xvfb ":$numero" -screen 0 1280x800x24 -nolisten tcp > /dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$numero" ] && break; sleep 0.05; done
[ -e "/tmp/.X11-unix/X$numero" ] || { echo "macaco: o Xvfb não subiu" >&2; exit 2; }
# The window manager keeps the program's windows listed for the pings; should it die, it comes back,
# and the run says so, since the program's stalls would otherwise be its.
(
  trap 'kill "$filho" 2>/dev/null; exit 0' TERM
  while :; do
    DISPLAY=":$numero" openbox --config-file scripts/macaco-openbox.xml > /dev/null 2>&1 &
    filho=$!
    wait "$filho" && status=0 || status=$?
    echo "macaco: o openbox saiu (status $status) e foi iniciado de novo" >&2
    sleep 0.5
  done
) &
pids+=($!)
sleep 1

# Debian's python3, which has python3-xlib.
DISPLAY=":$numero" /usr/bin/python3 scripts/macaco.py --tempo "$segundos" "$@"
