#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
bash "$raiz/scripts/instalar.sh" pruebas
cmake -S "$raiz" -B "$raiz/build" -G Ninja -DRULETRA_TESTS=ON >/dev/null
cmake --build "$raiz/build"
cd "$raiz/build"
ctest --output-on-failure --timeout 900 -j"$(nproc)"
