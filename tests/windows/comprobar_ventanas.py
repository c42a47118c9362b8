#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows game as a player gets it, under wine on Xvfb, read back as a
screen reader reads it, once for each of the game's two outputs.

The zip is unpacked into a temporary folder and ruletra.exe runs there,
with the stand-in UIAutomationCore.dll in the place of wine's own in the
prefix's system folder, the only place the game loads it from. With
`--salida jaws`, JAWS's stand-in is there too: its automation object
registered under JAWS's ProgID and its window (class JFWUI2) open, so the
game must speak through SayString and raise no notification; with
`--jaws-sin-objeto`, JAWS's window is open but its object cannot be
created, and the game must speak through UI Automation (the first run
only). Keys go in
with xdotool; after each one the windows are read with lector-ventanas.exe
(titles, every control's text and style, the lists, the focus) and what
the program said from the stand-ins' records, and the check waits, with a
time limit, until they hold the game's exact texts: those of the core,
which the Linux program speaks too (tests/sistema/orca_partida.py).
registro-eventos.exe records every change of foreground and focus.

What must be heard is one table for both outputs (FRASES): each sentence
once and in order, and each in the way its event asks, interrupting
(NotificationProcessing_MostRecent, SayString with flush) or waiting its
turn (NotificationProcessing_All, no flush). Besides, every run fails on:
a call the stand-in refused (a notification needs a provider of the
program's own, which its window hands to a client that asks); a
notification raised while another program is in front (NVDA drops it); a
sentence said through the other output; a sentence after which, within
300 ms, the foreground or the focus moves into another window (NVDA stops
speaking then); a move dialog that opens without its statement being heard (NVDA
reads a dialog's static texts and single-line read-only edits, not a
multi-line edit); a question whose first option is heard twice when it
opens (as the dialog's text and as the focused control). Such faults do
not stop the run: all of them are told at its end.

First run, the folder as it ships: the welcome box with the shipped
settings, no missing-file warning, the centre described, the checker run
on a shipped pack, Alt+F4 ends the game.

Second run, with orca_partida.py's settings (one player, one wedge, every
category labelled) and its six one-question packs, so that every question
and verdict is known: the welcome box; the centre when the main window
opens; F5, Right, Page Up, Page Down, End, Up, Down and F2 twice on the
board; E and its box, after which the board is named after the cursor's
square; a roll from the centre and its move dialog, whatever the die
gives, since the options, the square and the question follow from the
number in the dialog's title, and F5 there; the first option taken, the
question dialog, Down and Up over its options, the digits 2 and 1, F5, the
answer and its verdict, and what the answer does; F3 with a name, the file
written; F4 with the same name; Ctrl+O, Yes, the options dialog's lists,
Down to two players and Alt+A, the settings file written.

The final test's prompt goes through the same dialog and control as the
move's statement; the die being random, no run reaches it.

    /usr/bin/python3 comprobar_ventanas.py --zip build-windows/ruletra-windows.zip \\
        --herramientas build-windows/tests/windows [--salida uia|jaws] [--jaws-sin-objeto] \\
        [--conservar]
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
from sesion_wine import (Fallo, PROCESO_UIA, SesionWine, cortadas, correr,  # noqa: E402
                         describir_anuncio, describir_evento)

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


# ------------------------------------------------------- what is heard

# How a sentence is said: it cuts what is being said (only the newest
# matters: a board key, a digit, F5, the history keys) or waits its turn (an
# answer's outcome, the turn, a load, a save). The centre said when a
# window opens or a game starts is left to the program.
CORTA, ESPERA, LIBRE = "corta", "espera", "libre"

# The one table of what each event says, for both outputs: the event, how
# its sentence is said, and its text (a function of the step's values).
FRASES = {
    "arranque": (LIBRE, lambda e: centro(1, e)),
    "partida nueva": (LIBRE, lambda: "Nueva partida de 2 jugadores, 1 quesito para ganar."
                      + CRLF + centro(2, E)),
    "F5 en el tablero": (CORTA, lambda: centro(1, E)),
    "Derecha en el centro": (CORTA, lambda: centro(2, E)),
    "Re Pág": (CORTA, lambda: "1 de 2. " + centro(1, E)),
    "Av Pág": (CORTA, lambda: "2 de 2. " + centro(2, E)),
    "Fin": (CORTA, lambda: "2 de 2. " + centro(2, E)),
    "Arriba": (CORTA, lambda: op.CASILLA_2),
    "Abajo": (CORTA, lambda: op.CASILLA_12),
    "F2": (CORTA, lambda: "leer casillas anexas  desactivado"),
    "F2 otra vez": (CORTA, lambda: "leer casillas anexas  activado"),
    "F5 en el diálogo de mover": (CORTA, lambda enunciado: enunciado),
    "Q": (CORTA, lambda: op.QUESITOS),
    "F": (CORTA, lambda: op.FICHAS),
    "P": (CORTA, lambda: op.PARTIDA),
    "C": (CORTA, lambda: op.CERCANOS),
    "C en el diálogo de mover": (CORTA, lambda dado: op.destinos_con_quesito(dado) + CRLF
                                 + op.CERCANOS),
    "la llegada": (ESPERA, lambda dado: op.descripcion_radio_1(dado)),
    "una cifra": (CORTA, lambda q, n: "%d de %d. %s" % (n, len(q.opciones), q.opciones[n - 1])),
    "F5 en la pregunta": (CORTA, lambda q: q.texto + CRLF + "1 de %d. %s" % (len(q.opciones),
                                                                             q.opciones[0])),
    "acertada": (ESPERA, lambda: op.MUY_BIEN),
    "fallada": (ESPERA, lambda quesito: (op.PIERDE_OCASION if quesito
                                         else "Fallaste, pierdes el turno.") + op.TURNO),
    "guardada": (ESPERA, lambda: "PARTIDA GUARDADA"),
    "cargada": (ESPERA, lambda llegada: " partida cargada. Turno del jugador 1" + CRLF + llegada),
}


class Frase:
    def __init__(self, evento, *valores):
        self.evento = evento
        self.modo, texto = FRASES[evento]
        self.texto = texto(*valores)

    def __repr__(self):
        return "%s (%s): %r" % (self.evento, self.modo, self.texto)


def normal(texto):
    """A text as it is heard: a reader makes one pause of every run of
    blanks and line ends."""
    return " ".join(texto.split())


def oido(a, salida):
    """Whether a stand-in record is a sentence heard through `salida`."""
    if a.get("via") != salida or "texto" not in a or "rechazo" in a:
        return False
    return a.get("metodo", "SayString") == "SayString" and a.get("jaws", True)


def modo_de(a):
    """How a heard record was said: CORTA, ESPERA or something else."""
    if a["via"] == "jaws":
        return CORTA if a["flush"] else ESPERA
    return {3: CORTA, 2: ESPERA}.get(a["proceso"], PROCESO_UIA.get(a["proceso"], a["proceso"]))


def como_se_pide(modo, salida):
    if salida == "jaws":
        return {CORTA: "flush=true", ESPERA: "flush=false"}[modo]
    return {CORTA: "NotificationProcessing_MostRecent", ESPERA: "NotificationProcessing_All"}[modo]


# Static styles that show text (SS_LEFT, SS_CENTER, SS_RIGHT, SS_SIMPLE,
# SS_LEFTNOWORDWRAP), the edit styles a reader looks at.
SS_TEXTO = {0x0, 0x1, 0x2, 0xB, 0xC}
ES_MULTILINE, ES_READONLY = 0x4, 0x800


def texto_de_dialogo(d):
    """What NVDA reads of a dialog as it opens, besides its title and the
    focus: its visible, enabled static texts and single-line read-only
    edits, the focused one too."""
    piezas = []
    for c in d.controles():
        if not c.activado or not c.texto.strip():
            continue
        clase = c.clase.lower()
        if clase == "static" and (c.estilo & 0x1F) in SS_TEXTO:
            piezas.append(c)
        elif (clase == "edit" and c.estilo & ES_READONLY and not c.estilo & ES_MULTILINE):
            piezas.append(c)
    return piezas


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
    """One run of ruletra.exe, with what it must have said so far and the
    faults found on the way."""

    def __init__(self, s, carpeta, herramientas, salida):
        self.s = s
        self.carpeta = carpeta
        self.herramientas = herramientas
        self.salida = salida
        self.leidos = 0  # the stand-ins' records already looked at
        self.oidos = []  # the records heard, step by step
        self.faltas = []  # (kind, what) of every fault found

    def arrancar(self):
        if os.path.exists(self.s.anuncios_ruta):
            os.remove(self.s.anuncios_ruta)
        self.leidos = 0
        self.s.arrancar_programa(os.path.join(self.carpeta, "ruletra.exe"), CLASE,
                                 os.path.join(self.herramientas, "lector-ventanas.exe"))

    def falta(self, clase, que):
        self.faltas.append((clase, que))

    def nuevos(self):
        """The stand-ins' records since the last step: refusals and the
        other output's sentences are faults; the heard ones are returned."""
        todos = self.s.anuncios()
        nuevos, self.leidos = todos[self.leidos:], len(todos)
        for a in nuevos:
            if a.get("via") != self.salida and "texto" in a:
                self.falta("dicha por la salida que no toca", describir_anuncio(a))
            elif "rechazo" in a:
                self.falta("el suplente rechazó la llamada", describir_anuncio(a))
            elif a.get("via") == "jaws" and a.get("metodo") == "SayString" and not a.get("jaws"):
                self.falta("SayString sin la ventana de JAWS", describir_anuncio(a))
        oidos = [a for a in nuevos if oido(a, self.salida)]
        self.oidos += oidos
        return oidos

    def comprobar_anuncios(self, que, frases, oidos=None):
        """The sentences heard since the last step are exactly `frases`,
        each said the way its event asks."""
        if oidos is None:
            oidos = self.nuevos()
        antes = len(self.faltas)
        if [normal(a["texto"]) for a in oidos] != [normal(f.texto) for f in frases]:
            self.falta("no se oyó lo esperado, cada frase una vez y en orden",
                       "%s\n    esperadas:%s\n    oídas:%s" % (
                           que, "".join("\n      %r" % f for f in frases) or " ninguna",
                           "".join("\n      " + describir_anuncio(a) for a in oidos)
                           or " ninguna"))
        else:
            for f, a in zip(frases, oidos):
                if f.modo != LIBRE and modo_de(a) != f.modo:
                    self.falta("una frase no se dijo como pide su suceso",
                               "%s: %s debía decirse con %s: %s" % (
                                   que, f.evento, como_se_pide(f.modo, self.salida),
                                   describir_anuncio(a)))
        for a in oidos:
            if a["via"] == "uia" and not a.get("responde"):
                self.falta("la ventana de la notificación no da su elemento (WM_GETOBJECT)",
                           "%s: %s" % (que, describir_anuncio(a)))
            # NVDA says no notification of a program that is not in front.
            if a["via"] == "uia" and a.get("primer_plano_pid") != a["pid"]:
                self.falta("una notificación con otro programa en primer plano",
                           "%s: %s" % (que, describir_anuncio(a)))
        return len(self.faltas) == antes

    def informar(self, que, bien=True):
        print(("ok  %s" if bien else "MAL %s") % que)

    def paso(self, que, teclas, condicion, frases=()):
        """Presses the keys, waits until the windows hold what `condicion`
        asks and nothing changes any more, then checks what was heard."""
        if teclas:
            self.s.tecla(*teclas)
        r = self.s.esperar_quieto(que, condicion)
        self.informar(que, self.comprobar_anuncios(que, list(frases)))
        return r

    def caja(self, que, teclas, titulo, texto, boton=IDOK, frases=()):
        """A message box opens with its title and text, the focus on its
        button and the window below it disabled."""
        def abierta(v):
            c = activa(v, titulo)
            if not c or TEXTO_CAJA not in [h.id for h in c.controles("Static")]:
                return None
            if c.control("Static", TEXTO_CAJA).texto != texto or not foco_en(v, boton):
                return None
            return c
        c = self.paso(que, teclas, abierta, frases)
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

    def tablero(self, que, teclas, texto, frases=(), nombre=None):
        """The main window on top with `texto` in its message area (any
        text if None) and the focus on the board, which is named `nombre`
        when it is given."""
        def listo(v):
            w = principal(v)
            if not w or not activa(v, clase=CLASE) or texto is not None and texto1(v) != texto:
                return None
            if not foco_en(v, PICTURE1):
                return None
            if nombre is not None and w.control(id=PICTURE1).texto != nombre:
                return None
            return w
        return self.paso(que, teclas, listo, frases)

    def terminar_con_alt_f4(self, que):
        self.s.tecla("alt+F4")
        codigo = self.s.esperar_fin()
        if codigo != 0:
            raise Fallo("%s: el programa terminó con el código %d" % (que, codigo))
        self.informar(que, self.comprobar_anuncios(que, []))

    def cortes(self, que):
        """The sentences of the run that a change of window cut."""
        todos = [a for a in self.s.anuncios() if a.get("via") == self.salida and "texto" in a]
        cortadas_ = cortadas(todos, self.s.eventos())
        for a, e in cortadas_:
            self.falta("una frase seguida en menos de 300 ms de un cambio de ventana",
                       "%s\n      tras %.1f ms: %s" % (describir_anuncio(a),
                                                       (e["t"] - a["t"]) / 1000.0,
                                                       describir_evento(e)))
        self.informar("%s: ninguna frase cortada por un cambio de ventana" % que, not cortadas_)


# ------------------------------------------------------------- first run

def tal_cual(s, carpeta, herramientas, salida):
    """The folder as the zip leaves it."""
    j = Juego(s, carpeta, herramientas, salida)
    j.arrancar()
    j.caja("tal cual: la bienvenida con los ajustes que trae el juego", None, "Ruletra",
           bienvenida(1, 6, ETIQUETAS_TAL_CUAL))
    # No "Atención" box: the shipped packs are found beside the program.
    j.tablero("tal cual: la ventana principal describe el centro, sin aviso de ficheros",
              ["Return"], centro(1, ETIQUETAS_TAL_CUAL),
              [Frase("arranque", ETIQUETAS_TAL_CUAL)], nombre="")
    titulo = principal(s.ultimo).titulo
    if titulo != "RULETRA - Jugador 1":
        raise Fallo("el título de la ventana principal es %r" % titulo)

    # The checker that ships beside it, on a shipped pack.
    r = subprocess.run(["wine", os.path.join(carpeta, "ruletra-comprobar.exe"),
                        "preguntas\\cine.tgf"], cwd=carpeta, env=s.entorno(),
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    salida_ = r.stdout.decode("utf-8", errors="replace").replace("\r\n", "\n")
    # No problem, then its advice and how it ends.
    if r.returncode != 0 or not re.match(
            r"preguntas\\cine\.tgf: \d+ preguntas que el juego puede hacer, sin problemas\.\n",
            salida_) or not re.search(r"\npreguntas\\cine\.tgf: (sin consejos|\d+ consejos?)\.\n\Z",
                                     salida_):
        raise Fallo("ruletra-comprobar.exe terminó con %d y dijo %r %r"
                    % (r.returncode, salida_, r.stderr.decode(errors="replace")[-500:]))
    print("ok  tal cual: ruletra-comprobar.exe no encuentra problemas en preguntas\\cine.tgf")
    r = subprocess.run(["wine", os.path.join(carpeta, "ruletra-importar.exe"), "--help"],
                       cwd=carpeta, env=s.entorno(), stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=60)
    if r.returncode != 0 or b"Uso: ruletra-importar" not in r.stdout:
        raise Fallo("ruletra-importar.exe --help terminó con %d y dijo %r"
                    % (r.returncode, r.stdout[-500:]))
    print("ok  tal cual: ruletra-importar.exe dice su uso")
    j.terminar_con_alt_f4("tal cual: Alt+F4 cierra el juego")
    j.cortes("tal cual")
    return j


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


# The board keys of the second run, in order: the key, the event, and what
# the message area then holds (None: the keys that only say again).
TECLAS_TABLERO = [
    ("F5", "F5 en el tablero", centro(1, E)),
    ("Right", "Derecha en el centro", centro(2, E)),
    ("Prior", "Re Pág", None),
    ("Next", "Av Pág", None),
    ("End", "Fin", None),
    ("Up", "Arriba", op.CASILLA_2),
    ("Down", "Abajo", op.CASILLA_12),
    ("F2", "F2", "leer casillas anexas  desactivado"),
    ("F2", "F2 otra vez", "leer casillas anexas  activado"),
    ("q", "Q", op.QUESITOS),
    ("f", "F", op.FICHAS),
    ("p", "P", op.PARTIDA),
    ("c", "C", op.CERCANOS),
]


def explorar(j):
    j.arrancar()
    j.caja("la bienvenida", None, "Ruletra", op.BIENVENIDA)
    j.tablero("Intro: la ventana principal, el centro descrito y dicho", ["Return"],
              centro(1, E), [Frase("arranque", E)], nombre="")
    for tecla, evento, texto in TECLAS_TABLERO:
        j.tablero(evento, [tecla], texto, [Frase(evento)])
    j.caja("E: el estado del jugador", ["e"], "Ruletra", op.estadisticas_vacias())
    # Back from a box, the board says where the cursor stands.
    j.tablero("cerrado el estado, el tablero se llama como la casilla 12", ["Return"],
              op.CERCANOS, [], nombre="Casilla de Historia ")


def tirar(j):
    """A roll from the centre; returns the die and the dialog's options."""
    def dialogo(v):
        d = activa(v)
        if not d or not re.fullmatch(r"[1-6]", d.titulo) or not foco_en(v, COMMAND1):
            return None
        return d if any(normal(c.texto).endswith("Elige una opción.") for c in d.controles()) \
            else None

    j.s.tecla("space")
    d = j.s.esperar_quieto("Espacio: acabado el dado, el diálogo de mover", dialogo,
                           op.PLAZO_TIRADA)
    dado = int(d.titulo)
    lineas = op.opciones_desde_el_centro(dado)
    enunciado = ("Lanzas el dado y sacas un %d." % dado + CRLF + "Puedes ir a casillas de:" + CRLF
                 + "".join(l + CRLF for l in lineas) + CRLF + "Elige una opción.")
    # The statement, with its destinations: heard as the dialog's own text,
    # or said once the dialog has the focus.
    sin_final = normal(enunciado)[:-len("Elige una opción.")].strip()
    que = "un %d: el diálogo de mover se oye con su enunciado al abrirse" % dado
    oidos = j.nuevos()
    en_texto = sin_final in normal("\n".join(c.texto for c in texto_de_dialogo(d)))
    dichos = [a for a in oidos if normal(a["texto"]).startswith(sin_final)
              and a.get("primer_plano_raiz") == d.hwnd]
    if en_texto and not oidos:
        j.informar(que + " (en el texto del diálogo)")
    elif not en_texto and len(dichos) == 1 and len(oidos) == 1:
        j.informar(que + " (dicho con el diálogo en primer plano)")
    else:
        j.falta("el enunciado del diálogo de mover no se oye al abrirse, o se oye dos veces",
                "%s\n    texto del diálogo: %r\n    oídas:%s\n    controles:\n%s" % (
                    enunciado, [c.texto for c in texto_de_dialogo(d)],
                    "".join("\n      " + describir_anuncio(a) for a in oidos) or " ninguna",
                    str(d)))
        j.informar(que, False)
    if not any(c.texto == enunciado for c in d.controles()):
        raise Fallo("ningún control del diálogo de mover dice %r\n%s" % (enunciado, j.s.estado()))
    botones = [(b.id, b.texto) for b in d.controles("Button")]
    debe = [(COMMAND1 + i, l) for i, l in enumerate(lineas)]
    if botones != debe:
        raise Fallo("los botones del diálogo de mover son %r y debían ser %r\n%s"
                    % (botones, debe, j.s.estado()))
    if principal(j.s.ultimo).titulo != "RULETRA - Jugador 1":
        raise Fallo("tras la tirada, el título de la ventana principal es %r"
                    % principal(j.s.ultimo).titulo)
    print("ok  un %d: título, enunciado y un botón por destino, el foco en el primero" % dado)
    j.paso("F5 en el diálogo de mover: el enunciado otra vez", ["F5"],
           lambda v: activa(v, str(dado)) and foco_en(v, COMMAND1),
           [Frase("F5 en el diálogo de mover", enunciado)])
    j.paso("C en el diálogo de mover: los destinos con quesito y el más cercano", ["c"],
           lambda v: activa(v, str(dado)) and foco_en(v, COMMAND1),
           [Frase("C en el diálogo de mover", dado)])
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
    que = "Intro: la llegada a la casilla %d y su pregunta" % casilla
    j.s.tecla("Return")
    d = j.s.esperar_quieto(que, pregunta(0))
    oidos = j.nuevos()
    bien = j.comprobar_anuncios(que, [Frase("la llegada", dado)], oidos)
    # The first option, heard once: NVDA reads the dialog's text and then
    # the focused control.
    primera = normal(q.opciones[0])
    foco = j.s.ultimo.con_foco()
    veces = (sum(primera in normal(c.texto) for c in texto_de_dialogo(d))
             + (primera in normal(getattr(foco, "texto", "") or ""))
             + sum(primera in normal(a["texto"]) for a in oidos))
    if veces != 1:
        j.falta("la primera opción de la pregunta se oye %s" % ("dos veces" if veces > 1
                                                                else "ninguna vez"),
                "%s: %r, %d veces (texto del diálogo %r, foco %r, frases %r)" % (
                    que, q.opciones[0], veces, [c.texto for c in texto_de_dialogo(d)],
                    getattr(foco, "texto", None), [a["texto"] for a in oidos]))
        bien = False
    j.informar(que, bien)
    if texto1(j.s.ultimo) not in (None, llegada):
        raise Fallo("el área de mensajes no dice la llegada: %r" % texto1(j.s.ultimo))
    j.paso("Abajo: la segunda opción", ["Down"], pregunta(1))
    j.paso("Arriba: otra vez la primera", ["Up"], pregunta(0))
    j.paso("la cifra 2: la segunda opción, sin contestar", ["2"], pregunta(1),
           [Frase("una cifra", q, 2)])
    j.paso("la cifra 1: la primera", ["1"], pregunta(0), [Frase("una cifra", q, 1)])
    j.paso("F5 en la pregunta: la pregunta y la opción", ["F5"], pregunta(0),
           [Frase("F5 en la pregunta", q)])
    j.caja("Intro: el veredicto", ["Return"], "Ruletra", q.veredicto(1))

    acertada = q.correcta == 1
    es_quesito = lineas[0].startswith("Quesito ")
    if acertada and es_quesito:
        # The sentence is said before the wedge's box opens over it.
        j.caja("acertada en el quesito: muy bien, y la caja del quesito", ["Return"], "Ruletra",
               op.QUESITO_GANADO, frases=[Frase("acertada")])
        ultimo, frases = op.MUY_BIEN, []
    elif acertada:
        ultimo, frases = op.MUY_BIEN, [Frase("acertada")]
    else:
        frases = [Frase("fallada", es_quesito)]
        ultimo = frases[0].texto
    j.tablero("de vuelta al tablero, que se llama como la casilla de la ficha", ["Return"],
              ultimo, frases, nombre=nombre_casilla)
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
    j.tablero("Intro: la partida guardada", ["Return"], "PARTIDA GUARDADA", [Frase("guardada")])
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
    # square in the same event: one sentence says both, in order.
    j.tablero("Intro: la partida cargada y la casilla de la ficha", ["Return"], llegada,
              [Frase("cargada", llegada)])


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
              [Frase("partida nueva")])
    with open(os.path.join(j.carpeta, "Ruletra.ini"), "rb") as f:
        escrito = f.read()
    debe = ("2,1" + op.ajustes()[3:]).encode("cp1252")
    if escrito != debe:
        raise Fallo("Ruletra.ini dice %r y debía decir %r" % (escrito, debe))
    print("ok  Ruletra.ini dice dos jugadores y lo demás como estaba")


def partida(s, carpeta, herramientas, salida):
    preparar(carpeta)
    j = Juego(s, carpeta, herramientas, salida)
    explorar(j)
    dado, lineas = tirar(j)
    llegada = contestar(j, dado, lineas)
    guardar_y_cargar(j, llegada)
    opciones(j)
    j.terminar_con_alt_f4("Alt+F4 cierra el juego")
    j.cortes("la partida")
    print("    %d frases oídas (dado: %d)" % (len(j.oidos), dado))
    return j


def informe(juegos):
    """Every fault of the runs, by kind, as the failure's message."""
    faltas = [f for j in juegos for f in j.faltas]
    if not faltas:
        return
    clases = []
    for clase, _ in faltas:
        if clase not in clases:
            clases.append(clase)
    partes = []
    for clase in clases:
        de_esta = [que for c, que in faltas if c == clase]
        partes.append("%s (%d):" % (clase, len(de_esta)))
        partes += ["  - " + que.replace("\n", "\n    ") for que in de_esta[:4]]
        if len(de_esta) > 4:
            partes.append("  - y %d más" % (len(de_esta) - 4))
    raise Fallo("lo que un jugador no oiría bien:\n" + "\n".join(partes))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--zip", required=True, help="ruletra-windows.zip")
    parser.add_argument("--herramientas", required=True,
                        help="donde están lector-ventanas.exe, los suplentes y el registro")
    parser.add_argument("--salida", choices=["uia", "jaws"], default="uia",
                        help="por dónde debe hablar el juego: notificaciones de UI Automation "
                        "o JAWS (con su objeto y su ventana)")
    parser.add_argument("--jaws-sin-objeto", action="store_true",
                        help="la ventana de JAWS sin su objeto registrado: el juego debe hablar "
                        "por UI Automation (solo la primera vuelta)")
    parser.add_argument("--conservar", action="store_true", help="no borrar la carpeta temporal")
    args = parser.parse_args()
    if args.jaws_sin_objeto and args.salida != "uia":
        parser.error("--jaws-sin-objeto espera la salida uia")
    empiezo = time.monotonic()
    s = SesionWine(args.conservar, "ruletra-ventanas-%s-" % args.salida)
    herramientas = os.path.abspath(args.herramientas)

    def cuerpo():
        with zipfile.ZipFile(args.zip) as z:
            z.extractall(s.base)
        carpeta = os.path.join(s.base, "Ruletra")
        s.arrancar()
        s.poner_en_sistema(os.path.join(herramientas, "UIAutomationCore.dll"))
        s.arrancar_registro(os.path.join(herramientas, "registro-eventos.exe"))
        if args.salida == "jaws":
            s.registrar_com(os.path.join(herramientas, "jaws_falso.dll"))
        if args.salida == "jaws" or args.jaws_sin_objeto:
            lector = os.path.join(herramientas, "lector-ventanas.exe")
            s.arrancar_ayudante(os.path.join(herramientas, "ventana-jaws.exe"),
                                "la ventana de JAWS", lambda: s.existe_ventana(lector, "JFWUI2"))
        print("wine y Xvfb listos en %.1f s; salida: %s%s" % (
            time.monotonic() - empiezo, args.salida,
            " (JAWS sin su objeto)" if args.jaws_sin_objeto else ""))
        juegos = [tal_cual(s, carpeta, herramientas, args.salida)]
        # Without JAWS's object the first run tells which output serves.
        if not args.jaws_sin_objeto:
            juegos.append(partida(s, carpeta, herramientas, args.salida))
        informe(juegos)
        print("las ventanas de Windows dijeron todo lo esperado por %s, en %.1f s"
              % (args.salida, time.monotonic() - empiezo))

    return correr(s, cuerpo)


if __name__ == "__main__":
    sys.exit(main())
