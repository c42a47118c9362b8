#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows game as a player gets it, under wine on Xvfb, read back as a
screen reader reads it.

The zip is unpacked into a temporary folder and ruletra.exe runs there,
with the stand-in UIAutomationCore.dll in the place of wine's own in the
prefix's system folder, the only place the game loads it from.
Keys go in with xdotool; after each one the windows are read with
lector-ventanas.exe (titles, every control's text, the lists, the focus)
and the notifications from the stand-in's file, and the check waits, with
a time limit, until they hold the game's exact texts: those of the core,
which the Linux program speaks too (tests/sistema/orca_partida.py).

First run, the folder as it ships: the welcome box with the shipped
settings, no missing-file warning, the centre described, the checker run
on a shipped pack, Alt+F4 ends the game.

Second run, with orca_partida.py's settings (one player, one wedge, every
category labelled) and its six one-question packs, so that every question
and verdict is known: the welcome box; the centre when the main window
opens; Right, Up, Down and F2 twice on the board; E and its box, after
which the board is named after the cursor's square; a roll from the centre
and its move dialog, whatever the die gives, since the options, the square
and the question follow from the number in the dialog's title; the first
option taken, the question dialog, Down and Up over its options, the
answer and its verdict, and what the answer does; F3 with a name, the file
written; F4 with the same name; Ctrl+O, Yes, the options dialog's lists,
Down to two players and Alt+A, the settings file written. Every
notification must come once, in order, with nothing between them.

    /usr/bin/python3 comprobar_ventanas.py --zip build-windows/ruletra-windows.zip \\
        --herramientas build-windows/tests/windows [--conservar]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time
import zipfile

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, AQUI)
sys.path.insert(0, os.path.join(os.path.dirname(AQUI), "sistema"))
import orca_partida as op  # noqa: E402  (the game's words, as the Linux check hears them)
from sesion_wine import Fallo, SesionWine, correr  # noqa: E402

CRLF = "\r\n"
CLASE = "RuletraForm1"
# Control IDs (src/win32/CONTROLES.md).
TEXT1, PICTURE1 = 1001, 1002
DIALOG_TEXT1, COMMAND1 = 2001, 2100
DIALOG1_TEXT1, DIALOG1_TEXT2 = 3001, 3002
LIST1_0, LIST1_1, LIST2_0, LIST2_1, LIST2_2 = 4001, 4011, 4021, 4031, 4041
TEXTO_CAJA, RESPUESTA = 65535, 5001
IDOK, IDSI, IDNO = 1, 6, 7

NUMEROS = ["UNO", "DOS", "TRES", "CUATRO", "CINCO", "SEIS"]
ETIQUETAS_TAL_CUAL = [None, "Cine ", "Deportes y espectáculos ", "Historia ", "Literatura ",
                      "Ciencias sociales ", "Cotilleos "]
NUEVA_PARTIDA = ("Ésto Cancelará la partida actual e iniciará  una nueva. ¿Desea continuar?")


def bienvenida(jugadores, quesitos, etiquetas):
    """The welcome box's text for those settings."""
    return ("Partida de %d%s que debe%sconseguir %d%s" % (
        jugadores, " jugador " if jugadores == 1 else " jugadores ",
        " " if jugadores == 1 else "n ", quesitos, " quesito. " if quesitos == 1 else " quesitos. ")
        + CRLF + "Pulse Control o para modificar las opciones y F1 para ver la lista de teclas."
        + CRLF + "Las categorías actualmente seleccionadas son: " + CRLF
        + ("," + CRLF).join(e.strip() for e in etiquetas[1:]) + ".")


def centro(mirando, etiquetas):
    opuesta = mirando + 3 if mirando + 3 <= 6 else mirando - 3
    return ("Casilla central" + CRLF + etiquetas[mirando] + "arriba" + CRLF
            + etiquetas[opuesta] + " abajo " + CRLF + "izquierda / derecha girar" + CRLF
            + "Todas las fichas.")


def dicho(*frases):
    """What one notification says: the sentences of one event, in order,
    one per line (as the Linux program gives them to its announcer)."""
    return "\n".join(f.replace(CRLF, "\n") for f in frases)


# ------------------------------------------------------------ the windows

def principal(v):
    return v.ventana(clase=CLASE)


def texto1(v):
    w = principal(v)
    c = w.control("Edit", TEXT1) if w else None
    return c.texto if c else None


def activa(v, titulo=None, clase="#32770"):
    """The active window when it is of that class (and title)."""
    a = v.activa()
    if a and a.visible and a.clase == clase and (titulo is None or a.titulo == titulo):
        return a
    return None


def foco_en(v, id):
    f = v.con_foco()
    return f is not None and getattr(f, "id", None) == id


class Juego:
    """One run of ruletra.exe, with what it must have announced so far."""

    def __init__(self, s, carpeta, herramientas):
        self.s = s
        self.carpeta = carpeta
        self.herramientas = herramientas
        self.anunciados = []  # what the notifications file must hold

    def arrancar(self):
        if os.path.exists(self.s.anuncios_ruta):
            os.remove(self.s.anuncios_ruta)
        self.s.arrancar_programa(os.path.join(self.carpeta, "ruletra.exe"), CLASE,
                                 os.path.join(self.herramientas, "lector-ventanas.exe"))

    def comprobar_anuncios(self, que, nuevos):
        """The notifications since the last step are exactly `nuevos`."""
        self.anunciados += nuevos
        oidos = self.s.anuncios()
        if oidos != self.anunciados:
            raise Fallo("%s: los anuncios no son los esperados, cada uno una vez y en orden\n"
                        "esperados:\n%s\n%s" % (
                            que, "\n".join("  [%d] %r" % (i, a)
                                           for i, a in enumerate(self.anunciados)),
                            self.s.estado()))

    def paso(self, que, teclas, condicion, nuevos=()):
        """Presses the keys, waits until the windows hold what `condicion`
        asks and nothing changes any more, then checks the notifications."""
        if teclas:
            self.s.tecla(*teclas)
        r = self.s.esperar_quieto(que, condicion)
        self.comprobar_anuncios(que, list(nuevos))
        print("ok  %s" % que)
        return r

    def caja(self, que, teclas, titulo, texto, boton=IDOK, nuevos=()):
        """A message box opens with its title and text, the focus on its
        button and the window below it disabled."""
        def abierta(v):
            c = activa(v, titulo)
            if not c or TEXTO_CAJA not in [h.id for h in c.controles("Static")]:
                return None
            if c.control("Static", TEXTO_CAJA).texto != texto or not foco_en(v, boton):
                return None
            return c
        c = self.paso(que, teclas, abierta, nuevos)
        botones = {h.id: h.texto for h in c.controles("Button")}
        debe = {IDOK: {IDOK: "Aceptar"}, IDSI: {IDSI: "&Sí", IDNO: "&No"}}[boton]
        if botones != debe:
            raise Fallo("%s: la caja tiene los botones %r y debía tener %r\n%s"
                        % (que, botones, debe, self.s.estado()))
        duena = [w for w in self.s.ultimo.ventanas if w.hwnd == c.duena]
        if duena and duena[0].visible and duena[0].activada:
            raise Fallo("%s: la ventana de debajo de la caja sigue activada\n%s"
                        % (que, self.s.estado()))
        return c

    def tablero(self, que, teclas, texto, nuevos=(), nombre=None):
        """The main window on top with `texto` in its message area and the
        focus on the board, which is named `nombre` when it is given."""
        def listo(v):
            w = principal(v)
            if not w or not activa(v, clase=CLASE) or texto1(v) != texto:
                return None
            if not foco_en(v, PICTURE1):
                return None
            if nombre is not None and w.control(id=PICTURE1).texto != nombre:
                return None
            return w
        return self.paso(que, teclas, listo, nuevos)

    def terminar_con_alt_f4(self, que):
        self.s.tecla("alt+F4")
        codigo = self.s.esperar_fin()
        if codigo != 0:
            raise Fallo("%s: el programa terminó con el código %d" % (que, codigo))
        self.comprobar_anuncios(que, [])
        print("ok  %s" % que)


# ------------------------------------------------------------- first run

def tal_cual(s, carpeta, herramientas):
    """The folder as the zip leaves it."""
    j = Juego(s, carpeta, herramientas)
    j.arrancar()
    j.caja("tal cual: la bienvenida con los ajustes que trae el juego", None, "Ruletra",
           bienvenida(1, 6, ETIQUETAS_TAL_CUAL))
    # No "Atención" box: the shipped packs are found beside the program.
    j.tablero("tal cual: la ventana principal describe el centro, sin aviso de ficheros",
              ["Return"], centro(1, ETIQUETAS_TAL_CUAL),
              [dicho(centro(1, ETIQUETAS_TAL_CUAL))], nombre="")
    titulo = principal(s.ultimo).titulo
    if titulo != "RULETRA - Jugador 1":
        raise Fallo("el título de la ventana principal es %r" % titulo)

    # The checker that ships beside it, on a shipped pack.
    r = subprocess.run(["wine", os.path.join(carpeta, "ruletra-comprobar.exe"),
                        "preguntas\\cine.tgf"], cwd=carpeta, env=s.entorno(),
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    salida = r.stdout.decode("utf-8", errors="replace").replace("\r\n", "\n")
    if r.returncode != 0 or not re.fullmatch(
            r"preguntas\\cine\.tgf: \d+ preguntas que el juego puede hacer, sin problemas\.\n",
            salida):
        raise Fallo("ruletra-comprobar.exe terminó con %d y dijo %r %r"
                    % (r.returncode, salida, r.stderr.decode(errors="replace")[-500:]))
    print("ok  tal cual: ruletra-comprobar.exe no encuentra problemas en preguntas\\cine.tgf")
    j.terminar_con_alt_f4("tal cual: Alt+F4 cierra el juego")


# ------------------------------------------------------------ second run

E = op.ETIQUETAS


def preparar(carpeta):
    """orca_partida.py's settings and packs instead of the shipped ones."""
    for n in os.listdir(os.path.join(carpeta, "preguntas")):
        os.remove(os.path.join(carpeta, "preguntas", n))
    for t in range(1, 7):
        q = op.PREGUNTAS[t]
        with open(os.path.join(carpeta, "preguntas", q.fichero + ".tgf"), "wb") as f:
            f.write(CRLF.join(q.lineas()).encode("cp1252"))
    with open(os.path.join(carpeta, "Ruletra.ini"), "wb") as f:
        f.write(op.ajustes().encode("cp1252"))


def explorar(j):
    j.arrancar()
    j.caja("la bienvenida", None, "Ruletra", op.BIENVENIDA)
    j.tablero("Intro: la ventana principal, el centro descrito y anunciado", ["Return"],
              centro(1, E), [dicho(centro(1, E))], nombre="")
    for tecla, que, texto in [
            ("Right", "Derecha en el centro", centro(2, E)),
            ("Up", "Arriba: la casilla 2", op.CASILLA_2),
            ("Down", "Abajo: la casilla 12", op.CASILLA_12),
            ("F2", "F2: vecinas desactivadas", "leer casillas anexas  desactivado"),
            ("F2", "F2 otra vez: vecinas activadas", "leer casillas anexas  activado")]:
        j.tablero(que, [tecla], texto, [dicho(texto)])
    j.caja("E: el estado del jugador", ["e"], "Ruletra", op.estadisticas_vacias())
    # Back from a box, the board says where the cursor stands.
    j.tablero("cerrado el estado, el tablero se llama como la casilla 12", ["Return"],
              "leer casillas anexas  activado", [], nombre="Casilla de Historia ")


def tirar(j):
    """A roll from the centre; returns the die and the dialog's options."""
    def dialogo(v):
        d = activa(v)
        if not d or not re.fullmatch(r"[1-6]", d.titulo) or not foco_en(v, COMMAND1):
            return None
        t = d.control("Edit", DIALOG_TEXT1)
        return d if t and t.texto.endswith("Elige una opción.") else None

    d = j.paso("Espacio: acabado el dado, el diálogo de mover", ["space"], dialogo)
    dado = int(d.titulo)
    lineas = op.opciones_desde_el_centro(dado)
    enunciado = ("Lanzas el dado y sacas un %d." % dado + CRLF + "Puedes ir a casillas de:" + CRLF
                 + "".join(l + CRLF for l in lineas) + CRLF + "Elige una opción.")
    if d.control("Edit", DIALOG_TEXT1).texto != enunciado:
        raise Fallo("el enunciado del diálogo de mover es %r y debía ser %r"
                    % (d.control("Edit", DIALOG_TEXT1).texto, enunciado))
    botones = [(b.id, b.texto) for b in d.controles("Button")]
    debe = [(COMMAND1 + i, l) for i, l in enumerate(lineas)]
    if botones != debe:
        raise Fallo("los botones del diálogo de mover son %r y debían ser %r\n%s"
                    % (botones, debe, j.s.estado()))
    if principal(j.s.ultimo).titulo != "RULETRA - Jugador 1":
        raise Fallo("tras la tirada, el título de la ventana principal es %r"
                    % principal(j.s.ultimo).titulo)
    print("ok  un %d: título, enunciado y un botón por destino, el foco en el primero" % dado)
    return dado, lineas


def contestar(j, dado, lineas):
    """Takes the first option and answers the question with option 1."""
    casilla, nombre_casilla, _ = op.RADIO_1[dado - 1]
    q = op.PREGUNTAS[dado]  # the dado-th square of the first spoke is of category dado
    llegada = op.descripcion_radio_1(dado)
    titulo = "Pregunta de " + E[dado] + ". " + q.texto
    opcion = ["%d. %s" % (i + 1, o) for i, o in enumerate(q.opciones)]

    def pregunta(n):
        def abierta(v):
            d = activa(v, titulo)
            if not d or not foco_en(v, DIALOG1_TEXT2):
                return None
            t1, t2 = d.control("Edit", DIALOG1_TEXT1), d.control("Edit", DIALOG1_TEXT2)
            if not t1 or t1.texto != "  " + q.texto or not t2 or t2.texto != opcion[n]:
                return None
            return d
        return abierta

    # The main window hides for the question: the square it says first.
    j.paso("Intro: la llegada a la casilla %d y su pregunta" % casilla, ["Return"], pregunta(0),
           [dicho(llegada)])
    if texto1(j.s.ultimo) not in (None, llegada):
        raise Fallo("el área de mensajes no dice la llegada: %r" % texto1(j.s.ultimo))
    j.paso("Abajo: la segunda opción", ["Down"], pregunta(1))
    j.paso("Arriba: otra vez la primera", ["Up"], pregunta(0))
    j.caja("Intro: el veredicto", ["Return"], "Ruletra", q.veredicto(1))

    acertada = q.correcta == 1
    es_quesito = lineas[0].startswith("Quesito ")
    if acertada and es_quesito:
        # The sentence is said before the wedge's box opens over it.
        j.caja("acertada en el quesito: muy bien, y la caja del quesito", ["Return"], "Ruletra",
               op.QUESITO_GANADO, nuevos=[dicho(op.MUY_BIEN)])
        ultimo, nuevos = op.MUY_BIEN, []
    elif acertada:
        ultimo = op.MUY_BIEN
        nuevos = [dicho(ultimo)]
    else:
        ultimo = (op.PIERDE_OCASION if es_quesito else "Fallaste, pierdes el turno.") + op.TURNO
        nuevos = [dicho(ultimo)]
    j.tablero("de vuelta al tablero, que se llama como la casilla de la ficha", ["Return"],
              ultimo, nuevos, nombre=nombre_casilla)
    return llegada


def entrada(j, que, teclas, titulo, prompt):
    def abierta(v):
        c = activa(v, titulo)
        if not c or not foco_en(v, RESPUESTA):
            return None
        p = c.control("Static", TEXTO_CAJA)
        return c if p and p.texto == prompt else None
    c = j.paso(que, teclas, abierta)
    botones = {h.id: h.texto for h in c.controles("Button")}
    if botones != {1: "Aceptar", 2: "Cancelar"}:
        raise Fallo("%s: la caja tiene los botones %r" % (que, botones))
    return c


def guardar_y_cargar(j, llegada):
    entrada(j, "F3: la caja para guardar", ["F3"], "Guardar Partida", op.PROMPT_GUARDAR)
    j.s.escribir(op.NOMBRE_PARTIDA)
    j.paso("el nombre escrito", None, lambda v: activa(v, "Guardar Partida") and activa(
        v, "Guardar Partida").control("Edit", RESPUESTA).texto == op.NOMBRE_PARTIDA)
    j.tablero("Intro: la partida guardada", ["Return"], "PARTIDA GUARDADA",
              [dicho("PARTIDA GUARDADA")])
    sav = os.path.join(j.carpeta, op.NOMBRE_PARTIDA + ".sav")
    if not os.path.isfile(sav):
        raise Fallo("no se escribió %s.sav en la carpeta del juego: %s"
                    % (op.NOMBRE_PARTIDA, sorted(os.listdir(j.carpeta))))
    print("ok  %s.sav está en la carpeta del juego" % op.NOMBRE_PARTIDA)

    entrada(j, "F4: la caja para cargar", ["F4"], "Cargar partida", op.PROMPT_CARGAR)
    j.s.escribir(op.NOMBRE_PARTIDA)
    j.paso("el nombre escrito", None, lambda v: activa(v, "Cargar partida") and activa(
        v, "Cargar partida").control("Edit", RESPUESTA).texto == op.NOMBRE_PARTIDA)
    # The load writes " partida cargada..." and then describes the token's
    # square in the same event: one notification says both, in order.
    cargada = " partida cargada. Turno del jugador 1"
    j.tablero("Intro: la partida cargada y la casilla de la ficha", ["Return"], llegada,
              [dicho(cargada, llegada)])


def opciones(j):
    j.caja("Control O: la pregunta de la partida nueva", ["ctrl+o"], "Modificar opciones",
           NUEVA_PARTIDA, boton=IDSI)

    def dialogo(n):
        def abierto(v):
            d = activa(v, "Opciones")
            if not d or not foco_en(v, LIST1_0):
                return None
            l = d.control("ListBox", LIST1_0)
            return d if l and l.seleccion == n else None
        return abierto

    d = j.paso("S: el diálogo de opciones, el foco en el número de jugadores", ["s"], dialogo(0))
    ficheros = sorted(op.PREGUNTAS[t].fichero for t in range(1, 7))
    listas = {LIST1_0: (NUMEROS, 0), LIST1_1: (NUMEROS, 0), LIST2_0: (NUMEROS, 0),
              LIST2_1: (ficheros, None), LIST2_2: (E[1:], 0)}
    for id, (elementos, seleccion) in listas.items():
        l = d.control("ListBox", id)
        if not l or l.elementos != elementos or (seleccion is not None
                                                 and l.seleccion != seleccion):
            raise Fallo("la lista %d de las opciones tiene %r y debía tener %r, elegido %r\n%s"
                        % (id, l and l.elementos, elementos, seleccion, j.s.estado()))
    etiquetas = {c.id: c.texto for c in d.controles("Static")}
    for id, texto in {4000: "&Número de jugadores", 4010: "&Quesitos a conseguir",
                      4020: "&Categorías", 4030: "&Ficheros de preguntas",
                      4040: "&Texto de la casilla",
                      4050: "Pulse F1 para ayuda sobre el elemento seleccionado."}.items():
        if etiquetas.get(id) != texto:
            raise Fallo("la etiqueta %d de las opciones dice %r y debía decir %r"
                        % (id, etiquetas.get(id), texto))
    botones = {c.id: c.texto for c in d.controles("Button")}
    if botones != {4060: "&Aceptar", 4061: "Canc&elar"}:
        raise Fallo("los botones de las opciones son %r" % botones)
    print("ok  las listas, las etiquetas y los botones de las opciones")

    j.paso("Abajo: DOS jugadores", ["Down"], dialogo(1))
    # The centre, still facing the spoke it faced before the new game.
    j.tablero("Alt+A: aceptadas, el centro de la partida nueva", ["alt+a"], centro(2, E),
              [dicho(centro(2, E))])
    with open(os.path.join(j.carpeta, "Ruletra.ini"), "rb") as f:
        escrito = f.read()
    debe = ("2,1" + op.ajustes()[3:]).encode("cp1252")
    if escrito != debe:
        raise Fallo("Ruletra.ini dice %r y debía decir %r" % (escrito, debe))
    print("ok  Ruletra.ini dice dos jugadores y lo demás como estaba")


def partida(s, carpeta, herramientas):
    preparar(carpeta)
    j = Juego(s, carpeta, herramientas)
    explorar(j)
    dado, lineas = tirar(j)
    llegada = contestar(j, dado, lineas)
    guardar_y_cargar(j, llegada)
    opciones(j)
    j.terminar_con_alt_f4("Alt+F4 cierra el juego")
    print("ok  %d anuncios, cada uno una vez y en orden (dado: %d)" % (len(j.anunciados), dado))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--zip", required=True, help="ruletra-windows.zip")
    parser.add_argument("--herramientas", required=True,
                        help="donde están lector-ventanas.exe y UIAutomationCore.dll")
    parser.add_argument("--conservar", action="store_true", help="no borrar la carpeta temporal")
    args = parser.parse_args()
    empiezo = time.monotonic()
    s = SesionWine(args.conservar, "ruletra-ventanas-")
    herramientas = os.path.abspath(args.herramientas)

    def cuerpo():
        with zipfile.ZipFile(args.zip) as z:
            z.extractall(s.base)
        carpeta = os.path.join(s.base, "Ruletra")
        s.arrancar()
        s.poner_en_sistema(os.path.join(herramientas, "UIAutomationCore.dll"))
        print("wine y Xvfb listos en %.1f s" % (time.monotonic() - empiezo))
        tal_cual(s, carpeta, herramientas)
        partida(s, carpeta, herramientas)
        print("las ventanas de Windows dijeron todo lo esperado, en %.1f s"
              % (time.monotonic() - empiezo))

    return correr(s, cuerpo)


if __name__ == "__main__":
    sys.exit(main())
