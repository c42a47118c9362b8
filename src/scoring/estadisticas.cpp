// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's report: Form1::TextoEstadisticas and Form1::MostrarEstadisticas.
#include <cmath>

#include "shell/form1.h"
#include "shell/textos.h"

namespace ruletra {

namespace {

// A half goes to the even neighbour: 1 of 8 is 12 %, 3 of 8 is 38 %.
int Porcentaje(int acertadas, int preguntadas) {
  // Needs preguntadas above 0, since 0 of 0 gives NaN, which has no defined int value. Ties go to
  // even because nearbyint follows the current rounding mode, by default to nearest even.
  return int(std::nearbyint(double(acertadas) / double(preguntadas) * 100.0));
}

}  // namespace

std::string Form1::TextoEstadisticas() const {
  const int j = JugadorActual;
  const auto& e = Estado;
  const int n = e.NumQuesitos[j];
  std::string s = "Jugador " + std::to_string(j) + "." + CRLF;
  // This count and the flags read below are separate state and must agree, or the number told
  // won't match the names listed.
  if (n == 0) {
    s += "De momento no tienes ningún quesito.";
  } else {
    s +=
        n == 1 ? std::string("Tienes un quesito: ") : "Tienes " + std::to_string(n) + " quesitos: ";
    // Two names build "A, B, " and end as "A, B. "; with no flag set it stays empty and the size
    // check skips the edit.
    std::string lista;
    for (int k = 1; k <= 6; ++k) {
      if (e.Quesitos(k, j)) lista += NombreTema(k) + ", ";
    }
    // The last ", " becomes ". ".
    if (lista.size() >= 2) lista[lista.size() - 2] = '.';
    s += lista;
  }
  s += CRLF;
  s += CRLF;
  s += "Además, tus estadísticas de aciertos son: ";
  s += CRLF;
  for (int k = 1; k <= 6; ++k) {
    const int a = e.Acertadas(k, j);
    const int p = e.Preguntadas(k, j);
    s += NombreTema(k) + ": " + std::to_string(a) + "/" + std::to_string(p) + " ";
    // A category not asked yet shows just "0/0", which keeps the zero divisor out of Porcentaje.
    if (p > 0) s += " (" + std::to_string(Porcentaje(a, p)) + "%) ";
    s += CRLF;
  }
  return s;
}

bool Form1::MostrarEstadisticas() {
  // False means the program is ending, so the caller must not go on.
  return P.ventanas.MsgBox(TextoEstadisticas(), Botones::Aceptar, Icono::Ninguno,
                           kTituloPrograma) != Respuesta::Terminando;
}

}  // namespace ruletra
