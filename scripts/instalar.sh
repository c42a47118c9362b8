#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the game needs, only those that are missing.
#   scripts/instalar.sh            to build and play
#   scripts/instalar.sh paquete    also what building the package needs
#   scripts/instalar.sh pruebas    also what the tests need (the package too)
#   scripts/instalar.sh windows    what the Windows zip needs (mingw-w64, wine)
set -euo pipefail

paquetes=(cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-translations-l10n)
if [ "${1:-}" = "paquete" ] || [ "${1:-}" = "pruebas" ]; then
  # The icon's PNG sizes are drawn from its SVG.
  paquetes+=(dpkg-dev librsvg2-bin)
fi
if [ "${1:-}" = "pruebas" ]; then
  paquetes+=(groff-base libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth dbus-x11 at-spi2-core orca xdotool python3-pyatspi
    clang clang-format libclang-rt-14-dev time pulseaudio pulseaudio-utils
    g++-mingw-w64-x86-64-posix googletest wine wine64
    git lintian appstream desktop-file-utils)
fi
# The Windows zip (scripts/empaquetar-windows.sh); the tests need the same.
if [ "${1:-}" = "windows" ]; then
  paquetes+=(g++-mingw-w64-x86-64-posix googletest wine wine64 python3)
fi

faltan=()
for p in "${paquetes[@]}"; do
  estado=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$estado" = "install ok installed" ] || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0

echo "Instalando los paquetes de Debian que faltan: ${faltan[*]}"
# Without root and without sudo nothing can be installed from here: the
# player is told what to install, and how.
sin_instalar() {
  if [ "$(id -u)" -eq 0 ]; then
    echo "No se pudieron instalar: apt-get falló (arriba, lo que dijo). Compruebe la" >&2
    echo "conexión a Internet y las fuentes de apt, o instálelos a mano con:" >&2
  else
    echo "No se pudieron instalar. Hace falta ser administrador (root): abra una" >&2
    echo "terminal de root, con «su -» y la contraseña de root, y escriba en ella:" >&2
  fi
  echo "    apt-get install ${faltan[*]}" >&2
  echo "Después vuelva a escribir aquí la orden de antes." >&2
  exit 1
}
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || sin_instalar
  echo "sudo le pedirá su contraseña."
  sudo=(sudo)
fi
# RULETRA_REGISTRO_APT names a file for apt-get's own lines (scripts/jugar.sh
# gives one); they are shown only when it fails.
apt_get() {
  local orden=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@")
  if [ -z "${RULETRA_REGISTRO_APT:-}" ]; then
    "${orden[@]}"
  elif ! "${orden[@]}" >>"$RULETRA_REGISTRO_APT" 2>&1; then
    tail -n 20 "$RULETRA_REGISTRO_APT" >&2
    return 1
  fi
}
apt_get update -qq || sin_instalar
# With their recommended packages: that is how the checks here were made.
apt_get install -y -qq "${faltan[@]}" || sin_instalar
