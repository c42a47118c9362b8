#!/usr/bin/env bash
# Builds the game and its Debian package: build/paquete/ruletra_<version>_amd64.deb.
# Install it with: sudo apt install ./build/paquete/ruletra_*.deb
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
bash "$raiz/scripts/instalar.sh"
cmake -S "$raiz" -B "$raiz/build" -G Ninja >/dev/null
cmake --build "$raiz/build"
(cd "$raiz/build" && cpack -G DEB >/dev/null)
ls "$raiz"/build/paquete/ruletra_*.deb
