// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the game on request: Q, F, P and C on the board and in the
// move dialog, and the sentence that starts a new game.
#include <gtest/gtest.h>

#include "doble/doble.h"
#include "movement/dialog.h"
#include "options/dlg_opciones.h"
#include "questions/dialog1.h"
#include "shell/teclas.h"

namespace ruletra {
namespace {

using prueba::Juego;
using prueba::Lineas;

// Checks the texts that answer Q, F, P and C, first by calling the text functions on a state set
// by hand, then through the keys on the board and in the move dialog. Each test gets its own
// started game; the helpers write players and wedges straight into its state, and the results are
// compared letter for letter. Speech is checked by emptying what is pending, pressing the key and
// taking the one announcement left. The last test follows the sentence of a new game through the
// options dialog and through a restart.
class Consultas : public ::testing::Test {
 protected:
  void SetUp() override {
    juego.Arrancar();
    // Forgets the start-up boxes, so that a later check for no boxes sees only those the test
    // itself caused.
    juego.ventanas.cajas.clear();
  }
  Form1& f() { return *juego.form; }
  EstadoJuego& e() { return f().Estado; }
  // Sets the number of players and sizes the tables to match. Tests that call it once per case
  // also count on it to drop the wedges of the case before.
  void Jugadores(int n) {
    e().NumJugadores = int16_t(n);
    e().DimensionarTablas(n);
  }
  // Marks the wedges and sets the count to the length of the list. The count is replaced, not
  // added to, so the list must name all the player's wedges, each once.
  void Dar(int jugador, std::initializer_list<int> temas) {
    for (int t : temas) e().Quesitos(t, jugador) = true;
    e().NumQuesitos[size_t(jugador)] = int16_t(temas.size());
  }
  Juego juego;
};

TEST_F(Consultas, QuesitosDeCadaJugador) {
  struct Caso {
    int jugadores;
    int paraGanar;
    std::string texto;
  };
  // The noun follows the number needed to win, not the number held: 1 gives "quesito", 0 gives
  // "quesitos".
  const Caso casos[] = {
      {1, 0, "Jugador 1, 0 de 0 quesitos."},
      {1, 1, "Jugador 1, 0 de 1 quesito."},
      {3, 4,
       Lineas({"Jugador 1, 2 de 4 quesitos: Cine y Cotilleos.", "Jugador 2, 0 de 4 quesitos.",
               "Jugador 3, 1 de 4 quesitos: Historias de la radio."})},
      {2, 6,
       Lineas({"Jugador 1, 2 de 6 quesitos: Cine y Cotilleos.", "Jugador 2, 0 de 6 quesitos."})},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    Jugadores(c.jugadores);
    e().QuesitosParaGanar = int16_t(c.paraGanar);
    // A label by its name, without its blanks; the others by the built-in
    // name.
    e().EtiquetaTema[3] = "  Historias de la radio ";
    // Given as 6, 1 but expected as "Cine y Cotilleos": the text lists wedges by category number,
    // not in the order they were won.
    if (c.jugadores > 1) Dar(1, {6, 1});
    if (c.jugadores > 2) Dar(3, {3});
    EXPECT_EQ(f().TextoQuesitos(), c.texto);
  }
}

TEST_F(Consultas, LaYAnteUnaIEsE) {
  Jugadores(1);
  struct Caso {
    const char* etiqueta;
    const char* lista;
  };
  // "Y" turns into "e" before the sound i, with or without h or accent. It stays before "hie" and
  // "Io", where the i glides into the next vowel, and before Y. "Hi" covers a label that ends
  // right after the i, with no third letter to look at.
  const Caso casos[] = {
      {"Historia", "Cine e Historia"}, {"Inglés", "Cine e Inglés"}, {"Ídolos", "Cine e Ídolos"},
      {"hielo", "Cine y hielo"},       {"Yates", "Cine y Yates"},   {"Hawái", "Cine y Hawái"},
      {"Iones", "Cine y Iones"},       {"Hi", "Cine e Hi"},
  };
  for (const auto& c : casos) {
    e().EtiquetaTema[3] = c.etiqueta;
    Dar(1, {1, 3});
    // The number to win is left unset here, hence "2 de 0": the sentence doesn't cap the wedges
    // held at the goal.
    EXPECT_EQ(f().TextoQuesitos(), "Jugador 1, 2 de 0 quesitos: " + std::string(c.lista) + ".");
  }
}

TEST_F(Consultas, DondeEstaCadaFicha) {
  Jugadores(4);
  // The centre, a spoke's first square, a wedge at a spoke's end, the ring
  // just beside it.
  f().PosicionFicha = {0, 0, 1, 11, 37, 0, 0};
  EXPECT_EQ(f().TextoFichas(), Lineas({"Jugador 1: Casilla central.",
                                       "Jugador 2: Casilla de Cine, a 1 paso del centro.",
                                       "Jugador 3: Quesito de Cotilleos, a 6 pasos del centro.",
                                       "Jugador 4: Casilla de Cine, a 7 pasos del centro."}));
  // Halfway between two wedges, a ring square is as far as the ring goes.
  int lejos = 0;
  // Neighbouring wedges are 8 steps apart on the ring, so the square halfway is 4 from either, and
  // each wedge is 6 from the centre: 6 + 4 = 10.
  for (int c = 37; c < kNumCasillas; ++c) lejos = std::max(lejos, f().Pasos(0)[size_t(c)]);
  EXPECT_EQ(lejos, 10);
}

TEST_F(Consultas, LosPasosVanPorElTablero) {
  struct Caso {
    int desde;
    int hasta;
    int pasos;
  };
  // Pairs given both ways, such as 11 and 37, check that distance doesn't depend on direction.
  // From 1 to 4 the path runs through the centre, 1 + 1; from 11 to 26 it does too, 6 + 6.
  const Caso casos[] = {
      {0, 0, 0},
      {0, 1, 1},
      {1, 0, 1},
      {0, 11, 6},
      {11, 37, 1},
      {37, 11, 1},
      {11, 16, 8},
      {1, 4, 2},
      {7, 0, 2},
      // Across the centre is shorter than around the ring.
      {11, 26, 12},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(f().Pasos(c.desde)[size_t(c.hasta)], c.pasos) << c.desde << " a " << c.hasta;
  }
}

TEST_F(Consultas, LaPartidaYSusPaquetes) {
  Jugadores(2);
  e().QuesitosParaGanar = 3;
  // Entry 0 is no category. Blanks around a label are trimmed, an empty label falls back to the
  // built-in name, and an empty file name reads "sin paquete".
  e().EtiquetaTema = {"", "Cine ", "", "Historia", "", "", " Cotilleos"};
  e().FicheroTema = {"", "cine", "deportes", "historia", "", "sociales", "cotilleos"};
  EXPECT_EQ(f().TextoAjustes(),
            Lineas({"Partida de 2 jugadores, 3 quesitos para ganar.", "Cine: paquete cine.",
                    "Deportes y espectáculos: paquete deportes.", "Historia: paquete historia.",
                    "Literatura: sin paquete.", "Ciencias sociales: paquete sociales.",
                    "Cotilleos: paquete cotilleos."}));
  Jugadores(1);
  e().QuesitosParaGanar = 1;
  // The flag only chooses the opening words; both numbers are 1 here to check the singular of each
  // noun.
  EXPECT_EQ(f().TextoPartida(false), "Partida de 1 jugador, 1 quesito para ganar.");
  EXPECT_EQ(f().TextoPartida(true), "Nueva partida de 1 jugador, 1 quesito para ganar.");
}

TEST_F(Consultas, ElQuesitoQueFaltaMasCerca) {
  struct Caso {
    int ficha;
    std::vector<int> tiene;
    int paraGanar;
    std::string texto;
  };
  // Wedges at equal distance are named together, in category order. Square 37 lies between 11 and
  // 16, so with Cotilleos held the next is Cine at 8 - 1 = 7, and the centre is 1 + 6 = 7 away. On
  // the centre itself the line about going there is left out.
  const Caso casos[] = {
      {0,
       {},
       3,
       "Los quesitos que te faltan más cerca: Cine, Deportes y espectáculos, Historia, "
       "Literatura, Ciencias sociales y Cotilleos, a 6 pasos."},
      // The wedge of Cotilleos is 11; Cine's, 16, eight steps along the ring.
      {37, {}, 3, "El quesito que te falta más cerca: Cotilleos, a 1 paso."},
      {37, {6}, 3, "El quesito que te falta más cerca: Cine, a 7 pasos."},
      {11, {}, 3, "Estás en el quesito de Cotilleos, que te falta."},
      // Enough to win: the way to the centre too.
      {37,
       {6, 2, 3},
       3,
       Lineas({"El quesito que te falta más cerca: Cine, a 7 pasos.",
               "Ya puedes ir al centro a ganar: está a 7 pasos."})},
      {1,
       {1, 2, 3, 4, 5, 6},
       6,
       Lineas({"Ya tienes todos los quesitos.", "Ya puedes ir al centro a ganar: está a 1 paso."})},
      {0, {1, 2, 3, 4, 5, 6}, 6, "Ya tienes todos los quesitos."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    Jugadores(2);
    // Player 2 has the turn, so an answer built for player 1 would fail.
    f().JugadorActual = 2;
    e().QuesitosParaGanar = int16_t(c.paraGanar);
    for (int t : c.tiene) e().Quesitos(t, 2) = true;
    e().NumQuesitos[2] = int16_t(c.tiene.size());
    f().PosicionFicha[2] = int16_t(c.ficha);
    // With nullptr the answer carries no sentence about destinations; the move dialog's does.
    EXPECT_EQ(f().TextoCercanos(nullptr), c.texto);
  }
}

TEST_F(Consultas, LasTeclasDelTableroInterrumpenYSeOyenUnaVez) {
  Jugadores(2);
  e().QuesitosParaGanar = 2;
  f().PosicionFicha = {0, 0, 37, 0, 0, 0, 0};
  f().PosicionCursor = 40;
  struct Caso {
    int tecla;
    std::string texto;
  };
  // The expected texts are taken before any key is pressed. Their wording is checked by the tests
  // above; here it matters that each key gives its own text and leaves the state alone.
  const Caso casos[] = {
      {vbKeyQ, f().TextoQuesitos()},
      {vbKeyF, f().TextoFichas()},
      {vbKeyP, f().TextoAjustes()},
      {vbKeyC, f().TextoCercanos(nullptr)},
  };
  for (const auto& c : casos) {
    for (int mayus : {0, int(vbShiftMask)}) {
      SCOPED_TRACE(c.texto);
      f().Habla.Olvidar();
      juego.Tecla(c.tecla, mayus);
      EXPECT_EQ(f().Text1, c.texto);
      std::string lineas = c.texto;
      // The message area separates lines with CR LF, the announcement with LF alone.
      for (size_t i; (i = lineas.find("\r\n")) != std::string::npos;) lineas.replace(i, 2, "\n");
      EXPECT_EQ(f().Habla.Tomar(), (Anuncio{lineas, Turno::Interrumpe}));
      // Heard again with F5, and nothing of the board moved.
      EXPECT_EQ(f().Historial.Ultimo(), c.texto);
      EXPECT_EQ(f().PosicionCursor, 40);
    }
    // With Ctrl or Alt they do nothing.
    for (int mayus : {int(vbCtrlMask), int(vbAltMask)}) {
      // Counts writes instead of comparing text: Text1 already holds this answer, so writing it
      // again would go unnoticed.
      const auto antes = f().Text1Escrituras;
      juego.Tecla(c.tecla, mayus);
      EXPECT_EQ(f().Text1Escrituras, antes);
    }
  }
  EXPECT_TRUE(juego.ventanas.cajas.empty());
  EXPECT_EQ(juego.ventanas.pitidos, 0);
}

TEST_F(Consultas, EnElDialogoDeMover) {
  // From the centre a 6 reaches every wedge, a 1 none. Player 1 holds Cine.
  struct Caso {
    double azar;
    std::string destinos;
  };
  // 0.99 rolls a six and 0.0 a one. Cotilleos comes first among the destinations, so that list,
  // unlike the one of nearest wedges, isn't in category order.
  const Caso casos[] = {
      {0.99,
       Lineas({"Destinos con quesito que te falta: Cotilleos, Deportes y espectáculos, Historia, "
               "Literatura y Ciencias sociales.",
               "Destinos con quesito que ya tienes: Cine."})},
      {0.0, "Ningún destino es casilla de quesito."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.destinos);
    // One pack serves all six categories, so wherever the token lands there is a question, and its
    // only option is the right answer.
    juego.carpeta.Escribir("preguntas/magos.tgf", "q>¿Quién?\r\n1.Houdini\r\na>1\r\n\r\n");
    for (int t = 1; t <= 6; ++t) {
      e().FicheroTema[size_t(t)] = "magos";
      e().NumFicheroTema[size_t(t)] = 1;
    }
    // Done again for each case, because the move and the question of the case before have changed
    // tokens and tables.
    Jugadores(2);
    e().QuesitosParaGanar = 3;
    Dar(1, {1});
    f().PosicionFicha = {0, 0, 37, 0, 0, 0, 0};
    std::vector<std::optional<Anuncio>> dicho;
    // Scripts are used in the order they are queued: first the move dialog, then the question. A
    // window of another type would make the reference cast throw.
    juego.ventanas.guiones.push_back([&](Ventana& v) {
      auto& d = dynamic_cast<Dialog&>(v);
      d.Habla.Olvidar();
      for (int tecla : {vbKeyC, vbKeyQ, vbKeyF, vbKeyP}) {
        d.Tecla(tecla);
        dicho.push_back(d.Habla.Tomar());
      }
      d.Tecla(vbKeyA);  // any other letter says nothing
      dicho.push_back(d.Habla.Tomar());
      // Takes the destination in focus, so that the dialog closes and the turn runs on to the
      // question.
      d.Command1_Click(d.Foco);
    });
    juego.ventanas.guiones.push_back(
        [](Ventana& v) { dynamic_cast<Dialog1&>(v).Text2_KeyDown(vbKeyReturn, 0); });
    juego.generador.siguientes = {c.azar};
    juego.Tecla(vbKeySpace);
    juego.mediaPlayer1.Terminar();
    auto una = [](std::string s) {
      for (size_t i; (i = s.find("\r\n")) != std::string::npos;) s.replace(i, 2, "\n");
      return Anuncio{s, Turno::Interrumpe};
    };
    // Stops here if the dialog never opened, before the lines below index an empty vector.
    ASSERT_EQ(dicho.size(), 5u);
    EXPECT_EQ(dicho[0], una(c.destinos + "\r\n" +
                            "Los quesitos que te faltan más cerca: Deportes y espectáculos, "
                            "Historia, Literatura, Ciencias sociales y Cotilleos, a 6 pasos."));
    // Written out, as the token has moved by now and a text built here could differ. The settings
    // don't change with a move, so P's answer can be built afterwards.
    EXPECT_EQ(dicho[1],
              una(Lineas({"Jugador 1, 1 de 3 quesitos: Cine.", "Jugador 2, 0 de 3 quesitos."})));
    EXPECT_EQ(dicho[2], una(Lineas({"Jugador 1: Casilla central.",
                                    "Jugador 2: Casilla de Cine, a 7 pasos del centro."})));
    EXPECT_EQ(dicho[3], una(f().TextoAjustes()));
    EXPECT_EQ(dicho[4], std::nullopt);
  }
}

TEST_F(Consultas, EnLaEleccionDeCategoriaNoHayDestinos) {
  // At the centre the dialog offers categories: C tells only the nearest
  // wedge.
  Jugadores(1);
  e().QuesitosParaGanar = 3;
  std::optional<Anuncio> dicho;
  juego.ventanas.guiones.push_back([&](Ventana& v) {
    auto& d = dynamic_cast<Dialog&>(v);
    d.Habla.Olvidar();
    d.Tecla(vbKeyC);
    dicho = d.Habla.Tomar();
    d.Command1_Click(d.Foco);
  });
  juego.ventanas.guiones.push_back(
      [](Ventana& v) { dynamic_cast<Dialog1&>(v).Text2_KeyDown(vbKeyReturn, 0); });
  f().PruebaFinal();
  // Empty if the script never ran or C said nothing; reading the text below needs a value.
  ASSERT_TRUE(dicho);
  EXPECT_EQ(dicho->texto,
            "Los quesitos que te faltan más cerca: Cine, Deportes y espectáculos, Historia, "
            "Literatura, Ciencias sociales y Cotilleos, a 6 pasos.");
}

TEST_F(Consultas, UnaPartidaNuevaDiceSusJugadoresYQuesitos) {
  // After the options (accepted or not) and after "otra partida": the
  // sentence, then the centre as before, in one announcement.
  struct Caso {
    const char* como;
    int jugadores;
    std::string frase;
  };
  // The order matters: the cancelled row expects 1 player although the row before left 3, while
  // the wedges to win stay at 2.
  const Caso casos[] = {
      {"aceptadas", 3, "Nueva partida de 3 jugadores, 2 quesitos para ganar."},
      {"canceladas", 1, "Nueva partida de 1 jugador, 2 quesitos para ganar."},
      {"otra partida", 4, "Nueva partida de 4 jugadores, 2 quesitos para ganar."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.como);
    e().QuesitosParaGanar = 2;
    f().Habla.Olvidar();
    if (std::string(c.como) == "otra partida") {
      Jugadores(c.jugadores);
      f().ReiniciarPartida();
    } else {
      juego.ventanas.respuestas = {Respuesta::Si};
      const bool aceptar = std::string(c.como) == "aceptadas";
      juego.ventanas.guiones.push_back([aceptar, n = c.jugadores](Ventana& v) {
        auto& d = dynamic_cast<DlgOpciones&>(v);
        if (aceptar) {
          // List rows count from 0, so 3 players is row 2.
          d.List1_Click(0, n - 1);
          d.OKButton_Click();
        } else {
          d.CancelButton_Click();
        }
      });
      juego.Tecla(vbKeyO, vbCtrlMask);
    }
    ASSERT_EQ(f().Estado.NumJugadores, c.jugadores);
    const std::string centro = f().Text1;
    ASSERT_EQ(centro.rfind("Casilla central\r\n", 0), 0u) << centro;
    const std::optional<Anuncio> a = f().Habla.Tomar();
    ASSERT_TRUE(a);
    std::string lineas = centro;
    for (size_t i; (i = lineas.find("\r\n")) != std::string::npos;) lineas.replace(i, 2, "\n");
    // The sentence is only spoken: Text1 begins with the centre, and the announcement puts the
    // sentence in front of that same text.
    EXPECT_EQ(a->texto, c.frase + "\n" + lineas);
  }
}

}  // namespace
}  // namespace ruletra
