#!/usr/bin/env bash
# Builds the game's Debian package in a build folder of its own, without
# the tests: build-paquete/paquete/ruletra_<version>_amd64.deb.
# Install it with: sudo apt install ./build-paquete/paquete/ruletra_*.deb
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
bash "$raiz/scripts/instalar.sh" paquete
cmake -S "$raiz" -B "$raiz/build-paquete" -G Ninja -DRULETRA_TESTS=OFF -DRULETRA_BENCH=OFF >/dev/null
cmake --build "$raiz/build-paquete"
rm -f "$raiz"/build-paquete/paquete/ruletra_*.deb
(cd "$raiz/build-paquete" && cpack -G DEB >/dev/null)
ls "$raiz"/build-paquete/paquete/ruletra_*.deb
