// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the board keys and the dice sound.
#include <gtest/gtest.h>

#include "doble/doble.h"
#include "shell/teclas.h"

namespace ruletra {
namespace {

using prueba::Caja;
using prueba::Juego;
using prueba::Lineas;

// Expected text of the files' warning, joined by the compiler from the pieces. The comparison is
// exact, so the spaces at the joins and the CR LF before "Entre" count.
const std::string kAviso =
    "Alguno/s de los ficheros de preguntas seleccionados la última vez no se encuentran "
    "disponibles "
    "en estos momentos. \r\nEntre en el menú de opciones pulsando Control o y reajuste su "
    "selección "
    "de ficheros.";

// With no settings file, the start shows two boxes in a fixed order, the welcome and then the
// warning about question files, and leaves one player at the centre square, 0, facing spoke 1.
TEST(Arranque, SinAjustesSaludaYAvisa) {
  Juego juego;
  juego.Arrancar();
  auto& f = *juego.form;
  ASSERT_EQ(juego.ventanas.cajas.size(), 2u);
  const Caja& hola = juego.ventanas.cajas[0];
  // No category has a label yet, but each of the six still gets its separator: five lone commas
  // and a closing full stop. The double space after "jugador" is part of the text.
  EXPECT_EQ(
      hola.texto,
      Lineas({"Partida de 1 jugador  que debe conseguir 0 quesitos. ",
              "Pulse Control o para modificar las opciones y F1 para ver la lista de "
              "teclas.",
              "Las categorías actualmente seleccionadas son: ", ",", ",", ",", ",", ",", "."}));
  EXPECT_EQ(hola.titulo, "Ruletra");
  EXPECT_EQ(hola.icono, Icono::Ninguno);
  EXPECT_EQ(hola.botones, Botones::Aceptar);
  const Caja& aviso = juego.ventanas.cajas[1];
  EXPECT_EQ(aviso.texto, kAviso);
  EXPECT_EQ(aviso.titulo, "Atención");
  EXPECT_EQ(aviso.icono, Icono::Aviso);

  EXPECT_EQ(f.Caption, "RULETRA - Jugador 1");
  EXPECT_EQ(f.Estado.NumJugadores, 1);
  EXPECT_EQ(f.Estado.QuesitosParaGanar, 0);
  // One player gives two entries, one more than the number of players, while Quesitos counts just
  // the real player.
  EXPECT_EQ(f.Estado.NumQuesitos.size(), 2u);
  EXPECT_EQ(f.Estado.Quesitos.Jugadores(), 1);
  EXPECT_TRUE(f.LeerAnexas);
  EXPECT_EQ(f.PosicionCursor, 0);
  EXPECT_EQ(f.DireccionCentro, 1);
  EXPECT_EQ(f.Text1, Lineas({"Casilla central", " Cine arriba", " Literatura  abajo ",
                             "izquierda / derecha girar", "Todas las fichas."}));
  // Starting must not create the settings file as a side effect.
  EXPECT_FALSE(juego.carpeta.Existe("Ruletra.ini"));
}

// Checks the wording without a start. Labels are trimmed, so "  Cine " becomes "Cine,", and a
// blank one keeps its comma. Entry 0 of EtiquetaTema is not listed; the six categories are entries
// 1 to 6.
TEST(Arranque, BienvenidaConVariosJugadoresYEtiquetas) {
  Juego juego;
  auto& f = *juego.form;
  f.Estado.NumJugadores = 3;
  f.Estado.QuesitosParaGanar = 1;
  f.Estado.EtiquetaTema = {"", "  Cine ", "Deportes ", "Historia", " ", "", "Cotilleos "};
  EXPECT_EQ(f.TextoBienvenida(),
            Lineas({"Partida de 3 jugadores  que deben conseguir 1 quesito. ",
                    "Pulse Control o para modificar las opciones y F1 para ver la lista de teclas.",
                    "Las categorías actualmente seleccionadas son: ", "Cine,", "Deportes,",
                    "Historia,", ",", ",", "Cotilleos."}));
  // The numbers are swapped to try the other forms: one player takes "debe", six take "quesitos".
  // The first line, with its trailing space, is 53 characters long.
  f.Estado.NumJugadores = 1;
  f.Estado.QuesitosParaGanar = 6;
  EXPECT_EQ(f.TextoBienvenida().substr(0, 53),
            "Partida de 1 jugador  que debe conseguir 6 quesitos. ");
}

// The warning depends on the files being there. FicheroTema holds a bare name, and the file is
// looked for as preguntas/<name>.tgf. The names are set before Arrancar because the check happens
// during the start; only the welcome box is left.
TEST(Arranque, SinAvisoCuandoEstanLosSeisFicheros) {
  Juego juego;
  for (int i = 1; i <= 6; ++i) {
    juego.form->Estado.FicheroTema[i] = "tema" + std::to_string(i);
    juego.carpeta.Escribir("preguntas/tema" + std::to_string(i) + ".tgf", "q>x\r\n");
  }
  juego.Arrancar();
  EXPECT_EQ(juego.ventanas.cajas.size(), 1u);
}

TEST(Arranque, SiTerminaEnUnaCajaNadaSigue) {
  // The damaged settings, the welcome and the files' warning, answered
  // "the program is ending" one after the other: no box after it, nothing
  // more in the message area, and the start-up says so.
  struct Caso {
    // Zero-based, so it is also the number of boxes accepted before that one.
    size_t caja;  // the box the program ends in
    // Writes to the message area by the time the start gives up: none if it ends in the damaged
    // settings box, one from the welcome onwards.
    unsigned escrituras;
  };
  for (const Caso& c : {Caso{0, 0}, Caso{1, 1}, Caso{2, 1}}) {
    SCOPED_TRACE(c.caja);
    Juego juego;
    juego.carpeta.Escribir("Ruletra.ini", "dañado");
    // For caja 2 the queue becomes Aceptar, Aceptar, Terminando. For caja 0 the assign leaves it
    // empty, so Terminando answers the very first box.
    juego.ventanas.respuestas.assign(c.caja, Respuesta::Aceptar);
    juego.ventanas.respuestas.push_back(Respuesta::Terminando);
    EXPECT_FALSE(juego.Arrancar());
    ASSERT_EQ(juego.ventanas.cajas.size(), c.caja + 1);
    EXPECT_EQ(juego.ventanas.cajas[0].texto, prueba::kDanada);
    EXPECT_EQ(juego.form->Text1Escrituras, c.escrituras);
  }
  // The contrast case: with no ending answer queued, the start returns true and the program goes
  // on.
  Juego juego;
  EXPECT_TRUE(juego.Arrancar());
  EXPECT_FALSE(juego.ventanas.terminado);
}

// The seed is hour times minute times second: 10 * 20 * 30 = 6000. A zero in any field makes it 0,
// and 23 * 59 * 59 = 80063 does not fit in 16 bits, hence int32_t.
TEST(Arranque, LaSemillaEsElProductoDeLaHora) {
  struct Caso {
    HoraLocal hora;
    int32_t semilla;
  };
  const Caso casos[] = {
      {{10, 20, 30}, 6000}, {{23, 59, 59}, 80063}, {{0, 30, 15}, 0},
      {{14, 0, 45}, 0},     {{9, 15, 0}, 0},       {{1, 1, 1}, 1},
  };
  for (const auto& c : casos) {
    Juego juego;
    juego.reloj.hora = c.hora;
    juego.Arrancar();
    // The generator must be seeded exactly once per start.
    ASSERT_EQ(juego.generador.semillas.size(), 1u);
    EXPECT_EQ(juego.generador.semillas[0], c.semilla);
  }
}

// Seeding again with the same value must not restart the sequence. This matters because many times
// of day give seed 0, for instance every start in the hour after midnight.
TEST(Generador, LaMismaSemillaNoRepiteLosDados) {
  GeneradorXoshiro g(7);
  g.Randomize(0);
  const double a = g.Rnd();
  g.Randomize(0);
  const double b = g.Rnd();
  EXPECT_NE(a, b);
  for (int i = 0; i < 1000; ++i) {
    const double r = g.Rnd();
    ASSERT_GE(r, 0.0);
    // The upper bound is strict: with the usual Int(6 * r) + 1, a result of 1.0 would give a seven
    // on the die.
    ASSERT_LT(r, 1.0);
  }
}

// Each test gets its own started game, with the cursor at the centre. The start's boxes are
// cleared so that a test counts only those its own keys open.
class Teclas : public ::testing::Test {
 protected:
  void SetUp() override {
    juego.Arrancar();
    juego.ventanas.cajas.clear();
  }
  Form1& f() { return *juego.form; }
  Juego juego;
};

// Walks one spoke and out to the ring: 0 to 1, back to 0, then 1, 7, 8, 9, 10 and 11. From 11,
// Left goes to 37 and Right to 78, so the two ends of the ring's numbering meet at this square.
TEST_F(Teclas, FlechasPorElCentroYLosRadios) {
  juego.Tecla(vbKeyUp);
  EXPECT_EQ(f().PosicionCursor, 1);
  juego.Tecla(vbKeyUp);  // back into the centre, facing the far spoke
  EXPECT_EQ(f().PosicionCursor, 0);
  EXPECT_EQ(f().DireccionCentro, 4);
  EXPECT_EQ(f().Text1, Lineas({"Casilla central", " Literatura arriba", " Cine  abajo ",
                               "izquierda / derecha girar", "Todas las fichas."}));
  // The centre now faces spoke 4, and Down leaves by the spoke opposite the one faced, which is 1.
  juego.Tecla(vbKeyDown);
  EXPECT_EQ(f().PosicionCursor, 1);
  juego.Tecla(vbKeyDown);
  EXPECT_EQ(f().PosicionCursor, 7);
  for (int i = 0; i < 4; ++i) juego.Tecla(vbKeyDown);
  EXPECT_EQ(f().PosicionCursor, 11);
  juego.Tecla(vbKeyLeft);
  EXPECT_EQ(f().PosicionCursor, 37);
  juego.Tecla(vbKeyRight);
  juego.Tecla(vbKeyRight);
  EXPECT_EQ(f().PosicionCursor, 78);
  EXPECT_EQ(juego.ventanas.pitidos, 0);
}

TEST_F(Teclas, DeCadaRadioAlCentroMirandoAlOpuesto) {
  // Up from a spoke's first square: the centre faces the opposite spoke,
  // and Down leads back without turning it.
  const std::pair<int, int> casos[] = {{1, 4}, {2, 5}, {3, 6}, {4, 1}, {5, 2}, {6, 3}};
  for (const auto& [radio, opuesto] : casos) {
    f().PosicionCursor = int16_t(radio);
    juego.Tecla(vbKeyUp);
    EXPECT_EQ(f().PosicionCursor, 0) << radio;
    EXPECT_EQ(f().DireccionCentro, opuesto) << radio;
    juego.Tecla(vbKeyDown);
    EXPECT_EQ(f().PosicionCursor, radio);
    EXPECT_EQ(f().DireccionCentro, opuesto) << radio;
  }
  EXPECT_EQ(juego.ventanas.pitidos, 0);
}

// Left and Right at the centre turn the view without moving the cursor, wrapping at both ends: one
// Right gives 2, five more pass 6 and return to 1, and Left from 1 gives 6. Down then leaves by
// the opposite spoke, 3.
TEST_F(Teclas, GiroEnElCentro) {
  juego.Tecla(vbKeyRight);
  EXPECT_EQ(f().DireccionCentro, 2);
  EXPECT_EQ(f().PosicionCursor, 0);
  // The length is in bytes, not letters: the accented letter in "espectáculos" takes two in UTF-8,
  // so 48 visible characters and line-end characters make 49.
  EXPECT_EQ(f().Text1.substr(0, 49), "Casilla central\r\n Deportes y espectáculos arriba");
  for (int i = 0; i < 5; ++i) juego.Tecla(vbKeyRight);
  EXPECT_EQ(f().DireccionCentro, 1);
  juego.Tecla(vbKeyLeft);
  EXPECT_EQ(f().DireccionCentro, 6);
  juego.Tecla(vbKeyDown);
  EXPECT_EQ(f().PosicionCursor, 3);
  EXPECT_EQ(f().DireccionCentro, 6);
}

// An arrow with no square in its direction beeps once, leaves the cursor where it was and writes
// no message. The cases cover ring squares, the outer ends of spokes (11 and 36) and sideways
// moves on a spoke.
TEST_F(Teclas, SinCaminoPita) {
  struct Caso {
    int casilla;
    int tecla;
  };
  const Caso casos[] = {
      {40, vbKeyUp},   {40, vbKeyDown}, {11, vbKeyDown}, {7, vbKeyLeft},
      {7, vbKeyRight}, {1, vbKeyLeft},  {36, vbKeyDown}, {78, vbKeyUp},
  };
  for (const auto& c : casos) {
    f().PosicionCursor = int16_t(c.casilla);
    // The game is shared by all the cases, so writes and beeps are compared with their values just
    // before the key.
    const auto antes = f().Text1Escrituras;
    const int pitidos = juego.ventanas.pitidos;
    juego.Tecla(c.tecla);
    EXPECT_EQ(f().PosicionCursor, c.casilla);
    EXPECT_EQ(juego.ventanas.pitidos, pitidos + 1) << c.casilla << " " << c.tecla;
    EXPECT_EQ(f().Text1Escrituras, antes);
  }
}

// F2 toggles the reading of adjacent squares and announces the new state. Shift does not change
// its effect, and the cursor stays on its square.
TEST_F(Teclas, F2DosVecesVuelveAlPrincipio) {
  f().PosicionCursor = 40;
  juego.Tecla(vbKeyF2);
  EXPECT_FALSE(f().LeerAnexas);
  EXPECT_EQ(f().Text1, "leer casillas anexas  desactivado");
  juego.Tecla(vbKeyF2, vbShiftMask);
  EXPECT_TRUE(f().LeerAnexas);
  EXPECT_EQ(f().Text1, "leer casillas anexas  activado");
  EXPECT_EQ(f().PosicionCursor, 40);
}

TEST_F(Teclas, ListaDeTeclasEnCualquierCasilla) {
  const std::string lista = Lineas(
      {"LISTA DE TECLAS.",
       "Cursores: Desplazarse por el tablero.",
       "1 al 6: Ir a la posición de la ficha correspondiente.",
       "Énter, Espacio o d: Lanzar el dado.",
       "Control-o: Diálogo de opciones de juego.",
       "e: Muestra los quesitos conseguidos y las estadísticas de aciertos para el jugador actual.",
       "F2: Activa y desactiva la lectura de las casillas adyacentes a la actual.",
       "F3, Control G: Permite guardar una partida.",
       "F4, Control A: Permite cargar una partida previamente guardada.",
       "F1: Muestra esta lista de teclas.",
       "v: Ir a la posición de la ficha del jugador actual.",
       "Tabulador: En el tablero, pasa al área de mensajes; en el diálogo de mover ficha, recorre "
       "los "
       "destinos.",
       "F5: Repite el último mensaje.",
       "Re Pág y Av Pág: Recorren hacia atrás y hacia delante los últimos 100 mensajes de la "
       "partida.",
       "Fin: Vuelve al mensaje más reciente.",
       "En una pregunta, 1 al 9: Ir a esa opción, sin responder; F5: Repite la pregunta y la "
       "opción "
       "actual.",
       "En el diálogo de mover ficha, F5: Repite los destinos.",
       "q: Dice los quesitos de cada jugador, también en el diálogo de mover ficha.",
       "f: Dice en qué casilla está la ficha de cada jugador, también en el diálogo de mover "
       "ficha.",
       "p: Dice cómo es la partida: jugadores, quesitos para ganar y el paquete de cada "
       "categoría; también en el diálogo de mover ficha.",
       "c: Dice a cuántos pasos está el quesito que te falta más cerca; en el diálogo de mover "
       "ficha, también qué destinos son quesitos que te faltan o que ya tienes."});
  // Tried at the centre and on a ring square, since the key handling must not depend on where the
  // cursor is.
  for (int casilla : {0, 40}) {
    juego.ventanas.cajas.clear();
    f().PosicionCursor = int16_t(casilla);
    juego.Tecla(vbKeyF1);
    ASSERT_EQ(juego.ventanas.cajas.size(), 1u);
    EXPECT_EQ(juego.ventanas.cajas[0].texto, lista);
    EXPECT_EQ(juego.ventanas.cajas[0].titulo, "Ruletra");
  }
}

TEST_F(Teclas, SaltosAFichas) {
  f().Estado.NumJugadores = 2;
  // Indexed by player, with entry 0 not used for any: player 1 is on 40 and player 2 on 12.
  f().PosicionFicha = {0, 40, 12, 0, 0, 0, 0};
  f().JugadorActual = 2;
  juego.Tecla(vbKey1);
  EXPECT_EQ(f().PosicionCursor, 40);
  // The announcement ends with the pieces standing on the square; the last 19 characters name
  // player 1's.
  EXPECT_EQ(f().Text1.substr(f().Text1.size() - 19), "Ficha del jugador 1");
  juego.Tecla(vbKey1 + 4);  // player 5 does not take part: the centre
  EXPECT_EQ(f().PosicionCursor, 0);
  juego.Tecla(vbKeyV);
  EXPECT_EQ(f().PosicionCursor, 12);
}

// Keys without a function are ignored in silence, unlike a blocked arrow, which beeps. O, G and A
// act only with Control, and F4 with Alt or Shift must not open the load command.
TEST_F(Teclas, OtrasTeclasNoHacenNada) {
  f().PosicionCursor = 40;
  const auto antes = f().Text1Escrituras;
  for (int t : {int(vbKeyO), int(vbKeyG), int(vbKeyA), 90, int(vbKeyEscape), int(vbKeyHome), 0}) {
    juego.Tecla(t);
  }
  juego.Tecla(vbKeyF4, vbAltMask);
  juego.Tecla(vbKeyF4, vbShiftMask);
  EXPECT_EQ(f().Text1Escrituras, antes);
  EXPECT_EQ(juego.ventanas.pitidos, 0);
  EXPECT_TRUE(juego.ventanas.cajas.empty());
}

TEST_F(Teclas, ElTituloSigueAlJugadorActual) {
  f().Estado.NumJugadores = 3;
  f().JugadorActual = 3;
  // Changing JugadorActual does not touch the caption by itself. The next key refreshes it, even
  // one that does nothing else.
  EXPECT_EQ(f().Caption, "RULETRA - Jugador 1");
  juego.Tecla(90);
  EXPECT_EQ(f().Caption, "RULETRA - Jugador 3");
}

// The key moves the focus to the board and is then handled there once. Handled twice, the second
// Up would take the cursor from 1 back to 0.
TEST_F(Teclas, UnaTeclaEnElAreaDeMensajesVaAlTableroUnaVez) {
  f().FocoEn(Form1::Control::Text1);
  juego.Tecla(vbKeyUp);
  EXPECT_EQ(f().Foco, Form1::Control::Picture1);
  EXPECT_EQ(f().PosicionCursor, 1);
}

// A throw key only starts the sound; the result waits for its end. D works with Shift or Control
// as well, and each press must open exactly one file.
TEST_F(Teclas, CadaTeclaDeTiradaSuenaYElFinDelSonidoTira) {
  struct Caso {
    int tecla;
    int mayus;
  };
  const Caso casos[] = {
      {vbKeyD, 0}, {vbKeyD, vbShiftMask}, {vbKeyD, vbCtrlMask}, {vbKeySpace, 0}, {vbKeyReturn, 0}};
  for (const auto& c : casos) {
    juego.mediaPlayer1.abiertos.clear();
    const auto texto = f().Text1;
    juego.Tecla(c.tecla, c.mayus);
    ASSERT_EQ(juego.mediaPlayer1.abiertos.size(), 1u);
    EXPECT_EQ(juego.mediaPlayer1.abiertos[0], juego.carpeta.Ruta() + "/sonidos/lanzardados.wav");
    // Nothing is drawn before the sound has ended.
    EXPECT_EQ(f().Text1, texto);
    EXPECT_EQ(juego.mediaPlayer1.PlayState(), 3);
  }
}

TEST_F(Teclas, NuevaPartidaPreguntaConElTituloSegunLaCasilla) {
  // One refusal for each of the two presses. After No, the number of players and the cursor must
  // be as before.
  juego.ventanas.respuestas = {Respuesta::No, Respuesta::No};
  f().Estado.NumJugadores = 3;
  juego.Tecla(vbKeyO, vbCtrlMask);
  f().PosicionCursor = 40;
  juego.Tecla(vbKeyO, vbCtrlMask | vbShiftMask);
  ASSERT_EQ(juego.ventanas.cajas.size(), 2u);
  EXPECT_EQ(juego.ventanas.cajas[0].texto,
            "Ésto Cancelará la partida actual e iniciará  una nueva. ¿Desea continuar?");
  EXPECT_EQ(juego.ventanas.cajas[0].titulo, "Opciones Ruletra");
  EXPECT_EQ(juego.ventanas.cajas[0].botones, Botones::SiNo);
  // The question is the same everywhere, but its title is "Opciones Ruletra" at the centre and
  // "Modificar opciones" on square 40.
  EXPECT_EQ(juego.ventanas.cajas[1].titulo, "Modificar opciones");
  EXPECT_EQ(f().Estado.NumJugadores, 3);
  EXPECT_EQ(f().PosicionCursor, 40);
}

// Closing the window ends the program directly, with no confirmation box, even though a game has
// been started.
TEST(Cierre, CerrarLaVentanaTerminaSinPreguntar) {
  Juego juego;
  juego.Arrancar();
  juego.ventanas.cajas.clear();
  juego.form->SolicitarCierre();
  EXPECT_TRUE(juego.ventanas.terminado);
  EXPECT_TRUE(juego.ventanas.cajas.empty());
}

}  // namespace
}  // namespace ruletra
