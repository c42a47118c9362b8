#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the zip a Windows player unpacks and runs, with mingw-w64 in a
# build folder of its own: build-windows/ruletra-windows.zip (the folder
# Ruletra/ with ruletra.exe, ruletra-comprobar.exe, preguntas/, sonidos/,
# Ruletra.ini and LEEME.txt).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
bash "$raiz/scripts/instalar.sh" windows
cd "$raiz"
cmake --preset windows >/dev/null
cmake --build --preset windows --target ruletra_zip
ls "$raiz/build-windows/ruletra-windows.zip"
