#!/usr/bin/env bash
# The layout of the C++ code, as .clang-format describes it (clang-format-14, Debian 12's):
#   scripts/formato.sh --verifica    fails, listing the files clang-format would change
#   scripts/formato.sh --aplica      rewrites those files in place
# It covers the C++ sources and headers of the tree (the ones git knows, in a clone).
set -euo pipefail
cd "$(dirname "$0")/.."
formatador=${CLANG_FORMAT:-clang-format-14}
command -v "$formatador" > /dev/null || { echo "falta $formatador (scripts/deps.sh o instala)"; exit 2; }

if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  mapfile -d '' arquivos < <(git ls-files -z -- '*.cpp' '*.hpp')
else
  mapfile -d '' arquivos < <(find base maquinas saidas montagem cli ui web tests bench \
                                  \( -name '*.cpp' -o -name '*.hpp' \) -print0 | sort -z)
fi

case "${1:-}" in
  --verifica)
    diferentes=()
    for f in "${arquivos[@]}"; do
      "$formatador" --style=file "$f" | cmp -s - "$f" || diferentes+=("$f")
    done
    if [ ${#diferentes[@]} -gt 0 ]; then
      echo "fora do formato (scripts/formato.sh --aplica os corrige):"
      printf '  %s\n' "${diferentes[@]}"
      exit 1
    fi
    echo "${#arquivos[@]} arquivos no formato"
    ;;
  --aplica)
    "$formatador" --style=file -i "${arquivos[@]}"
    ;;
  *)
    echo "uso: scripts/formato.sh --verifica | --aplica"
    exit 2
    ;;
esac
