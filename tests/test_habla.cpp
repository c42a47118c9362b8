// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen reader is told and when: the sentences of one event as
// one announcement, which of them interrupt and which wait, and what is
// pending when a window opens.
#include <gtest/gtest.h>

#include "doble/doble.h"
#include "movement/dialog.h"
#include "plataforma/habla.h"
#include "questions/dialog1.h"
#include "shell/teclas.h"

namespace ruletra {
namespace {

using prueba::Juego;
constexpr Turno I = Turno::Interrumpe;
constexpr Turno E = Turno::Espera;

TEST(Habla, LasFrasesDeUnSucesoSonUnAnuncio) {
  struct Caso {
    std::vector<std::pair<std::string, Turno>> frases;
    std::optional<Anuncio> anuncio;
  };
  const Caso casos[] = {
      {{}, std::nullopt},
      {{{"", E}}, std::nullopt},
      {{{"Casilla de Cine \r\nFicha del jugador 1", I}},
       Anuncio{"Casilla de Cine \nFicha del jugador 1", I}},
      // Every line break a LF, an empty line kept.
      {{{"a\rb\n\r\nc", I}}, Anuncio{"a\nb\n\nc", I}},
      // One that waits makes the whole announcement wait, wherever it is.
      {{{"Fallaste, pierdes el turno.", E}, {"Turno del jugador 2.", I}},
       Anuncio{"Fallaste, pierdes el turno.\nTurno del jugador 2.", E}},
      {{{"1 de 2. Merlín", I}, {"2 de 2. Houdini", I}},
       Anuncio{"1 de 2. Merlín\n2 de 2. Houdini", I}},
  };
  for (const auto& c : casos) {
    PorHablar h;
    for (const auto& [frase, turno] : c.frases) h.Decir(frase, turno);
    EXPECT_EQ(h.Tomar(), c.anuncio);
    EXPECT_TRUE(h.Vacio());
    EXPECT_EQ(h.Tomar(), std::nullopt);  // nothing is said twice
  }
}

TEST(Habla, ElTurnoNoSobreviveAlAnuncio) {
  PorHablar h;
  h.Decir("Partida guardada", E);
  static_cast<void>(h.Tomar());
  h.Decir("Casilla central", I);
  EXPECT_EQ(h.Tomar()->turno, I);
  // Cleared by hand (as the tests do), the turn goes with the sentences.
  h.Decir("Partida guardada", E);
  h.Frases().clear();
  h.Decir("Casilla central", I);
  EXPECT_EQ(h.Tomar()->turno, I);
}

TEST(Habla, LoPendienteAlAbrirUnaVentana) {
  struct Caso {
    Lector lector;
    bool ahora;
  };
  // Orca goes on speaking across windows; NVDA, JAWS and Narrator cut
  // speech when another window comes to the front.
  const Caso casos[] = {{Lector{true, true}, true}, {Lector{false, false}, false}};
  for (const auto& c : casos) {
    PorHablar debajo;
    debajo.Decir("Casilla de Cine ", I);
    const AlAbrir al = AntesDeAbrirVentana(debajo, c.lector);
    EXPECT_TRUE(debajo.Vacio());
    EXPECT_FALSE(debajo.Dicha("Casilla de Cine "));  // the board is named again after
    if (c.ahora) {
      EXPECT_EQ(al.ahora, (Anuncio{"Casilla de Cine ", I}));
      EXPECT_EQ(al.paraLaNueva, std::nullopt);
    } else {
      // Said by the new window once it has the focus, after what that
      // window says as it opens: it must not cut it.
      EXPECT_EQ(al.ahora, std::nullopt);
      EXPECT_EQ(al.paraLaNueva, (Anuncio{"Casilla de Cine ", E}));
    }
  }
  PorHablar vacia;
  const AlAbrir nada = AntesDeAbrirVentana(vacia, Lector{});
  EXPECT_FALSE(nada.ahora || nada.paraLaNueva);
}

TEST(Habla, LoHeredadoVaPrimeroYEspera) {
  PorHablar h;
  h.Decir("1 de 2. Merlín", I);
  h.Heredar(Anuncio{"Casilla de Cine ", I});
  EXPECT_EQ(h.Tomar(), (Anuncio{"Casilla de Cine \n1 de 2. Merlín", E}));
  EXPECT_EQ(Juntar(Anuncio{"a", I}, Anuncio{"b", I}), (Anuncio{"a\nb", I}));
  EXPECT_EQ(Juntar(Anuncio{"", E}, Anuncio{"b", I}), (Anuncio{"b", I}));
}

// A whole game on the scripted platform, with one pack for every category.
class HablaJuego : public ::testing::Test {
 protected:
  void SetUp() override {
    juego.Arrancar();
    juego.ventanas.cajas.clear();
    auto& e = f().Estado;
    juego.carpeta.Escribir(
        "preguntas/magos.tgf",
        "q>¿Quién escapaba de todo?\r\n1.Merlín\r\n2.Harry Houdini\r\na>2\r\n\r\n");
    for (int t = 1; t <= 6; ++t) {
      e.FicheroTema[size_t(t)] = "magos";
      e.NumFicheroTema[size_t(t)] = 1;
    }
    f().Habla.Olvidar();
  }
  Form1& f() { return *juego.form; }
  Juego juego;
};

TEST_F(HablaJuego, LasTeclasDelTableroInterrumpenLoDemasEspera) {
  struct Caso {
    int tecla;
    int mayus;
    Turno turno;
  };
  const Caso casos[] = {
      // From the centre: turning, in, back out.
      {vbKeyRight, 0, I},
      {vbKeyLeft, 0, I},
      {vbKeyUp, 0, I},
      {vbKeyDown, 0, I},
      {vbKey1, 0, I},
      {vbKeyV, 0, I},
      {vbKeyF2, 0, I},
      {vbKeyF5, 0, I},
      {vbKeyPageUp, 0, I},
      {vbKeyPageDown, 0, I},
      {vbKeyEnd, 0, I},
      // A save and a load wait their turn.
      {vbKeyF3, 0, E},
      {vbKeyG, vbCtrlMask, E},
      {vbKeyF4, 0, E},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecla);
    juego.ventanas.entradas.push_back(Entrada{false, false, "habla"});
    juego.Tecla(c.tecla, c.mayus);
    juego.ventanas.entradas.clear();
    const std::optional<Anuncio> a = f().Habla.Tomar();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->turno, c.turno) << a->texto;
  }
}

TEST_F(HablaJuego, ElVeredictoYElTurnoEsperan) {
  for (const bool bien : {true, false}) {
    SCOPED_TRACE(bien);
    f().PosicionCursor = f().PosicionFicha[1] = 40;
    juego.ventanas.guiones.push_back([bien](Ventana& v) {
      auto& d = dynamic_cast<Dialog1&>(v);
      d.Text2_KeyDown(bien ? vbKey1 + 1 : vbKey1, 0);
      d.Text2_KeyDown(vbKeyReturn, 0);
    });
    f().ResultadoPregunta(f().Tablero[40].Tema);
    const std::optional<Anuncio> a = f().Habla.Tomar();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->turno, E) << a->texto;
    EXPECT_NE(a->texto.find(bien ? "Muy bien" : "Fallaste"), std::string::npos) << a->texto;
  }
}

TEST_F(HablaJuego, EnLaPreguntaLasCifrasYF5Interrumpen) {
  std::vector<std::optional<Anuncio>> dicho;
  juego.ventanas.guiones.push_back([&](Ventana& v) {
    auto& d = dynamic_cast<Dialog1&>(v);
    for (int tecla : {vbKey1 + 1, int(vbKeyNumpad1), int(vbKeyF5)}) {
      d.Text2_KeyDown(tecla, 0);
      dicho.push_back(d.Habla.Tomar());
    }
    d.Text2_KeyDown(vbKeyReturn, 0);
  });
  static_cast<void>(f().Preguntar(1, true));
  EXPECT_EQ(dicho, (std::vector<std::optional<Anuncio>>{
                       Anuncio{"2 de 2. Harry Houdini", I}, Anuncio{"1 de 2. Merlín", I},
                       Anuncio{"¿Quién escapaba de todo?\n1 de 2. Merlín", I}}));
}

TEST_F(HablaJuego, ElEnunciadoDelDialogoDeMover) {
  // Where the reader reads the dialog's description, the statement is that
  // description; elsewhere it is said once the dialog has the focus,
  // waiting its turn, and F5 says it again, interrupting.
  for (const bool leeDescripcion : {true, false}) {
    SCOPED_TRACE(leeDescripcion);
    juego.ventanas.lector.leeDescripcionDeDialogo = leeDescripcion;
    std::optional<Anuncio> alAbrir;
    std::optional<Anuncio> conF5;
    std::string enunciado;
    juego.ventanas.guiones.push_back([&](Ventana& v) {
      auto& d = dynamic_cast<Dialog&>(v);
      enunciado = d.Text1;
      alAbrir = d.Habla.Tomar();
      d.Tecla(vbKeyF5);
      conF5 = d.Habla.Tomar();
      d.Command1_Click(d.Foco);
    });
    juego.ventanas.guiones.push_back(
        [](Ventana& v) { dynamic_cast<Dialog1&>(v).Text2_KeyDown(vbKeyReturn, 0); });
    f().PosicionFicha[f().JugadorActual] = f().PosicionCursor = 40;
    juego.generador.siguientes = {0.5};
    juego.Tecla(vbKeySpace);
    juego.mediaPlayer1.Terminar();
    ASSERT_EQ(enunciado.rfind("Lanzas el dado y sacas un ", 0), 0u) << enunciado;
    std::string lineas = enunciado;
    for (size_t i; (i = lineas.find("\r\n")) != std::string::npos;) lineas.replace(i, 2, "\n");
    if (leeDescripcion) {
      EXPECT_EQ(alAbrir, std::nullopt);
    } else {
      EXPECT_EQ(alAbrir, (Anuncio{lineas, E}));
    }
    EXPECT_EQ(conF5, (Anuncio{lineas, I}));
  }
}

TEST_F(HablaJuego, LoQueLlevaLaPruebaFinalSeDiceAlAbrirse) {
  juego.ventanas.lector = Lector{false, false};
  auto& e = f().Estado;
  e.NumQuesitos[1] = e.QuesitosParaGanar;
  std::vector<std::optional<Anuncio>> alAbrir;
  juego.ventanas.guionSiempre = [&](Ventana& v) {
    if (auto* d = dynamic_cast<Dialog*>(&v)) {
      alAbrir.push_back(d->Habla.Tomar());
      d->Command1_Click(d->Foco);
    } else {
      auto& q = dynamic_cast<Dialog1&>(v);
      q.Text2_KeyDown(vbKey1, 0);  // wrong: the second is right
      q.Text2_KeyDown(vbKeyReturn, 0);
    }
  };
  f().PruebaFinal();
  // Three misses end it: three openings, each saying its score first.
  ASSERT_EQ(alAbrir.size(), 3u);
  for (size_t i = 0; i < alAbrir.size(); ++i) {
    ASSERT_TRUE(alAbrir[i]);
    EXPECT_EQ(alAbrir[i]->turno, E);
    EXPECT_EQ(
        alAbrir[i]->texto.rfind(
            "Lleva0 preguntas acertadas de " + std::to_string(i) + " preguntas realizadas", 0),
        0u)
        << alAbrir[i]->texto;
  }
}

TEST_F(HablaJuego, ElTableroNoRepiteLaCasillaRecienDicha) {
  juego.Tecla(vbKeyUp);  // square 1
  const std::string casilla = f().NombreCasilla(f().PosicionCursor);
  ASSERT_FALSE(casilla.empty());
  EXPECT_EQ(f().NombreTablero(), "");  // about to be said
  static_cast<void>(f().Habla.Tomar());
  EXPECT_EQ(f().NombreTablero(), "");  // just said
  f().Habla.OlvidarDicho();            // a box came and went
  EXPECT_EQ(f().NombreTablero(), casilla);
}

}  // namespace
}  // namespace ruletra
