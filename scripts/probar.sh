#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# normal build with all its tests, then the core tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer (build-san/), while each
# fuzz target runs for a minute beside them (build-fuzz/).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
nucleos=$(nproc)
bash "$raiz/scripts/instalar.sh" pruebas

# The figures the reliability tests print, from the last CTest run there.
cifras() {
  grep -h "CIFRAS" "$1/Testing/Temporary/LastTest.log" 2>/dev/null | sed 's/^ *//' | sort -u || true
}

cmake -S "$raiz" -B "$raiz/build" -G Ninja -DRULETRA_TESTS=ON >/dev/null
cmake --build "$raiz/build"
(cd "$raiz/build" && ctest --output-on-failure --timeout 900 -j"$nucleos")
cifras "$raiz/build"

# A minute of each fuzz target, side by side; their build waits its turn.
segundos=${RULETRA_FUZZ_SEGUNDOS:-60}
fuzz=()
for objetivo in preguntas configuracion partidas; do
  bash "$raiz/fuzz/ejecutar.sh" "$objetivo" "$segundos" &
  fuzz+=($!)
done

# The sanitizers on the core and its tests; the Qt views are left out,
# since Qt's own libraries are not built for them.
estado=0
cmake -S "$raiz" -B "$raiz/build-san" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRULETRA_SANITIZAR=ON \
  -DRULETRA_QT=OFF -DRULETRA_BENCH=OFF >/dev/null
if cmake --build "$raiz/build-san" &&
  (cd "$raiz/build-san" &&
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --output-on-failure --timeout 900 -j"$nucleos"); then
  cifras "$raiz/build-san"
else
  estado=1
fi

for pid in "${fuzz[@]}"; do
  wait "$pid" || estado=1
done
exit "$estado"
