#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How long a player waits: from a key to the first line Orca speaks.

The real program under Orca, as in orca_oido.py (its packs and settings),
with a saved game of two players on the centre. Each round loads that game
and rolls: the roll key, the choice of the first square, an option in the
question, the wrong answer and the verdict closed; besides, keys on the
board (arrows, F2, F5, PageUp, End) and the options dialog (opening it, a
step in its number list). Prints the median of each kind and exits with 1
when a goal is missed: the roll at most the dice sound plus 300 ms, every
other key under 300 ms.

    /usr/bin/python3 orca_latencia.py --programa build/ruletra/ruletra [--rondas 25]
"""

import argparse
import datetime
import os
import statistics
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_check as oc  # noqa: E402
import orca_oido as oo  # noqa: E402
import orca_partida as op  # noqa: E402

from orca_check import CRLF, Fallo  # noqa: E402

NOMBRE = "latencia"


def partida():
    lineas = ["2,6,1"]
    for t in range(1, 7):
        lineas.append('"%s","%s",%d' % (op.PREGUNTAS[t].fichero, op.ETIQUETAS[t], t))
    for _ in range(2):
        lineas += ["0,0"] + ["#FALSE#,0,0"] * 6
    return CRLF.join(lineas) + CRLF


def duracion_wav(ruta):
    with open(ruta, "rb") as f:
        datos = f.read()
    pos, por_segundo = 12, None
    while pos + 8 <= len(datos):
        trozo, largo = datos[pos:pos + 4], struct.unpack("<I", datos[pos + 4:pos + 8])[0]
        if trozo == b"fmt ":
            por_segundo = struct.unpack("<I", datos[pos + 16:pos + 20])[0]
        elif trozo == b"data":
            return largo / por_segundo
        pos += 8 + largo + (largo & 1)
    raise Fallo("%s no es un WAV" % ruta)


class SesionLatencia(oo.SesionOido):
    def copiar_programa(self):
        ejecutable = super().copiar_programa()
        with open(os.path.join(self.carpeta_juego, NOMBRE + ".sav"), "wb") as f:
            f.write(partida().encode("cp1252"))
        return ejecutable


class Oido(oc.Oido):
    """Keeps Orca's own clock for each utterance."""

    def _cerrar_abierta(self):
        linea = self.abierta[0] if self.abierta else ""
        antes = len(self.frases)
        super()._cerrar_abierta()
        if not linea[:2].isdigit():
            return
        hora = datetime.datetime.combine(datetime.date.today(),
                                         datetime.time.fromisoformat(linea[:15])).timestamp()
        if len(self.frases) > antes:
            # A dialog's notification says its role first: that is when
            # speech began.
            self.horas.append((len(self.frases) - 1, min(hora, getattr(self, "rol", hora))))
            self.rol = float("inf")
        else:
            self.rol = hora


def medir(p, tecla, espera_silencio=True):
    """Presses a key; the seconds until Orca's first line after it."""
    oido = p.oido
    desde = len(oido.frases)
    enviado = time.time()
    p.tecla(tecla)
    if not oido.esperar(lambda: len(oido.frases) > desde, oc.PLAZO_FRASE):
        raise Fallo("tras %s Orca no dijo nada\n%s" % (tecla, oido.transcripcion(desde)))
    hora = next((h for i, h in oido.horas if i >= desde), None)
    if espera_silencio:
        oido.esperar_silencio()
    return (hora - enviado) if hora is not None else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--programa", required=True)
    parser.add_argument("--rondas", type=int, default=25)
    parser.add_argument("--conservar", action="store_true")
    args = parser.parse_args()

    sesion = SesionLatencia(args.programa, args.conservar)
    tiempos = {}

    def apuntar(clase, t):
        if t is not None:
            tiempos.setdefault(clase, []).append(t)

    resultado = 0
    try:
        sesion.arrancar()
        sesion.oido.__class__ = Oido
        sesion.oido.horas = []
        p = op.Partida(sesion)
        sesion.arrancar_programa()
        sesion.ventana("Ruletra")
        sesion.oido.esperar(lambda: any("alert" in t for t in sesion.oido.desde(0)), 30)
        sesion.oido.esperar_silencio()
        apuntar("cerrar un cuadro", medir(p, "Return"))
        sonido = duracion_wav(os.path.join(sesion.carpeta_juego, "sonidos", "lanzardados.wav"))
        for _ in range(4):
            for tecla in ("Right", "Left", "Up", "Up", "F2", "F2", "F5", "Prior", "End"):
                apuntar("tablero (flechas, F2, F5, Re Pág, Fin)", medir(p, tecla))
        for ronda in range(args.rondas):
            apuntar("F4: la caja para cargar", medir(p, "F4"))
            sesion.escribir(NOMBRE)
            apuntar("cargar la partida", medir(p, "Return"))
            apuntar("tirar: hasta el diálogo de mover", medir(p, "space"))
            texto = next(t for t in reversed(sesion.oido.desde(0)) if " dialog " in t or "dialog\n" in t)
            d = int(texto[0])
            apuntar("elegir destino: hasta la llegada", medir(p, "Return"))
            q = op.PREGUNTAS[d]
            apuntar("pregunta: Abajo", medir(p, "Down"))
            mala = 2 if q.correcta == 1 else 1
            apuntar("pregunta: cifra", medir(p, str(mala)))
            apuntar("contestar: el veredicto", medir(p, "Return"))
            apuntar("cerrar el veredicto", medir(p, "Return"))
        for _ in range(5):
            p.tecla("ctrl+o")
            sesion.oido.esperar_silencio()
            apuntar("opciones: abrir el diálogo", medir(p, "Return"))
            # A later showing gives the focus back to the button pressed.
            p.tecla("alt+n")
            sesion.oido.esperar_silencio()
            for tecla in ("Down", "Down", "Up", "Up"):
                apuntar("opciones: un paso en Número de jugadores", medir(p, tecla))
            p.tecla("alt+c")
            sesion.oido.esperar_silencio()
            for tecla in ("Down", "Down", "Up", "Up"):
                apuntar("opciones: un paso en Categorías", medir(p, tecla))
            apuntar("opciones: cancelar", medir(p, "alt+e"))

        print("Medianas (s) de la tecla a la primera línea de Orca; sonido del dado %.3f s" % sonido)
        for clase, lista in tiempos.items():
            med = statistics.median(lista)
            meta = sonido + 0.3 if clase.startswith("tirar") else 0.3
            ok = med <= meta if clase.startswith("tirar") else med < meta
            if not ok:
                resultado = 1
            print("  %-45s %6.3f  (n=%d, máx %.3f, objetivo %s %.3f) %s"
                  % (clase, med, len(lista), max(lista), "≤" if clase.startswith("tirar") else "<",
                     meta, "ok" if ok else "NO"))
    except Exception as e:
        resultado = 1
        print("FALLO: %s" % e, file=sys.stderr)
        if sesion.oido is not None:
            print(sesion.oido.transcripcion()[-4000:], file=sys.stderr)
    finally:
        sesion.terminar()
    return resultado


if __name__ == "__main__":
    sys.exit(main())
