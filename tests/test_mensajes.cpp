// SPDX-License-Identifier: GPL-3.0-or-later
// The messages heard again (F5, PageUp, PageDown, End), everything written in
// one event reaching the screen reader, and the roll that waits for a box.
#include <gtest/gtest.h>

#include "doble/doble.h"
#include "movement/dialog.h"
#include "questions/dialog1.h"
#include "shell/teclas.h"

namespace ruletra {
namespace {

using prueba::Juego;
using prueba::Lineas;

class Oido : public ::testing::Test {
 protected:
  void SetUp() override {
    juego.Arrancar();
    juego.ventanas.cajas.clear();
    f().PorDecir.clear();
  }
  Form1& f() { return *juego.form; }
  // What the window is told to say after a key, joined as it is spoken.
  std::string Tecla(int tecla) {
    f().PorDecir.clear();
    juego.Tecla(tecla);
    std::string s;
    for (const auto& frase : f().PorDecir) s += (s.empty() ? "" : "\r\n") + frase;
    f().PorDecir.clear();
    return s;
  }
  Juego juego;
};

const std::string kCentro = Lineas({"Casilla central", " Cine arriba", " Literatura  abajo ",
                                    "izquierda / derecha girar", "Todas las fichas."});

TEST_F(Oido, RepetirYRecorrerLosMensajes) {
  juego.Tecla(vbKeyUp);  // 2: square 1
  juego.Tecla(vbKeyF2);  // 3
  juego.Tecla(vbKeyF2);  // 4
  ASSERT_EQ(f().Historial.Cuantos(), 4u);
  const auto escrituras = f().Text1Escrituras;
  const int pitidos = juego.ventanas.pitidos;

  EXPECT_EQ(Tecla(vbKeyF5), "leer casillas anexas  activado");
  EXPECT_EQ(Tecla(vbKeyPageUp), "3 de 4. leer casillas anexas  desactivado");
  EXPECT_EQ(Tecla(vbKeyPageUp), "2 de 4. " + f().Historial.Mensaje(1));
  EXPECT_EQ(Tecla(vbKeyPageUp), "1 de 4. " + kCentro);
  EXPECT_EQ(juego.ventanas.pitidos, pitidos);
  // Nothing further back: a beep, and the oldest again.
  EXPECT_EQ(Tecla(vbKeyPageUp), "1 de 4. " + kCentro);
  EXPECT_EQ(juego.ventanas.pitidos, pitidos + 1);
  EXPECT_EQ(Tecla(vbKeyPageDown), "2 de 4. " + f().Historial.Mensaje(1));
  EXPECT_EQ(Tecla(vbKeyEnd), "4 de 4. leer casillas anexas  activado");
  EXPECT_EQ(Tecla(vbKeyPageDown), "4 de 4. leer casillas anexas  activado");
  EXPECT_EQ(juego.ventanas.pitidos, pitidos + 2);
  // Hearing again writes nothing and adds nothing.
  EXPECT_EQ(f().Text1Escrituras, escrituras);
  EXPECT_EQ(f().Historial.Cuantos(), 4u);
  EXPECT_EQ(f().Text1, "leer casillas anexas  activado");

  // A new message puts the walk back on the newest.
  juego.Tecla(vbKeyPageUp);
  juego.Tecla(vbKeyDown);
  EXPECT_EQ(Tecla(vbKeyPageUp), "4 de 5. leer casillas anexas  activado");
}

TEST_F(Oido, LosUltimosCienMensajes) {
  for (int i = 0; i < 130; ++i) juego.Tecla(vbKeyF2);
  ASSERT_EQ(f().Historial.Cuantos(), 100u);
  // With no window to take them, only the last sentences wait to be said.
  EXPECT_EQ(f().PorDecir.size(), 100u);
  EXPECT_EQ(Tecla(vbKeyEnd), "100 de 100. leer casillas anexas  activado");
  for (int i = 0; i < 99; ++i) juego.Tecla(vbKeyPageUp);
  EXPECT_EQ(Tecla(vbKeyF5), "leer casillas anexas  activado");
}

TEST(OidoSinMensajes, AntesDelPrimerMensaje) {
  Juego juego;
  for (int tecla : {int(vbKeyF5), int(vbKeyPageUp), int(vbKeyPageDown), int(vbKeyEnd)}) {
    juego.form->PorDecir.clear();
    juego.Tecla(tecla);
    EXPECT_EQ(juego.form->PorDecir, std::vector<std::string>{"Todavía no hay mensajes."});
  }
}

TEST_F(Oido, UnaPartidaAnadidaSeOyeEntera) {
  // Text added to a message is heard alone; the whole message is kept.
  f().EscribirTexto1("Fallaste, pierdes el turno.");
  f().PorDecir.clear();
  f().AnadirTexto1("\r\nTurno del jugador 1. Pulsa espacio para lanzar los dados.");
  EXPECT_EQ(f().PorDecir,
            std::vector<std::string>{"Turno del jugador 1. Pulsa espacio para lanzar los dados."});
  EXPECT_EQ(Tecla(vbKeyF5),
            "Fallaste, pierdes el turno.\r\nTurno del jugador 1. Pulsa espacio para "
            "lanzar los dados.");
}

TEST_F(Oido, CargarDiceLaCargaYLaCasilla) {
  juego.ventanas.entradas = {Entrada{false, false, "una"}};
  juego.Tecla(vbKeyF3);
  juego.ventanas.entradas = {Entrada{false, false, "una"}};
  f().PorDecir.clear();
  juego.Tecla(vbKeyF4);
  EXPECT_EQ(f().PorDecir,
            (std::vector<std::string>{" partida cargada. Turno del jugador 1", kCentro}));
}

TEST_F(Oido, ElFinDelDadoBajoUnaCajaEsperaAQueSeCierre) {
  // No question files: the roll outcome shows its warning box, which must
  // come after the report, not over it.
  size_t cajasEnElInforme = 0;
  juego.ventanas.responder = [&](const prueba::Caja& caja) {
    if (caja.texto.rfind("Jugador 1.", 0) == 0 && cajasEnElInforme == 0) {
      juego.mediaPlayer1.Terminar();  // the dice sound ends under the report
      cajasEnElInforme = juego.ventanas.cajas.size();
    }
    return Respuesta::Aceptar;
  };
  juego.Tecla(vbKeySpace);
  juego.Tecla(vbKeyE);
  ASSERT_EQ(cajasEnElInforme, 1u);
  ASSERT_EQ(juego.ventanas.cajas.size(), 2u);
  EXPECT_EQ(juego.ventanas.cajas[1].titulo, "Atención");
}

TEST_F(Oido, UnaPartidaNuevaNoSigueLaTiradaDeLaAnterior) {
  f().Estado.NumJugadores = 2;
  f().JugadorActual = 2;
  std::string titulo;
  juego.ventanas.respuestas = {Respuesta::Si};
  juego.ventanas.guiones.push_back([&](Ventana& v) {
    juego.mediaPlayer1.Terminar();  // under the options dialog
    titulo = f().Caption;
    v.Ocultar();
  });
  const int antes = juego.ventanas.modales;
  juego.Tecla(vbKeySpace);
  juego.Tecla(vbKeyO, vbCtrlMask);
  EXPECT_EQ(juego.ventanas.modales, antes + 1);  // the options alone
  // The window comes back named after the player who starts.
  EXPECT_EQ(titulo, "RULETRA - Jugador 1");
}

// The question dialog: the place of each option, digits, F5.
class OidoPregunta : public ::testing::Test {
 protected:
  void SetUp() override {
    juego.Arrancar();
    auto& e = f().Estado;
    juego.carpeta.Escribir(
        "preguntas/magos.tgf",
        "q>¿Quién escapaba de todo?\r\n1.Merlín\r\n2.Harry Houdini\r\n3.Copperfield\r\n"
        "4.Tamariz\r\na>2\r\n\r\n");
    for (int t = 1; t <= 6; ++t) {
      e.FicheroTema[size_t(t)] = "magos";
      e.NumFicheroTema[size_t(t)] = 1;
    }
  }
  Form1& f() { return *juego.form; }
  Juego juego;
};

TEST_F(OidoPregunta, OpcionesConSuLugarCifrasYF5) {
  std::vector<std::string> lecturas;
  std::vector<std::string> dicho;
  int pitidos = 0;
  juego.ventanas.guiones.push_back([&](Ventana& v) {
    auto& d = dynamic_cast<Dialog1&>(v);
    lecturas.push_back(d.Text2Lectura);
    d.Text2_KeyDown(vbKeyDown, 0);
    lecturas.push_back(d.Text2Lectura);
    d.PorDecir.clear();
    d.Text2_KeyDown(vbKey1 + 3, 0);  // 4
    lecturas.push_back(d.Text2Lectura + " | " + d.Text2);
    EXPECT_EQ(d.PorDecir, std::vector<std::string>{"4 de 4. Tamariz"});
    pitidos = juego.ventanas.pitidos;
    d.Text2_KeyDown(vbKey1 + 4, 0);  // there is no 5: a beep, nothing moves
    pitidos = juego.ventanas.pitidos - pitidos;
    d.Text2_KeyDown(vbKeyNumpad1 + 2, 0);  // 3
    lecturas.push_back(d.Text2Lectura);
    EXPECT_EQ(d.PorDecir, (std::vector<std::string>{"4 de 4. Tamariz", "3 de 4. Copperfield"}));
    d.PorDecir.clear();
    d.Text2_KeyDown(vbKeyF5, 0);
    dicho = d.PorDecir;
    d.PorDecir.clear();
    EXPECT_TRUE(d.Visible);  // a digit does not answer
    d.Text2_KeyDown(vbKey1 + 1, 0);
    d.Text2_KeyDown(vbKeyReturn, 0);
  });
  EXPECT_EQ(f().Preguntar(1, true), Form1::Pregunta::Acertada);
  EXPECT_EQ(lecturas,
            (std::vector<std::string>{"1 de 4. Merlín", "2 de 4. Harry Houdini",
                                      "4 de 4. Tamariz | 4. Tamariz", "3 de 4. Copperfield"}));
  EXPECT_EQ(pitidos, 1);
  EXPECT_EQ(dicho, std::vector<std::string>{"¿Quién escapaba de todo?\r\n3 de 4. Copperfield"});
}

TEST_F(OidoPregunta, F5EnElDialogoDeMoverRepiteLosDestinos) {
  std::vector<std::string> dicho;
  std::string texto;
  juego.ventanas.guiones.push_back([&](Ventana& v) {
    auto& d = dynamic_cast<Dialog&>(v);
    d.Tecla(vbKeyF5);
    dicho = d.PorDecir;
    texto = d.Text1;
    d.PorDecir.clear();
    d.Command1_Click(d.Foco);
  });
  juego.ventanas.guiones.push_back([](Ventana& v) {
    auto& d = dynamic_cast<Dialog1&>(v);
    d.Text2_KeyDown(vbKeyReturn, 0);
  });
  juego.generador.siguientes = {0.99};  // a six
  juego.Tecla(vbKeySpace);
  juego.mediaPlayer1.Terminar();
  ASSERT_EQ(dicho.size(), 1u);
  EXPECT_EQ(dicho[0], texto);
  EXPECT_EQ(dicho[0].substr(0, 28), "Lanzas el dado y sacas un 6.");
  EXPECT_NE(dicho[0].find("Elige una opción."), std::string::npos);
}

}  // namespace
}  // namespace ruletra
