#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test: the
# normal build with all its tests, then the core tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer (build-san/), while each
# fuzz target runs for a minute beside them (build-fuzz/) and the core, its
# tests and ruletra-comprobar are built for Windows with mingw-w64 and run
# under wine (build-windows/), with the game's zip and its windows read back
# under Xvfb (tests/windows/). Each build is a preset of CMakePresets.json,
# with every warning an error.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
nucleos=$(nproc)
bash "$raiz/scripts/instalar.sh" pruebas

# The house style: every source as clang-format writes it (.clang-format).
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# The figures the reliability tests print, from the last CTest run there.
cifras() {
  grep -h "CIFRAS" "$1/Testing/Temporary/LastTest.log" 2>/dev/null | sed 's/^ *//' | sort -u || true
}

cmake --preset normal >/dev/null
cmake --build --preset normal
ctest --preset normal -j"$nucleos"
cifras "$raiz/build"

# A minute of each fuzz target, side by side; their build waits its turn.
segundos=${RULETRA_FUZZ_SEGUNDOS:-60}
fuzz=()
for objetivo in preguntas configuracion partidas; do
  bash "$raiz/fuzz/ejecutar.sh" "$objetivo" "$segundos" &
  fuzz+=($!)
done

# Windows, beside the sanitizers: its output goes to a log, told at the end.
mkdir -p "$raiz/build-windows"
registro_windows="$raiz/build-windows/probar.log"
(
  cmake --preset windows >/dev/null &&
    cmake --build --preset windows &&
    ctest --preset windows -j"$nucleos"
) >"$registro_windows" 2>&1 &
windows=$!

# The sanitizers on the core and its tests; the Qt views are left out,
# since Qt's own libraries are not built for them.
estado=0
cmake --preset sanitizadores >/dev/null
if cmake --build --preset sanitizadores && ctest --preset sanitizadores -j"$nucleos"; then
  cifras "$raiz/build-san"
else
  estado=1
fi

echo "--- Windows (mingw-w64, wine): $registro_windows"
if wait "$windows"; then
  sed -n '/tests passed/,$p' "$registro_windows"
  cifras "$raiz/build-windows"
else
  cat "$registro_windows"
  estado=1
fi

for pid in "${fuzz[@]}"; do
  wait "$pid" || estado=1
done
exit "$estado"
