// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the game on request: Form1::TextoQuesitos, TextoFichas,
// TextoPartida, TextoAjustes, TextoCercanos, Consulta, Pasos, NombreCorto
// and CasillaBreve.
#include <deque>

#include "shell/form1.h"
#include "shell/teclas.h"
#include "shell/textos.h"

namespace ruletra {

namespace {

// Only 1 takes the singular, so zero reads "0 pasos".
std::string Cuenta(int n, const char* singular, const char* plural) {
  return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

// "e" instead of "y" before the sound i: "Cine e Historia", but "y hielo".
bool SuenaI(const std::string& palabra) {
  // Four bytes are enough for the longest case: an h, an accented í of two UTF-8 bytes, and the
  // letter after it.
  std::string p;
  for (char c : palabra.substr(0, 4)) p += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // The h is silent in Spanish, so "Historia" is judged from its i.
  if (p.rfind('h', 0) == 0) p.erase(0, 1);
  // The loop above lowers only ASCII letters, so both í and Í are tested by their UTF-8 bytes.
  const bool i = p.rfind('i', 0) == 0 || p.rfind("\xc3\xad", 0) == 0 || p.rfind("\xc3\x8d", 0) == 0;
  // "ia", "ie", "io", "iu" begin with the sound y.
  const size_t tras = p.rfind('i', 0) == 0 ? 1 : 2;
  // Looks at the letter after the i: "hielo" has become "iel", whose e makes it a diphthong and
  // keeps "y", while "Historia" has become "ist" and takes "e".
  const bool diptongo = p.size() > tras && std::string("aeou").find(p[tras]) != std::string::npos;
  return i && !diptongo;
}

// Names joined by ", " and "y" (or "e") before the last.
std::string Lista(const std::vector<std::string>& nombres) {
  // One name stands alone, two give "A y B", three give "A, B y C". An empty list gives an empty
  // text.
  std::string s;
  for (size_t i = 0; i < nombres.size(); ++i) {
    if (i > 0 && i + 1 < nombres.size()) s += ", ";
    if (i > 0 && i + 1 == nombres.size()) s += SuenaI(nombres[i]) ? " e " : " y ";
    s += nombres[i];
  }
  return s;
}

}  // namespace

// Breadth-first search: squares leave the queue in order of distance, so the first number written
// to a square is its shortest. The value -1 serves both as "not visited yet" during the search and
// as "unreachable" in the result.
std::array<int, kNumCasillas> Form1::Pasos(int desde) const {
  std::array<int, kNumCasillas> pasos;
  pasos.fill(-1);
  // A start outside the board returns the table with -1 everywhere.
  if (desde < 0 || desde >= kNumCasillas) return pasos;
  std::deque<int> cola{desde};
  pasos[size_t(desde)] = 0;
  while (!cola.empty()) {
    const int s = cola.front();
    cola.pop_front();
    // The distance is set when a square is queued, not when it is taken out, so a square enters
    // the queue once and loops in the board cannot keep the search running.
    auto ir = [&](int n) {
      if (n < 0 || n >= kNumCasillas || pasos[size_t(n)] >= 0) return;
      pasos[size_t(n)] = pasos[size_t(s)] + 1;
      cola.push_back(n);
    };
    // The centre's neighbours are squares 1 to 6 by number; its own entry in Tablero is not
    // consulted.
    if (s == 0) {
      for (int i = 1; i <= 6; ++i) ir(i);
      continue;
    }
    const Casilla& c = Tablero[size_t(s)];
    // A spoke's first square leads up into the centre.
    if (c.Arriba > 0) {
      ir(c.Arriba);
    } else if (c.Abajo > 0) {
      ir(0);
    }
    if (c.Abajo > 0) ir(c.Abajo);
    if (c.Izquierda > 0) ir(c.Izquierda);
    if (c.Derecha > 0) ir(c.Derecha);
  }
  return pasos;
}

std::string Form1::NombreCorto(int tema) const { return Recortar(NombreTema(tema)); }

std::string Form1::TextoQuesitos() const {
  const auto& e = Estado;
  std::string s;
  for (int j = 1; j <= e.NumJugadores; ++j) {
    if (j > 1) s += CRLF;
    std::vector<std::string> suyos;
    for (int k = 1; k <= 6; ++k) {
      if (e.Quesitos(k, j)) suyos.push_back(NombreCorto(k));
    }
    // The number comes from NumQuesitos and the names from Quesitos, so the sentence agrees only
    // while every change updates both.
    s += "Jugador " + std::to_string(j) + ", " + std::to_string(e.NumQuesitos[size_t(j)]) + " de " +
         Cuenta(e.QuesitosParaGanar, "quesito", "quesitos");
    s += suyos.empty() ? "." : ": " + Lista(suyos) + ".";
  }
  return s;
}

std::string Form1::CasillaBreve(int casilla) const {
  // Zero is the centre, and a number outside the board is described the same way instead of
  // indexing Tablero.
  if (casilla <= 0 || casilla >= kNumCasillas) return "Casilla central";
  const Casilla& r = Tablero[size_t(casilla)];
  // Dice squares are answered before Tema is used, so their category does not matter here.
  if (r.EsDados) return "Casilla de dados";
  return (r.EsQuesito ? "Quesito de " : "Casilla de ") + NombreCorto(r.Tema);
}

std::string Form1::TextoFichas() const {
  // One search from the centre serves all the players. Reading it as the distance to the centre
  // relies on the links of the board running both ways.
  const auto centro = Pasos(0);
  std::string s;
  for (int j = 1; j <= Estado.NumJugadores; ++j) {
    if (j > 1) s += CRLF;
    const int casilla = PosicionFicha[size_t(j)];
    s += "Jugador " + std::to_string(j) + ": " + CasillaBreve(casilla);
    // A token in the centre gets no distance, and the range test protects the index into the
    // table.
    if (casilla != 0 && casilla >= 0 && casilla < kNumCasillas) {
      s += ", a " + Cuenta(centro[size_t(casilla)], "paso", "pasos") + " del centro";
    }
    s += ".";
  }
  return s;
}

std::string Form1::TextoPartida(bool nueva) const {
  const auto& e = Estado;
  return std::string(nueva ? "Nueva partida de " : "Partida de ") +
         Cuenta(e.NumJugadores, "jugador", "jugadores") + ", " +
         Cuenta(e.QuesitosParaGanar, "quesito", "quesitos") + " para ganar.";
}

std::string Form1::TextoAjustes() const {
  std::string s = TextoPartida(false);
  for (int k = 1; k <= 6; ++k) {
    const std::string& pack = Estado.FicheroTema[size_t(k)];
    s += CRLF;
    s += NombreCorto(k) + ": " + (pack.empty() ? std::string("sin paquete") : "paquete " + pack) +
         ".";
  }
  return s;
}

std::string Form1::TextoCercanos(const std::vector<int>* destinos) const {
  const auto& e = Estado;
  const int j = JugadorActual;
  std::string s;
  // A null pointer means there is no roll to choose for and skips this part; an empty list still
  // reports that no destination is a wedge square.
  if (destinos) {
    std::vector<std::string> faltan;
    std::vector<std::string> tienes;
    for (int d : *destinos) {
      // The centre, numbers off the board and ordinary squares are left out before the category is
      // read.
      if (d <= 0 || d >= kNumCasillas || !Tablero[size_t(d)].EsQuesito) continue;
      const int t = Tablero[size_t(d)].Tema;
      (e.Quesitos(t, j) ? tienes : faltan).push_back(NombreCorto(t));
    }
    if (faltan.empty() && tienes.empty()) {
      s += "Ningún destino es casilla de quesito.";
    } else {
      if (!faltan.empty()) s += "Destinos con quesito que te falta: " + Lista(faltan) + ".";
      if (!faltan.empty() && !tienes.empty()) s += CRLF;
      if (!tienes.empty()) s += "Destinos con quesito que ya tienes: " + Lista(tienes) + ".";
    }
    s += CRLF;
  }

  const int desde = PosicionFicha[size_t(j)];
  // Measured from the token, not from the cursor, which may stand elsewhere.
  const auto pasos = Pasos(desde);
  // The nearest wedge squares the player lacks, in category order.
  int cerca = -1;
  // Flags by category rather than a list of squares: two squares of one category at the same
  // distance are named once, and the names come out from 1 to 6.
  std::array<bool, 7> temas{};
  for (int c = 1; c < kNumCasillas; ++c) {
    const Casilla& r = Tablero[size_t(c)];
    // Besides wedges already held, this drops categories that would overrun the tables and squares
    // that cannot be reached.
    if (!r.EsQuesito || r.Tema < 1 || r.Tema > 6 || e.Quesitos(r.Tema, j) || pasos[size_t(c)] < 0)
      continue;
    // A shorter distance discards what was gathered so far. With missing wedges at 5, 3 and 3
    // steps, the first sets 5, the second clears it and sets 3, and the third joins the second.
    if (cerca < 0 || pasos[size_t(c)] < cerca) {
      cerca = pasos[size_t(c)];
      temas.fill(false);
    }
    if (pasos[size_t(c)] == cerca) temas[size_t(r.Tema)] = true;
  }
  std::vector<std::string> cercanos;
  for (int t = 1; t <= 6; ++t) {
    if (temas[size_t(t)]) cercanos.push_back(NombreCorto(t));
  }
  // A value still at -1 means that no square passed the filter above.
  if (cerca < 0) {
    s += "Ya tienes todos los quesitos.";
  } else if (cerca == 0) {
    // Only the token's own square is at 0 steps, so there is exactly one name.
    s += "Estás en el quesito de " + cercanos[0] + ", que te falta.";
  } else {
    s += std::string(cercanos.size() == 1 ? "El quesito que te falta más cerca: "
                                          : "Los quesitos que te faltan más cerca: ") +
         Lista(cercanos) + ", a " + Cuenta(cerca, "paso", "pasos") + ".";
  }
  // The same condition that opens the test in PruebaFinal. It is independent of the text above, so
  // a player may hear both the nearest missing wedge and the way to the centre.
  if (e.NumQuesitos[size_t(j)] >= e.QuesitosParaGanar && desde != 0) {
    s += CRLF;
    s += "Ya puedes ir al centro a ganar: está a " + Cuenta(pasos[0], "paso", "pasos") + ".";
  }
  return s;
}

// Changes nothing in the game; only C makes use of the destinations.
std::string Form1::Consulta(int tecla, const std::vector<int>* destinos) const {
  switch (tecla) {
    case vbKeyQ:
      return TextoQuesitos();
    case vbKeyF:
      return TextoFichas();
    case vbKeyP:
      return TextoAjustes();
    case vbKeyC:
      return TextoCercanos(destinos);
    default:
      return "";
  }
}

}  // namespace ruletra
