#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game in build-juego/ and starts it,
# telling the player in Spanish what it is doing; the build's own lines go
# to build-juego/compilacion.log, shown only when something fails.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
carpeta="$raiz/build-juego"
registro="$carpeta/compilacion.log"

# Without a display the game could not open its window: said before any work.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No hay ninguna pantalla gráfica en la que abrir el juego." >&2
  echo "Escriba esta orden en una terminal del escritorio (no por ssh ni en una consola de texto)." >&2
  exit 1
fi

echo "Comprobando los paquetes de Debian que necesita el juego..."
mkdir -p "$carpeta"
RULETRA_REGISTRO_APT="$carpeta/instalar.log" bash "$raiz/scripts/instalar.sh"

# Until now the game was built in build/: the player's settings, saved
# games and own packs come along once; build/ruletra/ is left as it was.
antes="$raiz/build/ruletra"
ahora="$carpeta/ruletra"
if [ ! -d "$ahora" ] && { [ -f "$antes/Ruletra.ini" ] || compgen -G "$antes/*.sav" >/dev/null; }; then
  mkdir -p "$ahora/preguntas"
  for f in "$antes"/Ruletra.ini "$antes"/*.sav; do
    [ -f "$f" ] && cp -p "$f" "$ahora/"
  done
  for f in "$antes"/preguntas/*.tgf; do
    [ -f "$f" ] && [ ! -e "$raiz/datos/preguntas/$(basename "$f")" ] && cp -p "$f" "$ahora/preguntas/"
  done
  echo "El juego queda ahora en build-juego/ruletra/: se copiaron allí sus ajustes, partidas"
  echo "y paquetes propios de build/ruletra/, que sigue como estaba."
fi

if [ -x "$ahora/ruletra" ]; then
  echo "Compilando los cambios del juego..."
else
  echo "Compilando el juego (la primera vez tarda unos minutos)..."
fi
cd "$raiz"
if ! { cmake --preset juego && cmake --build --preset juego; } >"$registro" 2>&1; then
  tail -n 30 "$registro" >&2
  echo "La compilación falló; todo lo que dijo está en $registro" >&2
  exit 1
fi
# What the build kept of the player's, in its own words.
grep '^Se conserva ' "$registro" || true

echo "Abriendo Ruletra."
exec "$ahora/ruletra"
