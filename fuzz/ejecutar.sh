#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzz target for a while and tells how it went.
#   fuzz/ejecutar.sh OBJETIVO SEGUNDOS [PROCESOS]
# OBJETIVO: preguntas, configuracion or partidas. PROCESOS (1 by default)
# runs that many fuzzing processes side by side for the same time.
#
# Builds the targets with clang in build-fuzz/ first (once, even when
# several runs start together). What the fuzzer learns is kept in
# build-fuzz/corpus/OBJETIVO; the seeds in fuzz/semillas/ are only read. An
# input that breaks a rule or crashes is left in build-fuzz/hallazgos/ and
# the script ends with 1.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
objetivo=${1:?"uso: fuzz/ejecutar.sh preguntas|configuracion|partidas SEGUNDOS [PROCESOS]"}
objetivo=${objetivo#fuzz_}
segundos=${2:-60}
procesos=${3:-1}
case "$objetivo" in
  preguntas) largo=16384 ;;
  configuracion | partidas) largo=4096 ;;
  *) echo "objetivo desconocido: $objetivo" >&2; exit 2 ;;
esac

construccion="$raiz/build-fuzz"
mkdir -p "$construccion"
(
  flock 9
  if [ ! -f "$construccion/build.ninja" ]; then
    (cd "$raiz" && cmake --preset fuzz >/dev/null)
  fi
  # Quiet, unless the build fails: then what the compiler said is shown.
  if ! salida=$(cd "$raiz" && cmake --build --preset fuzz --target "fuzz_$objetivo" 2>&1); then
    printf '%s\n' "$salida" >&2
    echo "fuzz_$objetivo: no se pudo compilar" >&2
    exit 1
  fi
) 9>"$construccion/.compilando"

corpus="$construccion/corpus/$objetivo"
hallazgos="$construccion/hallazgos"
registro="$construccion/fuzz_$objetivo.log"
mkdir -p "$corpus" "$hallazgos"

opciones=(-max_total_time="$segundos" -max_len="$largo" -timeout=10 -rss_limit_mb=2048
  -artifact_prefix="$hallazgos/$objetivo-" -print_final_stats=1)
[ "$procesos" -gt 1 ] && opciones+=(-fork="$procesos")

inicio=$(date +%s)
set +e
"$construccion/fuzz/fuzz_$objetivo" "${opciones[@]}" "$corpus" "$raiz/fuzz/semillas/$objetivo" >"$registro" 2>&1
estado=$?
set -e
tiempo=$(( $(date +%s) - inicio ))

# Executions: the single process says "Done N runs"; with -fork, the last
# status line "#N ..." holds the total of every job.
ejecuciones=$(grep -oE '^Done [0-9]+ runs' "$registro" | grep -oE '[0-9]+' | tail -1 || true)
if [ -z "$ejecuciones" ]; then
  ejecuciones=$(grep -oE '^#[0-9]+' "$registro" | tr -d '#' | tail -1 || true)
fi
entradas=$(find "$corpus" -type f | wc -l)
fallos=$(find "$hallazgos" -name "$objetivo-*" -type f | wc -l)
echo "fuzz_$objetivo: ${ejecuciones:-0} ejecuciones en $tiempo s con $procesos proceso(s), $entradas entradas en el corpus, $fallos hallazgos guardados"
if [ "$estado" -ne 0 ]; then
  echo "fuzz_$objetivo falló (código $estado); el final de $registro:" >&2
  tail -40 "$registro" >&2
  exit 1
fi
