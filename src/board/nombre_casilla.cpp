// SPDX-License-Identifier: GPL-3.0-or-later
// Form1::NombreCasilla: what a square is, in the first line of its description.
#include "shell/form1.h"

namespace ruletra {

std::string Form1::NombreCasilla(int casilla) const {
  if (casilla < 0 || casilla >= kNumCasillas) return "";
  if (casilla == 0) return "Casilla central";
  const Casilla& r = Tablero[size_t(casilla)];
  if (r.EsDados) return "Casilla de dados";
  // A label typed in the options has no leading blank: keep the words
  // apart so the screen reader does not run them together.
  const std::string nombre = NombreTema(r.Tema);
  std::string s = r.EsQuesito ? "Quesito de " : "Casilla de";
  if (!r.EsQuesito && !nombre.empty() && nombre[0] != ' ') s += ' ';
  return s + nombre;
}

}  // namespace ruletra
