// SPDX-License-Identifier: GPL-3.0-or-later
// A square of the board and the board itself.
#pragma once

#include <array>
#include <cstdint>

namespace ruletra {

// Nine 16-bit fields; flags are -1 (true) or 0 (false).
struct Casilla {
  int16_t Indice = 0;
  int16_t EsQuesito = 0;
  int16_t EsCentro = 0;
  int16_t EsDados = 0;
  int16_t Tema = 0;
  int16_t Izquierda = 0;
  int16_t Derecha = 0;
  int16_t Arriba = 0;
  int16_t Abajo = 0;
};

// Records 0-78 are the squares, 0 the centre; 79 and 80 stay empty.
using TablaCasillas = std::array<Casilla, 81>;

inline constexpr int kNumCasillas = 79;

// Fills an all-zero board: the centre, six spokes and the ring of 48.
void ConstruirTablero(TablaCasillas& tablero);

}  // namespace ruletra
