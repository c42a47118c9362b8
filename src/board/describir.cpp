// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's board words: Form1::DescribirCasilla and Form1::NombreTema.
#include "shell/form1.h"

namespace ruletra {

namespace {

// Turns a square into the text the main window shows. DescribirCasilla starts from NombreCasilla's
// line, adds the neighbours and then the tokens, and hands the whole to EscribirTexto1 in one
// piece. NombreTema supplies the category words, from this table or from the player's own labels.
const char* const kNombres[] = {
    "",
    " Cine ",
    " Deportes y espectáculos ",
    " Historia ",
    " Literatura ",
    " Ciencias sociales ",
    " Cotilleos ",
    " Casilla central ",
    " casilla de dados ",
};

}  // namespace

std::string Form1::NombreTema(int tema) const {
  // The centre's record has Tema 0, so it lands on entry 7.
  if (tema == 0 || tema == -1) tema = 7;
  if (tema < 1 || tema > 8) return "";
  // Only categories 1 to 6 can be relabelled; 7 and 8 keep the table's words.
  if (tema <= 6 && !Estado.EtiquetaTema[tema].empty()) return Estado.EtiquetaTema[tema];
  return kNombres[tema];
}

void Form1::DescribirCasilla(int casilla) {
  if (casilla == -1) casilla = PosicionCursor;
  std::string s = NombreCasilla(casilla);
  if (casilla == 0) {
    const int d = DireccionCentro;
    // The spoke three places on, within 1 to 6: 2 gives 5, and 5 gives 2.
    const int opuesta = d + 3 > 6 ? d - 3 : d + 3;
    s += CRLF;
    s += NombreTema(Tablero[d].Tema) + "arriba" + CRLF;
    s += NombreTema(Tablero[opuesta].Tema) + " abajo " + CRLF;
    s += "izquierda / derecha girar";
  } else {
    const Casilla& r = Tablero[casilla];
    s += CRLF;
    if (LeerAnexas) {
      auto vecino = [&](int n) {
        return std::string(Tablero[n].EsQuesito ? " quesito de " : "") +
               NombreTema(Tablero[n].Tema);
      };
      if (r.Arriba > 0) {
        s += NombreTema(Tablero[r.Arriba].Tema) + "arriba" + CRLF;
      } else if (r.Abajo > 0) {
        // Arriba 0 with an Abajo is a spoke's first square, next to the centre; ring squares have
        // neither and get no line.
        s += std::string(" Casilla central ") + "arriba" + CRLF;
      }
      if (r.Derecha > 0) s += vecino(r.Derecha) + "derecha" + CRLF;
      if (r.Abajo > 0) s += vecino(r.Abajo) + "abajo" + CRLF;
      if (r.Izquierda > 0) s += vecino(r.Izquierda) + "izquierda";
    }
  }

  bool todasEnCentro = true;
  // Checks all six tokens, even with fewer players.
  for (int p = 1; p <= 6; ++p) todasEnCentro = todasEnCentro && PosicionFicha[p] == 0;
  if (casilla == 0 && todasEnCentro) {
    s += CRLF;
    s += "Todas las fichas.";
  } else {
    for (int p = 1; p <= Estado.NumJugadores; ++p) {
      if (PosicionFicha[p] == casilla) {
        s += CRLF;
        s += "Ficha del jugador " + std::to_string(p);
      }
    }
  }
  EscribirTexto1(s);
}

}  // namespace ruletra
