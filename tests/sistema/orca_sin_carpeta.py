#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program when the player's folder cannot be made, through Orca.

A read-only copy of the program folder (so the game keeps the player's
files in the player's folder) with XDG_DATA_HOME naming a file: the folder
cannot be made. The game must say once why nothing will be kept, start with
the shipped settings (six wedges, the shipped categories, no warning about
missing packs), and a save must say why it failed. Nothing may be written
beside the program.

    /usr/bin/python3 orca_sin_carpeta.py --programa build/ruletra/ruletra [--conservar]
"""

import os
import shutil
import stat
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_check as oc  # noqa: E402

from orca_check import CRLF, Fallo  # noqa: E402

POR_QUE = ("ya que hay un fichero en su lugar o en el de una de las carpetas que la contienen")
AVISO = ["alert Atención",
         "No se guardarán ni las opciones ni las partidas porque no se pudo crear la carpeta "
         "del jugador,",
         POR_QUE + "; se juega con las opciones que trae el juego."]
BIENVENIDA = (
    "Partida de 1 jugador  que debe conseguir 6 quesitos. " + CRLF
    + "Pulse Control o para modificar las opciones y F1 para ver la lista de teclas." + CRLF
    + "Las categorías actualmente seleccionadas son: " + CRLF
    + ("," + CRLF).join(c.strip() for c in oc.CATEGORIAS) + ".")
GUARDAR = ["alert Ruletra",
           "No se pudo escribir la partida en la carpeta del juego porque no se pudo crear la "
           "carpeta del jugador,",
           POR_QUE + ". La partida en juego sigue como estaba. Inténtelo de nuevo o pulse en "
           "cancelar."]


class SesionSinCarpeta(oc.Sesion):
    def copiar_programa(self):
        """The shipped folder with its settings, read-only."""
        origen = os.path.dirname(self.programa)
        self.carpeta_juego = os.path.join(self.base, "ruletra")
        shutil.copytree(origen, self.carpeta_juego, symlinks=True,
                        ignore=lambda _c, nombres: [n for n in nombres if n.endswith(".sav")])
        os.chmod(self.carpeta_juego, 0o555)
        self.antes = sorted(os.listdir(self.carpeta_juego))
        return os.path.join(self.carpeta_juego, os.path.basename(self.programa))

    def entorno_base(self):
        e = super().entorno_base()
        fichero = os.path.join(self.base, "casa", "no-es-carpeta")
        if not os.path.exists(fichero):
            with open(fichero, "w") as f:
                f.write("un fichero donde iría la carpeta de datos\n")
        e["XDG_DATA_HOME"] = fichero
        return e

    def terminar(self):
        if getattr(self, "carpeta_juego", None) and os.path.isdir(self.carpeta_juego):
            os.chmod(self.carpeta_juego, 0o755)
        super().terminar()


def comprobar(sesion):
    oido = sesion.oido
    inicio = len(oido.frases)
    sesion.arrancar_programa()
    sesion.ventana("Atención")
    oc.oir(sesion, oc.Paso("por qué no se guardará nada", AVISO, AVISO[1]), inicio)

    inicio = len(oido.frases)
    sesion.tecla("Return")
    sesion.ventana("Ruletra")
    oc.oir(sesion, oc.caja("la bienvenida, con los ajustes del juego", "Ruletra", BIENVENIDA),
           inicio)

    # No warning about missing packs: the main window comes next.
    inicio = len(oido.frases)
    sesion.tecla("Return")
    sesion.ventana("RULETRA - Jugador 1")
    oc.oir(sesion, oc.anuncio("la casilla central", oc.centro(1)), inicio)

    sesion.tecla("F3")
    sesion.ventana("Guardar Partida")
    inicio = len(oido.frases)
    codigo, _ = sesion.xdotool("type", "--delay", "25", "partida")
    if codigo != 0:
        raise Fallo("xdotool no pudo escribir el nombre")
    sesion.tecla("Return")
    sesion.ventana("Ruletra")
    oc.oir(sesion, oc.Paso("guardar dice por qué no pudo", GUARDAR, GUARDAR[1]), inicio)

    despues = sorted(os.listdir(sesion.carpeta_juego))
    if despues != sesion.antes:
        raise Fallo("cambió la carpeta del programa: %s -> %s" % (sesion.antes, despues))
    if not stat.S_ISREG(os.stat(os.path.join(sesion.base, "casa", "no-es-carpeta")).st_mode):
        raise Fallo("el fichero de XDG_DATA_HOME ya no es un fichero")


def main():
    return oc.ejecutar(__doc__, SesionSinCarpeta, comprobar, "Orca dijo todo lo esperado")


if __name__ == "__main__":
    sys.exit(main())
