#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows checks' own tools, tried on a window whose every text is known.

ventana-prueba.exe runs under wine on Xvfb from a folder of its own, with the
stand-in UIAutomationCore.dll in the prefix's system folder and a copy beside
the program, and registro-eventos.exe watching. The check asserts that the
reader gives the titles, the edits' whole texts (line breaks and accents
included), the list's items and selection and the focus; that a key sent
with xdotool reaches the focused control, and the message box that opens
later; that the game's search (the system folder only) found the stand-in
there and passed over the copy in the program's folder; that the
notification it raised from its own element is in the file once, with its
processing, its window and the window's answer to WM_GETOBJECT; that the
recorder saw the focus move into the box, and that the sentence said just
before the box opened is the one found cut, the other not, and so is the
one said just before the window hides; and that Alt+F4 ends the program.

Then cliente-suplentes.exe calls each stand-in the right way and the ways
the real component refuses: each case must give the real one's result and
the record that says so. The JAWS object is registered by regsvr32 and
created by its ProgID, first without JAWS's window (it says it spoke to no
one) and then with it.

When the check of the game fails and this one passes, the fault is the
game's.

    /usr/bin/python3 probar_herramientas.py --carpeta build-windows/tests/windows [--conservar]
"""

import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sesion_wine import (Fallo, SesionWine, cortadas, correr,  # noqa: E402
                         describir_anuncio, describir_evento)

CLASE = "RuletraPrueba"
TITULO = "Prueba del lector: ñ y á"
ELEMENTOS = ["UNO", "DOS", "TRES", "Cañón"]
TEXTO_INICIAL = "Primera línea\r\nSegunda línea"
ELEGIDO_DOS = "Elegido: DOS\r\nsegunda línea"


def principal(v):
    return v.ventana(TITULO, CLASE)


E_INVALIDARG, E_NOINTERFACE = -2147024809, -2147467262
DISP_E_UNKNOWNNAME, DISP_E_BADPARAMCOUNT = -2147352570, -2147352562
DISP_E_NONAMEDARGS, DISP_E_TYPEMISMATCH = -2147352569, -2147352571

# The client's cases: the result of the call, and what the stand-in wrote
# (None: nothing; otherwise the fields a record must have).
CASOS_UIA = {
    "propio": (0, {"proceso": 3, "ventana_clase": "RuletraClientePropia",
                   "ventana_raiz_titulo": "Cliente: propia", "responde": True}),
    "anfitrion": (E_INVALIDARG, {"rechazo": "el proveedor es el de UiaHostProviderFromHwnd, "
                                             "no uno del programa"}),
    "ninguno": (E_INVALIDARG, {"rechazo": "sin proveedor"}),
    "otro": (E_NOINTERFACE, {"rechazo": "el proveedor no es un IRawElementProviderSimple"}),
    # Taken, but the window does not give its element to a client that asks.
    "muda": (0, {"proceso": 2, "ventana_clase": "RuletraClienteMuda", "responde": False}),
    "fuera": (E_INVALIDARG, {"rechazo": "tipo o proceso fuera de su enumeración"}),
}


def casos_jaws(con_ventana):
    dice = "dice_si" if con_ventana else "dice_no"
    return {
        "progid": (0, None),
        "crear": (0, None),
        "nombre": (0, None),
        "otro_nombre": (DISP_E_UNKNOWNNAME, {"rechazo": "no hay ningún método Decir"}),
        dice: (0, {"metodo": "SayString", "texto": "cortando", "flush": True,
                   "jaws": con_ventana}),
        # A number for flush converts, as IDispatch converts it.
        "entero": (0, {"texto": "esperando", "flush": False, "tipos": [8, 3]}),
        "un_argumento": (DISP_E_BADPARAMCOUNT, {"rechazo": "con 1 argumentos"}),
        "con_nombre": (DISP_E_NONAMEDARGS, {"rechazo": "argumentos con nombre"}),
        "flush_texto": (DISP_E_TYPEMISMATCH, {"rechazo": "flush no es un booleano (VT 8)"}),
        "texto_objeto": (DISP_E_TYPEMISMATCH, {"rechazo": "el texto no es una cadena (VT 13)"}),
    }


def cliente(s, carpeta, modo, casos):
    """Runs cliente-suplentes.exe and compares each case's result and the
    records the stand-in wrote, in the same order."""
    antes = len(s.anuncios())
    r = subprocess.run(["wine", os.path.join(carpeta, "cliente-suplentes.exe"), modo],
                       env=s.entorno(), stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    salida = r.stdout.decode(errors="replace").split("\n")
    dados = dict(l.split() for l in salida if l.strip())
    if list(dados) != list(casos):
        raise Fallo("el cliente (%s) dio los casos %r y debía dar %r\n%s"
                    % (modo, dados, list(casos), r.stderr.decode(errors="replace")[-800:]))
    escritos = s.anuncios()[antes:]
    esperados = [(c, d) for c, (_, d) in casos.items() if d is not None]
    if len(escritos) != len(esperados):
        raise Fallo("el suplente (%s) escribió %d registros y debía escribir %d:\n%s"
                    % (modo, len(escritos), len(esperados),
                       "\n".join(describir_anuncio(a) for a in escritos)))
    for caso, (hr, _) in casos.items():
        if int(dados[caso]) != hr:
            raise Fallo("%s %s: dio %s y el de verdad da %d" % (modo, caso, dados[caso], hr))
    for (caso, debe), a in zip(esperados, escritos):
        for k, v in debe.items():
            if a.get(k) != v:
                raise Fallo("%s %s: el registro dice %s=%r y debía decir %r\n%r"
                            % (modo, caso, k, a.get(k), v, a))
        if ("rechazo" in a) != ("rechazo" in debe):
            raise Fallo("%s %s: el registro %s un rechazo: %r"
                        % (modo, caso, "tiene" if "rechazo" in a else "no tiene", a))
    print("ok  %s: %s" % (modo, ", ".join("%s %s" % (c, dados[c]) for c in casos)))


def suplentes(s, carpeta):
    cliente(s, carpeta, "uia", CASOS_UIA)
    s.registrar_com(os.path.join(carpeta, "jaws_falso.dll"))
    cliente(s, carpeta, "jaws", casos_jaws(False))
    lector = os.path.join(carpeta, "lector-ventanas.exe")
    s.arrancar_ayudante(os.path.join(carpeta, "ventana-jaws.exe"), "la ventana de JAWS",
                        lambda: s.existe_ventana(lector, "JFWUI2"))
    cliente(s, carpeta, "jaws", casos_jaws(True))


def comprobar(s, carpeta):
    destino = os.path.join(s.base, "prueba")
    os.makedirs(destino)
    shutil.copy(os.path.join(carpeta, "ventana-prueba.exe"), destino)
    # A copy beside the program too, which the system-only search passes over.
    shutil.copy(os.path.join(carpeta, "UIAutomationCore.dll"), destino)
    en_sistema = s.poner_en_sistema(os.path.join(carpeta, "UIAutomationCore.dll"))
    exe = os.path.join(destino, "ventana-prueba.exe")
    s.arrancar_registro(os.path.join(carpeta, "registro-eventos.exe"))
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
    anuncios = s.anuncios()
    debe = {"via": "uia", "texto": ELEGIDO_DOS, "proceso": 2, "ventana_clase": CLASE,
            "ventana_raiz_titulo": TITULO, "primer_plano_raiz_titulo": TITULO, "responde": True}
    if len(anuncios) != 1 or any(anuncios[0].get(k) != v for k, v in debe.items()) \
            or "rechazo" in anuncios[0]:
        raise Fallo("la notificación no se anotó una vez como se dijo: %r" % anuncios)
    print("ok  una tecla llega a la lista; su notificación se anotó una vez, con su proceso y "
          "su ventana, que da su elemento")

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

    eventos = s.eventos()
    a_la_caja = [e for e in eventos if e.get("origen") == "gancho" and e["suceso"] == "foco"
                 and e["ventana_raiz_titulo"] == "Caja de prueba"]
    if not a_la_caja:
        raise Fallo("el registro no vio el foco entrar en la caja:\n%s"
                    % "\n".join(describir_evento(e) for e in eventos))
    cortes = [a["texto"] for a, _ in cortadas(s.anuncios(), eventos)]
    if cortes != ["Abriendo la caja."]:
        raise Fallo("las frases cortadas por un cambio de ventana son %r y debía serlo solo la "
                    "dicha justo antes de la caja\n%s\n%s" % (
                        cortes, "\n".join(describir_anuncio(a) for a in s.anuncios()),
                        "\n".join(describir_evento(e) for e in eventos)))
    print("ok  el registro de eventos ve el foco entrar en la caja; la frase dicha justo antes "
          "queda cortada, la otra no")

    s.tecla("Return")
    s.esperar_quieto("Enter en la caja: vuelve la ventana",
                     lambda v: v.ventana("Caja de prueba") is None and abierta(v))
    print("ok  la tecla llegó a la caja, que se cerró")

    # A sentence and at once the window hides: cut as well, by the hiding.
    s.tecla("alt+o")
    s.esperar("Alt+O: la ventana se oculta",
              lambda v: any(e.get("suceso") == "oculta" and e.get("ventana_clase") == CLASE
                            for e in s.eventos()))
    s.esperar_quieto("la ventana vuelve, con el foco en la lista", abierta)
    cortes = [(a["texto"], e["suceso"]) for a, e in cortadas(s.anuncios(), s.eventos())]
    if cortes[1:] != [("Ocultando la ventana.", "oculta")]:
        raise Fallo("tras ocultarse la ventana, las frases cortadas son %r\n%s" % (
            cortes, "\n".join(describir_evento(e) for e in s.eventos())))
    print("ok  la frase dicha justo antes de ocultarse la ventana queda cortada")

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
        suplentes(s, os.path.abspath(args.carpeta))
        print("las herramientas funcionan, en %.1f s" % (time.monotonic() - empiezo))

    return correr(s, cuerpo)


if __name__ == "__main__":
    sys.exit(main())
