// SPDX-License-Identifier: GPL-3.0-or-later
// The one game the program holds: the values every window shares.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "questions/mazo.h"

namespace ruletra {

// A table by category 1-6 and player 1-n. Sizing it clears it.
template <class T>
class TablaJugadores {
 public:
  void Dimensionar(int jugadores) {
    jugadores_ = jugadores;
    datos_.assign(size_t(7) * size_t(jugadores + 1), T{});
  }
  int Jugadores() const { return jugadores_; }
  T& operator()(int tema, int jugador) { return datos_[Indice(tema, jugador)]; }
  const T& operator()(int tema, int jugador) const { return datos_[Indice(tema, jugador)]; }

 private:
  size_t Indice(int tema, int jugador) const { return size_t(jugador) * 7 + size_t(tema); }
  int jugadores_ = 0;
  std::deque<T> datos_;  // not vector: a bool table must give bool&
};

// A count of the statistics: it stops at the largest number the saved game
// holds instead of turning negative.
inline void SumarUno(int16_t& cuenta) {
  if (cuenta < INT16_MAX) ++cuenta;
}

struct EstadoJuego {
  std::string ListaDestinos;
  int16_t OpcionElegida = 0;
  int16_t NumJugadores = 1;
  int16_t QuesitosParaGanar = 0;
  TablaJugadores<bool> Quesitos;
  std::vector<int16_t> NumQuesitos;         // player 1-n; entry 0 unused
  std::array<std::string, 7> EtiquetaTema;  // category 1-6
  std::array<std::string, 7> FicheroTema;
  std::array<int16_t, 7> NumFicheroTema{};
  std::array<Mazo, 7> Mazos;  // category 1-6
  TablaJugadores<int16_t> Preguntadas;
  TablaJugadores<int16_t> Acertadas;

  // The four per-player tables for n players, all cleared.
  void DimensionarTablas(int jugadores) {
    Quesitos.Dimensionar(jugadores);
    NumQuesitos.assign(size_t(jugadores + 1), 0);
    Preguntadas.Dimensionar(jugadores);
    Acertadas.Dimensionar(jugadores);
  }
};

}  // namespace ruletra
