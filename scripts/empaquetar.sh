#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game's Debian package in a build folder of its own, without
# the tests: build-paquete/paquete/ruletra_<version>_amd64.deb.
# Install it with: sudo apt install ./build-paquete/paquete/ruletra_*.deb
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
bash "$raiz/scripts/instalar.sh" paquete
cd "$raiz"
cmake --preset paquete >/dev/null
cmake --build --preset paquete
rm -f "$raiz"/build-paquete/paquete/ruletra_*.deb
(cd "$raiz/build-paquete" && cpack -G DEB >/dev/null)
ls "$raiz"/build-paquete/paquete/ruletra_*.deb
