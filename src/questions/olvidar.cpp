// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's deck routines: Form1::OlvidarMazo and Form1::OlvidarMazosCambiados.
// A category whose question file changes starts a fresh deck: the keys,
// the count and the answers of the old file say nothing of the new one.
#include "shell/form1.h"
#include "storage/configuracion.h"

namespace ruletra {

void Form1::OlvidarMazo(int tema) {
  if (tema < 1 || tema > 6) return;
  Estado.Mazos[tema].Olvidar();
  const int16_t n = Estado.NumFicheroTema[tema];
  if (FicheroAbierto(P.ficheros, n)) {
    try {
      P.ficheros.Cerrar(n);
    } catch (const std::exception&) {
      // A question file is only read; closing it cannot lose anything.
    }
  }
}

void Form1::OlvidarMazosCambiados(const std::array<std::string, 7>& ficheroAntes,
                                  const std::array<int16_t, 7>& numeroAntes) {
  // A changed number counts too: the number it now names may still hold
  // another category's old file.
  for (int t = 1; t <= 6; ++t) {
    if (Estado.FicheroTema[t] != ficheroAntes[t] || Estado.NumFicheroTema[t] != numeroAntes[t]) {
      OlvidarMazo(t);
    }
  }
}

}  // namespace ruletra
