#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a player trips over by ear, each checked through Orca's own words.

Two players, every category labelled, one two-option question per category
(orca_partida.py's packs), and a saved game in which player 1 holds all six
wedges on square 39, three steps from one wedge and five from another. The
steps, each asserting what Orca says (every line once and in order):

- the welcome and the centre: the centre said once, not again as the board;
- F5, PageUp, PageDown and End on the board: the messages again, with their
  place;
- F4: " partida cargada..." and the square in one announcement;
- a roll with E pressed during the dice sound: the move dialog waits for the
  report to close; F5 in the move dialog says the prompt, once and without
  the dialog before it;
- the question: Up/Down and digits say the option with its place (a digit
  once, without the dialog before it), F5 the
  question; a wrong answer passes the turn and the window comes back named
  after player 2; on a wedge held, "Fallaste, pierdes el turno." once, before
  the box, and the turn after it. The die is random: the game is loaded
  again until a roll offers a wedge;
- the options dialog: Down in "Categorías" says its own item, never another
  list; after it the new game's players and wedges and the centre, once.

    /usr/bin/python3 orca_oido.py --programa build/ruletra/ruletra [--conservar]
"""

import ast
import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_check as oc  # noqa: E402
import orca_partida as op  # noqa: E402

from orca_check import CRLF, Fallo, normal  # noqa: E402

NOMBRE = "oido"
CASILLA = 39
# Rolls until one offers a wedge: a third of the rolls from square 39 do,
# so 24 fail together about once in 17,000 runs.
INTENTOS = 24
PLAZO_TOTAL = 480.0

CASILLA_39 = ("Casilla de Deportes " + CRLF + " casilla de dados derecha" + CRLF
              + "Historia izquierda" + CRLF + "Ficha del jugador 1")
CARGADA = " partida cargada. Turno del jugador 1"
TURNO_2 = "Turno del jugador 2. Pulsa espacio para lanzar los dados."
FALLASTE = "Fallaste, pierdes el turno."
PERDIDO = ("Al fallar esa pregunta has perdido este quesito que ya tenías. y sólo te quedan 5"
           " Ten más cuidado la próxima vez")


def ajustes():
    lineas = ["2,6"]
    for t in range(1, 7):
        lineas.append('"%s","%s",%d' % (op.PREGUNTAS[t].fichero, op.ETIQUETAS[t], t))
    return CRLF.join(lineas) + CRLF


def partida():
    lineas = ["2,6,1"]
    for t in range(1, 7):
        lineas.append('"%s","%s",%d' % (op.PREGUNTAS[t].fichero, op.ETIQUETAS[t], t))
    lineas += ["%d,6" % CASILLA] + ["#TRUE#,0,0"] * 6
    lineas += ["0,0"] + ["#FALSE#,0,0"] * 6
    return CRLF.join(lineas) + CRLF


class SesionOido(op.SesionPartida):
    def copiar_programa(self):
        ejecutable = super().copiar_programa()
        # The sound module too: the dice sound must really last.
        origen = os.path.dirname(self.programa)
        for nombre in os.listdir(origen):
            if nombre.endswith(".so"):
                shutil.copy2(os.path.join(origen, nombre), self.carpeta_juego)
        # The same question many times over: no roll runs the deck out.
        for t in range(1, 7):
            q = op.PREGUNTAS[t]
            with open(os.path.join(self.carpeta_juego, "preguntas", q.fichero + ".tgf"), "wb") as f:
                f.write(CRLF.join(q.lineas() * (INTENTOS + 2)).encode("cp1252"))
        with open(os.path.join(self.carpeta_juego, "Ruletra.ini"), "wb") as f:
            f.write(ajustes().encode("cp1252"))
        with open(os.path.join(self.carpeta_juego, NOMBRE + ".sav"), "wb") as f:
            f.write(partida().encode("cp1252"))
        return ejecutable


def nunca(p, nombre, frases, desde):
    dicho = normal(" ".join(p.oido.desde(desde)))
    for f in frases:
        if normal(f) in dicho:
            raise Fallo("%s: Orca dijo %r y no debía\nlo que dijo:\n%s"
                        % (nombre, f, p.oido.transcripcion(desde)))


def paso(p, nombre, tecla, fragmentos, una_vez, avisos=()):
    desde = p.inicio()
    if tecla:
        p.tecla(tecla)
    p.oir(oc.Paso(nombre, fragmentos, una_vez), desde, list(avisos))
    return desde


def anuncio(p, nombre, tecla, texto):
    desde = p.inicio()
    if tecla:
        p.tecla(tecla)
    p.anuncio(nombre, texto, desde)
    return desde


def arrancar(p):
    s = p.sesion
    desde = p.inicio()
    s.arrancar_programa()
    s.ventana("Ruletra")
    paso(p, "la bienvenida", None, ["alert Ruletra", "Partida de 2 jugadores"], "alert Ruletra",
         ["alert Ruletra."])
    desde = p.inicio()
    p.tecla("Return")
    s.ventana("RULETRA - Jugador 1")
    p.anuncio("el centro al abrirse la ventana", op.centro(1), desde)
    p.una_vez("tras la bienvenida, la casilla central una vez (no también el tablero)",
              "Casilla central", desde)


def repetir(p):
    anuncio(p, "F5 repite el último mensaje", "F5", op.centro(1))
    anuncio(p, "Derecha en el centro", "Right", op.centro(2))
    anuncio(p, "Re Pág: el mensaje anterior con su lugar", "Prior", "1 de 2. " + op.centro(1))
    anuncio(p, "Re Pág en el primero: el mismo otra vez", "Prior", "1 de 2. " + op.centro(1))
    anuncio(p, "Av Pág: el siguiente", "Next", "2 de 2. " + op.centro(2))
    anuncio(p, "Re Pág y Fin: el más reciente", "Prior", "1 de 2. " + op.centro(1))
    anuncio(p, "Fin: el más reciente", "End", "2 de 2. " + op.centro(2))


def cargar(p):
    paso(p, "F4: la caja para cargar", "F4", ["Cargar partida dialog"], "Cargar partida dialog")
    desde = p.inicio()
    p.sesion.escribir(NOMBRE)
    p.tecla("Return")
    p.anuncio("cargar dice la carga y la casilla, en un anuncio", CARGADA + CRLF + CASILLA_39, desde)
    p.una_vez("tras cargar, la casilla una vez", "Casilla de Deportes", desde)
    # Orca's own list of past notifications holds the text, not an empty
    # entry (the wrapper writes each entry into the debug file).
    esperada = normal(CARGADA + CRLF + CASILLA_39)
    if not p.oido.esperar(lambda: any(normal(ast.literal_eval(g)) == esperada for g in p.oido.guardadas), 5):
        raise Fallo("la lista de notificaciones de Orca no guardó el texto de la carga: %r"
                    % p.oido.guardadas[-3:])


def opciones_de(utterance):
    """The option lines of a move dialog's speech."""
    m = re.search(r"Puedes ir a casillas de:\n(.*?)\n\s*\nElige una opción", utterance, re.S)
    if not m:
        raise Fallo("el diálogo de mover no dijo sus opciones: %r" % utterance)
    return m.group(1).split("\n")


def tirar(p, con_informe):
    """Rolls; with `con_informe` the report is opened during the dice sound.
    Returns the die and the options as spoken."""
    desde = p.inicio()
    p.tecla("space")
    if con_informe:
        time.sleep(0.3)
        p.tecla("e")
        paso(p, "E durante el sonido del dado: el informe", None,
             ["alert Ruletra", "Jugador 1."], "alert Ruletra", ["alert Ruletra."])
        # The sound (1 s) ends while the report is open: nothing opens over it.
        time.sleep(2.5)
        p.oido.leer()
        if any(re.match(r"\d dialog", t) for t in p.oido.desde(desde)):
            raise Fallo("el diálogo de mover se abrió sobre el informe\nlo que dijo:\n%s"
                        % p.oido.transcripcion(desde))
        desde = p.inicio()
        p.tecla("Return")

    def dialogo():
        for t in p.oido.desde(desde):
            if re.match(r"\d dialog", t):
                return t
        return None

    if not p.oido.esperar(lambda: dialogo() is not None, op.PLAZO_TIRADA):
        p.sesion.comprobar_vivo()
        raise Fallo("la tirada: no se abrió el diálogo de movimiento\nlo que dijo:\n%s"
                    % p.oido.transcripcion(desde))
    texto = dialogo()
    d = int(texto[0])
    opciones = opciones_de(texto)
    p.oido.esperar_silencio()
    return d, opciones


def contestar_mal(p, tema, quesito):
    """The question of `tema`: its options with their place, digits, F5; then
    the wrong answer."""
    q = op.PREGUNTAS[tema]
    n = len(q.opciones)
    lugar = ["%d de %d. %s" % (i + 1, n, o) for i, o in enumerate(q.opciones)]
    paso(p, "Abajo: la segunda opción con su lugar", "Down", [lugar[1]], lugar[1])
    desde = paso(p, "la cifra 1: la primera opción, sin contestar", "1",
                 ["notification " + lugar[0]], "notification " + lugar[0])
    # Only the notification's text: not the dialog first, nor the option twice.
    p.oido.esperar_silencio()
    p.una_vez("la cifra 1: la opción una vez", lugar[0], desde)
    nunca(p, "la cifra 1: no se dice antes el diálogo", [" dialog"], desde)
    paso(p, "F5 en la pregunta: la pregunta y la opción", "F5",
         ["notification " + q.texto, lugar[0]], "notification " + q.texto)
    mala = 2 if q.correcta == 1 else 1
    paso(p, "la cifra de la opción mala", str(mala), ["notification " + lugar[mala - 1]],
         "notification " + lugar[mala - 1])
    paso(p, "el veredicto", "Return", ["alert Ruletra", q.veredicto(mala)], "alert Ruletra",
         ["alert Ruletra."])
    desde = p.inicio()
    if quesito:
        # The miss is said before the wedge's box, the turn after it.
        p.tecla("Return")
        p.oir(oc.Paso("el quesito perdido", ["notification " + FALLASTE, "alert Ruletra", PERDIDO],
                      "notification " + FALLASTE), desde, ["notification " + FALLASTE, "alert Ruletra."])
        p.tecla("Return")
        p.oir(oc.Paso("tras la caja, el turno y la ventana del jugador 2",
                      ["notification " + TURNO_2, "RULETRA - Jugador 2"], "notification " + TURNO_2),
              desde, ["notification " + TURNO_2])
        p.una_vez("\"Fallaste, pierdes el turno.\" una vez", FALLASTE, desde)
    else:
        p.tecla("Return")
        texto = FALLASTE + CRLF + TURNO_2
        p.oir(oc.Paso("fallada: el turno y la ventana del jugador 2",
                      ["notification " + FALLASTE, TURNO_2, "RULETRA - Jugador 2"],
                      "notification " + FALLASTE), desde, ["notification " + texto])
    p.oido.esperar_silencio()
    nunca(p, "tras pasar el turno la ventana no vuelve con el jugador anterior",
          ["RULETRA - Jugador 1"], desde)


def jugar_hasta_perder_un_quesito(p):
    for intento in range(INTENTOS):
        d, opciones = tirar(p, con_informe=intento == 0)
        if intento == 0:
            desde = paso(p, "F5 en el diálogo de mover: el prompt", "F5",
                         ["notification Lanzas el dado y sacas un %d." % d,
                          "Puedes ir a casillas de:", opciones[0], "Elige una opción."],
                         "notification Lanzas el dado y sacas un %d." % d)
            p.oido.esperar_silencio()
            p.una_vez("F5 en el diálogo de mover: los destinos una vez",
                      "Puedes ir a casillas de:", desde)
            nunca(p, "F5 en el diálogo de mover: no se dice antes el diálogo", [" dialog"], desde)
        elegida = next((i for i, o in enumerate(opciones) if o.startswith("Quesito ")), None)
        quesito = elegida is not None
        if not quesito:
            elegida = next((i for i, o in enumerate(opciones)
                            if "casilla de dados" not in o and "Casilla central" not in o), 0)
        for _ in range(elegida):
            p.tecla("Tab")
        p.oido.esperar_silencio()
        nombre = opciones[elegida].split(" (")[0].strip()
        tema = next(t for t in range(1, 7) if op.ETIQUETAS[t].strip() == nombre.replace("Quesito ", "").strip())
        desde = p.inicio()
        p.tecla("Return")
        titulo = "Pregunta de " + op.ETIQUETAS[tema] + ". " + op.PREGUNTAS[tema].texto + " dialog"
        p.oir(oc.Paso("la llegada y la pregunta (intento %d, dado %d)" % (intento + 1, d),
                      ["notification ", titulo, "1 de 2. " + op.PREGUNTAS[tema].opciones[0]], titulo),
              desde, [])
        contestar_mal(p, tema, quesito)
        if quesito:
            print("ok  un quesito perdido en el intento %d" % (intento + 1))
            return
        cargar(p)
    raise Fallo("en %d tiradas ninguna ofreció un quesito" % INTENTOS)


def opciones_dialogo(p):
    s = p.sesion
    paso(p, "Control O: la pregunta", "ctrl+o", ["alert Opciones Ruletra"], "alert Opciones Ruletra")
    paso(p, "Sí: el diálogo de opciones", "Return", ["Opciones dialog", "Número de jugadores"],
         "Opciones dialog")
    desde = paso(p, "Alt C: la lista de categorías", "alt+c", ["Categorías", "UNO"], "Categorías")
    desde = p.inicio()
    p.tecla("Down")
    p.oir(oc.Paso("Abajo en Categorías dice su fila", ["DOS"], "DOS"), desde, [])
    nunca(p, "Abajo en Categorías no nombra otra lista",
          ["Texto de la casilla", "Ficheros de preguntas", "Deportes"], desde)
    desde = p.inicio()
    p.tecla("Up")
    p.oir(oc.Paso("Arriba en Categorías", ["UNO"], "UNO"), desde, [])
    nunca(p, "Arriba en Categorías no nombra otra lista",
          ["Texto de la casilla", "Ficheros de preguntas", "Cine"], desde)
    desde = p.inicio()
    p.tecla("alt+e")
    s.ventana("RULETRA - Jugador 1")
    # A new game all the same: its players and wedges, then the centre.
    p.anuncio("cancelado: la partida nueva y el centro",
              "Nueva partida de 1 jugador, 6 quesitos para ganar." + CRLF + op.centro(2), desde)
    p.una_vez("tras las opciones, la casilla central una vez", "Casilla central", desde)


def comprobar(sesion):
    p = op.Partida(sesion)
    arrancar(p)
    repetir(p)
    cargar(p)
    jugar_hasta_perder_un_quesito(p)
    opciones_dialogo(p)


def main():
    return oc.ejecutar(__doc__, SesionOido, comprobar, "Orca dijo lo esperado", PLAZO_TOTAL)


if __name__ == "__main__":
    sys.exit(main())
