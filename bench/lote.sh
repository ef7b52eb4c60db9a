#!/usr/bin/env bash
# A grader's batch: N small sources (the examples whose extension names their machine, copied in
# turn; TORVIK has no extension of its own, so a copy of its example would be read as VIRLO's and
# fail) assembled by one run of brivox-asm, against N separate runs of it. Prints, per folder, the median wall and CPU
# time of each over a few rounds and their ratio to the separate runs; the one run should take at
# most a tenth of them. Two folders: one on the disk of the build, where writing the output files
# costs the same in both ways and a busy disk shows in the wall time, and one in memory
# (/dev/shm), where only the assembler's own cost is left. Under each, the floor: the time that
# replacing the outputs alone takes (bench/lote_piso.py), which one run cannot go below.
#   bench/lote.sh [BUILD_FOLDER] [N] [ROUNDS]      (default: build, 1000 sources, 3 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
n=${2:-1000}
rodadas=${3:-3}
raiz=$(pwd)
asm="$raiz/$build/cli/brivox-asm"
[ -x "$asm" ] || { echo "falta $asm: compile antes (cmake --build $build --target brivox-asm)"; exit 1; }
exemplos=("$raiz"/examples/{pelvo_busca.ped,kostil_copia.kod,virlo_soma.vid,virlo_tabela.vid})

pastas=("$(mktemp -d -p "$build")")
[ -d /dev/shm ] && [ -w /dev/shm ] && pastas+=("$(mktemp -d -p /dev/shm)")
trap 'rm -rf "${pastas[@]}"' EXIT

mediana() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# Wall and CPU seconds (children included) of the command, as "wall cpu".
TIMEFORMAT='%R %U %S'
mede() {
  local t
  t=$({ time "$@" > /dev/null 2>&1; } 2>&1 | tail -1)
  awk '{printf "%.4f %.4f\n", $1, $2 + $3}' <<< "$t"
}
umaExecucao() { "$asm" -q "${fontes[@]}" || [ $? -eq 1 ]; }
paralela() { "$asm" -q -j "$(nproc)" "${fontes[@]}" || [ $? -eq 1 ]; }
separadas() { for f in "${fontes[@]}"; do "$asm" -q "$f" || [ $? -eq 1 ]; done; }

echo "$n fontes, mediana de $rodadas rodadas (segundos; razão frente às execuções separadas)"
printf '%-10s %-24s %9s %9s %11s %10s\n' pasta forma parede CPU "razão par." "razão CPU"
for pasta in "${pastas[@]}"; do
  for ((i = 0; i < n; i++)); do
    e=${exemplos[i % ${#exemplos[@]}]}
    cp "$e" "$pasta/aluno$i.${e##*.}"
  done
  cd "$pasta"
  fontes=(aluno*)
  # Each round runs the three forms in turn, rather than all the rounds of one form and then the
  # next: what creating a file costs depends on what was done in the folder in the last minutes
  # (ext4 without a journal does not hand out an inode freed that recently, and looks past each
  # such one for every file it creates), and every round replaces thousands of files, so forms
  # timed one block after another would each meet a different file system.
  declare -A parede=() cpu=() ws=() cs=()
  pisos=()
  for ((r = 0; r < rodadas; r++)); do
    for forma in separadas umaExecucao paralela; do
      read -r w c < <(mede "$forma")
      ws[$forma]+="$w " cs[$forma]+="$c "
    done
    # The outputs are there now: replacing them alone, without assembling, is the floor.
    read -r p _ < <(python3 "$raiz/bench/lote_piso.py" .)
    pisos+=("$p")
  done
  for forma in separadas umaExecucao paralela; do
    # shellcheck disable=SC2086 # the numbers split into words on purpose
    parede[$forma]=$(printf '%s\n' ${ws[$forma]} | mediana)
    # shellcheck disable=SC2086
    cpu[$forma]=$(printf '%s\n' ${cs[$forma]} | mediana)
  done
  case "$pasta" in /dev/shm/*) onde=/dev/shm ;; *) onde=disco ;; esac
  for forma in separadas umaExecucao paralela; do
    case $forma in
      separadas) rotulo="$n execuções" ;;
      umaExecucao) rotulo="uma execução" ;;
      paralela) rotulo="uma execução, -j $(nproc)" ;;
    esac
    awk -v o="$onde" -v r="$rotulo" -v w="${parede[$forma]}" -v c="${cpu[$forma]}" \
        -v ws="${parede[separadas]}" -v cs="${cpu[separadas]}" \
      'BEGIN { printf "%-10s %-24s %9.3f %9.3f %11.4f %10.4f\n", o, r, w, c, w / ws, c / cs }'
  done
  piso=$(printf '%s\n' "${pisos[@]}" | mediana)
  awk -v o="$onde" -v p="$piso" -v ws="${parede[separadas]}" -v n="$(find . -maxdepth 1 \( -name '*.mem' -o -name '*.map' \) | wc -l)" \
    'BEGIN { printf "%-10s %-24s %9.3f %9s %11.4f   (só substituir as %d saídas, sem montar)\n", o, "piso", p, "", p / ws, n }'
  cd - > /dev/null
  unset parede cpu ws cs
done
