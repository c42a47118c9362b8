#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole turn of a game as a blind player hears it, under Orca.

The real program runs in a clean folder of its own, with a fixed settings
file (one player, one wedge to win, six categories with labels) and six tiny
question packs written here, so every question and every verdict is known.
Keys go in with xdotool; what Orca says is read from its debug file, as in
orca_check.py. The steps: the welcome box, Right on the centre, Up, Down, F2
twice, E, a roll to the end of its move, the question answered, F3 with a
name, F4 with the same name; Q, F, P and C on the board and C and Q in the
move dialog. Each step asserts the game's own words, and at
the end every box and every announcement of the run is checked to have been
spoken once, in order.

The die is random: the move dialog's title and prompt say which number came,
and the expected options, square and question follow from it.

    /usr/bin/python3 orca_partida.py --programa build/ruletra/ruletra [--conservar]
"""

import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_check as oc  # noqa: E402  (the session, Orca's words, the steps)

from orca_check import CRLF, Fallo, normal  # noqa: E402

# A whole run may take this long at most.
PLAZO_TOTAL = 120.0
# The dice sound lasts about a second before the move dialog opens.
PLAZO_TIRADA = 15.0

# ------------------------------------------------------------ the game set up

ETIQUETAS = [None, "Cine ", "Deportes ", "Historia ", "Literatura ", "Sociales ", "Cotilleos "]
NOMBRE_PARTIDA = "ensayo"


class Pregunta:
    def __init__(self, fichero, texto, opciones, correcta, comentario=""):
        self.fichero = fichero
        self.texto = texto
        self.opciones = opciones
        self.correcta = correcta
        self.comentario = comentario

    def lineas(self):
        respuesta = "a>%d" % self.correcta + (" " + self.comentario if self.comentario else "")
        return (["q>" + self.texto]
                + ["%d.%s" % (i + 1, o) for i, o in enumerate(self.opciones)]
                + [respuesta, ""])

    def veredicto(self, elegida):
        """The verdict box after answering option `elegida`."""
        if elegida == self.correcta:
            return "respuesta correcta" + ("." + CRLF + self.comentario if self.comentario else "")
        return "La respuesta correcta era " + self.opciones[self.correcta - 1]


# One question per category; option 1 is right in some, wrong in others.
PREGUNTAS = [None,
             Pregunta("cine", "¿Quién dirigió Psicosis?",
                      ["Alfred Hitchcock", "Orson Welles"], 1, "Se estrenó en 1960."),
             Pregunta("deportes", "¿Cuántos jugadores de un equipo de fútbol hay en el campo?",
                      ["Once", "Diez"], 1),
             Pregunta("historia", "¿En qué año llegó Colón a América?",
                      ["1592", "1492"], 2),
             Pregunta("literatura", "¿Quién escribió el Quijote?",
                      ["Lope de Vega", "Miguel de Cervantes"], 2),
             Pregunta("sociales", "¿Cuál es la capital de Portugal?",
                      ["Lisboa", "Oporto"], 1, "Está junto al Tajo."),
             Pregunta("cotilleos", "¿Qué fiesta se celebra en Pamplona en julio?",
                      ["San Fermín", "Las Fallas"], 1)]


def ajustes():
    lineas = ["1,1"]
    for t in range(1, 7):
        lineas.append('"%s","%s",%d' % (PREGUNTAS[t].fichero, ETIQUETAS[t], t))
    return CRLF.join(lineas) + CRLF


# ------------------------------------------------------------------ the words

BIENVENIDA = (
    "Partida de 1 jugador  que debe conseguir 1 quesito. " + CRLF
    + "Pulse Control o para modificar las opciones y F1 para ver la lista de teclas." + CRLF
    + "Las categorías actualmente seleccionadas son: " + CRLF
    + ("," + CRLF).join(e.strip() for e in ETIQUETAS[1:]) + ".")


def centro(mirando):
    opuesta = mirando + 3 if mirando + 3 <= 6 else mirando - 3
    return ("Casilla central" + CRLF
            + ETIQUETAS[mirando] + "arriba" + CRLF
            + ETIQUETAS[opuesta] + " abajo " + CRLF
            + "izquierda / derecha girar" + CRLF
            + "Todas las fichas.")


# The squares the script walks to, with the neighbours read (the token is on
# the centre).
CASILLA_2 = "Casilla de Deportes " + CRLF + " Casilla central arriba" + CRLF + "Historia abajo" + CRLF
CASILLA_12 = "Casilla de Historia " + CRLF + "Deportes arriba" + CRLF + "Literatura abajo" + CRLF

# The first spoke, square by square from the centre outwards (a roll of d
# from the centre offers its d-th square first), described with player 1's
# token on it: (square, first line, the rest).
RADIO_1 = [
    (1, "Casilla de Cine ", [" Casilla central arriba", "Deportes abajo", ""]),
    (7, "Casilla de Deportes ", ["Cine arriba", "Historia abajo", ""]),
    (8, "Casilla de Historia ", ["Deportes arriba", "Literatura abajo", ""]),
    (9, "Casilla de Literatura ", ["Historia arriba", "Sociales abajo", ""]),
    (10, "Casilla de Sociales ", ["Literatura arriba", " quesito de Cotilleos abajo", ""]),
    (11, "Quesito de Cotilleos ", ["Sociales arriba", "Literatura derecha", "Cine izquierda"]),
]


def descripcion_radio_1(d):
    _, primera, resto = RADIO_1[d - 1]
    return CRLF.join([primera] + resto + ["Ficha del jugador 1"])


def opciones_desde_el_centro(d):
    """The move dialog's option lines for a roll of d from the centre."""
    if d == 1:
        return [ETIQUETAS[t] for t in range(1, 7)]
    lineas = []
    for radio in range(1, 7):
        tema = (radio + d - 2) % 6 + 1
        lineas.append(("Quesito " if d == 6 else "") + ETIQUETAS[tema] + " (abajo )")
    return lineas


def estadisticas_vacias():
    return ("Jugador 1." + CRLF + "De momento no tienes ningún quesito." + CRLF + CRLF
            + "Además, tus estadísticas de aciertos son: " + CRLF
            + "".join(ETIQUETAS[t] + ": 0/0 " + CRLF for t in range(1, 7)))


TURNO = CRLF + "Turno del jugador 1. Pulsa espacio para lanzar los dados."
MUY_BIEN = "Muy bien, sigue  así."
QUESITO_GANADO = "Has conseguido este quesito y ya tienes 1!! " + CRLF + "Ahora ve al centro para ganar!"
PIERDE_OCASION = ("Fallaste: has desaprovechado la ocasión de conseguir el quesito y ahora ya no "
                  "es tu turno.")

# The state of the game on request, one player on the centre without wedges.
NOMBRES = [e.strip() if e else e for e in ETIQUETAS]
QUESITOS = "Jugador 1, 0 de 1 quesito."
FICHAS = "Jugador 1: Casilla central."
PARTIDA = CRLF.join(["Partida de 1 jugador, 1 quesito para ganar."]
                    + ["%s: paquete %s." % (NOMBRES[t], PREGUNTAS[t].fichero) for t in range(1, 7)])
CERCANOS = ("Los quesitos que te faltan más cerca: " + ", ".join(NOMBRES[1:6]) + " y " + NOMBRES[6]
            + ", a 6 pasos.")


def destinos_con_quesito(d):
    """What C says first in the move dialog after a roll of d from the
    centre: a 6 reaches every wedge, spoke by spoke."""
    if d != 6:
        return "Ningún destino es casilla de quesito."
    temas = [(radio + 4) % 6 + 1 for radio in range(1, 7)]
    nombres = [NOMBRES[t] for t in temas]
    return "Destinos con quesito que te falta: " + ", ".join(nombres[:-1]) + " y " + nombres[-1] + "."


PROMPT_GUARDAR = ("Introduzca un nombre para guardar la partida actual: (si existe otra partida "
                  "con ese nombre se eliminará)")
PROMPT_CARGAR = "Introduzca el nombre de la partida que desea cargar:"


# ---------------------------------------------------------------- the session

class SesionPartida(oc.Sesion):
    """The session of orca_check.py, on a program folder made here."""

    def copiar_programa(self):
        """The whole program folder as it ships, with the packs and the
        settings of this check instead of its own."""
        origen = os.path.dirname(self.programa)
        destino = os.path.join(self.base, "ruletra")

        def fuera(carpeta, nombres):
            if os.path.basename(carpeta) == "preguntas":
                return nombres
            return [n for n in nombres
                    if n.lower() == "ruletra.ini" or n.lower().endswith(".sav")]

        shutil.copytree(origen, destino, ignore=fuera, symlinks=True)
        if not os.path.isfile(os.path.join(destino, "libruletra-sonido.so")):
            raise Fallo("la carpeta del programa no trae libruletra-sonido.so")
        for t in range(1, 7):
            p = PREGUNTAS[t]
            with open(os.path.join(destino, "preguntas", p.fichero + ".tgf"), "wb") as f:
                f.write(CRLF.join(p.lineas()).encode("cp1252"))
        with open(os.path.join(destino, "Ruletra.ini"), "wb") as f:
            f.write(ajustes().encode("cp1252"))
        self.carpeta_juego = destino
        return os.path.join(destino, os.path.basename(self.programa))

    def escribir(self, texto):
        self.comprobar_vivo()
        codigo, _ = self.xdotool("type", "--delay", "25", texto)
        if codigo != 0:
            raise Fallo("xdotool no pudo escribir %r" % texto)


# ---------------------------------------------------------------- the steps

def sin_punto(frase):
    """An utterance as the game wrote it: Orca ends a sentence that ends in a
    letter with a full stop of its own."""
    f = normal(frase)
    return f[:-1] if f.endswith(".") else f


class Partida:
    def __init__(self, sesion):
        self.sesion = sesion
        self.oido = sesion.oido
        # Every box title and announcement the run must speak, in order.
        self.esperados = []

    def inicio(self):
        return len(self.oido.frases)

    def dichas(self, desde):
        return [sin_punto(t) for t in self.oido.desde(desde)]

    def oir(self, paso, desde, avisos):
        oc.oir(self.sesion, paso, desde)
        self.esperados.extend(normal(a) for a in avisos)

    def anuncio(self, nombre, texto, desde):
        self.oir(oc.anuncio(nombre, texto), desde, ["notification " + texto])

    def caja(self, nombre, titulo, texto, desde):
        self.oir(oc.caja(nombre, titulo, texto), desde, ["alert " + titulo + "."])

    def una_vez(self, nombre, frase, desde):
        dicho = normal(" ".join(self.oido.desde(desde)))
        n = oc.veces(dicho, normal(frase))
        if n != 1:
            raise Fallo("%s: Orca dijo %d veces %r (debe decirlo una vez)\nlo que dijo:\n%s"
                        % (nombre, n, frase, self.oido.transcripcion(desde)))

    def tablero_nombrado(self, nombre, casilla, desde):
        """Back on the board, Orca names it after the square under the cursor."""
        if not self.oido.esperar(lambda: sin_punto(casilla) in self.dichas(desde), oc.PLAZO_FRASE):
            raise Fallo("%s: el tablero no se nombró %r al volver a él\nlo que dijo:\n%s"
                        % (nombre, casilla, self.oido.transcripcion(desde)))
        print("ok  %s" % nombre)

    def nada_anunciado(self, nombre, desde):
        self.oido.esperar_silencio()
        sobra = [t for t in self.dichas(desde) if t.startswith(("notification ", "alert "))]
        if sobra:
            raise Fallo("%s: no debía anunciarse nada y Orca dijo %r" % (nombre, sobra))

    def tecla(self, nombre):
        self.sesion.tecla(nombre)


def explorar_tablero(p):
    s = p.sesion
    desde = p.inicio()
    s.arrancar_programa()
    s.ventana("Ruletra")
    p.caja("la bienvenida", "Ruletra", BIENVENIDA, desde)

    desde = p.inicio()
    p.tecla("Return")
    s.ventana("RULETRA - Jugador 1")
    p.anuncio("el centro al abrirse la ventana", centro(1), desde)
    # The notification says where the cursor stands: the board, which is
    # named after that square, keeps quiet instead of saying it again.
    p.una_vez("la casilla central, una vez al abrirse la ventana", "Casilla central", desde)

    for tecla, nombre, texto in [
            ("Right", "Derecha en el centro", centro(2)),
            ("Up", "Arriba: la casilla 2", CASILLA_2),
            ("Down", "Abajo: la casilla 12", CASILLA_12),
            ("F2", "F2: vecinas desactivadas", "leer casillas anexas  desactivado"),
            ("F2", "F2 otra vez: vecinas activadas", "leer casillas anexas  activado"),
            ("q", "Q: los quesitos de cada jugador", QUESITOS),
            ("f", "F: la ficha de cada jugador", FICHAS),
            ("p", "P: cómo es la partida", PARTIDA),
            ("c", "C: el quesito que falta más cerca", CERCANOS)]:
        desde = p.inicio()
        p.tecla(tecla)
        p.anuncio(nombre, texto, desde)

    desde = p.inicio()
    p.tecla("e")
    p.caja("E: el estado del jugador", "Ruletra", estadisticas_vacias(), desde)
    desde = p.inicio()
    p.tecla("Return")
    p.tablero_nombrado("cerrado el estado, el tablero nombra la casilla 12", "Casilla de Historia ",
                       desde)
    p.nada_anunciado("cerrado el estado", desde)


def tirar(p):
    """Rolls from the centre and takes the first option. Returns the roll."""
    desde = p.inicio()
    p.tecla("space")

    def dado():
        for t in p.dichas(desde):
            m = re.match(r"(\d) dialog\b", t)
            if m:
                return int(m.group(1))
        return None

    if not p.oido.esperar(lambda: dado() is not None, PLAZO_TIRADA):
        p.sesion.comprobar_vivo()
        raise Fallo("la tirada: no se abrió el diálogo de movimiento\nlo que dijo Orca:\n%s"
                    % p.oido.transcripcion(desde))
    d = dado()
    lineas = opciones_desde_el_centro(d)
    # The title is the die, then the whole prompt, then the first option
    # as the focused button.
    fragmentos = (["%d dialog" % d, "Lanzas el dado y sacas un %d." % d, "Puedes ir a casillas de:"]
                  + lineas + ["Elige una opción.", lineas[0] + " push button"])
    p.oir(oc.Paso("la tirada de un %d: el diálogo dice el dado y las opciones" % d, fragmentos,
                  lineas[0] + " push button"), desde, [])
    p.oido.esperar_silencio()
    # The state on request, in the dialog too; the focus stays where it was.
    desde = p.inicio()
    p.tecla("c")
    p.anuncio("C en el diálogo de mover: los destinos con quesito y el más cercano",
              destinos_con_quesito(d) + CRLF + CERCANOS, desde)
    desde = p.inicio()
    p.tecla("q")
    p.anuncio("Q en el diálogo de mover: los quesitos", QUESITOS, desde)
    return d, lineas[0]


def contestar(p, d, primera):
    """Takes the first option of a roll of d from the centre and answers the
    question with option 1."""
    casilla, nombre_casilla, _ = RADIO_1[d - 1]
    if "casilla de dados" in primera or "Casilla central" in primera:
        raise Fallo("desde el centro la primera opción es una casilla de categoría, no %r" % primera)
    tema = d  # the d-th square of the first spoke is of category d
    q = PREGUNTAS[tema]

    desde = p.inicio()
    p.tecla("Return")
    llegada = descripcion_radio_1(d)
    titulo = "Pregunta de " + ETIQUETAS[tema] + ". " + q.texto + " dialog"
    opcion_1 = "1 de %d. %s" % (len(q.opciones), q.opciones[0])
    opcion_2 = "2 de %d. %s" % (len(q.opciones), q.opciones[1])
    lineas = llegada.split(CRLF)
    p.oir(oc.Paso("la llegada a la casilla %d y la pregunta" % casilla,
                  ["notification " + lineas[0]] + lineas[1:]
                  + [titulo, "Respuesta read only text", opcion_1],
                  "notification " + llegada), desde, ["notification " + llegada])
    p.una_vez("la pregunta, una vez", q.texto, desde)
    p.una_vez("la primera opción, una vez", opcion_1, desde)

    desde = p.inicio()
    p.tecla("Down")
    p.oir(oc.Paso("Abajo lee la segunda opción con su lugar", [opcion_2], opcion_2), desde, [])
    desde = p.inicio()
    p.tecla("Up")
    p.oir(oc.Paso("Arriba vuelve a la primera", [opcion_1], opcion_1), desde, [])

    desde = p.inicio()
    p.tecla("Return")
    p.caja("el veredicto", "Ruletra", q.veredicto(1), desde)

    acertada = q.correcta == 1
    es_quesito = primera.startswith("Quesito ")
    desde = p.inicio()
    p.tecla("Return")
    if acertada and es_quesito:
        # The sentence is spoken before the wedge's box opens over it.
        anuncio = oc.anuncio("acertada: muy bien", MUY_BIEN)
        caja = oc.caja("el quesito ganado", "Ruletra", QUESITO_GANADO)
        p.oir(oc.Paso("acertada en el quesito: muy bien y la caja del quesito",
                      anuncio.fragmentos + caja.fragmentos, anuncio.una_vez), desde,
              ["notification " + MUY_BIEN, "alert Ruletra."])
        desde = p.inicio()
        p.tecla("Return")
    elif acertada:
        p.anuncio("acertada: muy bien", MUY_BIEN, desde)
    else:
        p.anuncio("fallada: pierde el turno",
                  (PIERDE_OCASION if es_quesito else "Fallaste, pierdes el turno.") + TURNO, desde)
    p.tablero_nombrado("de vuelta al tablero, nombrado como la casilla de la ficha",
                       nombre_casilla, desde)
    return llegada


def guardar_y_cargar(p, llegada):
    s = p.sesion
    desde = p.inicio()
    p.tecla("F3")
    p.oir(oc.Paso("F3: la caja para guardar",
                  ["Guardar Partida dialog", PROMPT_GUARDAR + " text"], "Guardar Partida dialog"),
          desde, [])
    desde = p.inicio()
    s.escribir(NOMBRE_PARTIDA)
    p.tecla("Return")
    p.anuncio("la partida guardada", "PARTIDA GUARDADA", desde)
    if not os.path.isfile(os.path.join(s.carpeta_juego, NOMBRE_PARTIDA + ".sav")):
        raise Fallo("no se escribió %s.sav en la carpeta del juego" % NOMBRE_PARTIDA)

    desde = p.inicio()
    p.tecla("F4")
    p.oir(oc.Paso("F4: la caja para cargar",
                  ["Cargar partida dialog", PROMPT_CARGAR + " text"], "Cargar partida dialog"),
          desde, [])
    desde = p.inicio()
    s.escribir(NOMBRE_PARTIDA)
    p.tecla("Return")
    # The load writes " partida cargada..." and then describes the token's
    # square in the same event: both are spoken, in order, in one
    # announcement, and the square's name once.
    p.anuncio("la partida cargada y la casilla de la ficha",
              " partida cargada. Turno del jugador 1" + CRLF + llegada, desde)
    p.una_vez("la casilla de la ficha, una vez tras cargar", llegada.split(CRLF)[0], desde)


def comprobar(sesion):
    p = Partida(sesion)
    explorar_tablero(p)
    d, primera = tirar(p)
    llegada = contestar(p, d, primera)
    guardar_y_cargar(p, llegada)

    # Over the whole run: every box and every announcement once, in order,
    # and nothing more of either kind.
    oidas = [sin_punto(t) for t in p.oido.desde(0)
             if normal(t).startswith(("alert ", "notification "))]
    esperadas = [sin_punto(e) for e in p.esperados]
    if oidas != esperadas:
        raise Fallo("los avisos y anuncios de la partida no son los esperados\n"
                    "esperados:\n%s\noídos:\n%s\ntodo lo dicho:\n%s"
                    % ("\n".join("  " + e for e in esperadas),
                       "\n".join("  " + o for o in oidas), p.oido.transcripcion()))
    print("ok  cada aviso y cada anuncio, una vez y en orden (dado: %d)" % d)

    # What ships loaded: the sound module and Qt's Spanish texts say on
    # standard error when they do not.
    with open(sesion.registro_programa, encoding="utf-8", errors="replace") as f:
        errores = [l.strip() for l in f if l.startswith("ruletra: no se pudo cargar")]
    if errores:
        raise Fallo("el programa no cargó lo que trae:\n%s" % "\n".join(errores))
    print("ok  el módulo de sonido y la traducción cargaron")


def main():
    return oc.ejecutar(__doc__, SesionPartida, comprobar, "Orca dijo toda la partida", PLAZO_TOTAL)


if __name__ == "__main__":
    sys.exit(main())
