#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs Orca so that the check can hear it while it runs.

Orca keeps its debug file in a buffer until it exits, so nothing it says
could be read during the check: here the debug file is opened line-buffered.
Orca also refuses to start while any other Orca of the same user runs, even
one on another display and another bus; this Orca has its own private
display and bus, so that refusal would only make the check fail when two
checks (or a player's own Orca) run on one machine.

Usage: orca_envoltorio.py ORCA-ARGUMENTS...  (must include --debug-file FILE)
"""

import builtins
import os
import runpy
import sys

ORCA = "/usr/bin/orca"


def fichero_depuracion(argumentos):
    for i, a in enumerate(argumentos):
        if a == "--debug-file" and i + 1 < len(argumentos):
            return os.path.abspath(argumentos[i + 1])
        if a.startswith("--debug-file="):
            return os.path.abspath(a.split("=", 1)[1])
    return None


def main():
    argumentos = sys.argv[1:]
    destino = fichero_depuracion(argumentos)
    if destino is None:
        sys.exit("orca_envoltorio.py: falta --debug-file FICHERO")

    abrir = builtins.open

    def abrir_por_lineas(fichero, modo="r", *args, **kwargs):
        if (isinstance(fichero, str) and "w" in modo and "b" not in modo
                and os.path.abspath(fichero) == destino):
            kwargs.pop("buffering", None)
            if args:
                args = args[1:]
            return abrir(fichero, modo, 1, *args, **kwargs)
        return abrir(fichero, modo, *args, **kwargs)

    builtins.open = abrir_por_lineas

    sys.argv = [ORCA] + argumentos
    lanzador = runpy.run_path(ORCA, run_name="orca_lanzador")
    principal = lanzador["main"]
    principal.__globals__["otherOrcas"] = lambda: []
    anotar_notificaciones_guardadas()
    sys.exit(principal())


def anotar_notificaciones_guardadas():
    """Writes into the debug file each message Orca keeps in its list of
    past notifications, so that the check can see what the list holds."""
    try:
        from orca import debug
        from orca import notification_messages
    except ImportError:
        return
    guardar = notification_messages.saveMessage

    def guardar_y_anotar(mensaje):
        debug.println(debug.LEVEL_INFO, "NOTIFICATION SAVED: %r" % (mensaje,), True)
        guardar(mensaje)

    notification_messages.saveMessage = guardar_y_anotar


if __name__ == "__main__":
    main()
