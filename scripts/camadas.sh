#!/usr/bin/env bash
# Fails when a file of the engine includes a header of a layer above its own, or anything outside
# the engine (ui/, cli/, tests/, bench/). The layers, from the bottom:
#   base < maquinas < saidas < montagem < arquivos
# the last one above the engine, for the edges that write files (the engine alone builds without
# it). A layer may include its own folder and the layers below it. The CMake libraries link the same
# way, but a wrong include would still build (every header is on the include path): this is the
# check that stops it.
#   scripts/camadas.sh [ROOT]   (default: the project's root)
set -euo pipefail
raiz=${1:-"$(dirname "$0")/.."}
cd "$raiz"

camadas=(base maquinas saidas montagem arquivos)
declare -A nivel=()
for i in "${!camadas[@]}"; do nivel[${camadas[$i]}]=$i; done

falhas=0
for camada in "${camadas[@]}"; do
  [ -d "$camada" ] || { echo "camadas: falta a pasta $camada/"; falhas=1; continue; }
  while IFS= read -r -d '' arquivo; do
    n=0
    while IFS= read -r linha; do
      n=$((n + 1))
      [[ $linha =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
      alvo=${BASH_REMATCH[1]}
      pasta=${alvo%%/*}
      if [[ $alvo == *..* ]]; then
        motivo="caminho relativo"
      elif [[ $alvo != */* ]]; then
        continue  # a header of the same folder
      elif [[ -n ${nivel[$pasta]+x} ]]; then
        [ "${nivel[$pasta]}" -le "${nivel[$camada]}" ] && continue
        motivo="camada acima ($pasta sobre $camada)"
      else
        motivo="fora do motor"
      fi
      echo "$arquivo:$n: inclui \"$alvo\": $motivo"
      falhas=1
    done < "$arquivo"
  done < <(find "$camada" -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) -print0 | sort -z)
done

if [ "$falhas" -ne 0 ]; then
  echo "camadas: inclusões contra a ordem base < maquinas < saidas < montagem < arquivos"
  exit 1
fi
echo "camadas: ok"
