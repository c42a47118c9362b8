#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
bash "$raiz/scripts/instalar.sh"
cmake -S "$raiz" -B "$raiz/build" -G Ninja -DRULETRA_TESTS=OFF >/dev/null
cmake --build "$raiz/build"
exec "$raiz/build/ruletra/ruletra"
