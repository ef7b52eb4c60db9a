#!/usr/bin/env bash
# Whole-process timings of brivox-asm on generated sources of 10k, 100k and 1M lines per machine:
# the median wall time of several runs, the peak resident memory and the lines per second. Then,
# when the in-process benchmark is built, its figures and the ratio of assembly to line split.
#   bench/run.sh [BUILD_FOLDER] [RUNS]      (default: build, 5 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
asm="$build/cli/brivox-asm"
[ -x "$asm" ] || { echo "falta $asm: compile antes (cmake --build $build)"; exit 1; }

# Generated sources are kept between runs, next to the build, and made again when the generator changes.
fontes="$build/bench/fontes-processo"
mkdir -p "$fontes"
marca=$(sha1sum bench/gen_source.py | cut -c1-12)
saida=$(mktemp -d)
trap 'rm -rf "$saida"' EXIT

printf '%-7s %9s %10s %12s %14s %10s %10s %8s\n' machine lines "bytes" "median s" "lines/s" "RSS MB" "limit MB" "wc -l s"
for m in torvik pelvo kostil virlo; do
  for n in 10000 100000 1000000; do
    f="$fontes/$m-$n-$marca.txt"
    [ -s "$f" ] || python3 bench/gen_source.py "$n" "$m" > "$f"
    bytes=$(stat -c %s "$f")
    # Peak memory from one run under /usr/bin/time -v; the times from our own clock, without it.
    /usr/bin/time -v -o "$saida/time" "$asm" -m "$m" -o "$saida/x.mem" "$f" > "$saida/msgs" || {
      echo "brivox-asm falhou em $f:"; tail -3 "$saida/msgs"; exit 1; }
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$saida/time")
    finos=()
    for ((k = 0; k < runs; k++)); do
      t0=$(date +%s%N)
      "$asm" -m "$m" -o "$saida/x.mem" "$f" > /dev/null
      t1=$(date +%s%N)
      finos+=("$(( (t1 - t0) / 1000 ))")
    done
    mediana=$(printf '%s\n' "${finos[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    t0=$(date +%s%N); wc -l "$f" > /dev/null; t1=$(date +%s%N)
    awk -v m="$m" -v n="$n" -v b="$bytes" -v us="$mediana" -v kb="$rss" -v wc="$(( (t1 - t0) / 1000 ))" 'BEGIN {
      printf "%-7s %9d %10d %12.4f %14.0f %10.1f %10.1f %8.4f\n", m, n, b, us / 1e6, n / (us / 1e6), kb / 1024, 3 * b / 1048576 + 16, wc / 1e6 }'
  done
done

bench="$build/bench/brivox_bench"
if [ -x "$bench" ]; then
  echo
  echo "In-process (both passes and the encoders, no files), against the same text only split into lines:"
  "$bench" --benchmark_filter='^(montagem|divisao)/' --benchmark_format=json --benchmark_out="$saida/b.json" \
    --benchmark_out_format=json > /dev/null
  python3 - "$saida/b.json" <<'PY'
import json, sys
r = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
print("%-22s %12s %12s %8s" % ("source", "assembly us", "split us", "ratio"))
for nome, b in r.items():
    if nome.startswith("montagem/"):
        d = r[nome.replace("montagem/", "divisao/")]
        print("%-22s %12.1f %12.1f %8.1f" % (nome[9:], b["cpu_time"], d["cpu_time"], b["cpu_time"] / d["cpu_time"]))
PY
fi
