// SPDX-License-Identifier: GPL-3.0-or-later
// The board table and the square descriptions.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "board/casilla.h"
#include "doble/doble.h"
#include "shell/teclas.h"

namespace ruletra {
namespace {

using prueba::Juego;
using prueba::Lineas;

TablaCasillas Construido() {
  // Value-initialised, so that plain fields the builder leaves alone read as 0 and not as leftover
  // memory.
  TablaCasillas t{};
  ConstruirTablero(t);
  return t;
}

TEST(Tablero, LosRadiosRepitenLaSecuenciaDeCategorias) {
  const auto t = Construido();
  // Each spoke from the centre outward, the last square its wedge, with
  // the category of each square.
  struct Radio {
    std::array<int, 6> casillas;
    std::array<int, 6> temas;
  };
  // Spoke s starts at square s and goes on with five squares from 7 + 5(s - 1). Its categories
  // start at s and wrap after 6: for spoke 5, the fourth square is 28 with category (4 + 3) % 6 +
  // 1 = 2.
  const Radio radios[] = {
      {{1, 7, 8, 9, 10, 11}, {1, 2, 3, 4, 5, 6}},    {{2, 12, 13, 14, 15, 16}, {2, 3, 4, 5, 6, 1}},
      {{3, 17, 18, 19, 20, 21}, {3, 4, 5, 6, 1, 2}}, {{4, 22, 23, 24, 25, 26}, {4, 5, 6, 1, 2, 3}},
      {{5, 27, 28, 29, 30, 31}, {5, 6, 1, 2, 3, 4}}, {{6, 32, 33, 34, 35, 36}, {6, 1, 2, 3, 4, 5}},
  };
  for (const auto& [radio, temas] : radios) {
    for (size_t k = 0; k < 6; ++k) {
      const Casilla& c = t[radio[k]];
      SCOPED_TRACE(radio[k]);
      EXPECT_EQ(c.Indice, radio[k]);
      EXPECT_EQ(c.Tema, temas[k]);
      // For the first square, 0 is a real link, to the centre. In the wedge's Abajo, just below, 0
      // means that there is nothing further out.
      EXPECT_EQ(c.Arriba, k == 0 ? 0 : radio[k - 1]);
      EXPECT_EQ(c.Abajo, k == 5 ? 0 : radio[k + 1]);
      // Flags in this table hold -1 for true, not 1.
      EXPECT_EQ(c.EsQuesito, k == 5 ? -1 : 0);
      EXPECT_EQ(c.EsDados, 0);
      EXPECT_EQ(c.EsCentro, 0);
      // The wedge also lies on the ring, so its side links are not 0; the ring test checks them.
      if (k < 5) {
        EXPECT_EQ(c.Izquierda, 0);
        EXPECT_EQ(c.Derecha, 0);
      }
    }
  }
}

TEST(Tablero, ElAnilloSigueLaTablaDesdeCadaQuesito) {
  const auto t = Construido();
  // From each wedge going Left: its seven ring squares (8 = roll again).
  struct Fila {
    int quesito;
    std::vector<std::pair<int, int>> casillas;
    int siguiente;
  };
  // Each row shows the five categories that its starting wedge does not have. Wedge 11 has
  // category 6, and its row runs 1, 2, 3, 4, 5 with two roll-again squares between them.
  const std::vector<Fila> filas = {
      {11, {{37, 1}, {38, 8}, {39, 2}, {40, 3}, {41, 4}, {42, 8}, {43, 5}}, 16},
      {16, {{44, 2}, {45, 8}, {46, 3}, {47, 4}, {48, 5}, {49, 8}, {50, 6}}, 21},
      {21, {{51, 3}, {52, 8}, {53, 4}, {54, 5}, {55, 6}, {56, 8}, {57, 1}}, 26},
      {26, {{58, 4}, {59, 8}, {60, 5}, {61, 6}, {62, 1}, {63, 8}, {64, 2}}, 31},
      {31, {{65, 5}, {66, 8}, {67, 6}, {68, 1}, {69, 2}, {70, 8}, {71, 3}}, 36},
      {36, {{72, 6}, {73, 8}, {74, 1}, {75, 2}, {76, 3}, {77, 8}, {78, 4}}, 11},
  };
  for (const auto& f : filas) {
    // Holds the square just left behind, which must be the Right neighbour of the next one: 11 for
    // square 37, then 37 for 38.
    int anterior = f.quesito;
    EXPECT_EQ(t[f.quesito].Izquierda, f.casillas[0].first);
    for (const auto& [n, tema] : f.casillas) {
      SCOPED_TRACE(n);
      const Casilla& c = t[n];
      EXPECT_EQ(c.Indice, n);
      EXPECT_EQ(c.Tema, tema);
      EXPECT_EQ(c.EsDados, tema == 8 ? -1 : 0);
      EXPECT_EQ(c.EsQuesito, 0);
      EXPECT_EQ(c.Arriba, 0);
      EXPECT_EQ(c.Abajo, 0);
      EXPECT_EQ(c.Derecha, anterior);
      anterior = n;
    }
    // Joins this row to the next wedge in both directions. The last row closes the ring: 78 leads
    // Left to 11, and 11 leads Right to 78.
    EXPECT_EQ(t[f.casillas.back().first].Izquierda, f.siguiente);
    EXPECT_EQ(t[f.siguiente].Derecha, f.casillas.back().first);
  }
}

TEST(Tablero, ElAnilloEsUnSoloCicloDe48) {
  const auto t = Construido();
  std::set<int> vistas;
  int c = 11;
  for (int i = 0; i < 48; ++i) {
    // A repeated square makes insert fail, so a loop shorter than 48 (6 wedges and 42 squares
    // between them) is caught where it closes.
    EXPECT_TRUE(vistas.insert(c).second) << c;
    EXPECT_EQ(t[t[c].Izquierda].Derecha, c);
    c = t[c].Izquierda;
  }
  EXPECT_EQ(c, 11);
  EXPECT_EQ(vistas.size(), 48u);
}

TEST(Tablero, CentroYRegistrosSobrantes) {
  const auto t = Construido();
  EXPECT_EQ(t[0].EsCentro, -1);
  EXPECT_EQ(t[0].Tema, 0);
  // The centre has six ways out, too many for four links. The way faced is kept in the form's
  // DireccionCentro instead.
  EXPECT_EQ(t[0].Arriba + t[0].Abajo + t[0].Izquierda + t[0].Derecha, 0);
  for (int r : {79, 80}) {
    const Casilla& c = t[r];
    // Joined with OR, the fields give 0 only if every one is 0; in a sum, a -1 flag could cancel a
    // 1.
    EXPECT_EQ(c.Indice | c.EsQuesito | c.EsCentro | c.EsDados | c.Tema | c.Izquierda | c.Derecha |
                  c.Arriba | c.Abajo,
              0);
  }
  // Each category: ten plain squares and one wedge.
  for (int tema = 1; tema <= 6; ++tema) {
    int planas = 0, quesitos = 0;
    for (int n = 1; n < kNumCasillas; ++n) {
      // The conditional picks which counter to increment. Roll-again squares carry 8 as their
      // category and so are counted in neither. The spokes and the ring give 30 plain squares
      // each, hence ten per category.
      if (t[n].Tema == tema) (t[n].EsQuesito ? quesitos : planas)++;
    }
    EXPECT_EQ(planas, 10);
    EXPECT_EQ(quesitos, 1);
  }
}

class Descripcion : public ::testing::Test {
 protected:
  void SetUp() override { juego.Arrancar(); }
  // DescribirCasilla leaves its result in Text1, replacing the previous text. A copy is returned,
  // so two descriptions can be compared.
  std::string Describir(int n) {
    juego.form->DescribirCasilla(n);
    return juego.form->Text1;
  }
  Juego juego;
};

TEST_F(Descripcion, CentroMirandoCadaRadio) {
  // Facing a spoke, the centre names it above and the opposite spoke below.
  const std::pair<int, std::string> casos[] = {
      {1, Lineas({"Casilla central", " Cine arriba", " Literatura  abajo ",
                  "izquierda / derecha girar", "Todas las fichas."})},
      {2, Lineas({"Casilla central", " Deportes y espectáculos arriba",
                  " Ciencias sociales  abajo ", "izquierda / derecha girar", "Todas las fichas."})},
      {3, Lineas({"Casilla central", " Historia arriba", " Cotilleos  abajo ",
                  "izquierda / derecha girar", "Todas las fichas."})},
      {4, Lineas({"Casilla central", " Literatura arriba", " Cine  abajo ",
                  "izquierda / derecha girar", "Todas las fichas."})},
      {5,
       Lineas({"Casilla central", " Ciencias sociales arriba", " Deportes y espectáculos  abajo ",
               "izquierda / derecha girar", "Todas las fichas."})},
      {6, Lineas({"Casilla central", " Cotilleos arriba", " Historia  abajo ",
                  "izquierda / derecha girar", "Todas las fichas."})},
  };
  // The opposite spoke is three away: 1 with 4, 2 with 5, 3 with 6.
  for (const auto& [direccion, descripcion] : casos) {
    juego.form->DireccionCentro = int16_t(direccion);
    EXPECT_EQ(Describir(0), descripcion) << direccion;
  }
}

TEST_F(Descripcion, PrimeraCasillaDeUnRadio) {
  // Up from square 1 is the centre and down is square 7, of category 2. The side links are 0 and
  // give no line.
  EXPECT_EQ(Describir(1), Lineas({"Casilla de Cine ", " Casilla central arriba",
                                  " Deportes y espectáculos abajo", ""}));
}

TEST_F(Descripcion, AnilloJuntoAUnQuesito) {
  // 37: Right is wedge 11 (Cotilleos), Left is the roll-again square 38.
  EXPECT_EQ(Describir(37), Lineas({"Casilla de Cine ", " quesito de  Cotilleos derecha",
                                   " casilla de dados izquierda"}));
  EXPECT_EQ(Describir(38),
            Lineas({"Casilla de dados", " Cine derecha", " Deportes y espectáculos izquierda"}));
}

TEST_F(Descripcion, QuesitoConSusTresVecinos) {
  // The neighbours are 10 above, 78 to the right and 37 to the left. Nothing lies below a wedge,
  // so no line says so.
  EXPECT_EQ(Describir(11), Lineas({"Quesito de  Cotilleos ", " Ciencias sociales arriba",
                                   " Literatura derecha", " Cine izquierda"}));
}

TEST_F(Descripcion, EtiquetasConYSinBlancos) {
  auto& e = juego.form->Estado.EtiquetaTema;
  e[1] = "Cine ";        // as the options store it
  e[6] = "  Famosos  ";  // used exactly as stored
  EXPECT_EQ(Describir(37), Lineas({"Casilla de Cine ", " quesito de   Famosos  derecha",
                                   " casilla de dados izquierda"}));
  // 11 characters of fixed text, 11 of label with its blanks, and the line end make 24.
  EXPECT_EQ(Describir(11).substr(0, 24), "Quesito de   Famosos  \r\n");
  e[2] = "Deporte";
  EXPECT_EQ(Describir(7).substr(0, 20), "Casilla de Deporte\r\n");
}

TEST_F(Descripcion, SinAnexasSoloLaPrimeraLineaYLasFichas) {
  juego.form->LeerAnexas = false;
  EXPECT_EQ(Describir(37), "Casilla de Cine \r\n");
  juego.form->PosicionFicha[1] = 37;
  // The token line brings its own line end in front, and the first line already ends with one,
  // hence the empty line between them.
  EXPECT_EQ(Describir(37), "Casilla de Cine \r\n\r\nFicha del jugador 1");
  // Player 1 goes back to the centre and the neighbours are switched on again, to get the full
  // text to compare with. The centre's description does not depend on LeerAnexas.
  juego.form->PosicionFicha[1] = 0;
  juego.form->LeerAnexas = true;
  const auto con = Describir(0);
  juego.form->LeerAnexas = false;
  EXPECT_EQ(Describir(0), con);
}

TEST_F(Descripcion, LineasDeFichas) {
  auto& f = *juego.form;
  f.Estado.NumJugadores = 3;
  // Indexed by player number, so entry 0 belongs to nobody. Entries above NumJugadores are passed
  // over even when their square matches.
  f.PosicionFicha = {0, 0, 40, 0, 40, 40, 40};  // players 5 and 6 do not take part
  EXPECT_EQ(Describir(0).substr(Describir(0).find("girar")),
            "girar\r\nFicha del jugador 1\r\nFicha del jugador 3");
  const auto s = Describir(40);
  EXPECT_EQ(s.substr(s.find("izquierda")), "izquierda\r\nFicha del jugador 2");
  // With none of the three players at the centre, the text ends at the turning hint: neither a
  // token line nor "Todas las fichas." follows.
  f.PosicionFicha = {0, 5, 5, 5, 0, 0, 0};
  const auto c = Describir(0);
  EXPECT_EQ(c.substr(c.size() - 5), "girar");
}

TEST(NombreTema, CodigosYEtiquetas) {
  Juego juego;
  auto& f = *juego.form;
  EXPECT_EQ(f.NombreTema(0), " Casilla central ");
  // Both 0 and -1 name the centre, while an unknown code such as 9 gives an empty name.
  EXPECT_EQ(f.NombreTema(-1), " Casilla central ");
  EXPECT_EQ(f.NombreTema(8), " casilla de dados ");
  EXPECT_EQ(f.NombreTema(9), "");
  EXPECT_EQ(f.NombreTema(3), " Historia ");
  f.Estado.EtiquetaTema[3] = "Hist";
  // The built-in name has a blank on each side; a stored label replaces it whole, and no blanks
  // are added.
  EXPECT_EQ(f.NombreTema(3), "Hist");
}

}  // namespace
}  // namespace ruletra
