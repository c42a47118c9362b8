// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's verdict: Form1::Preguntar, Form1::ResultadoPregunta and Form1::PasarTurno.
#include "movement/dialog.h"
#include "questions/dialog1.h"
#include "shell/form1.h"
#include "shell/textos.h"

namespace ruletra {

Form1::Pregunta Form1::Preguntar(int tema, bool ocultarPrincipal) {
  Dialog1& d = DialogPregunta();
  d.NTema(tema);
  if (ocultarPrincipal) MostrarPrincipal(false);
  // On this exit the main window stays hidden if it was hidden above; callers must stop without
  // touching the game.
  if (!P.ventanas.MostrarModal(d)) return Pregunta::Terminando;
  if (ocultarPrincipal) MostrarPrincipal(true);
  // Checked before the answer, because RespuestaCorrecta has a meaning for the caller only when a
  // question was really put.
  if (!d.PreguntaHecha()) {
    // Nothing is counted for a question that could not be asked.
    EscribirTexto1(kPreguntaNoHecha);
    return Pregunta::NoHecha;
  }
  return d.RespuestaCorrecta() ? Pregunta::Acertada : Pregunta::Fallada;
}

void Form1::PasarTurno(bool conTitulo) {
  // Players run from 1 to NumJugadores and wrap: with three players, 1, 2, 3 and then 1 again. A
  // single player gets the turn back.
  JugadorActual = int16_t(JugadorActual >= Estado.NumJugadores ? 1 : JugadorActual + 1);
  if (conTitulo) PonerTitulo();
  // Appended rather than written, so the result of the last answer and the new turn form one
  // message in the history.
  AnadirTexto1(std::string(CRLF) + "Turno del jugador " + std::to_string(JugadorActual) +
               ". Pulsa espacio para lanzar los dados.");
  // Must follow the change of JugadorActual: the cursor jumps to the token of the player whose
  // turn begins.
  PosicionCursor = PosicionFicha[JugadorActual];
}

void Form1::ResultadoPregunta(int t) {
  const Pregunta r = Preguntar(t, true);
  // Returning before PasarTurno leaves the same player on turn when no question could be asked.
  if (r == Pregunta::Terminando || r == Pregunta::NoHecha) return;

  auto& e = Estado;
  const int j = JugadorActual;
  const Casilla& casilla = Tablero[PosicionCursor];
  // The statistics go by t, the category asked, while the wedge goes by the category of the square
  // under the cursor. PosicionCursor must therefore still be on the square being played.
  const int c = casilla.Tema;

  if (r == Pregunta::Acertada) {
    SumarUno(e.Acertadas(t, j));
    SumarUno(e.Preguntadas(t, j));
    // The area gets its final text at once: a sentence written and then
    // repeated in the next text would be heard twice.
    if (casilla.EsQuesito && e.Quesitos(c, j)) {
      EscribirTexto1(std::string("Has acertado manteniendo este quesito") + CRLF + kMuyBien);
      return;
    }
    EscribirTexto1(kMuyBien);
    if (!casilla.EsQuesito) return;
    // The flag and the count must change together. The test above has already left for a wedge the
    // player holds, so none is counted twice.
    e.Quesitos(c, j) = true;
    ++e.NumQuesitos[j];
    P.mp2.Open(RutaPrograma("sonidos/aplauso1.wav"));
    std::string s =
        "Has conseguido este quesito y ya tienes " + std::to_string(e.NumQuesitos[j]) + "!! ";
    // With 3 needed, the second wedge leaves 1 and the third leaves 0. Further wedges give a
    // negative number and add no hint.
    const int faltan = e.QuesitosParaGanar - e.NumQuesitos[j];
    if (faltan == 0) {
      s += std::string(CRLF) + "Ahora ve al centro para ganar!";
    } else if (faltan == 1) {
      s += std::string(CRLF) + " consigue uno más y podrás ir al centro para ganar.";
    }
    P.ventanas.MsgBox(s, Botones::Aceptar, Icono::Ninguno, kTituloPrograma);
    return;
  }

  SumarUno(e.Preguntadas(t, j));
  // Has to be read before the block below clears the flag; otherwise a player losing a wedge would
  // be told of a missed chance to win it.
  if (casilla.EsQuesito && !e.Quesitos(c, j)) {
    EscribirTexto1(
        "Fallaste: has desaprovechado la ocasión de conseguir el quesito y ahora ya no es tu "
        "turno.");
  } else {
    EscribirTexto1(kFallaste);
  }
  if (casilla.EsQuesito) {
    if (e.Quesitos(c, j)) {
      e.Quesitos(c, j) = false;
      --e.NumQuesitos[j];
      // Taken after the decrement, so it is what remains: from 3 wedges the box says that 2 are
      // left.
      const int n = e.NumQuesitos[j];
      std::string s = "Al fallar esa pregunta has perdido este quesito que ya tenías.";
      if (n == 0) {
        s += " y vuelves a estar como al principio, sin ningún quesito";
      } else if (n == 1) {
        s += " y sólo te queda uno";
      } else {
        s += " y sólo te quedan " + std::to_string(n);
      }
      s += " Ten más cuidado la próxima vez";
      if (P.ventanas.MsgBox(s, Botones::Aceptar, Icono::Ninguno, kTituloPrograma) ==
          Respuesta::Terminando) {
        return;
      }
    }
  }
  // The title names the new player before the window is heard again.
  PasarTurno(true);
}

}  // namespace ruletra
