#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""ruletra started from a terminal: --help and --version answer and end,
anything else on the command line is refused with a Spanish error and 2
(never the game), and with no display to open its window on it says so in
Spanish and ends with 1, instead of Qt's English and an abort.

    /usr/bin/python3 linea_de_ordenes.py --programa build/ruletra/ruletra --version 0.1
"""

import argparse
import os
import subprocess
import sys
import tempfile


def sin_pantalla():
    """A display number no X server answers on."""
    n = 90
    while os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n):
        n += 1
    return ":%d" % n


def principal():
    p = argparse.ArgumentParser()
    p.add_argument("--programa", required=True)
    p.add_argument("--version", required=True)
    a = p.parse_args()
    programa = os.path.abspath(a.programa)

    uso = "Uso: ruletra [--help] [--version]\n"
    # (arguments, environment beyond a bare one, status, stdout starts with,
    # stderr starts with); an error writes nothing on stdout.
    casos = [
        (["--version"], {}, 0, "ruletra %s\n" % a.version, ""),
        (["--help"], {}, 0, uso, ""),
        (["-h"], {}, 0, uso, ""),
        (["--version", "--help"], {}, 0, "ruletra %s\n" % a.version, ""),
        (["--nada"], {}, 2, "", "ruletra: opción desconocida «--nada».\n" + uso),
        (["--help", "-x"], {}, 2, "", "ruletra: opción desconocida «-x».\n" + uso),
        (["partida.sav"], {}, 2, "", "ruletra: no se esperaba «partida.sav».\n" + uso),
        # Refused before any window: even with a display that works.
        (["--nada"], {"QT_QPA_PLATFORM": "offscreen"}, 2, "",
         "ruletra: opción desconocida «--nada».\n" + uso),
        ([], {}, 1, "",
         "ruletra: no hay ninguna pantalla gráfica en la que abrir la ventana del juego.\n"
         "Ábralo desde el menú del escritorio, o desde una terminal de la sesión gráfica.\n"),
    ]
    pantalla = sin_pantalla()
    casos.append(([], {"DISPLAY": pantalla}, 1, "",
                  "ruletra: no se pudo abrir la ventana del juego en la pantalla «%s»." % pantalla))

    fallos = []
    with tempfile.TemporaryDirectory(prefix="ruletra-ordenes-") as casa:
        for argumentos, extra, estado, salida, error in casos:
            entorno = {"PATH": "/usr/bin:/bin", "HOME": casa, "XDG_RUNTIME_DIR": casa,
                       "LANG": "C.UTF-8"}
            entorno.update(extra)
            r = subprocess.run([programa] + argumentos, env=entorno, cwd=casa,
                               stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
            fuera, err = r.stdout.decode(), r.stderr.decode()
            bien = (r.returncode == estado and fuera.startswith(salida) and err.startswith(error)
                    and (estado == 0 or not fuera) and "Reinstalling" not in err)
            if not bien:
                fallos.append("%s %s: estado %d (se esperaba %d)\n--- salida:\n%s--- errores:\n%s"
                              % (extra, argumentos, r.returncode, estado, fuera, err))
    if fallos:
        print("\n".join(fallos), file=sys.stderr)
        return 1
    print("bien: %d órdenes" % len(casos))
    return 0


if __name__ == "__main__":
    sys.exit(principal())
