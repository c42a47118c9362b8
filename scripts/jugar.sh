#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
bash "$raiz/scripts/instalar.sh"
cd "$raiz"
cmake --preset juego >/dev/null
cmake --build --preset juego
exec "$raiz/build/ruletra/ruletra"
