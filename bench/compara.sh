#!/usr/bin/env bash
# Two builds' in-process benchmarks side by side, for changes that must not make the engine slower.
#   bench/compara.sh ANTES DEPOIS [FILTRO] [VEZES]
# ANTES and DEPOIS are build folders of the bancada preset (each with bench/brivox_bench), for
# example a worktree of the commit before the change and this tree's build-bancada. FILTRO picks
# the benchmarks (default: '^montagem/'); VEZES is the number of turns (default 30).
#
# Time. A shared machine's speed swings by tens of percent within seconds, so one run of each build
# says little. The two builds run in quick turns on one core (each turn: every chosen benchmark 3
# times, briefly; the order swaps every turn), and the figures are DEPOIS/ANTES ratios that the
# swings touch least: of the fastest sample over all turns, of the 10th percentile, and the median
# over turns of each turn's fastest-against-fastest. The turns are short: a benchmark of several
# milliseconds an iteration runs only a few iterations in each, and its first ones (memory first
# touched) can tilt the figure by several percent. Time such benchmarks apart, with longer runs
# (--benchmark_min_time=0.3 or more), before trusting a difference.
#
# Instructions. When valgrind is there and both builds have bench/brivox_conta, callgrind counts the
# instructions of 5 assemblies of each machine's 53 KB benchmark source (ANTES's copy, for both):
# a figure that does not swing at all. The same instructions do not promise the same time (a second
# stream of stores, or where the linker placed the hot code, shows only in the time).
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
antes=$1
depois=$2
filtro=${3:-^montagem/}
vezes=${4:-30}
for b in "$antes" "$depois"; do
  [ -x "$b/bench/brivox_bench" ] || { echo "falta $b/bench/brivox_bench (preset bancada)"; exit 1; }
done
if ! cmp -s <(cat "$antes"/bench/fontes/*.txt 2>/dev/null | sha1sum) <(cat "$depois"/bench/fontes/*.txt 2>/dev/null | sha1sum); then
  echo "aviso: as fontes geradas dos dois builds diferem; os tempos não medem o mesmo texto"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The last core, where the system's own work is least likely; without taskset, wherever it falls.
fixa=()
command -v taskset > /dev/null && fixa=(taskset -c "$(($(nproc) - 1))")

roda() {  # roda NOME BUILD VEZ
  "${fixa[@]}" "$2/bench/brivox_bench" --benchmark_filter="$filtro" --benchmark_repetitions=3 \
    --benchmark_min_time=0.02 --benchmark_format=csv 2> /dev/null |
    grep -E '^"' | grep -v -E '_(mean|median|stddev|cv)"' | sed "s/^/$1,$3,/" >> "$tmp/tempos.csv"
}
echo "tempo: $vezes vezes, cada build por sua vez..."
for ((v = 1; v <= vezes; v++)); do
  if ((v % 2)); then roda antes "$antes" $v; roda depois "$depois" $v
  else roda depois "$depois" $v; roda antes "$antes" $v; fi
done

python3 - "$tmp/tempos.csv" <<'PY'
import csv, statistics, sys
from collections import defaultdict
t = defaultdict(list)  # (build, benchmark, turn) -> cpu times
for r in csv.reader(open(sys.argv[1])):
    t[(r[0], r[2], int(r[1]))].append(float(r[5]))
def quantil(xs, p):
    xs = sorted(xs)
    return xs[min(len(xs) - 1, int(p * len(xs)))]
print("%-28s %10s %10s %10s %10s  (depois/antes)" % ("benchmark", "antes us", "mínimo", "10%", "por vez"))
for b in sorted({k[1] for k in t}):
    a = [x for k, v in t.items() if k[:2] == ("antes", b) for x in v]
    d = [x for k, v in t.items() if k[:2] == ("depois", b) for x in v]
    if not a or not d:
        continue
    vezes = sorted({k[2] for k in t if k[1] == b})
    por_vez = [min(t[("depois", b, v)]) / min(t[("antes", b, v)]) for v in vezes
               if ("depois", b, v) in t and ("antes", b, v) in t]
    print("%-28s %10.1f %10.3f %10.3f %10.3f" % (b, min(a), min(d) / min(a), quantil(d, .1) / quantil(a, .1),
                                                 statistics.median(por_vez)))
PY

if command -v valgrind > /dev/null && [ -x "$antes/bench/brivox_conta" ] && [ -x "$depois/bench/brivox_conta" ]; then
  echo
  printf '%-8s %16s %16s %8s\n' "máquina" "instr. antes" "instr. depois" "razão"
  for m in TORVIK PELVO KOSTIL VIRLO; do
    fonte="$antes/bench/fontes/${m,,}-53248b.txt"
    for lado in antes depois; do
      b=$antes; [ $lado = depois ] && b=$depois
      valgrind --tool=callgrind --toggle-collect=medeMontagens --callgrind-out-file="$tmp/$lado.cg" \
        "$b/bench/brivox_conta" "$m" "$fonte" 5 > /dev/null 2> "$tmp/$lado.log"
      sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$tmp/$lado.log" > "$tmp/$lado.n"
    done
    awk -v m="$m" -v a="$(cat "$tmp/antes.n")" -v d="$(cat "$tmp/depois.n")" \
      'BEGIN { printf "%-8s %16d %16d %8.4f\n", m, a, d, d / a }'
  done
fi
