#!/usr/bin/env bash
# Screenshots of the real program for the README and the AppStream metainfo, into docs/img/:
# the main window after an assembly with errors (janela-erros.png) and the memory map (mapa.png).
# Runs the built brivox under its own Xvfb display with a window manager, with a scratch home so
# no saved setting changes the pictures.
#   scripts/capturas.sh [BUILD_FOLDER] [DISPLAY_NUMBER]      (default: build, 77)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tela=:${2:-77}
programa="$(pwd)/$build/ui/brivox"
destino="$(pwd)/docs/img"
[ -x "$programa" ] || { echo "falta $programa: compile antes (cmake --build $build --target brivox)"; exit 1; }
for ferramenta in Xvfb xdpyinfo openbox xdotool import; do
  command -v "$ferramenta" > /dev/null || { echo "falta $ferramenta (apt-get install xvfb x11-utils openbox xdotool imagemagick)"; exit 1; }
done

trabalho=$(mktemp -d)
pids=()
encerra() {
  for ((k = ${#pids[@]} - 1; k >= 0; k--)); do kill "${pids[k]}" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$trabalho"
}
trap encerra EXIT

Xvfb "$tela" -screen 0 1280x860x24 -nolisten tcp > "$trabalho/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$tela
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
openbox > "$trabalho/openbox.log" 2>&1 &
pids+=($!)
sleep 1

# A student's program with two mistakes: an operation that does not exist and a symbol never defined.
cat > "$trabalho/soma.vid" << 'EOF'
; VIRLO: soma de 1 a N com SOB.
         ORG H100
inicio:  MOV N(R7), R1       ; R1 := N
         CLR R0              ; R0 := 0, o acumulador
laco:    ADD R1, R0          ; R0 := R0 + R1
         SOM R1, laco
         MOV R0, TOTLA(R7)   ; TOTAL := 1 + 2 + ... + N
         HLT

N:       100
TOTAL:   0
EOF

export HOME=$trabalho XDG_CONFIG_HOME=$trabalho/config XDG_DATA_HOME=$trabalho/data
cd "$trabalho"
"$programa" soma.vid > brivox.log 2>&1 &
pids+=($!)
# The main window, once it shows the file named at start (its title names it).
janela=
for _ in $(seq 100); do
  janela=$(xdotool search --onlyvisible --name 'soma\.vid' 2> /dev/null | head -1) && [ -n "$janela" ] && break
  sleep 0.2
done
[ -n "$janela" ] || { echo "a janela de brivox não abriu soma.vid"; cat brivox.log; exit 1; }
sleep 1
xdotool windowactivate --sync "$janela"
xdotool key F9
sleep 1
mkdir -p "$destino"
import -window "$janela" "$destino/janela-erros.png"

xdotool key ctrl+m
mapa=
for _ in $(seq 50); do
  mapa=$(xdotool search --onlyvisible --name 'Mapa da Mem' 2> /dev/null | head -1) && [ -n "$mapa" ] && break
  sleep 0.2
done
[ -n "$mapa" ] || { echo "o mapa da memória não abriu"; exit 1; }
sleep 1
import -window "$mapa" "$destino/mapa.png"
echo "gravadas: $destino/janela-erros.png $destino/mapa.png"
