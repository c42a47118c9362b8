#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the window tests under wine on a virtual screen of their own, in a
# wine prefix of their own: the desktop of a wineserver that a test without
# a screen started first would leave every window of these without one.
#   bajo_xvfb.sh PREFIJO PROGRAMA.exe [ARGUMENTOS...]
set -e
export WINEPREFIX="$1"
shift
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  xvfb-run -a sh -c 'wineboot -i && wineserver -w' >"$WINEPREFIX.log" 2>&1
fi
# The prefix's server goes with the screen: a desktop left on a closed
# screen would serve the next run no windows.
exec xvfb-run -a sh -c 'r=0; wine "$@" || r=$?; wineserver -k || true; exit $r' sh "$@"
