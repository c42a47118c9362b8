#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
#   scripts/instalar.sh            to build and play
#   scripts/instalar.sh paquete    also what building the package needs
#   scripts/instalar.sh pruebas    also what the tests need (the package too)
#   scripts/instalar.sh windows    what the Windows zip needs (mingw-w64, wine)
set -euo pipefail

paquetes=(cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-translations-l10n)
if [ "${1:-}" = "paquete" ] || [ "${1:-}" = "pruebas" ]; then
  paquetes+=(dpkg-dev)
fi
if [ "${1:-}" = "pruebas" ]; then
  paquetes+=(groff-base libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth dbus-x11 at-spi2-core orca xdotool python3-pyatspi
    clang clang-format libclang-rt-14-dev time pulseaudio pulseaudio-utils
    g++-mingw-w64-x86-64-posix googletest wine wine64)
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

echo "Instalando: ${faltan[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# With their recommended packages: that is how the checks here were made.
$sudo apt-get install -y -qq "${faltan[@]}"
