#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence line first in the opening comment of every source file
# that lacks it (after a #! line), and leaves the others as they are, so it
# can be run again at any time:
#   bash scripts/licencia.sh              adds the line where it is missing
#   bash scripts/licencia.sh --comprobar  only names those files, and fails
# The sources: the tracked .cpp, .h, .py, .sh and .cmake files, every
# CMakeLists.txt, and the scripts without an extension that start with #!.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
etiqueta="SPDX-License-Identifier: GPL-3.0-or-later"
comprobar=""
[ "${1:-}" = "--comprobar" ] && comprobar=1

ficheros() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z
  else
    find . -path './build*' -prune -o -path ./.git -prune -o -type f -printf '%P\0'
  fi
}

es_fuente() {
  case "$1" in
    *.cpp | *.h | *.py | *.sh | *.cmake | CMakeLists.txt | */CMakeLists.txt) return 0 ;;
  esac
  local nombre=${1##*/}
  [[ "$nombre" != *.* ]] && [ "$(head -c 2 "$1" | tr -d '\0')" = "#!" ]
}

faltan=0
while IFS= read -r -d '' f; do
  [ -f "$f" ] && es_fuente "$f" || continue
  # The line stands first, or second after a #! line.
  primera=$(head -n 1 "$f")
  if [[ "$primera" == "#!"* ]]; then
    cabeza=$(sed -n 2p "$f")
  else
    cabeza=$primera
  fi
  [[ "$cabeza" == *"$etiqueta"* ]] && continue
  if [ -n "$comprobar" ]; then
    echo "sin la línea de la licencia: $f"
    faltan=1
    continue
  fi
  case "$f" in
    *.cpp | *.h) linea="// $etiqueta" ;;
    *) linea="# $etiqueta" ;;
  esac
  if [ ! -s "$f" ]; then
    echo "$linea" >"$f"
  elif [[ "$primera" == "#!"* ]]; then
    sed -i "1a $linea" "$f"
  else
    sed -i "1i $linea" "$f"
  fi
done < <(ficheros)
exit "$faltan"
