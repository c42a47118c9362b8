// SPDX-License-Identifier: GPL-3.0-or-later
// The deck of one category: what was drawn from its question file so far.
#pragma once

#include <cstdint>
#include <string>

#include "shell/registro_posiciones.h"

namespace ruletra {

struct Mazo {
  // The keys of the questions shown, one after another (ClavePregunta).
  std::string ClavesUsadas;
  // The same keys as byte positions, looked up in constant time: true for a
  // question that was shown, false for a block passed over unasked.
  RegistroPosiciones PosicionesUsadas;
  // Wider than 16 bits: a big pack holds more than 32767 questions.
  int32_t TotalPreguntas = 0;  // the headers of the file, 0 until counted
  int32_t PreguntasHechas = 0;
  // The last draw walked the whole file and found nothing to ask: while the
  // file open is the same on disk, no draw walks it again.
  bool SinPreguntas = false;

  // Nearly all of it asked: the deck is reshuffled rather than read for
  // the few questions left.
  bool Agotado() const { return int64_t(TotalPreguntas) * 95 < int64_t(PreguntasHechas) * 100; }
  // Every question can be drawn again; the count of the file stays.
  void Barajar() {
    ClavesUsadas.clear();
    PosicionesUsadas.clear();
    PreguntasHechas = 0;
    SinPreguntas = false;
  }
  // Room for every question a file of `largo` bytes with the counted
  // headers can hold: its positions and the bits of its blocks passed
  // over, made once when the file is opened, so that no draw pays for a
  // growth. Memory comes as questions are met.
  void HacerSitio(int64_t largo);
  // A fresh deck: the file is counted again before the next draw.
  void Olvidar() {
    Barajar();
    TotalPreguntas = 0;
  }
};

}  // namespace ruletra
