// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/casilla.h"

namespace ruletra {

namespace {

// Numbers the squares and links them by index: centre 0, first squares 1 to 6, the rest of the
// spokes 7 to 36, ring 37 to 78. The spokes come first because the ring starts from their finished
// wedges. Envolver keeps categories within 1 to 6, so 7 becomes 1.
int16_t Envolver(int v) { return int16_t(v > 6 ? v - 6 : v); }

}  // namespace

void ConstruirTablero(TablaCasillas& t) {
  t[0].Indice = 0;
  t[0].EsCentro = -1;
  t[0].Tema = 0;

  for (int j = 1; j <= 6; ++j) {
    t[j].Indice = int16_t(j);
    t[j].Tema = int16_t(j);
  }

  // Spokes: five squares outward from each first square, the last a wedge.
  int n = 6;
  for (int j = 1; j <= 6; ++j) {
    t[j].Abajo = int16_t(n + 1);
    Casilla anterior = t[j];
    for (int k = 1; k <= 5; ++k) {
      Casilla c = anterior;
      c.Indice = int16_t(n + 1);
      c.Arriba = anterior.Indice;
      c.Tema = Envolver(anterior.Tema + 1);
      if (k < 5) {
        c.Abajo = int16_t(n + 2);
      } else {
        c.EsQuesito = -1;
        c.Abajo = 0;
      }
      t[n + 1] = c;
      anterior = c;
      ++n;
    }
  }

  // Ring: seven squares after each wedge, two of them roll-again squares.
  for (int tt = 0; tt <= 5; ++tt) {
    // The wedges are 11, 16, 21, 26, 31 and 36.
    const int w = 5 * tt + 11;
    // The last ring square of the previous pass; wedge 11 has none yet and is closed after the
    // loop with 78.
    if (w != 11) t[w].Derecha = int16_t(n);
    t[w].Izquierda = int16_t(n + 1);
    int corriente = t[w].Tema;
    Casilla anterior = t[w];
    for (int k = 1; k <= 7; ++k) {
      Casilla c = anterior;
      c.EsQuesito = 0;
      c.EsDados = 0;
      c.Arriba = 0;
      c.Derecha = anterior.Indice;
      c.Indice = int16_t(n + 1);
      c.Izquierda = int16_t(k < 7 ? n + 2 : (tt < 5 ? 5 * tt + 16 : 11));
      if (k == 2 || k == 6) {
        c.EsDados = -1;
        c.Tema = 8;
        // Roll-again squares use up no category: after wedge 11 (6) come 1, dice, 2, 3, 4, dice,
        // 5.
        corriente = Envolver(t[w].Tema + (k == 2 ? 1 : 4));
      } else {
        corriente = Envolver(corriente + 1);
        c.Tema = int16_t(corriente);
      }
      t[n + 1] = c;
      anterior = c;
      ++n;
    }
  }
  t[11].Derecha = int16_t(n);
}

}  // namespace ruletra
