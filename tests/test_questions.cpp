// SPDX-License-Identifier: GPL-3.0-or-later
// Question files, the decks drawn from them and the question dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "doble/doble.h"
#include "plataforma/texto.h"
#include "questions/dialog1.h"
#include "questions/lector.h"
#include "shell/teclas.h"

namespace ruletra {
namespace {

using prueba::Caja;
using prueba::Fichero;
using prueba::Juego;
using prueba::kErrorAlAbrir;
using prueba::kNingunaValida;
using prueba::kNoSeEncuentra;

// The message of a reshuffle. Reading past the end of the file and going on from its top shows no
// message by itself, so tests find a reshuffle by looking for this text among the boxes.
const std::string kDandoLaVuelta = "Dando la vuelta al mazo de preguntas";

// A pack of n plain questions P1..Pn, two options each, the first right.
std::string Paquete(int n) {
  // With a one-digit number a block is 6 + 6 + 6 + 5 + 2 = 25 bytes. Several tests work out keys
  // from that: P1's header ends at byte 6, so its key is 7, and the next ones are 32 and 57.
  std::string s;
  for (int i = 1; i <= n; ++i) {
    s += "q>P" + std::to_string(i) + "\r\n1.si\r\n2.no\r\na>1\r\n\r\n";
  }
  return s;
}

// Drives the question dialog on two levels. DesdeArriba() and Sacar() draw questions straight from
// the file, with no window and no answer; Preguntar() goes through the whole modal show, answer
// included. Counting an answered question happens only on the second path.
class Mazo : public ::testing::Test {
 protected:
  // These three fetch the game on every call, so they follow Nueva() to the new one. A reference
  // kept from before Nueva() would point into a destroyed game.
  Form1& f() { return *J().form; }
  Dialog1& d() { return f().DialogPregunta(); }
  EstadoJuego& e() { return f().Estado; }

  // The question file of category t, under its own number unless told.
  void Poner(int t, const std::string& nombre, const std::string& bytes, int numero = 0) {
    // Writes and names the file but does not forget a deck already in use: a test that replaces
    // the file of a category already asked has to call OlvidarMazo() too. As 0 stands for t, a
    // file number of 0 must be set directly.
    J().carpeta.Escribir("preguntas/" + nombre + ".tgf", bytes);
    e().FicheroTema[t] = nombre;
    e().NumFicheroTema[t] = int16_t(numero ? numero : t);
  }

  // Counts the category's file and opens it at its top, header by header.
  void DesdeArriba(int t) {
    // The category comes first because counting and opening work on the current one. The last
    // argument of the opening chooses a random start; false gives the top of the file. Saltar at 1
    // takes the very next header. A failed ASSERT leaves this helper, not the calling test.
    d().NTema(t);
    ASSERT_TRUE(d().ContarPreguntas());
    ASSERT_TRUE(d().AbrirFicheroPreguntas(false, false));
    d().Saltar = 1;
  }

  // The next question drawn, or "" when none was shown.
  std::string Sacar() {
    // The draw returns true even when the file has nothing to ask, so the question itself must be
    // checked for separately. Pregunta alone could hold the text of an earlier draw.
    EXPECT_TRUE(d().SiguientePregunta());
    return d().PreguntaMostrada() ? d().Pregunta : std::string();
  }

  // Shows the dialog for category t and answers with the option given;
  // the question asked, or "" when the dialog closed without asking.
  std::string Preguntar(int t, int opcion = 1) {
    std::string preguntada;
    // The script runs inside MostrarModal() below, while the local variables it refers to are
    // alive. An option is reached by pressing Down opcion - 1 times from the first.
    J().ventanas.guiones.push_back([&, opcion](Ventana&) {
      preguntada = d().Pregunta;
      for (int i = 1; i < opcion; ++i) d().Text2_KeyDown(vbKeyDown, 0);
      d().Text2_KeyDown(vbKeyReturn, 0);
    });
    d().NTema(t);
    EXPECT_TRUE(J().ventanas.MostrarModal(d()));
    // When no question was asked the script is still queued. Left there, it would run at the next
    // show and write to a local variable of a call that has ended.
    if (!d().PreguntaHecha()) J().ventanas.guiones.clear();
    return preguntada;
  }

  std::vector<std::string> Textos() { return J().ventanas.Textos(); }

  Juego& J() { return *juego_; }
  // A fresh game, for each case of a table.
  void Nueva() { juego_ = std::make_unique<Juego>(); }

  // Held by pointer so that Nueva() can replace the whole game in the middle of a test.
  std::unique_ptr<Juego> juego_ = std::make_unique<Juego>();
};

// --- Keys ---

TEST(ClavesPregunta, HexadecimalEnMayusculasYCorchete) {
  // Capital hexadecimal digits without leading zeros, closed by a bracket. The last case does not
  // fit in 32 bits, so it would come out shortened if the position were narrowed on the way.
  const std::pair<int64_t, const char*> casos[] = {{1, "1]"},       {10, "A]"},
                                                   {255, "FF]"},    {1234, "4D2]"},
                                                   {4096, "1000]"}, {0x1ABCDEF01, "1ABCDEF01]"}};
  for (const auto& [posicion, clave] : casos) EXPECT_EQ(ClavePregunta(posicion), clave);
}

// The key is the position, counted from 1, of the byte after the header line: 1233 + 1 = 1234,
// which is 4D2. The header literal is written in two pieces because "\xBFC" would be read as one
// longer escape, C being a hexadecimal digit.
TEST_F(Mazo, LaClaveEsLaPosicionTrasLaCabecera) {
  // The header line ends at byte 1233, its CR LF included.
  const std::string cabecera =
      "q>\xBF"
      "Cu\xE1l?\r\n";
  // The header is 10 bytes long, so 1233 - 10 - 2 = 1221 letters and a line end go before it. Its
  // accented characters are one byte each here; counting the decoded text would give another key.
  const std::string relleno = std::string(1233 - cabecera.size() - 2, 'x') + "\r\n";
  Poner(1, "clave", relleno + cabecera + Fichero({"1.uno", "a>1"}));
  DesdeArriba(1);
  EXPECT_EQ(Sacar(), "¿Cuál?");
  EXPECT_EQ(e().Mazos[1].ClavesUsadas, "4D2]");
}

// --- Line rules ---

TEST(LineasPregunta, LosMarcadoresSoloAlPrincipioYEnCualquierCaso) {
  // A marker counts in the first column alone, in either case. A digit makes an option whatever
  // follows it, even nothing, while a letter needs its ">": "q" by itself is no header.
  const std::pair<const char*, TipoLinea> casos[] = {
      {"q>Pregunta", TipoLinea::Cabecera},
      {"Q>Pregunta", TipoLinea::Cabecera},
      {"q>", TipoLinea::Cabecera},
      {" q>no", TipoLinea::Otra},
      {"q", TipoLinea::Otra},
      {"1.uno", TipoLinea::Opcion},
      {"0", TipoLinea::Opcion},
      {"9)nueve", TipoLinea::Opcion},
      {"a>2", TipoLinea::Respuesta},
      {"A>2", TipoLinea::Respuesta},
      {"c>nota", TipoLinea::Comentario},
      {"C>nota", TipoLinea::Comentario},
      {"", TipoLinea::Otra},
      {"texto", TipoLinea::Otra},
      {"b>x", TipoLinea::Otra},
  };
  for (const auto& [linea, tipo] : casos) EXPECT_EQ(ClasificarLinea(linea), tipo) << linea;
}

// Positions count from 1 and in characters. The dash takes three bytes, and cutting by bytes would
// leave part of it in front of "dos". A start past the end gives an empty text.
TEST(LineasPregunta, CaracteresEnterosAunqueSeanAcentos) {
  EXPECT_EQ(DesdeCaracter("1.uno", 3), "uno");
  EXPECT_EQ(DesdeCaracter("1–dos", 3), "dos");  // a separator of three bytes
  EXPECT_EQ(DesdeCaracter("1", 3), "");
  EXPECT_EQ(DesdeCaracter("a>2 Sí", 5), "Sí");
  EXPECT_EQ(ContarCaracteres("a>2ñ"), 4u);
  // The number must begin right after "a>" and ends at the first character that is not a digit;
  // without one the result is -1, which matches no option. A number too long to hold stops at
  // 1000000000 instead of overflowing into something that might look valid.
  EXPECT_EQ(NumeroRespuesta("a>12 x"), 12);
  EXPECT_EQ(NumeroRespuesta("a>"), -1);
  EXPECT_EQ(NumeroRespuesta("a>x2"), -1);
  EXPECT_EQ(NumeroRespuesta("a>99999999999999999999"), 1000000000);
}

// A comment on the answer line starts at its fifth character, the fourth being taken as a
// separator whatever it is: "a>2:y" gives "y" and "a>2x" gives nothing. A later "c>" line replaces
// that comment and goes on over the lines after it, empty ones included.
TEST_F(Mazo, LaLineaDeRespuestaYElComentario) {
  struct Caso {
    std::vector<std::string> cola;  // the lines after the two options
    int correcta;
    std::string comentario;
  };
  const Caso casos[] = {
      {{"a>2"}, 2, ""},
      {{"a>2 Bien dicho"}, 2, "Bien dicho"},
      {{"A>2"}, 2, ""},
      {{"a>2x"}, 2, ""},  // four characters: no comment
      {{"a>2:y"}, 2, "y"},
      {{"a>2 primero", "c>segundo"}, 2, "segundo"},
      {{"a>1", "C>una", "dos", "", "tres"}, 1, "una\r\ndos\r\n\r\ntres"},
  };
  for (const auto& c : casos) {
    Nueva();
    std::string texto = "q>Pregunta\r\n1.uno\r\n2.dos\r\n";
    for (const auto& l : c.cola) texto += l + "\r\n";
    Poner(1, "respuesta", texto);
    DesdeArriba(1);
    EXPECT_EQ(Sacar(), "Pregunta");
    EXPECT_EQ(d().OpcionCorrecta, c.correcta) << c.cola[0];
    EXPECT_EQ(d().Comentario, c.comentario) << c.cola[0];
  }
}

// An empty option leaves its place to the next one. "1." is overwritten by "2. uno" and "3." by
// "4.dos", so two options remain, and "a>2" means the second one kept, "dos", not the line
// numbered 2.
TEST_F(Mazo, UnaOpcionVaciaSeSobrescribe) {
  Poner(1, "vacia", Fichero({"q>Pregunta", "1.", "2. uno", "3.", "4.dos", "a>2"}));
  DesdeArriba(1);
  EXPECT_EQ(Sacar(), "Pregunta");
  ASSERT_EQ(d().NumOpciones(), 2);
  EXPECT_EQ(d().Opciones[1], " uno");  // the space after the full stop stays
  EXPECT_EQ(d().Opciones[2], "dos");
  EXPECT_EQ(d().OpcionCorrecta, 2);
}

// A comment runs until the next header, and reading that header uses it up. The following draw
// then starts inside B's block and the first header it meets is C's.
TEST_F(Mazo, UnComentarioSeTragaLaCabeceraSiguiente) {
  Poner(1, "comentario",
        Fichero({"q>A", "1.x", "a>1", "c>Dice algo", "", "m\xE1s", "q>B", "1.y", "a>1", "", "q>C",
                 "1.z", "a>1", ""}));
  DesdeArriba(1);
  EXPECT_EQ(Sacar(), "A");
  EXPECT_EQ(d().Comentario, "Dice algo\r\n\r\nmás");
  EXPECT_EQ(Sacar(), "C");  // B was consumed by the comment
}

// Blocks that touch lose every second header on one pass, as the one that ends a block is already
// read. On the next pass A is passed over by its header alone, so this time B's header is met and
// B can be asked.
TEST_F(Mazo, BloquesSinLineaEnBlancoEntreEllos) {
  Poner(1, "juntos", Fichero({"q>A", "1.a", "a>1", "q>B", "1.b", "a>1", "q>C", "1.c", "a>1", ""}));
  DesdeArriba(1);
  EXPECT_EQ(Sacar(), "A");
  EXPECT_EQ(Sacar(), "C");  // the header of B ended A's block
  EXPECT_EQ(Sacar(), "B");  // asked on the next pass, after the wrap
  EXPECT_TRUE(Textos().empty());
}

// --- Where a draw starts ---

TEST_F(Mazo, UnInicioAlAzarDentroDeUnaLinea) {
  // The start is a byte offset, and reading begins there as if a line did. Landing in the middle
  // of a line can therefore reveal a header that a read from the top would not see.
  const std::string texto = Fichero({"q>Primera", "1.a", "a>1", "", "nota q>Escondida", "1.b",
                                     "a>1", "", "q>Tercera", "1.c", "a>1", ""});
  struct Caso {
    std::string desde;  // the random start falls on the first byte of this
    std::string pregunta;
  };
  const Caso casos[] = {
      {"q>Escondida", "Escondida"},  // the rest of the line begins with "q>"
      {"nota q>", "Tercera"},        // a line that does not begin so is no header
      {">Escondida", "Tercera"},
      {"q>Tercera", "Tercera"},  // exactly at the start of a header line
      {"q>Primera", "Primera"},
  };
  for (const auto& c : casos) {
    Nueva();
    Poner(1, "azar", texto);
    d().NTema(1);
    ASSERT_TRUE(d().ContarPreguntas());
    const double largo = double(texto.size());
    const double desde = double(texto.find(c.desde));
    // Turns a byte offset into the random value that leads to it. The half keeps the value in the
    // middle of that byte's share, so rounding cannot move the start to the byte before. The value
    // has to be queued before the file is opened.
    J().generador.siguientes = {(desde + 0.5) / largo};
    ASSERT_TRUE(d().AbrirFicheroPreguntas(false, true));
    d().Saltar = 1;
    EXPECT_EQ(Sacar(), c.pregunta) << c.desde;
  }
}

// The generator is asked twice on the first show: for the start in the file and for the number of
// headers to advance. With ten questions, 0.75 makes Saltar 8, so P8 is the first one asked.
TEST_F(Mazo, ElPrimerSaltoSaleDelGenerador) {
  Poner(1, "diez", Paquete(10));
  J().generador.siguientes = {0.0, 0.75};  // the top of the file; Saltar 8
  EXPECT_EQ(Preguntar(1), "P8");
  EXPECT_EQ(d().Saltar, 8);
  // Eight more wrap to the top and meet P8 again: passed over, one by one.
  EXPECT_EQ(Preguntar(1), "P9");
  // Saltar was still 8 after a question found at the first try; it falls to 1 once a header
  // already asked has to be passed over. Without that, the search would go on in leaps and could
  // miss questions left to ask.
  EXPECT_EQ(d().Saltar, 1);
}

// Starts at the last block so that the second draw has to wrap. The keys stay in the order of
// asking, P3, P1, P2, and no message appears, since reaching the end of the file is not a
// reshuffle.
TEST_F(Mazo, AlFinalDelFicheroSigueDesdeArriba) {
  const std::string texto = Paquete(3);
  Poner(1, "vuelta", texto);
  d().NTema(1);
  ASSERT_TRUE(d().ContarPreguntas());
  J().generador.siguientes = {(double(texto.find("q>P3")) + 0.5) / double(texto.size())};
  ASSERT_TRUE(d().AbrirFicheroPreguntas(false, true));
  d().Saltar = 1;
  EXPECT_EQ(Sacar(), "P3");
  EXPECT_EQ(Sacar(), "P1");
  EXPECT_EQ(Sacar(), "P2");
  EXPECT_TRUE(Textos().empty());
  // Each block is 25 bytes, so the keys are 57, 7 and 32; nothing was
  // emptied at the wrap.
  EXPECT_EQ(e().Mazos[1].ClavesUsadas, "39]7]20]");
}

// A header with no line after it has no options and no answer. Five shows all have to come back to
// A, the one question that can be asked, whether or not they meet the last line on the way.
TEST_F(Mazo, UnaCabeceraQueEsLaUltimaLineaNuncaSePregunta) {
  Poner(1, "ultima", Fichero({"q>A", "1.a", "a>1", ""}) + "q>Ultima");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Preguntar(1), "A");
}

// Going ten headers ahead in a file of three must still end in a question and not in the message
// that the file has none. The one box is the verdict on the answer.
TEST_F(Mazo, MenosCabecerasQueSaltos) {
  Poner(1, "pocas", Paquete(3));
  d().Saltar = 10;
  EXPECT_NE(Preguntar(1), "");
  EXPECT_EQ(d().Saltar, 1);
  ASSERT_EQ(Textos().size(), 1u);
  EXPECT_EQ(Textos()[0], "respuesta correcta");
}

// --- Asked questions and the reshuffle ---

TEST_F(Mazo, ElUmbralDelNoventaYCincoPorCiento) {
  // 95 % of 20 is 19, and the deck is reshuffled above that, not at it: with 19 done P1 is passed
  // over for P2, with 20 done the deck is emptied and P1 asked again.
  struct Caso {
    int hechas;
    bool baraja;
  };
  for (const Caso c : {Caso{19, false}, Caso{20, true}}) {
    Nueva();
    J().ventanas.cajas.clear();
    Poner(1, "veinte", Paquete(20));
    DesdeArriba(1);
    ASSERT_EQ(e().Mazos[1].TotalPreguntas, 20);
    EXPECT_EQ(Sacar(), "P1");
    const std::string claveP1 = e().Mazos[1].ClavesUsadas;
    // Back at the top, P1 is met again.
    J().ficheros.Cerrar(1);
    ASSERT_TRUE(d().AbrirFicheroPreguntas(false, false));
    e().Mazos[1].PreguntasHechas = c.hechas;
    if (c.baraja) {
      EXPECT_EQ(Sacar(), "P1");
      ASSERT_EQ(J().ventanas.cajas.size(), 1u);
      const Caja& caja = J().ventanas.cajas[0];
      EXPECT_EQ(caja.texto, kDandoLaVuelta);
      EXPECT_EQ(caja.titulo, "Ruletra");
      EXPECT_EQ(caja.botones, Botones::Aceptar);
      EXPECT_EQ(caja.icono, Icono::Ninguno);
      // One key and not two: the deck was emptied before P1 was noted again. The count of answers
      // is back at 0 and stays there, because drawing a question does not count it; answering
      // does.
      EXPECT_EQ(e().Mazos[1].ClavesUsadas, claveP1);
      EXPECT_EQ(e().Mazos[1].PreguntasHechas, 0);
    } else {
      EXPECT_EQ(Sacar(), "P2");
      EXPECT_TRUE(J().ventanas.cajas.empty());
      EXPECT_EQ(e().Mazos[1].PreguntasHechas, 19);
    }
  }
}

// The keys are kept in one long text, and a plain search for "D2]" would find it at the end of
// "4D2]". A key must be matched as a whole, or X would be taken as asked.
TEST_F(Mazo, LaClaveQueEsLaColaDeOtraNoCuentaComoHecha) {
  // X's key is D2] and Y's is 4D2]: with Y asked, X is not.
  auto Relleno = [](const std::string& antes, size_t finCabecera) {
    // Fills up to where a header line of 5 bytes, such as "q>X" and its line end, finishes exactly
    // at finCabecera; the other 2 bytes are the filler's own line end. Ends at 209 and 1233 give
    // 210, D2, and 1234, 4D2.
    return antes + std::string(finCabecera - antes.size() - 5 - 2, 'x') + "\r\n";
  };
  std::string texto = Relleno("", 209) + Fichero({"q>X", "1.a", "a>1", ""});
  texto = Relleno(texto, 1233) + Fichero({"q>Y", "1.b", "a>1", ""});
  Poner(1, "colas", texto);
  // Y first, from a start inside its header; then the wrap brings X.
  d().NTema(1);
  ASSERT_TRUE(d().ContarPreguntas());
  J().generador.siguientes = {(double(texto.find("q>Y")) + 0.5) / double(texto.size())};
  ASSERT_TRUE(d().AbrirFicheroPreguntas(false, true));
  d().Saltar = 1;
  EXPECT_EQ(Sacar(), "Y");
  EXPECT_EQ(e().Mazos[1].ClavesUsadas, "4D2]");
  EXPECT_EQ(Sacar(), "X");
  EXPECT_EQ(e().Mazos[1].ClavesUsadas, "4D2]D2]");
  EXPECT_TRUE(Textos().empty());
}

TEST_F(Mazo, UnMazoConPreguntasImposiblesTambienSeBaraja) {
  // Two of four counted headers can never be asked, so the answers never
  // pass 95 % of the count.
  Poner(1, "imposibles",
        Fichero({"q>V1", "1.a", "a>1", "", "q>I1", "a>1", "", "q>V2", "1.a", "a>1", "", "q>I2",
                 "1.a", "2.b", "a>5", ""}));
  // With 95 % of 4 at 3.8 and just two questions that can be answered, the threshold is out of
  // reach. The third show goes round without finding a new question, and that too must reshuffle,
  // or the deck would be stuck after V2.
  d().Saltar = 1;
  J().generador.siguientes = {0.0};
  EXPECT_EQ(Preguntar(1), "V1");
  EXPECT_EQ(Preguntar(1), "V2");
  EXPECT_EQ(Preguntar(1), "V1");
  EXPECT_EQ(Textos(), (std::vector<std::string>{"respuesta correcta", "respuesta correcta",
                                                kDandoLaVuelta, "respuesta correcta"}));
  // Set to 0 by the reshuffle and then raised by the third answer.
  EXPECT_EQ(e().Mazos[1].PreguntasHechas, 1);
}

// The first show finds the question new and each of the other 29 must reshuffle to ask it again.
// The options alternate between the right and the wrong one, since either answer uses up the
// question.
TEST_F(Mazo, UnPaqueteDeUnaPreguntaSeRepiteBarajando) {
  Poner(1, "una", Fichero({"q>Única", "1.sí", "2.no", "a>1"}));
  for (int i = 0; i < 30; ++i) ASSERT_EQ(Preguntar(1, 1 + i % 2), "Única");
  int barajas = 0;
  for (const auto& t : Textos()) {
    EXPECT_NE(t, kNingunaValida);
    if (t == kDandoLaVuelta) ++barajas;
  }
  EXPECT_EQ(barajas, 29);
}

// Several seeds give different starts and leaps, and the rule must hold for all: between two
// reshuffles no question comes twice. The clock feeds the seed, and the extra Rnd() calls move the
// generator on by a different amount each time.
TEST_F(Mazo, NingunaPreguntaSeRepiteAntesDeBarajar) {
  for (uint64_t semilla : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    Nueva();
    J().reloj.hora = {int(semilla), 7, 11};
    for (uint64_t i = 0; i < semilla; ++i) J().generador.Rnd();
    Poner(1, "tres", Paquete(3));
    std::set<std::string> vistas;
    for (int i = 0; i < 40; ++i) {
      const size_t antes = J().ventanas.cajas.size();
      const std::string p = Preguntar(1, 1 + i % 2);
      ASSERT_NE(p, "");
      // Looks only at the boxes of this show. A reshuffle takes place before the question is
      // drawn, so the set is emptied before the new question goes in.
      for (size_t k = antes; k < J().ventanas.cajas.size(); ++k) {
        if (J().ventanas.cajas[k].texto == kDandoLaVuelta) vistas.clear();
      }
      EXPECT_TRUE(vistas.insert(p).second) << p << " repetida, semilla " << semilla;
    }
  }
}

// The reply to the reshuffle message has to be looked at before the deck is emptied. If the
// program is ending there, keys and count stay and no question is drawn.
TEST_F(Mazo, BarajarYTerminarNoTocaElMazo) {
  Poner(1, "una", Fichero({"q>Única", "1.sí", "a>1"}));
  EXPECT_EQ(Preguntar(1), "Única");
  const std::string claves = e().Mazos[1].ClavesUsadas;
  J().ventanas.respuestas = {Respuesta::Terminando};
  d().NTema(1);
  EXPECT_FALSE(J().ventanas.MostrarModal(d()));
  EXPECT_EQ(J().ventanas.cajas.back().texto, kDandoLaVuelta);
  EXPECT_EQ(e().Mazos[1].ClavesUsadas, claves);
  EXPECT_EQ(e().Mazos[1].PreguntasHechas, 1);
}

// --- Files shared, encodings, line ends ---

TEST_F(Mazo, DosCategoriasCompartenElFichero) {
  // Both categories use file number 1, so they share the open file and its read position, while
  // keys and counts belong to each category.
  Poner(1, "comun", Paquete(4), 1);
  Poner(2, "comun", Paquete(4), 1);
  DesdeArriba(1);
  EXPECT_EQ(Sacar(), "P1");
  d().NTema(2);
  // Set by hand because counting would send the shared file back to its top, and the point here is
  // that P2 follows P1 across the two categories.
  e().Mazos[2].TotalPreguntas = 4;
  EXPECT_EQ(Sacar(), "P2");  // the read position is shared
  d().NTema(1);
  EXPECT_EQ(Sacar(), "P3");
  // Blocks of 25 bytes: P1 at 7, P2 at 32, P3 at 57.
  EXPECT_EQ(e().Mazos[2].ClavesUsadas, "20]");
  EXPECT_EQ(e().Mazos[1].ClavesUsadas, "7]39]");
  // The count pass of one category restarts the shared file.
  d().NTema(2);
  ASSERT_TRUE(d().ContarPreguntas());
  d().NTema(1);
  // Category 2 has already asked P2, and this does not matter to category 1, whose deck holds only
  // P1 and P3.
  EXPECT_EQ(Sacar(), "P2");  // P1 is passed over, asked already
}

TEST_F(Mazo, AcentosEnWindows1252YEnUtf8) {
  const std::string utf8 = "q>¿Quién?\r\n1.Él\r\n2.Ñu\r\na>2 Sí\r\n";
  // The header line is 11 bytes in Windows-1252 and 13 in UTF-8, and the
  // mark adds 3.
  const std::pair<std::string, std::string> casos[] = {
      {"q>\xBFQui\xE9n?\r\n1.\xC9l\r\n2.\xD1u\r\na>2 S\xED\r\n", "C]"},
      {utf8, "E]"},
      {"\xEF\xBB\xBF" + utf8, "11]"},
  };
  // The three files must give the same texts and differ only in their keys: 11 + 1 is C, 13 + 1 is
  // E, and with the 3 bytes of the mark 17 is 11 in hexadecimal.
  for (const auto& [bytes, clave] : casos) {
    Nueva();
    Poner(1, "acentos", bytes);
    DesdeArriba(1);
    EXPECT_EQ(Sacar(), "¿Quién?");
    EXPECT_EQ(d().Opciones[1], "Él");
    EXPECT_EQ(d().Opciones[2], "Ñu");
    EXPECT_EQ(d().Comentario, "Sí");
    // Keys stay byte positions of the raw file.
    EXPECT_EQ(e().Mazos[1].ClavesUsadas, clave);
  }
}

// A carriage return by itself ends a line and counts as one byte, so the header "q>A" takes 4
// bytes and its key is 5. If CR LF were assumed, the whole file would be a single line.
TEST_F(Mazo, LineasAcabadasEnUnRetornoSolo) {
  Poner(1, "cr", "q>A\r1.a\r2.b\ra>2 ok\r\rq>B\r1.c\ra>1\r");
  DesdeArriba(1);
  EXPECT_EQ(Sacar(), "A");
  EXPECT_EQ(e().Mazos[1].ClavesUsadas, "5]");
  EXPECT_EQ(d().NumOpciones(), 2);
  EXPECT_EQ(d().OpcionCorrecta, 2);
  EXPECT_EQ(d().Comentario, "ok");
  EXPECT_EQ(Sacar(), "B");
  EXPECT_EQ(e().Mazos[1].TotalPreguntas, 2);
}

// --- Blocks that cannot be asked ---

// A file of bare headers (35 million of them took 4.9 GB and minutes
// before the message): the deck holds little more than the file, and the
// draw still ends with the file's message.
TEST_F(Mazo, UnaRiadaDeCabecerasNoOcupaMasQueElFichero) {
  // Two million headers of 4 bytes make 8,000,000 bytes. One bit for each byte comes to about
  // 1,000,000, well under the limit checked below, whereas a text key for each header would add
  // many megabytes.
  std::string riada;
  for (int i = 0; i < 2000000; ++i) riada += "q>\r\n";
  Poner(1, "riada", riada);
  DesdeArriba(1);
  EXPECT_EQ(e().Mazos[1].TotalPreguntas, 2000000);
  EXPECT_EQ(Sacar(), "");
  EXPECT_EQ(Textos(), std::vector<std::string>{kNingunaValida});
  // A bit per byte for the headers passed over, no key for any.
  EXPECT_LT(e().Mazos[1].PosicionesUsadas.Memoria(), riada.size());
  EXPECT_LT(e().Mazos[1].ClavesUsadas.capacity(), size_t(1) << 20);
}

// Once a draw has walked such a file and found nothing, later draws say so
// at once while the file is the same on disk; a file that changes is read
// again.
TEST_F(Mazo, UnaRiadaSeRecorreUnaVezMientrasNoCambia) {
  std::string riada;
  for (int i = 0; i < 2000000; ++i) riada += "q>\r\n";
  Poner(1, "riada", riada);
  // Only a file older than the clock's grain is known to be unchanged.
  std::this_thread::sleep_for(std::chrono::milliseconds(3100));
  DesdeArriba(1);
  using Reloj = std::chrono::steady_clock;
  auto Medir = [&] {
    const auto antes = Reloj::now();
    EXPECT_EQ(Sacar(), "");
    return std::chrono::duration<double>(Reloj::now() - antes).count();
  };
  const double primera = Medir();
  std::vector<double> despues;
  for (int i = 0; i < 5; ++i) despues.push_back(Medir());
  EXPECT_EQ(Textos(), std::vector<std::string>(6, kNingunaValida));
  // The median of the later draws, well under the first: walking the file
  // again would cost about as much as the first. A later draw still asks
  // whether the file changed, which under wine takes a few milliseconds
  // against some 50 for the first walk.
  std::sort(despues.begin(), despues.end());
  EXPECT_LT(despues[2], primera / 5) << primera << " s la primera";
  std::printf(
      "[  CIFRAS  ] 2 millones de cabeceras sueltas: la primera tirada %.2f s, las "
      "siguientes %.4f s (mediana), %.4f s como mucho\n",
      primera, despues[2], despues.back());

  J().carpeta.Escribir("preguntas/riada.tgf", riada + "q>Buena\r\n1.a\r\na>1\r\n\r\n");
  EXPECT_EQ(Sacar(), "Buena");
}

// The first draw over such a file passes its blocks over on the bytes: a
// walk line by line took seconds over 100 MB of them. Each way timed at its
// best of three, on the same file in the same process.
TEST_F(Mazo, UnaRiadaSePasaSobreLosBytes) {
  std::string riada;
  for (int i = 0; i < 1000000; ++i) riada += i % 3 ? "q>\r\n" : "q>\n";
  Poner(1, "riada", riada);
  using Reloj = std::chrono::steady_clock;
  auto Mejor = [&](bool enBloque) {
    double mejor = 1e9;
    for (int vez = 0; vez < 3; ++vez) {
      f().OlvidarMazo(1);
      d().PasarEnBloque = enBloque;
      DesdeArriba(1);
      const auto antes = Reloj::now();
      EXPECT_EQ(Sacar(), "");
      mejor = std::min(mejor, std::chrono::duration<double>(Reloj::now() - antes).count());
    }
    return mejor;
  };
  const double lineaALinea = Mejor(false);
  const double enBloque = Mejor(true);
  EXPECT_EQ(Textos(), std::vector<std::string>(6, kNingunaValida));
  EXPECT_LT(enBloque * 3, lineaALinea) << enBloque << " s frente a " << lineaALinea << " s";
  std::printf(
      "[  CIFRAS  ] 1 millón de cabeceras sueltas: %.3f s sobre los bytes, %.3f s línea a línea\n",
      enBloque, lineaALinea);
}

// A pack at random: mostly blocks that cannot be asked (bare headers,
// answers without options, comments running on), now and then one that
// can, markers in both cases, every line end, the UTF-8 mark before lines,
// the file's end anywhere, in a block too. `buenas` in a hundred draws of
// a line are a block that can be asked; `largas` lines of `largo` bytes.
std::string PaqueteAlAzar(std::mt19937& azar, size_t bytes, bool utf8, unsigned buenas = 2,
                          int largas = 0, size_t largo = 0) {
  const std::string alto = utf8 ? "\xC3\xA9" : "\xE9";  // é
  const std::string marca = "\xEF\xBB\xBF";
  // Options with text are rare: each may end a run of blocks passed over.
  const std::vector<std::string> lineas = {"q>",
                                           "q>",
                                           "q>",
                                           "q>",
                                           "Q>Grande",
                                           "q>Qu" + alto,
                                           "q>",
                                           "a>1",
                                           "A>2 bien",
                                           "a>",
                                           "a>x",
                                           "a> 3",
                                           "a>\t1",
                                           "a>99",
                                           "c>nota",
                                           "C>",
                                           "1.",
                                           "3",
                                           "",
                                           "",
                                           "texto " + alto,
                                           " q>no",
                                           "b>x",
                                           marca + "q>marca",
                                           marca + "a>1",
                                           marca,
                                           marca + "2.",
                                           "1.",
                                           "9"};
  const std::vector<std::string> opciones = {"1.uno", "2.dos",     "0)cero",
                                             "4.x",   "1\xC3\xA9", marca + "1.marca"};
  const char* const fines[] = {"\r\n", "\n", "\r"};
  std::string s;
  int numero = 0;
  while (s.size() < bytes) {
    const auto fin = fines[azar() % 3];
    const unsigned tirada = azar() % 100;
    if (tirada < buenas) {
      s += "q>Buena " + std::to_string(++numero) + fin + "1.si" + fin + "2.no" + fin + "a>" +
           std::to_string(1 + azar() % 2) + fin;
    } else if (largas > 0 && tirada < buenas + 1) {
      --largas;
      s += (azar() % 2 ? "q>" : "") + std::string(largo, 'x') + fin;
    } else {
      s += (azar() % 8 ? lineas[azar() % lineas.size()] : opciones[azar() % opciones.size()]) + fin;
    }
  }
  if (azar() % 2) s.resize(s.size() - 1 - azar() % 3);  // the end, maybe in a line
  return s;
}

// What a draw leaves that the game or a later draw can see.
std::string Huella(Juego& j, size_t largo) {
  auto& d = j.form->DialogPregunta();
  auto& e = j.form->Estado;
  std::ostringstream o;
  o << d.PreguntaMostrada() << "|" << d.Pregunta << "|" << d.OpcionCorrecta << "|" << d.Comentario
    << "|" << d.Saltar << "|" << d.ErrorFichero;
  for (const auto& op : d.Opciones) o << "|" << op;
  for (int t = 1; t <= 2; ++t) {
    const auto& m = e.Mazos[t];
    o << "\n"
      << m.ClavesUsadas << "|" << m.TotalPreguntas << "|" << m.PreguntasHechas << "|"
      << m.SinPreguntas;
    const int n = e.NumFicheroTema[t];
    o << "|" << (j.ficheros.Abierto(n) ? j.ficheros.Posicion(n) : -1) << "|";
    // Every position the walk may note, and how.
    for (size_t p = 0; p <= largo + 2; ++p) {
      const bool* b = m.PosicionesUsadas.Buscar(int64_t(p));
      if (b) o << p << (*b ? "+" : "-");
    }
  }
  for (const auto& t : j.ventanas.Textos()) o << "\n" << t;
  return o.str();
}

// Passing blocks over on the file's bytes gives what the walk line by line
// gives: the same questions in the same order, the same keys, the same
// place in the file, the same generator use and the same blocks noted, for
// packs at random, two categories reading one file or two, small packs read
// whole and big ones read through the window.
TEST(MazoEnBloque, LoMismoQueLineaALinea) {
  std::mt19937 azar(20270104);
  struct Caso {
    std::string bytes;
    bool compartido;
    int pasos = 40;
  };
  std::vector<Caso> casos;
  for (int i = 0; i < 60; ++i) {
    casos.push_back({PaqueteAlAzar(azar, 200 + azar() % 3000, i % 3 == 0), i % 2 == 0});
  }
  // Nothing to ask: what the last block passed over leaves is seen.
  for (int i = 0; i < 20; ++i) {
    casos.push_back({PaqueteAlAzar(azar, 100 + azar() % 1000, i % 2 == 0, 0), i % 4 == 0});
  }
  casos.push_back({[] {
                     std::string s = "q>\xC3\xA9\r\n";
                     for (int i = 0; i < 50; ++i)
                       s += "q>\r\n\xEF\xBB\xBF"
                            "a>2\r\n";
                     return s;
                   }(),
                   false});
  // Nearly every header a question: the deck is reshuffled on a header
  // met before, also in the middle of blocks passed over.
  for (int i = 0; i < 20; ++i) {
    casos.push_back({PaqueteAlAzar(azar, 300 + azar() % 1500, i % 3 == 0, 90), i % 2 == 0, 120});
  }
  // Blocks with no line between them: a pass asks every other one and
  // the next meets them among the ones asked.
  for (int bare : {0, 17, 39}) {
    std::string juntos;
    for (int i = 1; i <= 40; ++i) {
      juntos += "q>A" + std::to_string(i) + "\r\n1.si\r\n2.no\r\na>1\r\n";
      if (i == bare) juntos += "q>\r\n\r\n";
    }
    casos.push_back({juntos, bare == 17, 120});
  }
  // Through the reading window: lines across its end, a line longer than
  // the window, a CR LF cut by the window's end from the top.
  for (int i = 0; i < 4; ++i) {
    casos.push_back({PaqueteAlAzar(azar, 300000 + azar() % 400000, i % 2 == 1, 2, 3,
                                   5000 + 300000 * size_t(i % 2)),
                     i == 0});
  }
  std::string cortado = "\n";
  for (int i = 0; i < 100000; ++i) cortado += "q>\r\n";
  casos.push_back({cortado, false});
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.bytes.substr(0, 200));
    Juego a, b;
    b.form->DialogPregunta().PasarEnBloque = false;
    for (Juego* j : {&a, &b}) {
      j->carpeta.Escribir("preguntas/uno.tgf", caso.bytes);
      j->carpeta.Escribir("preguntas/dos.tgf", caso.bytes);
      auto& e = j->form->Estado;
      e.FicheroTema[1] = "uno";
      e.FicheroTema[2] = caso.compartido ? "uno" : "dos";
      e.NumFicheroTema[1] = 1;
      e.NumFicheroTema[2] = caso.compartido ? 1 : 2;
      // Every question shown is answered with its first option.
      j->ventanas.guionSiempre = [j](Ventana& v) {
        if (&v == &j->form->DialogPregunta())
          j->form->DialogPregunta().Text2_KeyDown(vbKeyReturn, 0);
      };
    }
    for (int paso = 0; paso < caso.pasos; ++paso) {
      const int tema = 1 + int(azar() % 2);
      for (Juego* j : {&a, &b}) {
        auto& d = j->form->DialogPregunta();
        d.NTema(tema);
        EXPECT_TRUE(j->ventanas.MostrarModal(d));
      }
      ASSERT_EQ(Huella(a, caso.bytes.size()), Huella(b, caso.bytes.size())) << "paso " << paso;
    }
    EXPECT_EQ(a.generador.Rnd(), b.generador.Rnd());
  }
}

// Each block but the last breaks one rule: no options, an answer of 0, an answer beyond the
// options, no answer line, an answer that is not a number. None of them may be shown or stop the
// search.
TEST_F(Mazo, LosBloquesQueNoSePuedenPreguntarSePasan) {
  Poner(1, "invalidos", Fichero({"q>SinOpciones",
                                 "a>1",
                                 "",
                                 "q>Cero",
                                 "1.a",
                                 "a>0",
                                 "",
                                 "q>Fuera",
                                 "1.a",
                                 "2.b",
                                 "a>3",
                                 "",
                                 "q>SinRespuesta",
                                 "1.a",
                                 "",
                                 "q>Letra",
                                 "1.a",
                                 "a>x",
                                 "",
                                 "q>Buena",
                                 "1.a",
                                 "a>1",
                                 ""}));
  DesdeArriba(1);
  // The leap lands on the third header, Fuera, which cannot be asked; from there the search goes
  // one by one. SinOpciones and Cero are leapt over without being looked at, which is why four
  // positions are kept and not six.
  d().Saltar = 3;
  EXPECT_EQ(Sacar(), "Buena");
  EXPECT_EQ(d().Saltar, 1);
  // Fuera, SinRespuesta and Letra were passed over: their positions are
  // kept, and only the question shown has a key.
  EXPECT_EQ(e().Mazos[1].PosicionesUsadas.size(), 4u);
  EXPECT_EQ(std::count(e().Mazos[1].ClavesUsadas.begin(), e().Mazos[1].ClavesUsadas.end(), ']'), 1);
  EXPECT_TRUE(Textos().empty());
}

// An empty file, one without headers, one whose every block is faulty and one whose only header
// could be the last line. Each must end with a message and a closed dialog instead of searching
// round and round.
TEST_F(Mazo, UnFicheroSinNingunaPreguntaValida) {
  const std::string casos[] = {
      "",
      Fichero({"sin cabecera", "1.a", "a>1"}),
      Fichero({"q>SinOpciones", "a>1", "", "q>Fuera", "1.a", "a>2", "", "q>SinRespuesta", "1.a"}),
      Fichero({"algo"}) + "q>Sola",
  };
  for (const auto& bytes : casos) {
    Nueva();
    J().ventanas.cajas.clear();
    Poner(1, "nada", bytes);
    // Shown twice to check that the second attempt ends in the same way and says so again, with
    // nothing left behind by the first.
    for (int vez = 0; vez < 2; ++vez) {
      EXPECT_EQ(Preguntar(1), "") << bytes;
      EXPECT_FALSE(d().PreguntaHecha());
      EXPECT_FALSE(d().RespuestaCorrecta());
      EXPECT_FALSE(d().Visible);
    }
    EXPECT_EQ(Textos(), (std::vector<std::string>{kNingunaValida, kNingunaValida})) << bytes;
    EXPECT_EQ(J().ventanas.cajas[0].titulo, "Ruletra");
    EXPECT_EQ(J().ventanas.cajas[0].icono, Icono::Ninguno);
    EXPECT_EQ(e().Mazos[1].PreguntasHechas, 0);
  }
}

// The second case shows the order of the checks: a missing file is reported as missing even when
// its number is 0 as well. The failure gives one message, not a second one about having no valid
// questions.
TEST_F(Mazo, UnFicheroQueNoSeAbreSeDiceUnaVez) {
  struct Caso {
    bool existe;
    int numero;
    std::string mensaje;
  };
  const Caso casos[] = {
      {false, 1, kNoSeEncuentra},
      {false, 0, kNoSeEncuentra},  // a game without settings names no file
      {true, 0, kErrorAlAbrir},    // no file can be opened under number 0
  };
  for (const auto& c : casos) {
    Nueva();
    J().ventanas.cajas.clear();
    if (c.existe) J().carpeta.Escribir("preguntas/tema.tgf", Paquete(2));
    // Set directly because Poner() would turn the number 0 into the category's own.
    e().FicheroTema[1] = "tema";
    e().NumFicheroTema[1] = int16_t(c.numero);
    EXPECT_EQ(Preguntar(1), "");
    EXPECT_TRUE(d().ErrorFichero);
    EXPECT_FALSE(d().PreguntaHecha());
    EXPECT_FALSE(d().Visible);
    EXPECT_EQ(Textos(), std::vector<std::string>{c.mensaje});
    EXPECT_EQ(e().Mazos[1].TotalPreguntas, 0);
  }
}

// 40000 does not fit in 16 bits with sign, where it would become -25536. Any count of answers is
// above 95 % of that, so P1 would bring a reshuffle where P2 is expected.
TEST_F(Mazo, UnPaqueteDeMasDeTreintaYDosMilPreguntas) {
  Poner(1, "grande", Paquete(40000));
  DesdeArriba(1);
  EXPECT_EQ(e().Mazos[1].TotalPreguntas, 40000);
  EXPECT_EQ(Sacar(), "P1");
  J().ficheros.Cerrar(1);
  ASSERT_TRUE(d().AbrirFicheroPreguntas(false, false));
  e().Mazos[1].PreguntasHechas = 30000;  // far from 95 % of 40000
  EXPECT_EQ(Sacar(), "P2");
  EXPECT_TRUE(Textos().empty());
}

// --- A changed question file ---

TEST_F(Mazo, OlvidarElMazoDeUnaCategoria) {
  Poner(1, "viejo", Paquete(3));
  J().carpeta.Escribir("preguntas/nuevo.tgf", Fichero({"q>Nueva", "1.x", "a>1"}));
  EXPECT_NE(Preguntar(1), "");
  ASSERT_TRUE(J().ficheros.Abierto(1));
  // The name changes first and the deck is forgotten after. If the file stayed open under number
  // 1, the next question would still come from viejo; closing it makes the next show open nuevo
  // and count it afresh.
  e().FicheroTema[1] = "nuevo";
  f().OlvidarMazo(1);
  EXPECT_FALSE(J().ficheros.Abierto(1));
  EXPECT_EQ(e().Mazos[1].ClavesUsadas, "");
  EXPECT_TRUE(e().Mazos[1].PosicionesUsadas.empty());
  EXPECT_EQ(e().Mazos[1].TotalPreguntas, 0);
  EXPECT_EQ(e().Mazos[1].PreguntasHechas, 0);
  EXPECT_EQ(Preguntar(1), "Nueva");
  EXPECT_EQ(e().Mazos[1].TotalPreguntas, 1);
}

// The function is given the names and numbers from before the change and compares them with the
// current ones. A different number is enough to forget a deck, since the number decides which open
// file is read.
TEST_F(Mazo, OlvidarSoloLosMazosQueCambian) {
  for (int t = 1; t <= 6; ++t) {
    e().FicheroTema[t] = "f" + std::to_string(t);
    e().NumFicheroTema[t] = int16_t(t);
    e().Mazos[t].ClavesUsadas = "6]";
    e().Mazos[t].TotalPreguntas = 5;
  }
  // Copies taken before the change. References would follow the new values and no difference would
  // be found.
  const auto ficheros = e().FicheroTema;
  const auto numeros = e().NumFicheroTema;
  e().FicheroTema[2] = "otro";  // another file
  e().NumFicheroTema[4] = 3;    // the same file under another number
  f().OlvidarMazosCambiados(ficheros, numeros);
  for (int t = 1; t <= 6; ++t) {
    const bool olvidado = t == 2 || t == 4;
    EXPECT_EQ(e().Mazos[t].TotalPreguntas, olvidado ? 0 : 5) << t;
    EXPECT_EQ(e().Mazos[t].ClavesUsadas, olvidado ? "" : "6]") << t;
  }
}

// --- The dialog ---

class DialogoPregunta : public Mazo {
 protected:
  // One question in the deck and a start at the top make each show predictable. It also means that
  // every show after an answered one begins with a reshuffle, and its message is counted among the
  // boxes.
  void SetUp() override {
    e().EtiquetaTema[1] = "Cine ";
    Poner(1, "cine",
          Fichero({"q>¿Quién dirigió \"Psicosis\"?", "1.Orson Welles", "2. Billy Wilder",
                   "3.Alfred Hitchcock", "a>3", "c>Primera línea", "segunda línea", ""}));
    d().Saltar = 1;
    J().generador.siguientes = {0.0};
  }
  // Shows the dialog and hands it to the test before any key; false when
  // the program is ending.
  bool Mostrar(int t, std::function<void()> guion) {
    // The script is copied into the queue, so the caller's temporary function need not outlive
    // this line. Scripts end with Enter or Space, as the answer is what closes the dialog.
    J().ventanas.guiones.push_back([guion](Ventana&) { guion(); });
    d().NTema(t);
    return J().ventanas.MostrarModal(d());
  }
};

// The label is stored with a space at its end, which is why one stands before the full stop in the
// caption.
TEST_F(DialogoPregunta, MuestraLaPreguntaYLaPrimeraOpcion) {
  J().reloj.hora = {9, 8, 7};
  Mostrar(1, [&] {
    EXPECT_EQ(d().Caption, "Pregunta de Cine .\r\n¿Quién dirigió \"Psicosis\"?");
    EXPECT_EQ(d().Text1, "  ¿Quién dirigió \"Psicosis\"?");
    EXPECT_EQ(d().Text1SelStart, 1);
    // The question has 26 characters and the selection also takes in the second of the two spaces
    // before it. In UTF-8 three of them take two bytes, so a length in bytes would be 30.
    EXPECT_EQ(d().Text1SelLength, 27);  // characters, not bytes
    EXPECT_EQ(d().Text2, "1. Orson Welles");
    EXPECT_EQ(d().OpcionActual, 1);
    d().Text2_KeyDown(vbKeyReturn, 0);
  });
  // The seed is the product of hour, minute and second.
  EXPECT_EQ(J().generador.semillas.back(), 9 * 8 * 7);
}

// A category outside 1 to 6 is taken as 1, so the arrays are not read out of their range. Without
// a label the caption keeps its words and simply has nothing before the full stop.
TEST_F(DialogoPregunta, SinEtiquetaYConUnTemaFueraDeRango) {
  e().EtiquetaTema[1] = "";
  for (int tema : {0, 7, -3}) {
    Mostrar(tema, [&] {
      EXPECT_EQ(d().Caption, "Pregunta de .\r\n¿Quién dirigió \"Psicosis\"?");
      d().Text2_KeyDown(vbKeySpace, 0);
    });
    EXPECT_EQ(d().NTema(), 1);
  }
}

// The options form a ring, and a beep marks each passage between the last and the first. Up and
// then Down from option 1 goes to 3 and back to 1, crossing twice, hence two beeps.
TEST_F(DialogoPregunta, ArribaYAbajoDanLaVueltaConUnPitido) {
  struct Caso {
    std::vector<int> teclas;
    int opcion;
    int pitidos;
  };
  const Caso casos[] = {
      {{vbKeyDown}, 2, 0},
      {{vbKeyDown, vbKeyDown}, 3, 0},
      {{vbKeyDown, vbKeyDown, vbKeyDown}, 1, 1},
      {{vbKeyUp}, 3, 1},
      {{vbKeyUp, vbKeyUp}, 2, 1},
      {{vbKeyUp, vbKeyDown}, 1, 2},
  };
  for (const auto& c : casos) {
    // The beeps add up over the shows, so each case compares with the count before it. The option
    // needs no such care: each show starts at 1 again.
    const int antes = J().ventanas.pitidos;
    Mostrar(1, [&] {
      for (int t : c.teclas) d().Text2_KeyDown(t, 0);
      EXPECT_EQ(d().OpcionActual, c.opcion);
      EXPECT_EQ(J().ventanas.pitidos - antes, c.pitidos);
      d().Text2_KeyDown(vbKeyReturn, 0);
    });
  }
  Mostrar(1, [&] {
    d().Text2_KeyDown(vbKeyDown, 0);
    EXPECT_EQ(d().Text2, "2.  Billy Wilder");  // number, ". ", the text as stored
    d().Text2_KeyDown(vbKeyReturn, 0);
  });
}

// With one option every move is a passage from the last to the first, so both keys beep and the
// text stays.
TEST_F(DialogoPregunta, ConUnaSolaOpcionArribaYAbajoPitan) {
  Poner(1, "sola", Fichero({"q>Sola", "1.única", "a>1"}));
  Mostrar(1, [&] {
    d().Text2_KeyDown(vbKeyDown, 0);
    d().Text2_KeyDown(vbKeyUp, 0);
    EXPECT_EQ(d().OpcionActual, 1);
    EXPECT_EQ(d().Text2, "1. única");
    EXPECT_EQ(J().ventanas.pitidos, 2);
    d().Text2_KeyDown(vbKeyReturn, 0);
  });
}

// The question can be left only by answering. Escape and the close box do nothing, and neither
// does a digit, which might be expected to choose an option.
TEST_F(DialogoPregunta, LoQueSeTecleaNoCambiaNada) {
  Mostrar(1, [&] {
    for (int t :
         {int(vbKeyA), int(vbKey1), int(vbKeyLeft), int(vbKeyRight), int(vbKeyHome), int(vbKeyEnd),
          int(vbKeyDelete), int(vbKeyBack), int(vbKeyEscape), int(vbKeyTab), int(vbKeyF1)}) {
      d().Text2_KeyDown(t, 0);
    }
    d().SolicitarCierre();  // the close box
    EXPECT_TRUE(d().Visible);
    EXPECT_EQ(d().Text2, "1. Orson Welles");
    EXPECT_EQ(J().ventanas.pitidos, 0);
    EXPECT_TRUE(J().ventanas.cajas.empty());
    d().Text2_KeyDown(vbKeySpace, 0);
  });
  EXPECT_FALSE(d().Visible);
}

// A right answer shows the comment after a full stop and a line end; a wrong one names the right
// option and leaves the comment out. Enter and Space judge alike.
TEST_F(DialogoPregunta, ElJuicioDeLaRespuesta) {
  struct Caso {
    int opcion;
    int tecla;
    bool bien;
    std::string texto;
  };
  const Caso casos[] = {
      // The comment takes in the empty line after it.
      {3, vbKeyReturn, true, "respuesta correcta.\r\nPrimera línea\r\nsegunda línea\r\n"},
      {3, vbKeySpace, true, "respuesta correcta.\r\nPrimera línea\r\nsegunda línea\r\n"},
      {1, vbKeyReturn, false, "La respuesta correcta era Alfred Hitchcock"},
  };
  bool primera = true;
  for (const auto& c : casos) {
    J().ventanas.cajas.clear();
    int hechas = -1;
    Mostrar(1, [&] {
      // Read while the dialog is on show, after a possible reshuffle has set the count to 0 and
      // before the answer raises it. A value taken before the show would be wrong from the second
      // case on.
      hechas = e().Mazos[1].PreguntasHechas;
      for (int i = 1; i < c.opcion; ++i) d().Text2_KeyDown(vbKeyDown, 0);
      d().Text2_KeyDown(c.tecla, 0);
    });
    // One question: from the second showing on, the deck is reshuffled first.
    ASSERT_EQ(J().ventanas.cajas.size(), primera ? 1u : 2u) << c.texto;
    primera = false;
    const Caja& caja = J().ventanas.cajas.back();
    EXPECT_EQ(caja.texto, c.texto);
    EXPECT_EQ(caja.titulo, "Ruletra");
    EXPECT_EQ(caja.botones, Botones::Aceptar);
    EXPECT_EQ(caja.icono, Icono::Ninguno);
    EXPECT_EQ(d().RespuestaCorrecta(), c.bien);
    EXPECT_TRUE(d().PreguntaHecha());
    EXPECT_FALSE(d().Visible);
    EXPECT_EQ(e().Mazos[1].PreguntasHechas, hechas + 1);
  }
}

// Without a comment the verdict has no full stop either. The space in front of " Roma" belongs to
// the stored option, so the message for a wrong answer has two spaces there.
TEST_F(DialogoPregunta, SinComentarioYOpcionConEspacioDelante) {
  Poner(1, "simple", Fichero({"q>Capital de Francia", "1. Roma", "2. París", "a>2", ""}));
  Mostrar(1, [&] {
    d().Text2_KeyDown(vbKeyDown, 0);
    d().Text2_KeyDown(vbKeyReturn, 0);
  });
  EXPECT_EQ(J().ventanas.cajas.back().texto, "respuesta correcta");
  Poner(1, "simple2", Fichero({"q>Capital de Italia", "1. Roma", "2. París", "a>1", ""}));
  // The second file has the same number as the first, which is still open with its deck. Without
  // this call the question about France would be asked again.
  f().OlvidarMazo(1);
  Mostrar(1, [&] {
    d().Text2_KeyDown(vbKeyUp, 0);
    d().Text2_KeyDown(vbKeyReturn, 0);
  });
  EXPECT_EQ(J().ventanas.cajas.back().texto, "La respuesta correcta era  Roma");
  EXPECT_FALSE(d().RespuestaCorrecta());
}

// The answer was right, but the verdict box came back because the program is ending. The count and
// PreguntaHecha are set after the box, so neither changes.
TEST_F(DialogoPregunta, SiElProgramaTerminaEnLaCajaNadaSeCuenta) {
  J().ventanas.respuestas = {Respuesta::Terminando};
  Mostrar(1, [&] { d().Text2_KeyDown(vbKeyReturn, 0); });
  EXPECT_EQ(e().Mazos[1].PreguntasHechas, 0);
  EXPECT_FALSE(d().PreguntaHecha());
}

TEST_F(DialogoPregunta, UnaTeclaSinPreguntaNoJuzgaNada) {
  // Before the dialog is shown, or after its answer, keys do nothing.
  d().Text2_KeyDown(vbKeyReturn, 0);
  EXPECT_TRUE(J().ventanas.cajas.empty());
  // The second Enter arrives when the dialog has already been answered. Judging it again would
  // show another box and count the same question twice.
  Mostrar(1, [&] {
    d().Text2_KeyDown(vbKeyReturn, 0);
    d().Text2_KeyDown(vbKeyReturn, 0);
  });
  EXPECT_EQ(J().ventanas.cajas.size(), 1u);
  EXPECT_EQ(e().Mazos[1].PreguntasHechas, 1);
}

// --- The packs that ship with the game ---

std::string LeerDatos(const std::string& nombre) {
  // Found from the place of this source file, two levels up and then down into the data folder.
  // Read in binary so that line ends and bytes arrive untouched. A file that cannot be opened
  // gives an empty text, which the caller checks for.
  const auto ruta =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "datos" / "preguntas" / nombre;
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Plays 300 questions of each pack, which takes in reshuffles when the pack is shorter, and holds
// every question shown to the rules: at least two options, an answer among them, valid UTF-8 and
// no stray carriage return.
TEST_F(Mazo, LosPaquetesDelJuegoSePuedenJugar) {
  const char* nombres[] = {"cine", "deportes", "historia", "literatura", "sociales", "cotilleos"};
  for (int t = 1; t <= 6; ++t) {
    const std::string bytes = LeerDatos(std::string(nombres[t - 1]) + ".tgf");
    ASSERT_FALSE(bytes.empty()) << nombres[t - 1];
    Poner(t, nombres[t - 1], bytes);
    std::set<std::string> vistas;
    for (int i = 0; i < 300; ++i) {
      const size_t antes = J().ventanas.cajas.size();
      J().ventanas.guiones.push_back([&, i](Ventana&) {
        EXPECT_GE(d().NumOpciones(), 2) << d().Pregunta;
        EXPECT_GE(d().OpcionCorrecta, 1);
        EXPECT_LE(d().OpcionCorrecta, d().NumOpciones());
        EXPECT_TRUE(EsUtf8Valido(d().Pregunta));
        EXPECT_EQ(d().Pregunta.find('\r'), std::string::npos);
        // Presses Down from none to three times, so that right and wrong answers both occur and
        // some presses go round the list.
        for (int k = 0; k < i % 4; ++k) d().Text2_KeyDown(vbKeyDown, 0);
        d().Text2_KeyDown(vbKeyReturn, 0);
      });
      d().NTema(t);
      ASSERT_TRUE(J().ventanas.MostrarModal(d()));
      ASSERT_TRUE(d().PreguntaHecha()) << nombres[t - 1];
      // The last box is the verdict and is left out by the + 1. Any box before it must be a
      // reshuffle, after which earlier questions may come again.
      for (size_t k = antes; k + 1 < J().ventanas.cajas.size(); ++k) {
        ASSERT_EQ(J().ventanas.cajas[k].texto, kDandoLaVuelta);
        vistas.clear();
      }
      EXPECT_TRUE(vistas.insert(d().Pregunta).second) << d().Pregunta;
    }
  }
}

}  // namespace
}  // namespace ruletra
