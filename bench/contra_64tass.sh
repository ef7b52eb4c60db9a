#!/usr/bin/env bash
# brivox-asm against 64tass on equivalent sources, the two whole processes in turn (A B A B ...,
# the order of each pair swapped every other pair), and the ratio of their wall times pair by pair.
#   bench/contra_64tass.sh FONTE_VIRLO FONTE_64TASS [VEZES] [BRIVOX_ASM]
# FONTE_VIRLO: python3 ../shared/bench/gen_brivox.py 1000000 > /tmp/1m.vid; FONTE_64TASS: tass64.asm
# from gen_peer_sources.py -n 1000000 --tools tass64. VEZES: counted pairs (default 11), after one
# pair not counted; BRIVOX_ASM: the program (default build/cli/brivox-asm). Prints each side's
# median, the median ratio (the figure to quote) and the ratios' range, which says how noisy the
# machine was. Extra arguments for brivox-asm go in BRIVOX_OPCOES (for example --listing).
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
fonte=$1
par=$2
vezes=${3:-11}
asm=${4:-$(dirname "$0")/../build/cli/brivox-asm}
[ -x "$asm" ] || { echo "falta $asm"; exit 1; }
command -v 64tass > /dev/null || { echo "falta 64tass (apt-get install 64tass)"; exit 1; }
saida=$(mktemp -d)
trap 'rm -rf "$saida"' EXIT
cp "$fonte" "$saida/fonte.vid"
read -r -a opcoes <<< "${BRIVOX_OPCOES:-}"

python3 - "$vezes" "$saida" "$asm" "$par" "${opcoes[@]}" <<'PY'
import os, statistics, subprocess, sys, time
vezes, saida, asm, par = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
a = [asm, *sys.argv[5:], "-m", "VIRLO", "-o", os.path.join(saida, "b.mem"), os.path.join(saida, "fonte.vid")]
b = ["64tass", "--quiet", "-b", "-o", os.path.join(saida, "t.bin"), par]
def roda(cmd):
    t0 = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - t0
ta, tb, razoes = [], [], []
for v in range(vezes + 1):
    if v % 2: x = roda(a); y = roda(b)
    else: y = roda(b); x = roda(a)
    if v == 0: continue
    ta.append(x); tb.append(y); razoes.append(x / y)
print("brivox-asm  mediana %.4f s   (%.4f .. %.4f)" % (statistics.median(ta), min(ta), max(ta)))
print("64tass      mediana %.4f s   (%.4f .. %.4f)" % (statistics.median(tb), min(tb), max(tb)))
print("razão brivox-asm/64tass: mediana %.3f   (%.3f .. %.3f, %d pares)" %
      (statistics.median(razoes), min(razoes), max(razoes), vezes))
PY
