// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's final test: Form1::PruebaFinal and Form1::ElegirCategoria.
#include "movement/dialog.h"
#include "questions/dialog1.h"
#include "shell/form1.h"
#include "shell/textos.h"

namespace ruletra {

// Offers categories in the move dialog; false when the program is ending.
bool Form1::ElegirCategoria(int16_t titulo, const std::string& prompt, const bool (&usada)[7]) {
  std::string mensaje = prompt;
  std::string lista;
  for (int i = 1; i <= 6; ++i) {
    if (usada[i]) continue;
    mensaje += NombreTema(i) + CRLF;
    // Each number is closed by an underscore: with categories 2 and 5 used, the list is
    // "1_3_4_6_".
    lista += std::to_string(i) + "_";
  }
  Estado.ListaDestinos = lista;
  Dialog& d = DialogMover();
  // Both callers pass a negative number here, -1 for a single question and -2 for the test, in the
  // field that is named for the dice value.
  d.ValorEnDado = titulo;
  d.Mensaje = mensaje;
  return P.ventanas.MostrarModal(d);
}

void Form1::PruebaFinal() {
  auto& e = Estado;
  const int j = JugadorActual;
  bool usada[7] = {};

  // Below the required number of wedges the visit is worth one ordinary question; from that number
  // on, the test below is played.
  if (e.NumQuesitos[j] < e.QuesitosParaGanar) {
    // Not enough wedges yet: one question, no wedge at stake.
    if (!ElegirCategoria(
            -1, std::string("Elija sobre qué categoría quiere que se le haga la pregunta:") + CRLF,
            usada)) {
      return;
    }
    const int c = e.OpcionElegida;
    const Pregunta r = Preguntar(c, true);
    // Terminando and NoHecha match neither branch, so they count nothing and leave the turn where
    // it is. A right answer also keeps the turn; only a miss passes it.
    if (r == Pregunta::Acertada) {
      SumarUno(e.Acertadas(c, j));
      SumarUno(e.Preguntadas(c, j));
      EscribirTexto1(kMuyBien);
    } else if (r == Pregunta::Fallada) {
      SumarUno(e.Preguntadas(c, j));
      EscribirTexto1(kFallaste);
      PasarTurno(true);
    }
    return;
  }

  // Clears the message area without adding to the history, since Mensajes::Nuevo ignores an empty
  // text.
  EscribirTexto1("");
  int acertadas = 0;
  int hechas = 0;
  while (true) {
    const std::string prompt =
        "Lleva" + std::to_string(acertadas) + " preguntas acertadas de " + std::to_string(hechas) +
        " preguntas realizadas y deberá acertar al menos cuatro de seis para ganar." + CRLF +
        "Elija la categoría sobre la que quiere contestar a la " +
        (hechas == 0 ? "primera pregunta:" : " siguiente pregunta:") + CRLF;
    if (!ElegirCategoria(-2, prompt, usada)) return;
    const int c = e.OpcionElegida;
    // Marked before the question is asked, so a category comes up once per test. The array is
    // local: a new attempt starts with all six free.
    usada[c] = true;
    // The main window stays on screen during the final test.
    const Pregunta r = Preguntar(c, false);
    if (r == Pregunta::Terminando || r == Pregunta::NoHecha) return;
    if (r == Pregunta::Acertada) ++acertadas;
    ++hechas;
    // Four right out of six allows two misses. At 2 right of 5 asked the difference is 3, and the
    // one question left could only bring the total to 3.
    if (hechas - acertadas >= 3) {
      P.ventanas.MsgBox(
          "Con este error se hace imposible superar la prueba. Deje la casilla central y vuelva de "
          "nuevo a ella para intentarlo otra vez.",
          Botones::Aceptar, Icono::Ninguno, kTituloPrograma);
      return;
    }
    // The loop ends by the sixth question at the latest: six asked with fewer than three misses
    // means at least four right. ElegirCategoria is therefore not called with an empty list.
    if (acertadas >= 4) break;
  }

  P.mp2.Open(RutaPrograma("sonidos/aplauso3.wav"));
  if (P.ventanas.MsgBox("Enhorabuena, Ha ganado la partida!!!", Botones::Aceptar, Icono::Ninguno,
                        kTituloPrograma) == Respuesta::Terminando) {
    return;
  }
  // The answers of the test stayed in the local counters, so the statistics shown here do not
  // include them.
  if (!MostrarEstadisticas()) return;
  const Respuesta otra = P.ventanas.MsgBox("Desea jugar otra partida?", Botones::SiNo,
                                           Icono::Ninguno, "Final de partida");
  if (otra == Respuesta::Terminando) return;
  if (otra == Respuesta::No) {
    SolicitarCierre();
    return;
  }
  ReiniciarPartida();
}

}  // namespace ruletra
