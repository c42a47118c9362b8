// SPDX-License-Identifier: GPL-3.0-or-later
// What answers do: wedges, the turn, the status report and the final test.
#include <gtest/gtest.h>

#include <random>

#include "doble/doble.h"
#include "movement/dialog.h"
#include "questions/dialog1.h"
#include "shell/teclas.h"

namespace ruletra {
namespace {

using prueba::Juego;
using prueba::Lineas;

// Six small packs, one per category (every answer is option 2), and the
// players of a game already started.
void Preparar(Juego& juego, int jugadores, int quesitos) {
  // Juego::Arrancar has to run first: the state filled in here belongs to the form that start-up
  // leaves in juego.form.
  auto& e = juego.form->Estado;
  for (int t = 1; t <= 6; ++t) {
    std::string pack;
    for (int k = 1; k <= 12; ++k) {
      // Every question has three options with the second one right, so a wrong answer always
      // exists and the tests can count on 2 being the correct number.
      pack += "q>Pregunta " + std::to_string(t) + "-" + std::to_string(k) +
              "\r\n1.Uno\r\n2.Dos\r\n3.Tres\r\na>2\r\n\r\n";
    }
    juego.carpeta.Escribir("preguntas/t" + std::to_string(t) + ".tgf", pack);
    e.FicheroTema[t] = "t" + std::to_string(t);
    e.NumFicheroTema[t] = int16_t(t);
  }
  e.NumJugadores = int16_t(jugadores);
  e.QuesitosParaGanar = int16_t(quesitos);
  // The tables must have room for the same number of players as NumJugadores. Tests that loop over
  // cases call this again to get empty wedges and counts, and then fill in what the case needs.
  e.DimensionarTablas(jugadores);
}

// A script that answers the question dialog right or wrong.
std::function<void(Ventana&)> Responder(bool bien) {
  // The cast is to a reference, so a script that meets another kind of window throws std::bad_cast
  // instead of passing quietly.
  return [bien](Ventana& v) {
    auto& d = dynamic_cast<Dialog1&>(v);
    ASSERT_GE(d.NumOpciones(), 2);
    // A wrong answer is the option after the right one, going round at the end: with three
    // options, right 2 gives 2 % 3 + 1 = 3, and right 3 gives 1. With a single option this would
    // land on the right one again, hence the check for at least two.
    const int objetivo = bien ? d.OpcionCorrecta : d.OpcionCorrecta % d.NumOpciones() + 1;
    while (d.OpcionActual != objetivo) d.Text2_KeyDown(vbKeyDown, 0);
    d.Text2_KeyDown(vbKeyReturn, 0);
  };
}

// A script that presses the move dialog's button behind a value.
std::function<void(Ventana&)> Elegir(int valor) {
  // The button is looked for by its value, not by its place in the dialog. If none carries it, the
  // failure prints the dialog's text, which shows what was on offer.
  return [valor](Ventana& v) {
    auto& d = dynamic_cast<Dialog&>(v);
    if (!prueba::PulsarValor(d, valor))
      ADD_FAILURE() << "no se ofrece " << valor << " en:\n" << d.Text1;
  };
}

// The boxes shown after the question dialog's own verdict box.
std::vector<std::string> CajasTrasVeredicto(const Juego& juego) {
  std::vector<std::string> t;
  for (const auto& c : juego.ventanas.cajas) {
    // rfind with position 0 can match only at the start, so this is a "begins with" test. The two
    // openings are the verdicts for a right and a wrong answer; they are left out wherever they
    // come, so a run of several questions keeps just its other boxes.
    if (c.texto.rfind("respuesta correcta", 0) == 0 ||
        c.texto.rfind("La respuesta correcta era", 0) == 0) {
      continue;
    }
    t.push_back(c.texto);
  }
  return t;
}

// The name ends in an underscore because Respuesta is already the type of the answers given to
// message boxes. The fixture starts with three players, three wedges needed and player 1 to move.
class Respuesta_ : public ::testing::Test {
 protected:
  void SetUp() override {
    juego.Arrancar();
    Preparar(juego, 3, 3);
    // Boxes shown during start-up would otherwise be counted among those the answer causes.
    juego.ventanas.cajas.clear();
  }
  Form1& f() { return *juego.form; }
  // The current player lands on a square and answers.
  void Caer(int casilla, bool bien) {
    // Cursor and token are put on the square directly, without dice or a move, so that only the
    // handling of the answer is under test.
    f().PosicionCursor = int16_t(casilla);
    f().PosicionFicha[f().JugadorActual] = int16_t(casilla);
    // The script has to be waiting before ResultadoPregunta is called, because the question is
    // opened and answered inside that call.
    juego.ventanas.guiones.push_back(Responder(bien));
    f().ResultadoPregunta(f().Tablero[casilla].Tema);
  }
  Juego juego;
};

TEST_F(Respuesta_, AciertoEnCasillaNormal) {
  f().JugadorActual = 2;
  Caer(40, true);  // Historia
  EXPECT_EQ(f().Text1, "Muy bien, sigue  así.");
  // The tables are indexed by category first and player second: here Historia is 3 and the player
  // is 2. A hit adds one to both Acertadas and Preguntadas, a miss to Preguntadas alone.
  EXPECT_EQ(f().Estado.Acertadas(3, 2), 1);
  EXPECT_EQ(f().Estado.Preguntadas(3, 2), 1);
  EXPECT_EQ(f().JugadorActual, 2);
  EXPECT_TRUE(juego.mp2.abiertos.empty());
  EXPECT_TRUE(CajasTrasVeredicto(juego).empty());
  EXPECT_TRUE(f().Principal);
}

TEST_F(Respuesta_, FalloEnCasillaNormalPasaElTurno) {
  // Player 3 is the last of three, so passing the turn must go round to player 1. That token waits
  // on 44, away from the 40 being played, which lets the last check prove that the cursor moved to
  // it.
  f().JugadorActual = 3;
  f().PosicionFicha[1] = 44;
  Caer(40, false);
  EXPECT_EQ(f().Text1, Lineas({"Fallaste, pierdes el turno.",
                               "Turno del jugador 1. Pulsa espacio para lanzar los dados."}));
  EXPECT_EQ(f().Estado.Preguntadas(3, 3), 1);
  EXPECT_EQ(f().Estado.Acertadas(3, 3), 0);
  EXPECT_EQ(f().JugadorActual, 1);
  EXPECT_EQ(f().PosicionCursor, 44);
}

TEST_F(Respuesta_, QuesitoGanado) {
  struct Caso {
    int necesarios;
    int tenia;  // wedges held before, of categories other than Cine
    std::string texto;
  };
  // The ending depends on the new total against the wedges needed. 1 + 1 = 2 of 3 is one short and
  // says so; 2 + 1 = 3 of 3 sends the player to the centre; 1 of 6 is too far off for a hint, and
  // 2 when 1 was needed is already past it, so both end after the number.
  const Caso casos[] = {
      {3, 1,
       "Has conseguido este quesito y ya tienes 2!! \r\n consigue uno más y podrás ir al centro "
       "para ganar."},
      {3, 2, "Has conseguido este quesito y ya tienes 3!! \r\nAhora ve al centro para ganar!"},
      {6, 0, "Has conseguido este quesito y ya tienes 1!! "},
      {1, 1, "Has conseguido este quesito y ya tienes 2!! "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    auto& e = f().Estado;
    // Without fresh tables the wedge of Cine won in one case would still be held in the next,
    // which would then take the path of a wedge kept.
    e.DimensionarTablas(3);
    e.QuesitosParaGanar = int16_t(c.necesarios);
    // Categories start at 2 so that Cine stays free to be won: holding two means 2 and 3.
    // NumQuesitos is stored apart from the wedges, so the next line has to set it to match.
    for (int k = 0; k < c.tenia; ++k) e.Quesitos(k + 2, 1) = true;
    e.NumQuesitos[1] = int16_t(c.tenia);
    f().JugadorActual = 1;
    juego.ventanas.cajas.clear();
    juego.mp2.abiertos.clear();
    Caer(16, true);  // the wedge square of Cine
    EXPECT_TRUE(e.Quesitos(1, 1));
    EXPECT_EQ(e.NumQuesitos[1], c.tenia + 1);
    EXPECT_EQ(CajasTrasVeredicto(juego), std::vector<std::string>{c.texto});
    EXPECT_EQ(juego.mp2.abiertos,
              std::vector<std::string>{juego.carpeta.Ruta() + "/sonidos/aplauso1.wav"});
    EXPECT_EQ(f().Text1, "Muy bien, sigue  así.");
    EXPECT_EQ(f().JugadorActual, 1);
  }
}

// Answering right on a wedge square already won changes neither the wedge nor the count. There is
// no applause and no box; the news goes in front of the usual sentence in Text1.
TEST_F(Respuesta_, QuesitoMantenido) {
  auto& e = f().Estado;
  e.Quesitos(1, 1) = true;
  e.NumQuesitos[1] = 1;
  Caer(16, true);
  EXPECT_EQ(f().Text1, "Has acertado manteniendo este quesito\r\nMuy bien, sigue  así.");
  EXPECT_EQ(e.NumQuesitos[1], 1);
  EXPECT_TRUE(juego.mp2.abiertos.empty());
  EXPECT_TRUE(CajasTrasVeredicto(juego).empty());
}

TEST_F(Respuesta_, QuesitoPerdido) {
  struct Caso {
    int tenia;
    std::string medio;
  };
  // The wording follows the wedges left after the loss: 1 - 1 = 0 is back to the beginning, 2 - 1
  // = 1 is written as a word, and 3 and 6 leave 2 and 5 in figures.
  const Caso casos[] = {{1, " y vuelves a estar como al principio, sin ningún quesito"},
                        {2, " y sólo te queda uno"},
                        {3, " y sólo te quedan 2"},
                        {6, " y sólo te quedan 5"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tenia);
    auto& e = f().Estado;
    e.DimensionarTablas(3);
    // This starts at category 1, since square 16 can take away only the wedge of Cine and the
    // player must be holding it.
    for (int k = 1; k <= c.tenia; ++k) e.Quesitos(k, 2) = true;
    e.NumQuesitos[2] = int16_t(c.tenia);
    f().JugadorActual = 2;
    juego.ventanas.cajas.clear();
    Caer(16, false);
    EXPECT_FALSE(e.Quesitos(1, 2));
    EXPECT_EQ(e.NumQuesitos[2], c.tenia - 1);
    EXPECT_EQ(
        CajasTrasVeredicto(juego),
        std::vector<std::string>{"Al fallar esa pregunta has perdido este quesito que ya tenías." +
                                 c.medio + " Ten más cuidado la próxima vez"});
    EXPECT_EQ(f().Text1, Lineas({"Fallaste, pierdes el turno.",
                                 "Turno del jugador 3. Pulsa espacio para lanzar los dados."}));
    EXPECT_EQ(f().JugadorActual, 3);
  }
}

// Each sentence reaches the screen reader once: the window takes what was
// said before every box opens and when the event is over.
TEST_F(Respuesta_, CadaFraseSeDiceUnaVez) {
  struct Caso {
    int casilla;
    bool tenia;  // the wedge of Cine
    bool bien;
    std::vector<std::string> dicho;  // after the verdict box
  };
  const std::string turno = "Turno del jugador 3. Pulsa espacio para lanzar los dados.";
  const std::string perdido =
      "Al fallar esa pregunta has perdido este quesito que ya tenías. y vuelves a estar como al "
      "principio, sin ningún quesito Ten más cuidado la próxima vez";
  // A box splits what is said. Losing the wedge opens one, so the miss is spoken before it and the
  // turn after it. Where no box opens, both sentences come out together as a single entry joined
  // by a line break.
  const Caso casos[] = {
      {16, true, false, {"Fallaste, pierdes el turno.", "<caja> " + perdido, turno}},
      {16,
       false,
       false,
       {"Fallaste: has desaprovechado la ocasión de conseguir el quesito y ahora ya no es tu "
        "turno.\r\n" +
        turno}},
      {16, true, true, {"Has acertado manteniendo este quesito\r\nMuy bien, sigue  así."}},
      {40, false, false, {"Fallaste, pierdes el turno.\r\n" + turno}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dicho.front());
    auto& e = f().Estado;
    e.DimensionarTablas(3);
    e.Quesitos(1, 2) = c.tenia;
    e.NumQuesitos[2] = c.tenia ? 1 : 0;
    f().JugadorActual = 2;
    // Emptied so that the caption shows whether the turn passed: a right answer must leave it
    // empty, a wrong one must write the next player's name.
    f().Caption.clear();
    f().PorDecir.clear();
    std::vector<std::string> dicho;
    // Takes all the sentences waiting, joins them into one entry and empties the list. Anything
    // said twice, or left over from before a box, would therefore appear in dicho and break the
    // comparison.
    auto tomar = [&] {
      std::string s;
      for (const auto& frase : f().PorDecir) s += (s.empty() ? "" : "\r\n") + frase;
      if (!s.empty()) dicho.push_back(s);
      f().PorDecir.clear();
    };
    bool veredicto = false;
    juego.ventanas.trasCadaEvento = [&] {
      // Speech is taken before the box is noted, which keeps the order the player hears: first
      // what was pending, then the box.
      tomar();
      const auto& caja = juego.ventanas.cajas.back().texto;
      if (caja.find("respuesta correcta") != std::string::npos) {
        veredicto = true;
        // Whatever was said up to the verdict belongs to the question dialog, so the record starts
        // afresh here.
        dicho.clear();
      } else if (veredicto) {
        dicho.push_back("<caja> " + caja);
      }
    };
    Caer(c.casilla, c.bien);
    // Picks up what was said after the last event, such as the turn announced once the boxes are
    // closed.
    tomar();
    // The hook holds references to variables of this round of the loop, so it must be gone before
    // they are.
    juego.ventanas.trasCadaEvento = nullptr;
    EXPECT_EQ(dicho, c.dicho);
    // The window comes back already named after the player whose turn it is.
    EXPECT_EQ(f().Caption, c.bien ? "" : "RULETRA - Jugador 3");
  }
}

// The wedge was not held, so nothing is lost and no box is needed: the missed chance is told in
// Text1 along with the next turn. The question still counts as asked.
TEST_F(Respuesta_, QuesitoDesaprovechado) {
  Caer(16, false);
  EXPECT_EQ(
      f().Text1,
      Lineas({"Fallaste: has desaprovechado la ocasión de conseguir el quesito y ahora ya no es tu "
              "turno.",
              "Turno del jugador 2. Pulsa espacio para lanzar los dados."}));
  EXPECT_EQ(f().Estado.Preguntadas(1, 1), 1);
}

// With one player the next turn goes round to the same one, and it is announced all the same.
TEST_F(Respuesta_, ConUnJugadorElTurnoVuelveAlMismo) {
  f().Estado.NumJugadores = 1;
  f().Estado.DimensionarTablas(1);
  Caer(40, false);
  EXPECT_EQ(f().JugadorActual, 1);
  EXPECT_EQ(f().Text1, Lineas({"Fallaste, pierdes el turno.",
                               "Turno del jugador 1. Pulsa espacio para lanzar los dados."}));
}

TEST_F(Respuesta_, SinPreguntaNoSeCuentaNada) {
  // The pack is replaced by one without a single question header. ResultadoPregunta is called
  // directly rather than through Caer, which would queue an answer for a question that cannot be
  // put.
  juego.carpeta.Escribir("preguntas/t1.tgf", "esto no tiene preguntas\r\n");
  f().PosicionCursor = 16;
  f().ResultadoPregunta(1);
  EXPECT_EQ(f().Text1, "No se ha podido hacer la pregunta. Reajuste las opciones con Control o.");
  EXPECT_EQ(f().Estado.Preguntadas(1, 1), 0);
  EXPECT_EQ(f().Estado.NumQuesitos[1], 0);
  EXPECT_EQ(f().JugadorActual, 1);
  EXPECT_TRUE(f().Principal);
}

// The report needs no packs, so Preparar is not used. Player 2 is the current one, which would
// reveal a report that always read the first player's figures.
class Informe : public ::testing::Test {
 protected:
  void SetUp() override {
    juego.Arrancar();
    juego.ventanas.cajas.clear();
    f().Estado.NumJugadores = 2;
    f().Estado.DimensionarTablas(2);
    f().JugadorActual = 2;
  }
  Form1& f() { return *juego.form; }
  Juego juego;
};

TEST_F(Informe, SinQuesitosNiRespuestas) {
  EXPECT_TRUE(f().MostrarEstadisticas());
  ASSERT_EQ(juego.ventanas.cajas.size(), 1u);
  EXPECT_EQ(juego.ventanas.cajas[0].titulo, "Ruletra");
  // A category with nothing asked shows 0/0 and no percentage, as there is nothing to divide by.
  // The last empty string stands for the line break that ends the text.
  EXPECT_EQ(juego.ventanas.cajas[0].texto,
            Lineas({"Jugador 2.", "De momento no tienes ningún quesito.", "",
                    "Además, tus estadísticas de aciertos son: ", " Cine : 0/0 ",
                    " Deportes y espectáculos : 0/0 ", " Historia : 0/0 ", " Literatura : 0/0 ",
                    " Ciencias sociales : 0/0 ", " Cotilleos : 0/0 ", ""}));
}

TEST_F(Informe, ElEjemploDeDosQuesitos) {
  auto& e = f().Estado;
  e.Quesitos(1, 2) = e.Quesitos(3, 2) = true;
  e.NumQuesitos[2] = 2;
  e.Acertadas(1, 2) = 3;
  e.Preguntadas(1, 2) = 4;
  // The category labels bring their own spaces, which explains the odd gaps around commas and the
  // full stop. 3 of 4 gives 75%, and only the beginning of the report is compared.
  const std::string inicio =
      Lineas({"Jugador 2.", "Tienes 2 quesitos:  Cine ,  Historia . ", "",
              "Además, tus estadísticas de aciertos son: ", " Cine : 3/4  (75%) ",
              " Deportes y espectáculos : 0/0 ", ""});
  EXPECT_EQ(f().TextoEstadisticas().substr(0, inicio.size()), inicio);
}

TEST_F(Informe, UnQuesitoConEtiqueta) {
  auto& e = f().Estado;
  // A label set by the player is used exactly as it stands, both in the list of wedges and in the
  // statistics. This one has no space in front, unlike the built-in ones, so neither line begins
  // with one.
  e.EtiquetaTema[5] = "Geografía ";
  e.Quesitos(5, 2) = true;
  e.NumQuesitos[2] = 1;
  const auto s = f().TextoEstadisticas();
  EXPECT_NE(s.find("\r\nTienes un quesito: Geografía . \r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("\r\nGeografía : 0/0 \r\n"), std::string::npos) << s;
}

TEST_F(Informe, PorcentajesRedondeadosAlPar) {
  struct Caso {
    int acertadas, preguntadas;
    const char* texto;
  };
  // An exact half goes to the even number: 12.5 gives 12 and 37.5 gives 38, 62.5 gives 62 and 87.5
  // gives 88, and 1 of 200, 0.5, gives 0. Other values round to the nearest, as 66.7 to 67. 0 of 5
  // does show a percentage, unlike 0 of 0.
  const Caso casos[] = {{1, 8, "(12%) "}, {3, 8, "(38%) "},  {5, 8, "(62%) "},
                        {7, 8, "(88%) "}, {2, 3, "(67%) "},  {4, 4, "(100%) "},
                        {0, 5, "(0%) "},  {1, 200, "(0%) "}, {1, 3, "(33%) "}};
  for (const auto& c : casos) {
    f().Estado.Acertadas(4, 2) = int16_t(c.acertadas);
    f().Estado.Preguntadas(4, 2) = int16_t(c.preguntadas);
    const std::string linea = " Literatura : " + std::to_string(c.acertadas) + "/" +
                              std::to_string(c.preguntadas) + "  " + c.texto + "\r\n";
    EXPECT_NE(f().TextoEstadisticas().find(linea), std::string::npos) << linea;
  }
}

// Player 1 already holds the two wedges needed, which makes PruebaFinal run the test of up to six
// questions. Without them it asks a single one, as PreguntaSuelta checks.
class Centro : public ::testing::Test {
 protected:
  void SetUp() override {
    juego.Arrancar();
    Preparar(juego, 2, 2);
    juego.ventanas.cajas.clear();
    f().Estado.Quesitos(1, 1) = f().Estado.Quesitos(2, 1) = true;
    f().Estado.NumQuesitos[1] = 2;
  }
  Form1& f() { return *juego.form; }
  // The final test with the answers given, choosing categories 1, 2, 3...
  std::vector<std::string> Prueba(std::vector<bool> respuestas) {
    // Each question opens two dialogs, first the category and then the question, so scripts are
    // queued in pairs in that order. The category goes up by one each time because one already
    // used is no longer offered.
    int c = 1;
    for (bool bien : respuestas) {
      juego.ventanas.guiones.push_back(Elegir(c++));
      juego.ventanas.guiones.push_back(Responder(bien));
    }
    std::vector<std::string> prompts;
    auto& d = f().DialogMover();
    juego.ventanas.trasCadaEvento = [&] {
      // Several events can pass while the same message stands, so it is kept only when it changes.
      // The number of questions asked is part of it, so two rounds never look alike.
      if (prompts.empty() || prompts.back() != d.Mensaje) prompts.push_back(d.Mensaje);
    };
    f().PruebaFinal();
    // prompts is local and the hook refers to it, so the hook is removed before returning.
    juego.ventanas.trasCadaEvento = nullptr;
    return prompts;
  }
  Juego juego;
};

TEST_F(Centro, CuatroAciertosSeguidosGanan) {
  // Replies are used in the order the boxes open: four verdicts, the congratulations and the
  // statistics take Aceptar, and the offer of another game takes the last one.
  juego.ventanas.respuestas = {Respuesta::Aceptar, Respuesta::Aceptar, Respuesta::Aceptar,
                               Respuesta::Aceptar, Respuesta::Aceptar, Respuesta::Aceptar,
                               Respuesta::Si};
  f().PosicionFicha[1] = 0;
  // Off the centre on purpose, so that finding it at 0 later proves the restart moved it.
  f().PosicionFicha[2] = 30;
  const auto prompts = Prueba({true, true, true, true});
  ASSERT_GE(prompts.size(), 4u);
  EXPECT_EQ(
      prompts[0],
      Lineas({"Lleva0 preguntas acertadas de 0 preguntas realizadas y deberá acertar al menos "
              "cuatro de seis para ganar.",
              "Elija la categoría sobre la que quiere contestar a la primera pregunta:", " Cine ",
              " Deportes y espectáculos ", " Historia ", " Literatura ", " Ciencias sociales ",
              " Cotilleos ", ""}));
  EXPECT_EQ(prompts[1].substr(0, 43), "Lleva1 preguntas acertadas de 1 preguntas r");
  // Cine was used for the first question, so the list now begins with the second category.
  EXPECT_NE(prompts[1].find("contestar a la  siguiente pregunta:\r\n Deportes"), std::string::npos);
  EXPECT_EQ(prompts[3].substr(0, 6), "Lleva3");
  // The dialog carries -2 during the final test and -1 for a single question.
  EXPECT_EQ(f().DialogMover().ValorEnDado, -2);
  const auto cajas = CajasTrasVeredicto(juego);
  ASSERT_EQ(cajas.size(), 3u);
  EXPECT_EQ(cajas[0], "Enhorabuena, Ha ganado la partida!!!");
  EXPECT_EQ(cajas[1].substr(0, 12), "Jugador 1.\r\n");
  EXPECT_EQ(cajas[2], "Desea jugar otra partida?");
  EXPECT_EQ(juego.ventanas.cajas.back().titulo, "Final de partida");
  EXPECT_EQ(juego.mp2.abiertos.back(), juego.carpeta.Ruta() + "/sonidos/aplauso3.wav");
  // Yes: the same players again, from nothing.
  EXPECT_EQ(f().Estado.NumJugadores, 2);
  EXPECT_EQ(f().Estado.NumQuesitos[1], 0);
  EXPECT_FALSE(f().Estado.Quesitos(1, 1));
  EXPECT_EQ(f().PosicionFicha[2], 0);
  EXPECT_EQ(f().JugadorActual, 1);
  EXPECT_EQ(f().Caption, "RULETRA - Jugador 1");
  EXPECT_EQ(f().PosicionCursor, 0);
  EXPECT_EQ(f().Text1.substr(0, 15), "Casilla central");
  EXPECT_FALSE(juego.ventanas.terminado);
}

TEST_F(Centro, GanarYNoJugarOtraCierraElPrograma) {
  juego.ventanas.respuestas = {Respuesta::Aceptar, Respuesta::Aceptar, Respuesta::Aceptar,
                               Respuesta::Aceptar, Respuesta::Aceptar, Respuesta::Aceptar,
                               Respuesta::No};
  Prueba({true, true, true, true});
  EXPECT_TRUE(juego.ventanas.terminado);
}

TEST_F(Centro, TresFallosAcabanElIntento) {
  // Four hits are needed out of six. After one hit and three misses two questions remain, and 1 +
  // 2 = 3 cannot reach four, so the attempt stops at the fourth question.
  const auto prompts = Prueba({true, false, false, false});
  const auto cajas = CajasTrasVeredicto(juego);
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(
      cajas[0],
      "Con este error se hace imposible superar la prueba. Deje la casilla central y vuelva de "
      "nuevo a ella para intentarlo otra vez.");
  EXPECT_EQ(f().Text1, "");
  EXPECT_EQ(f().JugadorActual, 1);
  EXPECT_EQ(f().Estado.NumQuesitos[1], 2);
  // The final test leaves the statistics alone.
  for (int t = 1; t <= 6; ++t) EXPECT_EQ(f().Estado.Preguntadas(t, 1), 0);
  // All eight scripts were used, so the attempt did not stop before the third miss.
  EXPECT_TRUE(juego.ventanas.guiones.empty());
}

TEST_F(Centro, SeisPreguntasConCuatroAciertos) {
  juego.ventanas.respuestas = {Respuesta::Aceptar, Respuesta::Aceptar, Respuesta::Aceptar,
                               Respuesta::Aceptar, Respuesta::Aceptar, Respuesta::Aceptar,
                               Respuesta::Aceptar, Respuesta::Aceptar, Respuesta::Si};
  // The longest way to win: two misses still allow four hits, and after five questions there are
  // three, so the sixth decides. Six verdicts and two more boxes need eight Aceptar before the
  // final Si.
  const auto prompts = Prueba({false, true, true, false, true, true});
  ASSERT_EQ(prompts.size(), 6u);
  // A category chosen once is not offered again: the sixth offers one.
  EXPECT_EQ(prompts[5].substr(prompts[5].find(":\r\n") + 3), " Cotilleos \r\n");
  EXPECT_EQ(prompts[5].substr(0, 36), "Lleva3 preguntas acertadas de 5 preg");
  EXPECT_EQ(CajasTrasVeredicto(juego)[0], "Enhorabuena, Ha ganado la partida!!!");
}

TEST_F(Centro, PreguntaSuelta) {
  struct Caso {
    bool bien;
    int jugadores;
    std::string texto;
    int siguiente;
    int cursor;  // a turn that passes: on the next player's token
  };
  const Caso casos[] = {
      {true, 2, "Muy bien, sigue  así.", 1, 0},
      {false, 2,
       "Fallaste, pierdes el turno.\r\nTurno del jugador 2. Pulsa espacio para lanzar los dados.",
       2, 33},
      {false, 1,
       "Fallaste, pierdes el turno.\r\nTurno del jugador 1. Pulsa espacio para lanzar los dados.",
       1, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    auto& e = f().Estado;
    e.NumJugadores = int16_t(c.jugadores);
    // This also takes away the wedges given by SetUp. With 0 of the 2 needed, PruebaFinal asks a
    // single question, which counts in the statistics and can cost the turn.
    e.DimensionarTablas(c.jugadores);
    e.QuesitosParaGanar = 2;
    f().JugadorActual = 1;
    // Place 0 is not a player. Player 2 waits on 33 and player 1 on 0, so the cursor tells whose
    // turn it has become.
    f().PosicionFicha = {0, 0, 33, 0, 0, 0, 0};
    f().Caption = "";
    juego.ventanas.cajas.clear();
    juego.ventanas.guiones.push_back(Elegir(4));
    juego.ventanas.guiones.push_back(Responder(c.bien));
    f().PruebaFinal();
    EXPECT_EQ(f().DialogMover().ValorEnDado, -1);
    EXPECT_EQ(f().DialogMover().Mensaje,
              Lineas({"Elija sobre qué categoría quiere que se le haga la pregunta:", " Cine ",
                      " Deportes y espectáculos ", " Historia ", " Literatura ",
                      " Ciencias sociales ", " Cotilleos ", ""}));
    // Each category number is followed by an underscore, the last one too. All six are offered
    // here, whatever was asked in the case before.
    EXPECT_EQ(e.ListaDestinos, "1_2_3_4_5_6_");
    EXPECT_EQ(f().Text1, c.texto);
    EXPECT_EQ(e.Preguntadas(4, 1), 1);
    EXPECT_EQ(e.Acertadas(4, 1), c.bien ? 1 : 0);
    EXPECT_EQ(f().JugadorActual, c.siguiente);
    if (!c.bien) {
      EXPECT_EQ(f().Caption, "RULETRA - Jugador " + std::to_string(c.siguiente));
      EXPECT_EQ(f().PosicionCursor, c.cursor);
    }
    EXPECT_TRUE(CajasTrasVeredicto(juego).empty());
  }
}

// A whole game through the scripted platform, from start-up to the win and
// the restart, with the game's invariants checked after every event.
TEST(PartidaEntera, DeArrancarAGanarYVolverAEmpezar) {
  Juego juego;
  juego.Arrancar();
  Preparar(juego, 3, 2);
  auto& f = *juego.form;
  // A fixed seed, used with % instead of a library distribution, makes the script draw the same
  // numbers everywhere.
  std::mt19937 azar(2026);

  // A failed ASSERT leaves only this lambda, not the test, so the game plays on after reporting
  // it.
  auto invariantes = [&] {
    const auto& e = f.Estado;
    ASSERT_GE(e.NumJugadores, 1);
    ASSERT_LE(e.NumJugadores, 6);
    ASSERT_GE(f.JugadorActual, 1);
    ASSERT_LE(f.JugadorActual, e.NumJugadores);
    for (int p = 1; p <= 6; ++p) {
      ASSERT_GE(f.PosicionFicha[p], 0);
      ASSERT_LT(f.PosicionFicha[p], kNumCasillas);
    }
    ASSERT_EQ(e.Quesitos.Jugadores(), e.NumJugadores);
    // Players are numbered from 1, so three players need four places.
    ASSERT_EQ(int(e.NumQuesitos.size()), e.NumJugadores + 1);
    for (int p = 1; p <= e.NumJugadores; ++p) {
      int n = 0;
      for (int t = 1; t <= 6; ++t) {
        n += e.Quesitos(t, p);
        ASSERT_LE(e.Acertadas(t, p), e.Preguntadas(t, p));
      }
      // The stored count must agree with the wedges themselves, counted one by one, since the two
      // are kept separately.
      ASSERT_EQ(n, e.NumQuesitos[p]);
    }
    ASSERT_EQ(f.RamasPendientes, 0);
  };
  juego.ventanas.trasCadaEvento = invariantes;

  // Moves: a wedge not held yet, else the centre once enough are held,
  // else at random. Answers: right four times in five.
  juego.ventanas.guionSiempre = [&](Ventana& v) {
    if (auto* d = dynamic_cast<Dialog*>(&v)) {
      // These are button indexes, ready for Command1_Click, not values as in Elegir. When none
      // leads to the goal, one of the visible buttons is drawn at random.
      const std::vector<int> buenos = prueba::HaciaLaMeta(f, *d);
      int elegido = buenos.empty() ? -1 : buenos.back();
      if (elegido < 0) {
        std::vector<int> visibles;
        for (int i = 0; i < Dialog::kBotones; ++i) {
          if (d->Command1[i].Visible) visibles.push_back(i);
        }
        elegido = visibles[azar() % visibles.size()];
      }
      d->Command1_Click(elegido);
    } else if (auto* q = dynamic_cast<Dialog1*>(&v)) {
      // The script is built and run on the spot. Of the remainders 0 to 4 only 0 gives a wrong
      // answer.
      Responder(azar() % 5 != 0)(*q);
    } else {
      ADD_FAILURE() << "ventana inesperada";
    }
  };

  bool ganada = false;
  juego.ventanas.responder = [&](const prueba::Caja& c) {
    if (c.texto == "Desea jugar otra partida?") {
      ganada = true;
      return Respuesta::Si;
    }
    // Any box other than the offer of a new game must have Aceptar as its only choice; one that
    // asked something else would be reported here.
    EXPECT_EQ(c.botones, Botones::Aceptar) << c.texto;
    return Respuesta::Aceptar;
  };
  int tiradas = 0;
  // The limit stops a game that nobody manages to win from running for ever; the check after the
  // loop then fails with the number of throws.
  while (!ganada && tiradas < 5000) {
    juego.Tecla(vbKeySpace);
    // A throw is driven in two steps, the space key and then the end of what mediaPlayer1 is
    // playing. The rules are checked once more after both.
    juego.mediaPlayer1.Terminar();
    ++tiradas;
    invariantes();
  }
  ASSERT_TRUE(ganada) << "nadie ganó en " << tiradas << " tiradas";
  EXPECT_FALSE(juego.ventanas.terminado);
  EXPECT_EQ(f.JugadorActual, 1);
  EXPECT_EQ(f.Estado.NumJugadores, 3);
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(f.Estado.NumQuesitos[p], 0);
  // An array with empty braces is all zeros, so this checks every token at the centre at once,
  // including those of places without a player.
  EXPECT_EQ(f.PosicionFicha, (std::array<int16_t, 7>{}));
  EXPECT_EQ(f.Text1.substr(0, 15), "Casilla central");
  // The decks go on across the restart.
  int hechas = 0;
  // The decks are added together because one of them may rightly stand at 0; what matters is that
  // the restart did not empty them all.
  for (int t = 1; t <= 6; ++t) hechas += f.Estado.Mazos[t].PreguntasHechas;
  EXPECT_GT(hechas + int(f.Estado.Mazos[1].ClavesUsadas.size()), 0);
}

}  // namespace
}  // namespace ruletra
