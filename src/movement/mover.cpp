// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's move routines: Form1::MoverFicha and Form1::ReiniciarPartida.
#include "movement/dialog.h"
#include "shell/form1.h"

namespace ruletra {

void Form1::MoverFicha() {
  Dialog& dialog = DialogMover();
  dialog.ColocarSobreForm1();
  dialog.Mensaje = TextoDestinos;
  // The player chose to quit: the roll ends here and the token stays.
  if (!P.ventanas.MostrarModal(dialog)) return;
  const int16_t destino = Estado.OpcionElegida;
  if (destino < 0 || destino >= kNumCasillas) return;

  // One jump, and the board cursor stands on the token.
  PosicionCursor = destino;
  PosicionFicha[JugadorActual] = destino;
  DescribirCasilla();

  const Casilla& c = Tablero[size_t(destino)];
  if (c.EsDados) {
    // The same player rolls again: the turn stays.
    EscribirTexto1("Vuelve  a tirar los dados.");
  } else if (destino != 0) {
    ResultadoPregunta(c.Tema);
  } else {
    PruebaFinal();
  }
}

void Form1::ReiniciarPartida() {
  PosicionFicha.fill(0);
  // The same players: wedges and statistics cleared, the tables keep their
  // size.
  Estado.DimensionarTablas(Estado.NumJugadores);
  JugadorActual = 1;
  PonerTitulo();
  PosicionCursor = 0;
  EscribirTexto1(TextoPartida(true));
  DescribirCasilla();
}

}  // namespace ruletra
