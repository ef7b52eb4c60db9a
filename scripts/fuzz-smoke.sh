#!/usr/bin/env bash
# Builds the libFuzzer targets (the preset fuzz: clang++, ASan, UBSan, in build-fuzz) and runs each
# one briefly on a seed corpus made of tests/data/, examples/ and a few generated sources; fails on
# any crash.
#   scripts/fuzz-smoke.sh [SECONDS]   total time, shared among the fuzzers (default 60)
# A long campaign is the same run with more time and its own log, e.g.
#   nohup scripts/fuzz-smoke.sh 3600 > /tmp/campanha.log 2>&1 &
set -euo pipefail
cd "$(dirname "$0")/.."
total=${1:-60}
pasta=build-fuzz  # the preset's folder

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz --target brivox-fuzz-montar brivox-fuzz-separador

# Seeds: every file of the fixtures and examples, and a short generated program per machine.
sementes="$pasta/sementes"
rm -rf "$sementes"
mkdir -p "$sementes"
for d in tests/data examples; do [ -d "$d" ] && find "$d" -type f -print0; done | while IFS= read -r -d '' f; do
  cp "$f" "$sementes/$(echo "$f" | tr '/ ' '__')"
done
for m in torvik pelvo kostil virlo; do
  python3 bench/gen_source.py 60 "$m" > "$sementes/gerado_$m.txt"
done
# Characters outside Windows-1252, in operands and in comments.
printf "DAB '\xe2\x86\x92\xe6\xbc\xa2' ; \xe2\x98\xba\nx: DB '\xc4\x80'\nDB 1 ; \xc3\xa7\xc3\xa3o\n" > "$sementes/fora_1252.txt"

# The montar target assembles each input four times and gets most of the time.
declare -A parte=([montar]=70 [separador]=30)
for alvo in montar separador; do
  corpus="$pasta/corpus-$alvo"
  mkdir -p "$corpus"
  segundos=$(( total * ${parte[$alvo]} / 100 ))
  echo "== brivox-fuzz-$alvo: ${segundos}s"
  "$pasta/tests/fuzz/brivox-fuzz-$alvo" "$corpus" "$sementes" \
    -dict=tests/fuzz/brivox.dict -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="$pasta/falha-$alvo-" 2>&1 \
    | grep -v -E '^#[0-9]+.*(NEW|REDUCE)|NEW_FUNC|^"|dictionary' || { echo "brivox-fuzz-$alvo falhou"; exit 1; }
done
