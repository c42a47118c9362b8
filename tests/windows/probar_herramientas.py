#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows checks' own tools, tried on a window whose every text is known.

ventana-prueba.exe runs under wine on Xvfb from a folder of its own, with the
stand-in UIAutomationCore.dll in the prefix's system folder and a copy beside
the program. The check asserts that the reader
gives the titles, the edits' whole texts (line breaks and accents
included), the list's items and selection and the focus; that a key sent
with xdotool reaches the focused control, and the message box that opens
later; that the game's search (the system folder only) found the stand-in
there and passed over the copy in the program's folder, and
that the notification it raised is in the file, once; and that Alt+F4 ends
the program. When the check of the game fails and this one passes, the
fault is the game's.

    /usr/bin/python3 probar_herramientas.py --carpeta build-windows/tests/windows [--conservar]
"""

import argparse
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sesion_wine import Fallo, SesionWine, correr, ruta_windows  # noqa: E402

CLASE = "RuletraPrueba"
TITULO = "Prueba del lector: ñ y á"
ELEMENTOS = ["UNO", "DOS", "TRES", "Cañón"]
TEXTO_INICIAL = "Primera línea\r\nSegunda línea"
ELEGIDO_DOS = "Elegido: DOS\r\nsegunda línea"


def principal(v):
    return v.ventana(TITULO, CLASE)


def comprobar(s, carpeta):
    destino = os.path.join(s.base, "prueba")
    os.makedirs(destino)
    shutil.copy(os.path.join(carpeta, "ventana-prueba.exe"), destino)
    # A copy beside the program too, which the system-only search passes over.
    shutil.copy(os.path.join(carpeta, "UIAutomationCore.dll"), destino)
    en_sistema = s.poner_en_sistema(os.path.join(carpeta, "UIAutomationCore.dll"))
    exe = os.path.join(destino, "ventana-prueba.exe")
    s.arrancar_programa(exe, CLASE, os.path.join(carpeta, "lector-ventanas.exe"))

    def abierta(v):
        w = principal(v)
        foco = v.con_foco()
        return w if w and foco and getattr(foco, "id", None) == 102 else None

    w = s.esperar_quieto("la ventana de prueba con el foco en la lista", abierta)
    texto, lista = w.control("Edit", 101), w.control("ListBox", 102)
    esperado = {"el texto": (texto.texto, TEXTO_INICIAL),
                "los elementos": (lista.elementos, ELEMENTOS),
                "la selección": (lista.seleccion, 0),
                "el botón": (w.control("Button", 1).texto, "&Aceptar"),
                "la biblioteca": (w.control("Edit", 104).texto.lower(), en_sistema.lower())}
    for que, (leido, debe) in esperado.items():
        if leido != debe:
            raise Fallo("%s: se leyó %r y debía ser %r\n%s" % (que, leido, debe, s.estado()))
    print("ok  el lector da el título, los textos enteros, la lista, el foco; "
          "se cargó la UIAutomationCore.dll del sistema, no la de la carpeta")

    s.tecla("Down")
    s.esperar_quieto("Abajo en la lista: DOS en el texto",
                     lambda v: principal(v) and principal(v).control("Edit", 101).texto
                     == ELEGIDO_DOS and principal(v).control("ListBox", 102).seleccion == 1)
    if s.anuncios() != [ELEGIDO_DOS]:
        raise Fallo("la notificación no se escribió una vez: %r" % s.anuncios())
    print("ok  una tecla llega a la lista; su notificación se anotó una vez")

    s.tecla("Return")
    caja = s.esperar_quieto(
        "Enter: la caja con el foco en su botón",
        lambda v: v.ventana("Caja de prueba", "#32770")
        if v.activa() and v.activa().titulo == "Caja de prueba" else None)
    if "Una caja de prueba.\r\nDos líneas." not in caja.textos("Static"):
        raise Fallo("la caja no dice su texto\n%s" % s.estado())
    if not principal(s.ultimo) or principal(s.ultimo).activada:
        raise Fallo("la ventana de debajo de la caja no está desactivada\n%s" % s.estado())
    print("ok  la caja se lee con su texto y el foco está en ella")

    s.tecla("Return")
    s.esperar_quieto("Enter en la caja: vuelve la ventana",
                     lambda v: v.ventana("Caja de prueba") is None and abierta(v))
    print("ok  la tecla llegó a la caja, que se cerró")

    s.tecla("alt+F4")
    codigo = s.esperar_fin()
    if codigo != 0:
        raise Fallo("el programa terminó con el código %d" % codigo)
    print("ok  Alt+F4 cierra el programa")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--carpeta", required=True,
                        help="donde están ventana-prueba.exe, lector-ventanas.exe y la DLL")
    parser.add_argument("--conservar", action="store_true", help="no borrar la carpeta temporal")
    args = parser.parse_args()
    empiezo = time.monotonic()
    s = SesionWine(args.conservar, "ruletra-herramientas-")

    def cuerpo():
        s.arrancar()
        comprobar(s, os.path.abspath(args.carpeta))
        print("las herramientas funcionan, en %.1f s" % (time.monotonic() - empiezo))

    return correr(s, cuerpo)


if __name__ == "__main__":
    sys.exit(main())
