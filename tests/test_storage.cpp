// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file, the checks on question files, and saved games.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "doble/doble.h"
#include "doble/invariantes.h"
#include "plataforma/texto.h"
#include "shell/teclas.h"
#include "storage/configuracion.h"

namespace ruletra {
namespace {

using prueba::Caja;
using prueba::Cancela;
using prueba::CarpetaTemporal;
using prueba::Escribe;
using prueba::Fichero;
using prueba::Juego;
using prueba::kDanada;
using prueba::kErrorCargar;
using prueba::kErrorGuardar;
using prueba::kNoEncontrada;
using prueba::kNoGuardada;
using prueba::kPedirCargar;
using prueba::kPedirGuardar;
using prueba::NoSeEscribio;
using prueba::SinPrivilegios;

size_t ContarLineas(const std::string& bytes) {
  return size_t(std::count(bytes.begin(), bytes.end(), '\n'));
}

// The settings of the example: two players, three wedges, the first two
// categories on one file.
const std::string kAjustesEjemplo = Fichero({
    "2,3",
    "\"computer\",\"computer \",1",
    "\"computer\",\"computer \",1",
    "\"cine\",\"Cine, series y teatro  \",2",
    "\"\",\"(No especificado) \",3",
    "\"historia\",\" Historia \",4",
    "\"deportes\",\"Deportes \",5",
});

void PonerAjustesEjemplo(EstadoJuego& e) {
  e.NumJugadores = 2;
  e.QuesitosParaGanar = 3;
  e.FicheroTema = {"", "computer", "computer", "cine", "", "historia", "deportes"};
  e.EtiquetaTema = {
      "",           "computer ", "computer ", "Cine, series y teatro  ", "(No especificado) ",
      " Historia ", "Deportes "};
  e.NumFicheroTema = {0, 1, 1, 2, 3, 4, 5};
}

// ---------------------------------------------------------------- settings

TEST(Configuracion, SeEscribeByteAByte) {
  Juego juego;
  PonerAjustesEjemplo(juego.form->Estado);
  EXPECT_TRUE(juego.form->GuardarConfiguracion());
  EXPECT_EQ(juego.carpeta.Leer("Ruletra.ini"), kAjustesEjemplo);
  EXPECT_TRUE(juego.ventanas.cajas.empty());
  EXPECT_FALSE(juego.ficheros.Abierto(1));
}

TEST(Configuracion, IdaYVueltaConComasYBlancos) {
  Juego escribe;
  PonerAjustesEjemplo(escribe.form->Estado);
  escribe.form->Estado.EtiquetaTema[6] = "Señales, ruido y ñandúes   ";
  EXPECT_TRUE(escribe.form->GuardarConfiguracion());
  // Windows-1252 on disk.
  EXPECT_NE(escribe.carpeta.Leer("Ruletra.ini")
                .find("\"Se\xF1"
                      "ales, ruido y \xF1"
                      "and\xFA"
                      "es   \""),
            std::string::npos);

  Juego lee;
  lee.carpeta.Escribir("Ruletra.ini", escribe.carpeta.Leer("Ruletra.ini"));
  lee.Arrancar();
  const auto& a = escribe.form->Estado;
  const auto& b = lee.form->Estado;
  EXPECT_EQ(b.NumJugadores, 2);
  EXPECT_EQ(b.QuesitosParaGanar, 3);
  EXPECT_EQ(b.FicheroTema, a.FicheroTema);
  EXPECT_EQ(b.EtiquetaTema, a.EtiquetaTema);
  EXPECT_EQ(b.NumFicheroTema, a.NumFicheroTema);
  EXPECT_EQ(b.Quesitos.Jugadores(), 2);
  EXPECT_FALSE(lee.ficheros.Abierto(1));
  // The welcome tells the settings read; then the missing files are warned of.
  ASSERT_EQ(lee.ventanas.cajas.size(), 2u);
  EXPECT_TRUE(lee.ventanas.cajas[0].texto.starts_with(
      "Partida de 2 jugadores  que deben conseguir 3 quesitos. \r\n"));
  EXPECT_NE(
      lee.ventanas.cajas[0].texto.find("\r\ncomputer,\r\ncomputer,\r\nCine, series y teatro,\r\n"),
      std::string::npos);
  EXPECT_EQ(lee.ventanas.cajas[1].titulo, "Atención");
}

TEST(Configuracion, LeeLosElementosComoVengan) {
  // Spread over lines differently, blanks around the numbers, a trailing
  // empty line: the items are what counts.
  Juego juego;
  juego.carpeta.Escribir(
      "Ruletra.ini",
      " 4 \r\n2\r\n\"a\",\"A \",1,\"b\",\"B \",2\r\n\"a\",\"A \",1\r\n\"c\",\"C \", 3 \r\n"
      "\"c\",\"C \",3\r\n\"d\",\"D \",4\r\n\r\n");
  juego.Arrancar();
  const auto& e = juego.form->Estado;
  EXPECT_EQ(e.NumJugadores, 4);
  EXPECT_EQ(e.QuesitosParaGanar, 2);
  EXPECT_EQ(e.FicheroTema[2], "b");
  EXPECT_EQ(e.EtiquetaTema[6], "D ");
  EXPECT_EQ(e.NumFicheroTema, (std::array<int16_t, 7>{0, 1, 2, 1, 3, 3, 4}));
}

// Every broken shape of the settings file is in test_fallos.cpp
// (AjustesRotos), with the box that tells of it.

TEST(Configuracion, UnaPartidaSinOpcionesSeGuardaYSeVuelveALeer) {
  // 0 wedges and file numbers 0: what a first run holds is no damage.
  Juego escribe;
  escribe.Arrancar();
  EXPECT_TRUE(escribe.form->GuardarConfiguracion());
  EXPECT_EQ(escribe.carpeta.Leer("Ruletra.ini"),
            Fichero({"1,0", "\"\",\"\",0", "\"\",\"\",0", "\"\",\"\",0", "\"\",\"\",0",
                     "\"\",\"\",0", "\"\",\"\",0"}));
  Juego lee;
  lee.carpeta.Escribir("Ruletra.ini", escribe.carpeta.Leer("Ruletra.ini"));
  lee.Arrancar();
  ASSERT_EQ(lee.ventanas.cajas.size(), 2u);
  EXPECT_NE(lee.ventanas.cajas[0].texto, kDanada);
}

TEST(Configuracion, UnaCarpetaOUnOcultoNoEsElFicheroDeOpciones) {
  // Something that is no file under its name is told once, like a damaged
  // file, and never opened (a FIFO held the start-up for good).
  for (const auto& no : prueba::kNoFicheros) {
    SCOPED_TRACE(no.que);
    Juego j;
    no.poner(j.carpeta.Ruta() + "/Ruletra.ini");
    j.Arrancar();
    ASSERT_EQ(j.ventanas.cajas.size(), 3u);  // damaged, welcome, missing files
    EXPECT_EQ(j.ventanas.cajas[0].texto, kDanada);
    EXPECT_EQ(j.form->Estado.NumJugadores, 1);
  }

#ifndef _WIN32
  // On Windows it is the very same file.
  Juego mayusculas;
  mayusculas.carpeta.Escribir("RULETRA.INI", kAjustesEjemplo);  // the name's case matters here
  mayusculas.Arrancar();
  EXPECT_EQ(mayusculas.form->Estado.NumJugadores, 1);
#endif
}

TEST(Configuracion, SiNoSePuedeEscribirSeAvisaYSigueConLasOpcionesNuevas) {
  Juego juego;
  juego.carpeta.Escribir("Ruletra.ini", kAjustesEjemplo);
  const auto comprobar = [&] {
    auto& e = juego.form->Estado;
    e.NumJugadores = 5;
    e.QuesitosParaGanar = 6;
    EXPECT_TRUE(juego.form->GuardarConfiguracion());
    const auto& c = juego.ventanas.cajas;
    return c.size() == 1 && c[0].texto == kNoGuardada && c[0].titulo == "Atención" &&
           c[0].icono == Icono::Aviso && c[0].botones == Botones::Aceptar && e.NumJugadores == 5 &&
           e.QuesitosParaGanar == 6 && !juego.ficheros.Abierto(1) &&
           juego.carpeta.Leer("Ruletra.ini") == kAjustesEjemplo &&
           juego.carpeta.Nombres() == std::vector<std::string>{"Ruletra.ini"};
  };
#ifdef _WIN32
  // The read-only mark, which binds every user on Windows (a folder is
  // closed only by its access list, which wine does not enforce).
  ::chmod((juego.carpeta.Ruta() + "/Ruletra.ini").c_str(), 0444);
  EXPECT_TRUE(comprobar());
#else
  ::chmod(juego.carpeta.Ruta().c_str(), 0555);
  SinPrivilegios(comprobar);
#endif
}

// Settings edited in UTF-8 without the mark, with a character Windows-1252
// has not: every accent as written, in the welcome too.
TEST(Configuracion, EnUtf8SinMarcaSeLeeComoUtf8) {
  Juego juego;
  juego.carpeta.Escribir("Ruletra.ini", Fichero({
                                            "1,2",
                                            "\"cine\",\"Matemáticas π \",1",
                                            "\"cine\",\"Música \",1",
                                            "\"cine\",\"Año \",1",
                                            "\"cine\",\"Cine \",1",
                                            "\"cine\",\"Cine \",1",
                                            "\"cine\",\"Cine \",1",
                                        }));
  ASSERT_TRUE(juego.Arrancar());
  EXPECT_EQ(juego.form->Estado.EtiquetaTema[1], "Matemáticas π ");
  EXPECT_EQ(juego.form->Estado.EtiquetaTema[3], "Año ");
  EXPECT_NE(juego.ventanas.cajas[0].texto.find("Matemáticas π,\r\nMúsica,\r\nAño,"),
            std::string::npos)
      << juego.ventanas.cajas[0].texto;
}

// No player's folder could be made: the shipped settings are played, the
// player is told once why nothing will be kept, a save says why, and
// nothing is written among the shipped files.
TEST(SinCarpetaJugador, SeJuegaConLosAjustesDelJuegoYNoSeEscribeNada) {
  using C = ErrorFichero::Causa;
  const std::string ruta = "/casa/.local/share/ruletra";
  const std::string crear = "no se pudo crear la carpeta del jugador, " + ruta + ", ya que ";
  const struct {
    SinCarpeta sin;
    std::string motivo;
  } casos[] = {
      {{ruta, C::SinPermiso}, crear + "no hay permiso para crearla"},
      {{ruta, C::SoloLectura}, crear + "el disco es de solo lectura"},
      {{ruta, C::DiscoLleno}, crear + "el disco está lleno"},
      {{ruta, C::NoEsFichero},
       crear + "hay un fichero en su lugar o en el de una de las carpetas que la contienen"},
      {{ruta, C::NombreNoValido}, crear + "su nombre es demasiado largo o no es válido"},
      {{ruta, C::Otra}, crear + "el sistema no lo permitió"},
      {{"", C::Otra}, "no se encuentra la carpeta personal del jugador"},
  };
  for (const auto& caso : casos) {
    Juego juego;
    juego.carpeta.Escribir("Ruletra.ini", kAjustesEjemplo);
    juego.form = std::make_unique<Form1>(Plataforma{juego.ventanas,
                                                    juego.mediaPlayer1,
                                                    juego.mp2,
                                                    juego.reloj,
                                                    juego.generador,
                                                    juego.ficheros,
                                                    juego.carpeta.Ruta(),
                                                    {},
                                                    caso.sin});
    // Whatever a killed save of the shipped folder's left stays there.
    juego.carpeta.Escribir(".ruletra-" + std::to_string(prueba::ProcesoTerminado()) + "-1.tmp",
                           "x");
    const auto antes = juego.carpeta.Nombres();
    ASSERT_TRUE(juego.Arrancar()) << caso.motivo;
    const auto& cajas = juego.ventanas.cajas;
    ASSERT_GE(cajas.size(), 2u) << caso.motivo;
    EXPECT_EQ(cajas[0].texto, "No se guardarán ni las opciones ni las partidas porque " +
                                  caso.motivo + "; se juega con las opciones que trae el juego.");
    EXPECT_EQ(cajas[0].titulo, "Atención");
    EXPECT_EQ(cajas[0].icono, Icono::Aviso);
    EXPECT_EQ(juego.form->Estado.NumJugadores, 2) << caso.motivo;
    EXPECT_EQ(juego.form->Estado.QuesitosParaGanar, 3) << caso.motivo;
    EXPECT_NE(cajas[1].texto.find("Partida de 2 jugadores  que deben conseguir 3 quesitos."),
              std::string::npos)
        << cajas[1].texto;

    juego.ventanas.cajas.clear();
    juego.ventanas.entradas = {Escribe("partida"), Cancela()};
    juego.form->GuardarPartida();
    ASSERT_EQ(cajas.size(), 3u) << caso.motivo;
    EXPECT_EQ(cajas[1].texto, NoSeEscribio(caso.motivo));
    EXPECT_EQ(juego.form->Text1, "Cancelado");

    juego.ventanas.cajas.clear();
    juego.form->Estado.NumJugadores = 4;
    EXPECT_TRUE(juego.form->GuardarConfiguracion());
    ASSERT_EQ(cajas.size(), 1u);
    EXPECT_EQ(cajas[0].texto, kNoGuardada);
    EXPECT_EQ(juego.carpeta.Nombres(), antes) << caso.motivo;
    EXPECT_EQ(juego.carpeta.Leer("Ruletra.ini"), kAjustesEjemplo);
  }
}

// ------------------------------------------------------- question files

TEST(FicherosDisponibles, FaltaUnoYVuelve) {
  Juego juego;
  auto& e = juego.form->Estado;
  for (int i = 1; i <= 6; ++i) {
    e.FicheroTema[i] = i <= 2 ? "comun" : "tema" + std::to_string(i);
    juego.carpeta.Escribir("preguntas/" + e.FicheroTema[i] + ".tgf", "q>x\r\n");
  }
  const auto disponibles = [&] {
    return !FicherosNoDisponibles(e, juego.ficheros, juego.carpeta.Ruta());
  };
  EXPECT_TRUE(disponibles());
  const auto quinto = std::filesystem::path(juego.carpeta.Ruta()) / "preguntas/tema5.tgf";
  std::filesystem::rename(quinto, quinto.string() + ".fuera");
  EXPECT_FALSE(disponibles());
  std::filesystem::rename(quinto.string() + ".fuera", quinto);
  EXPECT_TRUE(disponibles());

  const struct {
    std::string nombre;
    const char* por;
  } faltan[] = {{"", "un nombre vacío es \".tgf\""},
#ifndef _WIN32
                // On Windows the same file.
                {"Tema3", "otra caja de letras"},
#endif
                {"tema3.tgf", "doble extensión"}};
  for (const auto& f : faltan) {
    e.FicheroTema[3] = f.nombre;
    EXPECT_FALSE(disponibles()) << f.por;
  }
  e.FicheroTema[3] = "hueco";
  std::filesystem::create_directory(std::filesystem::path(juego.carpeta.Ruta()) /
                                    "preguntas/hueco.tgf");
  EXPECT_FALSE(disponibles()) << "una carpeta no es un fichero";
}

TEST(FicherosDisponibles, FicheroAbiertoNoFallaNunca) {
  Juego juego;
  juego.carpeta.Escribir("preguntas/cine.tgf", "q>x\r\n");
  EXPECT_FALSE(FicheroAbierto(juego.ficheros, 3));
  juego.ficheros.AbrirLectura(3, RutaFicheroPreguntas(juego.carpeta.Ruta(), "cine"));
  EXPECT_TRUE(FicheroAbierto(juego.ficheros, 3));
  juego.ficheros.Cerrar(3);
  EXPECT_FALSE(FicheroAbierto(juego.ficheros, 3));
  EXPECT_FALSE(FicheroAbierto(juego.ficheros, -1));
  EXPECT_FALSE(FicheroAbierto(juego.ficheros, 0));
}

// ----------------------------------------------------------- saved games

class Partidas : public ::testing::Test {
 protected:
  void SetUp() override {
    juego.Arrancar();
    juego.ventanas.cajas.clear();
  }
  Form1& f() { return *juego.form; }
  EstadoJuego& e() { return juego.form->Estado; }

  // Three players in the middle of a game.
  void PonerPartida() {
    PonerAjustesEjemplo(e());
    e().NumJugadores = 3;
    e().DimensionarTablas(3);
    f().JugadorActual = 2;
    f().PosicionFicha = {0, 12, 40, 0, 7, 9, 77};
    e().Quesitos(1, 1) = true;
    e().Quesitos(4, 1) = true;
    e().NumQuesitos[1] = 2;
    e().Quesitos(6, 2) = true;
    e().NumQuesitos[2] = 1;
    for (int c = 1; c <= 6; ++c) {
      for (int p = 1; p <= 3; ++p) {
        e().Preguntadas(c, p) = int16_t(c * p + 2);
        e().Acertadas(c, p) = int16_t(c + p - 1);
      }
    }
  }

  void Guardar(const std::string& nombre) {
    juego.ventanas.entradas.push_back(Escribe(nombre));
    f().GuardarPartida();
  }
  void Cargar(const std::string& nombre) {
    juego.ventanas.entradas.push_back(Escribe(nombre));
    f().CargarPartida();
  }

  Juego juego;
};

// Everything a saved game holds, and what must survive a load untouched.
// A saved game's values, and what the window shows of it.
struct Foto : FotoPartida {
  explicit Foto(const Form1& f)
      : FotoPartida(f), cursor(f.PosicionCursor), texto(f.Text1), titulo(f.Caption) {}
  int16_t cursor;
  std::string texto, titulo;
};

void ExpectMismaPartida(const Foto& a, const Foto& b, const std::string& donde) {
  EXPECT_EQ(DiferenciaPartida(a, b), "") << donde;
}

TEST_F(Partidas, SeEscribeByteAByte) {
  e().NumJugadores = 1;
  e().QuesitosParaGanar = 2;
  e().DimensionarTablas(1);
  e().FicheroTema[1] = "computer";
  e().EtiquetaTema[1] = "computer ";
  e().NumFicheroTema[1] = 1;
  f().PosicionFicha[1] = 12;
  e().NumQuesitos[1] = 1;
  e().Quesitos(1, 1) = true;
  e().Acertadas(1, 1) = 3;
  e().Preguntadas(1, 1) = 4;
  Guardar("partida");
  EXPECT_EQ(f().Text1, "PARTIDA GUARDADA");
  EXPECT_EQ(juego.carpeta.Leer("partida.sav"),
            Fichero({"1,2,1", "\"computer\",\"computer \",1", "\"\",\"\",0", "\"\",\"\",0",
                     "\"\",\"\",0", "\"\",\"\",0", "\"\",\"\",0", "12,1", "#TRUE#,3,4",
                     "#FALSE#,0,0", "#FALSE#,0,0", "#FALSE#,0,0", "#FALSE#,0,0", "#FALSE#,0,0"}));
  ASSERT_EQ(juego.ventanas.cajas.size(), 1u);
  const Caja& pide = juego.ventanas.cajas[0];
  EXPECT_EQ(pide.tipo, Caja::Tipo::Entrada);
  EXPECT_EQ(pide.texto, kPedirGuardar);
  EXPECT_EQ(pide.titulo, "Guardar Partida");
  EXPECT_EQ(pide.defecto, "");
  EXPECT_FALSE(juego.ficheros.Abierto(10));
}

TEST_F(Partidas, SieteLineasMasSietePorJugador) {
  for (int jugadores : {1, 3, 6}) {
    e().NumJugadores = int16_t(jugadores);
    e().DimensionarTablas(jugadores);
    Guardar("n");
    EXPECT_EQ(ContarLineas(juego.carpeta.Leer("n.sav")), size_t(7 + 7 * jugadores));
  }
}

TEST_F(Partidas, GuardarYCargarDevuelveCadaValor) {
  PonerPartida();
  e().EtiquetaTema[2] = "Ñoños, raros y demás  ";
  const Foto guardada(f());
  Guardar("  partida de hoy ");
  EXPECT_TRUE(juego.carpeta.Existe("partida de hoy.sav"));
  ExpectMismaPartida(Foto(f()), guardada, "guardar no cambia nada");

  // Another game in between: more players, other files, everything else.
  e().NumJugadores = 5;
  e().DimensionarTablas(5);
  e().QuesitosParaGanar = 1;
  e().FicheroTema.fill("otro");
  e().EtiquetaTema.fill("Otro ");
  e().NumFicheroTema.fill(1);
  f().JugadorActual = 5;
  f().PosicionFicha = {0, 1, 2, 3, 4, 5, 6};
  f().PosicionCursor = 60;

  Cargar("partida de hoy");
  Foto cargada(f());
  // The tokens of players the saved game does not have stay where they were.
  auto esperada = guardada;
  esperada.PosicionFicha[4] = 4;
  esperada.PosicionFicha[5] = 5;
  esperada.PosicionFicha[6] = 6;
  ExpectMismaPartida(cargada, esperada, "tras cargar");
  // The cursor goes to the current player's token, which is described.
  EXPECT_EQ(f().PosicionCursor, 40);
  juego.form->DescribirCasilla(40);
  EXPECT_EQ(cargada.texto, f().Text1);
  EXPECT_EQ(cargada.titulo, "RULETRA - Jugador 2");
  EXPECT_FALSE(juego.ficheros.Abierto(10));
  EXPECT_FALSE(juego.carpeta.Existe("Ruletra.ini"));
}

TEST_F(Partidas, SoloSeOlvidanLosMazosDeLasCategoriasQueCambian) {
  PonerPartida();
  Guardar("p");
  juego.carpeta.Escribir("preguntas/x.tgf", "q>x\r\n1.a\r\na>1\r\n");
  const auto x = RutaFicheroPreguntas(juego.carpeta.Ruta(), "x");
  // Category 3 reads another file now; category 5 the same as in the save.
  e().FicheroTema[3] = "otro";
  e().Mazos[3].ClavesUsadas = "1A]";
  e().Mazos[5].ClavesUsadas = "2B]";
  e().Mazos[5].TotalPreguntas = 40;
  juego.ficheros.AbrirLectura(e().NumFicheroTema[3], x);
  juego.ficheros.AbrirLectura(e().NumFicheroTema[5], x);
  juego.ficheros.FijarPosicion(e().NumFicheroTema[5], 5);
  Cargar("p");
  EXPECT_EQ(e().Mazos[3].ClavesUsadas, "");
  EXPECT_FALSE(FicheroAbierto(juego.ficheros, e().NumFicheroTema[3]));
  // Decks are no part of a saved game: the unchanged category keeps its own.
  EXPECT_EQ(e().Mazos[5].ClavesUsadas, "2B]");
  EXPECT_EQ(e().Mazos[5].TotalPreguntas, 40);
  EXPECT_EQ(juego.ficheros.Posicion(e().NumFicheroTema[5]), 5);
}

TEST_F(Partidas, LaCargaEscribeElAvisoYLuegoLaDescripcion) {
  PonerPartida();
  Guardar("p");
  const auto antes = f().Text1Escrituras;
  Cargar("p");
  EXPECT_EQ(f().Text1Escrituras, antes + 2);
  EXPECT_EQ(f().Text1.substr(f().Text1.size() - 19), "Ficha del jugador 2");
}

TEST_F(Partidas, ReglasDelNombre) {
  struct Caso {
    std::string tecleado, fichero;
  };
  const Caso casos[] = {
      {"partida", "partida.sav"},     {"  partida  ", "partida.sav"},
      {"partida.sav", "partida.sav"}, {"partida.SAV", "partida.SAV"},
      {"PARTIDA.SAV", "PARTIDA.SAV"}, {"copia.sav.old", "copia.sav.old.sav"},
      {"Año 2º", "Año 2º.sav"},       {"x.sa", "x.sa.sav"},
  };
  for (const auto& c : casos) {
    Guardar(c.tecleado);
    EXPECT_TRUE(juego.carpeta.Existe(c.fichero)) << c.tecleado;
    std::filesystem::remove(prueba::RutaFs(juego.carpeta.Ruta() + "/" + c.fichero));
    EXPECT_TRUE(juego.carpeta.Nombres().empty()) << c.tecleado;
  }
  // The same file whether ".sav" was typed or not, and it is replaced
  // without a question.
  PonerPartida();
  Guardar("partida.sav");
  e().QuesitosParaGanar = 5;
  juego.ventanas.cajas.clear();
  Guardar("partida");
  EXPECT_EQ(juego.ventanas.cajas.size(), 1u);
  e().QuesitosParaGanar = 1;
  Cargar("partida.sav");
  EXPECT_EQ(e().QuesitosParaGanar, 5);
}

#ifdef _WIN32
// A name Windows would not keep as typed (a device, a colon that names a
// stream of another file, a character it refuses) is refused as a name the
// system refuses, and nothing is left behind; names only like them are
// saved.
TEST_F(Partidas, LosNombresQueWindowsNoGuardaSeRechazan) {
  PonerPartida();
  for (const std::string nombre :
       {"CON", "nul", "Com1", "LPT9", "aux.sav", "a:b", "a|b", "¿dos?", "tres*", "<x>"}) {
    juego.ventanas.cajas.clear();
    juego.ventanas.entradas = {Escribe(nombre), Cancela()};
    f().GuardarPartida();
    ASSERT_EQ(juego.ventanas.cajas.size(), 3u) << nombre;
    EXPECT_EQ(juego.ventanas.cajas[1].texto, kErrorGuardar) << nombre;
    EXPECT_TRUE(juego.carpeta.Nombres().empty()) << nombre;
  }
  for (const std::string nombre : {"consola", "com10", "lpt", "nul x", "con-2"}) {
    Guardar(nombre);
    EXPECT_EQ(f().Text1, "PARTIDA GUARDADA") << nombre;
    EXPECT_TRUE(juego.carpeta.Existe(nombre + ".sav")) << nombre;
  }
}
#endif

TEST_F(Partidas, NombresQueSalenDeLaCarpetaSeRechazan) {
  for (const std::string nombre : {"../fuera", "sub/dentro", "a\\b", ".", "..", ".oculta"}) {
    juego.ventanas.cajas.clear();
    juego.ventanas.entradas = {Escribe(nombre), Cancela()};
    f().GuardarPartida();
    ASSERT_EQ(juego.ventanas.cajas.size(), 3u) << nombre;
    EXPECT_EQ(juego.ventanas.cajas[1].texto, kErrorGuardar);
    EXPECT_EQ(juego.ventanas.cajas[1].titulo, "Ruletra");
    EXPECT_EQ(juego.ventanas.cajas[1].icono, Icono::Ninguno);
    EXPECT_EQ(juego.ventanas.cajas[2].defecto, nombre);
    EXPECT_EQ(f().Text1, "Cancelado");

    juego.ventanas.cajas.clear();
    juego.ventanas.entradas = {Escribe(nombre), Cancela()};
    f().CargarPartida();
    ASSERT_EQ(juego.ventanas.cajas.size(), 3u) << nombre;
    EXPECT_EQ(juego.ventanas.cajas[1].texto, kNoEncontrada);
  }
  EXPECT_TRUE(juego.carpeta.Nombres().empty());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(juego.carpeta.Ruta()).parent_path() /
                                       "fuera.sav"));
}

TEST_F(Partidas, CanceladoYEnBlanco) {
  PonerPartida();
  const Foto antes(f());
  for (const Entrada& entrada : {Cancela(), Escribe(""), Escribe("   ")}) {
    for (bool guardar : {true, false}) {
      juego.ventanas.cajas.clear();
      juego.ventanas.entradas = {entrada};
      guardar ? f().GuardarPartida() : f().CargarPartida();
      EXPECT_EQ(f().Text1, "Cancelado");
      EXPECT_EQ(juego.ventanas.cajas.size(), 1u);
      ExpectMismaPartida(Foto(f()), antes, guardar ? "guardar" : "cargar");
    }
  }
  EXPECT_TRUE(juego.carpeta.Nombres().empty());
}

TEST_F(Partidas, NoEncontradaVuelveAPedirConElNombreEscrito) {
  juego.ventanas.entradas = {Escribe(" no existe "), Cancela()};
  f().CargarPartida();
  ASSERT_EQ(juego.ventanas.cajas.size(), 3u);
  const auto& c = juego.ventanas.cajas;
  EXPECT_EQ(c[0].tipo, Caja::Tipo::Entrada);
  EXPECT_EQ(c[0].texto, kPedirCargar);
  EXPECT_EQ(c[0].titulo, "Cargar partida");
  EXPECT_EQ(c[0].defecto, "");
  EXPECT_EQ(c[1].tipo, Caja::Tipo::Mensaje);
  EXPECT_EQ(c[1].texto, kNoEncontrada);
  EXPECT_EQ(c[1].titulo, "Ruletra");
  EXPECT_EQ(c[1].icono, Icono::Ninguno);
  EXPECT_EQ(c[1].botones, Botones::Aceptar);
  EXPECT_EQ(c[2].tipo, Caja::Tipo::Entrada);
  EXPECT_EQ(c[2].defecto, " no existe ");
  EXPECT_EQ(f().Text1, "Cancelado");

  // A hidden file of that name is not found; a folder, a FIFO or a device
  // is there, but is no saved game.
  juego.carpeta.Escribir(".oculta.sav", "1,6,1\r\n");
  juego.ventanas.cajas.clear();
  juego.ventanas.entradas = {Escribe(".oculta"), Cancela()};
  f().CargarPartida();
  EXPECT_EQ(juego.ventanas.cajas[1].texto, kNoEncontrada);
  for (const auto& no : prueba::kNoFicheros) {
    SCOPED_TRACE(no.que);
    no.poner(juego.carpeta.Ruta() + "/cosa.sav");
    juego.ventanas.cajas.clear();
    juego.ventanas.entradas = {Escribe("cosa"), Cancela()};
    f().CargarPartida();
    ASSERT_EQ(juego.ventanas.cajas.size(), 3u);
    EXPECT_EQ(
        juego.ventanas.cajas[1].texto,
        "Ese nombre no es un archivo de partida que se pueda usar: es una carpeta, una tubería "
        "o un dispositivo. Indique otro nombre de archivo o pulse en cancelar");
    std::filesystem::remove(juego.carpeta.Ruta() + "/cosa.sav");
  }
}

// Every broken shape of a saved game is in test_fallos.cpp (PartidasRotas),
// with the box that tells of it and the game left as it was.

TEST_F(Partidas, UnaPartidaSinOpcionesSeGuardaYSeCarga) {
  // 0 wedges and file numbers 0, as a game started without settings holds.
  f().PosicionFicha[1] = 30;
  Guardar("primera");
  f().PosicionFicha[1] = 0;
  juego.ventanas.cajas.clear();
  Cargar("primera");
  EXPECT_EQ(juego.ventanas.cajas.size(), 1u);
  EXPECT_EQ(f().PosicionFicha[1], 30);
  EXPECT_EQ(f().PosicionCursor, 30);
}

TEST_F(Partidas, UnaComillaNoLlegaAlFichero) {
  e().EtiquetaTema[3] = "Las \"mejores\" preguntas ";
  Guardar("comillas");
  e().EtiquetaTema[3] = "";
  Cargar("comillas");
  EXPECT_EQ(e().EtiquetaTema[3], "Las mejores preguntas ");
  EXPECT_EQ(e().EtiquetaTema[4], "");
}

TEST_F(Partidas, SinPermisoDeEscrituraLaPartidaAnteriorSigueEntera) {
  PonerPartida();
  Guardar("partida");
  const std::string anterior = juego.carpeta.Leer("partida.sav");
  const auto comprobar = [&] {
    e().QuesitosParaGanar = 6;
    juego.ventanas.cajas.clear();
    juego.ventanas.entradas = {Escribe("partida"), Cancela()};
    f().GuardarPartida();
    const auto& c = juego.ventanas.cajas;
    return c.size() == 3 &&
           c[1].texto ==
               NoSeEscribio("ya hay una partida con ese nombre protegida contra escritura") &&
           c[1].titulo == "Ruletra" && c[2].tipo == Caja::Tipo::Entrada &&
           c[2].defecto == "partida" && f().Text1 == "Cancelado" && !juego.ficheros.Abierto(10) &&
           juego.carpeta.Leer("partida.sav") == anterior &&
           juego.carpeta.Nombres() == std::vector<std::string>{"partida.sav"};
  };
#ifdef _WIN32
  // The read-only mark, which binds every user on Windows.
  ::chmod((juego.carpeta.Ruta() + "/partida.sav").c_str(), 0444);
  EXPECT_TRUE(comprobar());
#else
  ::chmod(juego.carpeta.Ruta().c_str(), 0555);
  SinPrivilegios(comprobar);
#endif
}

TEST_F(Partidas, AlTerminarElProgramaNoSeTocaNada) {
  PonerPartida();
  Guardar("p");
  const Foto antes(f());
  juego.ventanas.cajas.clear();
  juego.ventanas.terminado = true;
  f().GuardarPartida();
  f().CargarPartida();
  ExpectMismaPartida(Foto(f()), antes, "terminando");
  EXPECT_EQ(f().Text1, antes.texto);
  EXPECT_EQ(juego.ventanas.cajas.size(), 2u);  // each asked once, and left

  // The program ending while the error box is open: no further box.
  juego.ventanas.terminado = false;
  juego.ventanas.cajas.clear();
  juego.ventanas.entradas = {Escribe("no está")};
  juego.ventanas.respuestas = {Respuesta::Terminando};
  f().CargarPartida();
  EXPECT_EQ(juego.ventanas.cajas.size(), 2u);
  ExpectMismaPartida(Foto(f()), antes, "terminando en el error");
}

TEST_F(Partidas, LasTeclasGuardanYCargan) {
  PonerPartida();
  struct Caso {
    int tecla, mayus;
    const char* titulo;
  };
  const Caso casos[] = {{vbKeyF3, 0, "Guardar Partida"},
                        {vbKeyF3, vbShiftMask, "Guardar Partida"},
                        {vbKeyG, vbCtrlMask | vbShiftMask, "Guardar Partida"},
                        {vbKeyF4, 0, "Cargar partida"},
                        {vbKeyA, vbCtrlMask, "Cargar partida"}};
  for (const auto& c : casos) {
    juego.ventanas.cajas.clear();
    juego.ventanas.entradas = {Escribe("teclas")};
    juego.Tecla(c.tecla, c.mayus);
    ASSERT_EQ(juego.ventanas.cajas.size(), 1u) << c.titulo;
    EXPECT_EQ(juego.ventanas.cajas[0].titulo, c.titulo);
  }
  EXPECT_TRUE(juego.carpeta.Existe("teclas.sav"));
  EXPECT_EQ(f().Caption, "RULETRA - Jugador 2");
}

}  // namespace
}  // namespace ruletra

namespace ruletra {
namespace {

// ------------------------------------------- what the game writes, it reads

// The save error tells a name the system refuses from a folder or a disk
// that would not take the file.
TEST_F(Partidas, ElErrorAlGuardarDiceQuePaso) {
  std::filesystem::create_directory(std::filesystem::path(juego.carpeta.Ruta()) / "carpeta.sav");
  const struct {
    std::string nombre, texto;
  } casos[] = {
      {std::string(300, 'x'), kErrorGuardar},
      {"../fuera", kErrorGuardar},
      {"carpeta", NoSeEscribio("ya hay una carpeta con ese nombre")},
  };
  for (const auto& c : casos) {
    juego.ventanas.cajas.clear();
    juego.ventanas.entradas = {Escribe(c.nombre), Cancela()};
    f().GuardarPartida();
    ASSERT_EQ(juego.ventanas.cajas.size(), 3u) << c.nombre;
    EXPECT_EQ(juego.ventanas.cajas[1].texto, c.texto) << c.nombre;
    EXPECT_EQ(f().Text1, "Cancelado");
  }
}

// Partida, partida.sav and PARTIDA.SAV name one saved game.
TEST_F(Partidas, ElNombreNoDistingueMayusculas) {
  PonerPartida();
  Guardar("Partida");
  ASSERT_EQ(juego.carpeta.Nombres(), std::vector<std::string>{"Partida.sav"});
  // Saving under another case replaces that file and leaves one.
  e().QuesitosParaGanar = 5;
  Guardar("PARTIDA.SAV");
  EXPECT_EQ(f().Text1, "PARTIDA GUARDADA");
  EXPECT_EQ(juego.carpeta.Nombres(), std::vector<std::string>{"Partida.sav"});
  for (const std::string nombre : {"partida", "partida.sav", "PARTIDA.SAV", "pArTiDa.SaV"}) {
    e().QuesitosParaGanar = 1;
    juego.ventanas.cajas.clear();
    Cargar(nombre);
    EXPECT_EQ(e().QuesitosParaGanar, 5) << nombre;
    EXPECT_EQ(juego.ventanas.cajas.size(), 1u) << nombre;
  }
  // Accented letters too, and in a name written in Windows-1252.
  juego.carpeta.Escribir(prueba::NombreWindows1252("AÑO.sav"), juego.carpeta.Leer("Partida.sav"));
  e().QuesitosParaGanar = 1;
  Cargar("año");
  EXPECT_EQ(e().QuesitosParaGanar, 5);
}

// Two files that differ only in case: the exact name first, else the
// first in sorted order, for loading and saving alike.
TEST_F(Partidas, DosQueSoloDifierenEnMayusculas) {
  RULETRA_SOLO_POSIX("en Windows dos nombres que solo difieren en mayúsculas son un fichero");
  PonerPartida();
  e().QuesitosParaGanar = 2;
  Guardar("Juego.sav");
  e().QuesitosParaGanar = 3;
  Guardar("JUEGO.sav");  // no such file: the one that differs in case is replaced
  ASSERT_EQ(juego.carpeta.Nombres(), std::vector<std::string>{"Juego.sav"});
  // With two that differ only in case, every spelling saves and loads the
  // same one, the first in sorted order ("JUEGO.SAV"), exact or not; the
  // other is never touched.
  juego.carpeta.Escribir("JUEGO.SAV", juego.carpeta.Leer("Juego.sav"));
  const std::string otra = juego.carpeta.Leer("Juego.sav");
  const char* const grafias[] = {"Juego.sav", "JUEGO.SAV", "juego", "jUeGo", "juego.SAV"};
  int16_t quesitos = 1;
  for (const char* guardada : grafias) {
    e().QuesitosParaGanar = quesitos;
    Guardar(guardada);
    EXPECT_EQ(juego.carpeta.Nombres(), (std::vector<std::string>{"JUEGO.SAV", "Juego.sav"}));
    for (const char* cargada : grafias) {
      e().QuesitosParaGanar = 0;
      Cargar(cargada);
      EXPECT_EQ(e().QuesitosParaGanar, quesitos) << guardada << " y " << cargada;
    }
    quesitos = int16_t(quesitos % 6 + 1);
  }
  EXPECT_EQ(juego.carpeta.Leer("Juego.sav"), otra);
}

// Windows-1252 is read as written; a file with the UTF-8 mark, or valid
// UTF-8 beyond ASCII, is read as UTF-8, also when it holds what Windows-1252
// has not (such bytes can only be UTF-8; the game writes a Windows-1252
// text that would read so with the mark).
TEST(Configuracion, SeLeeComoSeEscribio) {
  const struct {
    std::string bytes, etiqueta;
  } casos[] = {
      {"\"S\xCD\x85 \"", "S\u0345 "},
      {"\"\xD1\xBA\"", "Ѻ"},
      {"\"Cine y m\xFAsica \"", "Cine y música "},
      {"\"m\xC3\xBAsica\"", "música"},
      {"\"\xCF\x89\"", "ω"},
  };
  for (const auto& c : casos) {
    for (const bool marca : {false, true}) {
      if (marca && c.bytes.find('\xCD') != std::string::npos) continue;
      Juego juego;
      std::string ini = "1,2\r\n";
      for (int i = 1; i <= 6; ++i) ini += "\"cine\"," + (i == 2 ? c.bytes : "\"x\"") + ",1\r\n";
      if (marca) ini = "\xEF\xBB\xBF" + ini;
      juego.carpeta.Escribir("Ruletra.ini", ini);
      juego.carpeta.Escribir("preguntas/cine.tgf", "q>p\r\n1.a\r\na>1\r\n");
      juego.Arrancar();
      const std::string esperado =
          marca ? DecodificarLinea(c.bytes.substr(1, c.bytes.size() - 2)) : c.etiqueta;
      EXPECT_EQ(juego.form->Estado.EtiquetaTema[2], esperado) << c.etiqueta << " " << marca;
      EXPECT_EQ(juego.form->Estado.EtiquetaTema[1], "x");
    }
  }
}

// One file number for two different files would make one category ask
// another's questions: such a file is damaged.
TEST(Configuracion, UnNumeroUnFichero) {
  const struct {
    std::string numeros;
    bool danado;
  } casos[] = {
      {"111111", true}, {"123456", false}, {"121212", true}, {"123455", true}, {"123454", true},
  };
  for (const auto& c : casos) {
    Juego juego;
    const char* ficheros[] = {"deportes", "cine", "deportes", "historia", "arte", "sociales"};
    // Categories 1 and 3 share their file.
    std::string ini = "2,3\r\n";
    std::string numeros = c.numeros;
    if (!c.danado) numeros = "121345";
    for (int i = 0; i < 6; ++i) {
      ini += std::string("\"") + ficheros[i] + "\",\"" + ficheros[i] + " \"," + numeros[size_t(i)] +
             "\r\n";
    }
    juego.carpeta.Escribir("Ruletra.ini", ini);
    juego.Arrancar();
    const auto& cajas = juego.ventanas.cajas;
    const bool avisado = std::any_of(cajas.begin(), cajas.end(), [](const auto& k) {
      return k.texto.find("Ruletra.ini está dañado") != std::string::npos;
    });
    EXPECT_EQ(avisado, c.danado) << c.numeros;
    EXPECT_EQ(juego.form->Estado.NumJugadores, c.danado ? 1 : 2) << c.numeros;
  }
  // The same in a saved game.
  Juego juego;
  juego.Arrancar();
  juego.carpeta.Escribir("otra.sav",
                         "1,2,1\r\n"
                         "\"deportes\",\"d \",1\r\n\"cine\",\"c \",1\r\n\"a\",\"a \",2\r\n"
                         "\"b\",\"b \",3\r\n\"e\",\"e \",4\r\n\"f\",\"f \",5\r\n"
                         "0,0\r\n#FALSE#,0,0\r\n#FALSE#,0,0\r\n#FALSE#,0,0\r\n"
                         "#FALSE#,0,0\r\n#FALSE#,0,0\r\n#FALSE#,0,0\r\n");
  juego.ventanas.cajas.clear();
  juego.ventanas.entradas = {Escribe("otra"), Cancela()};
  juego.form->CargarPartida();
  ASSERT_EQ(juego.ventanas.cajas.size(), 3u);
  EXPECT_EQ(juego.ventanas.cajas[1].texto, kErrorCargar);
}

}  // namespace
}  // namespace ruletra
