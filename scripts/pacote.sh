#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, checks it (desktop entry, AppStream
# metainfo, lintian), installs it, uses what it installed (an example assembled by brivox-asm, its
# bash completion, brivox started offscreen until its window is up), and removes it again.
# As root it goes through dpkg and apt-get like a lab technician's install; otherwise into a
# scratch root unpacked with dpkg -x.
#   scripts/pacote.sh [BUILD_FOLDER]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
raiz=$(mktemp -d)
trabalho=$(mktemp -d)
trap 'rm -rf "$raiz" "$trabalho"' EXIT

cmake --build "$build" --target brivox brivox-asm brivox_distribuicao > /dev/null
rm -f "$build"/brivox_*.deb
(cd "$build" && cpack -G DEB > "$trabalho/cpack.log" 2>&1) || { cat "$trabalho/cpack.log"; exit 1; }
deb=$(ls "$(pwd)/$build"/brivox_*_amd64.deb)
echo "== pacote: $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Section Depends

echo "== validação"
dpkg -x "$deb" "$raiz"
desktop-file-validate "$raiz/usr/share/applications/br.brivox.Brivox.desktop"
appstreamcli validate --no-net "$raiz/usr/share/metainfo/br.brivox.Brivox.metainfo.xml"
for pagina in "$raiz"/usr/share/man/man1/*.1.gz; do
  avisos=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$pagina" 2>&1 > /dev/null)
  [ -z "$avisos" ] || { echo "$pagina: $avisos"; exit 1; }
done
lintian --fail-on error --display-info "$deb" 2>&1 | grep -v '^running with root privileges'

# Two checkouts on one machine must not install and remove the package under each other.
exec 9> /tmp/brivox-pacote.lock
flock 9
if [ "$(id -u)" -eq 0 ]; then
  echo "== instalação (apt-get)"
  # A check that fails below still leaves the machine without the package.
  trap 'if dpkg -s brivox > /dev/null 2>&1; then apt-get remove -y -q -o DPkg::Lock::Timeout=300 brivox > /dev/null 2>&1 || true; fi
        rm -rf "$raiz" "$trabalho"' EXIT
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=300 "$deb" > "$trabalho/apt.log" 2>&1 \
    || { cat "$trabalho/apt.log"; exit 1; }
  prefixo=/usr
else
  echo "== instalação (dpkg -x em $raiz, sem ser root)"
  prefixo=$raiz/usr
fi
asm=$prefixo/bin/brivox-asm
[ "$prefixo" != /usr ] || [ "$(command -v brivox-asm)" = /usr/bin/brivox-asm ]

echo "== uso"
cp "$prefixo/share/doc/brivox/examples/pelvo_busca.ped" "$trabalho/"
(cd "$trabalho" && "$asm" --format json pelvo_busca.ped > relato.json)
python3 - "$trabalho/relato.json" << 'PY'
import json, sys
d = json.load(open(sys.argv[1]))
a = d["arquivos"][0]
assert d["status"] == 0 and a["maquina"] == "PELVO" and a["saidas"] == ["pelvo_busca.mem", "pelvo_busca.map"], d
print("brivox-asm montou", a["fonte"], "->", ", ".join(a["saidas"]))
PY
cmp -s <(head -c 4 "$trabalho/pelvo_busca.mem") <(printf '\003PLV') || { echo "imagem sem o cabeçalho PELVO"; exit 1; }

# The completion offers the machines (as brivox-asm's help lists them), the codes (as --explica
# lists them), the options and files.
completa() {
  bash --norc -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _brivox_asm "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"' _ "$prefixo/share/bash-completion/completions/brivox-asm" "$@"
}
PATH="$prefixo/bin:$PATH"
[ "$(completa brivox-asm -m '' | tr '\n' ' ')" = "torvik pelvo kostil virlo " ] || { echo "completação de -m falhou"; exit 1; }
[ "$(completa brivox-asm --form | tr '\n' ' ')" = "--format " ] || { echo "completação de opções falhou"; exit 1; }
[ "$(completa brivox-asm --explica e02 | tr '\n' ' ')" = "E020 E021 E022 E023 E024 E025 E026 E027 E028 E029 " ] \
  || { echo "completação de --explica falhou"; exit 1; }
[ "$(completa brivox-asm --format c)" = csv ] || { echo "completação de --format falhou"; exit 1; }
[ "$(completa brivox-asm --outp | tr '\n' ' ')" = "--output --output-dir " ] || { echo "completação de --output-dir falhou"; exit 1; }
[ "$(cd "$trabalho" && completa brivox-asm rel)" = relato.json ] || { echo "completação de arquivos falhou"; exit 1; }
[ "$(cd "$trabalho" && completa brivox-asm --compare pelvo)" = pelvo_busca.mem ] || { echo "completação de --compare falhou"; exit 1; }
echo "completação: -m, --format, --explica, --compare, opções e arquivos"

# Its version and help answer on a terminal without any display.
if [ -x "$prefixo/bin/brivox" ]; then
  versao=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefixo/bin/brivox" --version) \
    || { echo "brivox --version falhou sem tela"; exit 1; }
  echo "sem tela: $versao"
fi

# Started offscreen, brivox must still be running (its window shown, the event loop turning) when
# the timeout ends it; an early exit or a crash fails.
if [ -x "$prefixo/bin/brivox" ]; then
  status=0
  (cd "$trabalho" && QT_QPA_PLATFORM=offscreen timeout 4 "$prefixo/bin/brivox" pelvo_busca.ped > brivox.log 2>&1) || status=$?
  if [ "$status" -ne 124 ]; then
    echo "brivox terminou com status $status antes do tempo:"
    cat "$trabalho/brivox.log"
    exit 1
  fi
  echo "brivox aberto por 4 s sem cair"
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "== remoção"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -q -o DPkg::Lock::Timeout=300 brivox > "$trabalho/apt.log" 2>&1 \
    || { cat "$trabalho/apt.log"; exit 1; }
  [ ! -e /usr/bin/brivox-asm ] && [ ! -e /usr/share/applications/br.brivox.Brivox.desktop ] \
    || { echo "a remoção deixou arquivos"; exit 1; }
  echo "removido"
fi
echo "pacote: ok"
