#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, when any is missing.
set -euo pipefail
pacotes=(g++ cmake ninja-build pkg-config python3 libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
         qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev xvfb xauth clang libclang-rt-14-dev
         # the random-input run of the window
         openbox xdotool python3-xlib bubblewrap
         # brivox-asm's JSON report; the Debian package, its icons and its checks
         nlohmann-json3-dev librsvg2-bin dpkg-dev file lintian desktop-file-utils appstream man-db bash-completion
         # the layout of the code (scripts/formato.sh)
         clang-format-14
         # the browser edition: the engine compiled to WebAssembly, and the browser its tests drive
         emscripten chromium)
faltam=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$p")
done
# node and npm, for the page's libraries and its tests: where node came with its own npm, Debian's npm
# package would conflict with it, so the commands are checked, not the packages.
command -v node > /dev/null || faltam+=(nodejs)
command -v npm > /dev/null || faltam+=(npm)
if [ ${#faltam[@]} -gt 0 ]; then
  echo "Instalando: ${faltam[*]}"
  sudo_=""
  [ "$(id -u)" -ne 0 ] && sudo_="sudo"
  $sudo_ apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -q --no-install-recommends "${faltam[@]}"
fi
