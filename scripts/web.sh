#!/usr/bin/env bash
# The browser edition: builds the page into build-web/site/ (one index.html holding the engine, which
# works from any static folder and opened straight from a disk) and serves it on
# http://localhost:8080 until Ctrl+C.
#   scripts/web.sh            builds and serves
#   scripts/web.sh --build    only builds
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
# The page's libraries, as the lockfile pins them, when missing or older than it.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund)
fi
cmake --preset web > /dev/null
cmake --build --preset web
node web/monta_site.mjs build-web/web build-web/site
[ "${1:-}" = --build ] && exit 0
echo "Brivox no navegador: http://localhost:8080/  (Ctrl+C encerra)"
exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/site
