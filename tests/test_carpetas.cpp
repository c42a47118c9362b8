// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game keeps its files: its own folder when that can be written,
// else the player's folder, made at the first start with the shipped
// settings; the player's packs beside the shipped ones, the player's
// winning on a shared name; settings and saved games only in the player's
// folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "doble/doble.h"
#include "options/dlg_opciones.h"
#include "plataforma/carpetas.h"
#include "plataforma/plataforma.h"
#include "questions/dialog1.h"
#include "shell/teclas.h"
#include "storage/configuracion.h"

namespace ruletra {
namespace {

namespace fs = std::filesystem;
using prueba::CarpetaTemporal;
using prueba::Juego;
using prueba::Lineas;

// Every file under a folder with its bytes: what "nothing was written
// there" is checked against.
std::map<std::string, std::string> Contenido(const std::string& raiz) {
  std::map<std::string, std::string> todo;
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    std::string bytes;
    if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    todo[fs::relative(e.path(), raiz).string()] = bytes;
  }
  return todo;
}

void Modo(const std::string& ruta, mode_t modo) {
  ASSERT_EQ(::chmod(ruta.c_str(), modo), 0) << ruta;
}

// --- the platform's decision ----------------------------------------------

TEST(CarpetaEscribible, PermisosYPrueba) {
  CarpetaTemporal c;
  c.Escribir("abierta/x", "");
  c.Escribir("cerrada/x", "");
  c.Escribir("fichero", "");
  EXPECT_TRUE(CarpetaEscribible(c.Ruta() + "/abierta"));
#ifndef _WIN32
  // Root may write there all the same: the permissions decide for it too.
  // (On Windows only an access list closes a folder; wine does not
  // enforce it.)
  Modo(c.Ruta() + "/cerrada", 0555);
  EXPECT_FALSE(CarpetaEscribible(c.Ruta() + "/cerrada"));
#endif
  EXPECT_FALSE(CarpetaEscribible(c.Ruta() + "/fichero"));
  EXPECT_FALSE(CarpetaEscribible(c.Ruta() + "/ninguna"));
  // The trial file goes again.
  EXPECT_EQ(fs::directory_iterator(c.Ruta() + "/abierta")->path().filename(), "x");
  EXPECT_EQ(std::distance(fs::directory_iterator(c.Ruta() + "/abierta"), {}), 1);
  Modo(c.Ruta() + "/cerrada", 0755);
}

// The folder of the running program: on Windows from GetModuleFileNameW.
TEST(CarpetaPrograma, LaDelEjecutable) {
#ifdef _WIN32
  const std::string programa = "pruebas_nucleo.exe";
#else
  const std::string programa = "pruebas_nucleo";
#endif
  Ficheros f;
  EXPECT_TRUE(f.ExisteFicheroNormal(Ruta(CarpetaPrograma(), programa))) << CarpetaPrograma();
}

TEST(CarpetasPara, CadaCaso) {
  CarpetaTemporal c;
  const std::string r = c.Ruta();
  c.Escribir("portatil/preguntas/cine.tgf", "");
  c.Escribir("solo-lectura/preguntas/cine.tgf", "");
  c.Escribir("usr/games/ruletra", "");
  c.Escribir("usr/share/games/ruletra/preguntas/cine.tgf", "");
  c.Escribir("usr/lib/games/ruletra/libruletra-sonido.so", "");
  c.Escribir("suelto/ruletra", "");
  struct Caso {
    const char* nombre;
    std::string programa;
    Entorno entorno;
    Carpetas esperadas;
  };
#ifndef _WIN32
  Modo(r + "/solo-lectura", 0555);
  const Entorno xdg{r + "/xdg", r + "/casa"};
  const Entorno casa{"", r + "/casa"};
  const Entorno relativa{"xdg", r + "/casa"};
  const Caso casos[] = {
      {"portátil que se puede escribir",
       r + "/portatil",
       xdg,
       {r + "/portatil", r + "/portatil", r + "/portatil", true}},
      {"portátil de solo lectura",
       r + "/solo-lectura",
       xdg,
       {r + "/solo-lectura", r + "/solo-lectura", r + "/xdg/ruletra", false}},
      {"portátil de solo lectura, sin XDG_DATA_HOME",
       r + "/solo-lectura",
       casa,
       {r + "/solo-lectura", r + "/solo-lectura", r + "/casa/.local/share/ruletra", false}},
      {"XDG_DATA_HOME relativo",
       r + "/solo-lectura",
       relativa,
       {r + "/solo-lectura", r + "/solo-lectura", r + "/casa/.local/share/ruletra", false}},
      // Even where it could write (root, or an install in a home folder),
      // an installed game leaves the package's files alone.
      {"instalado",
       r + "/usr/games",
       xdg,
       {r + "/usr/share/games/ruletra", r + "/usr/lib/games/ruletra", r + "/xdg/ruletra", false}},
      // No data anywhere: as today, the folder of the executable.
      {"sin datos", r + "/suelto", xdg, {r + "/suelto", r + "/suelto", r + "/suelto", true}},
      {"de solo lectura y sin casa",
       r + "/solo-lectura",
       Entorno{},
       {r + "/solo-lectura", r + "/solo-lectura", r + "/solo-lectura", true, SinCarpeta{}}},
      // A relative HOME is no home: it would put the player's files under
      // the folder the game was started in.
      {"HOME relativo",
       r + "/solo-lectura",
       Entorno{"", "casarel"},
       {r + "/solo-lectura", r + "/solo-lectura", r + "/solo-lectura", true, SinCarpeta{}}},
  };
#else
  // The zip's folder beside the executable, else the player's application
  // data. A folder that is not there stands for one the game cannot write
  // in (only an access list closes one, and wine does not enforce it);
  // Linux's installed layout is no installation on Windows.
  const Entorno datos{"", "", r + "/appdata"};
  const Entorno relativa{"", "", "appdata"};
  const Caso casos[] = {
      {"portátil que se puede escribir",
       r + "/portatil",
       datos,
       {r + "/portatil", r + "/portatil", r + "/portatil", true}},
      {"carpeta en la que no se puede escribir",
       r + "/no-hay",
       datos,
       {r + "/no-hay", r + "/no-hay", r + "/appdata/Ruletra", false}},
      {"APPDATA relativo",
       r + "/no-hay",
       relativa,
       {r + "/no-hay", r + "/no-hay", r + "/no-hay", true, SinCarpeta{}}},
      {"sin APPDATA",
       r + "/no-hay",
       Entorno{},
       {r + "/no-hay", r + "/no-hay", r + "/no-hay", true, SinCarpeta{}}},
      {"la disposición de Linux",
       r + "/usr/games",
       datos,
       {r + "/usr/games", r + "/usr/games", r + "/usr/games", true}},
      {"sin datos", r + "/suelto", datos, {r + "/suelto", r + "/suelto", r + "/suelto", true}},
  };
#endif
  for (const auto& caso : casos) {
    const Carpetas c = CarpetasPara(caso.programa, caso.entorno);
    EXPECT_EQ(c.datos, caso.esperadas.datos) << caso.nombre;
    EXPECT_EQ(c.modulos, caso.esperadas.modulos) << caso.nombre;
    EXPECT_EQ(c.jugador, caso.esperadas.jugador) << caso.nombre;
    EXPECT_EQ(c.portatil, caso.esperadas.portatil) << caso.nombre;
    EXPECT_EQ(c.sinCarpeta.has_value(), caso.esperadas.sinCarpeta.has_value()) << caso.nombre;
  }
  Modo(r + "/solo-lectura", 0755);
}

TEST(PrepararCarpetaJugador, SeHaceUnaVezConLosAjustesDelJuego) {
  CarpetaTemporal c;
  c.Escribir("juego/Ruletra.ini", "1,6\r\n");
  Modo(c.Ruta() + "/juego/Ruletra.ini", 0444);
  Modo(c.Ruta() + "/juego", 0555);
  Carpetas carpetas{c.Ruta() + "/juego", c.Ruta() + "/juego", c.Ruta() + "/casa/datos/ruletra",
                    false};
  ASSERT_TRUE(PrepararCarpetaJugador(carpetas));
  EXPECT_TRUE(fs::is_directory(carpetas.jugador + "/preguntas"));
  EXPECT_EQ(c.Leer("casa/datos/ruletra/Ruletra.ini"), "1,6\r\n");
  // The copy is the player's to rewrite, whatever the shipped file's
  // permissions; the folder is the player's alone.
  EXPECT_EQ(fs::status(carpetas.jugador + "/Ruletra.ini").permissions() & fs::perms::owner_write,
            fs::perms::owner_write);
#ifndef _WIN32
  // (On Windows the application data folder is the player's by its own
  // access list.)
  EXPECT_EQ(fs::status(carpetas.jugador).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
  EXPECT_EQ(std::distance(fs::directory_iterator(carpetas.jugador), {}), 2) << "nada más";

  // The player's own settings are never replaced, not even by a newer game.
  c.Escribir("casa/datos/ruletra/Ruletra.ini", "2,3\r\n");
  ASSERT_TRUE(PrepararCarpetaJugador(carpetas));
  EXPECT_EQ(c.Leer("casa/datos/ruletra/Ruletra.ini"), "2,3\r\n");

  // A portable copy makes nothing.
  Carpetas portatil{c.Ruta() + "/otra", c.Ruta() + "/otra", c.Ruta() + "/otra", true};
  EXPECT_TRUE(PrepararCarpetaJugador(portatil));
  EXPECT_FALSE(c.Existe("otra"));
  Modo(c.Ruta() + "/juego", 0755);
}

// When the player's folder cannot be made, the game is told why and reads
// the shipped folder instead.
TEST(PrepararCarpetaJugador, SinCarpetaSeLeeLaDelJuego) {
  CarpetaTemporal c;
  c.Escribir("juego/Ruletra.ini", "1,6\r\n");
  c.Escribir("casa/fichero", "no soy una carpeta");
  using C = ErrorFichero::Causa;
  const struct {
    std::string jugador;
    C causa;
  } casos[] = {
      {c.Ruta() + "/casa/fichero", C::NoEsFichero},
      {c.Ruta() + "/casa/fichero/ruletra", C::NoEsFichero},
#ifndef _WIN32
      // (wine tells an over-long name as some other failure)
      {c.Ruta() + "/casa/" + std::string(300, 'x') + "/ruletra", C::NombreNoValido},
#endif
  };
  for (const auto& caso : casos) {
    Carpetas carpetas{c.Ruta() + "/juego", c.Ruta() + "/juego", caso.jugador, false};
    EXPECT_FALSE(PrepararCarpetaJugador(carpetas)) << caso.jugador;
    ASSERT_TRUE(carpetas.sinCarpeta.has_value()) << caso.jugador;
    EXPECT_EQ(carpetas.sinCarpeta->ruta, caso.jugador);
    EXPECT_EQ(carpetas.sinCarpeta->causa, caso.causa) << caso.jugador;
    EXPECT_EQ(carpetas.jugador, c.Ruta() + "/juego");
  }
  EXPECT_EQ(c.Leer("casa/fichero"), "no soy una carpeta");
}

// --- the game on two folders ----------------------------------------------

const char* const kTemas[] = {"cine",       "deportes", "historia",
                              "literatura", "sociales", "cotilleos"};

std::string Paquete(const std::string& pregunta) {
  return "q>" + pregunta + "\r\n1.Sí\r\n2.No\r\na>1\r\n\r\n";
}

class DosCarpetas : public ::testing::Test {
 protected:
  DosCarpetas() {
    for (const char* t : kTemas)
      datos.Escribir(std::string("preguntas/") + t + ".tgf",
                     Paquete(std::string("¿Del juego ") + t + "?"));
    datos.Escribir("sonidos/lanzardados.wav", "RIFF");
    std::string ini = "1,6\r\n";
    for (int i = 0; i < 6; ++i) {
      ini += std::string("\"") + kTemas[i] + "\",\"" + kTemas[i] + " \"," + std::to_string(i + 1) +
             "\r\n";
    }
    juego.carpeta.Escribir("Ruletra.ini", ini);
    juego.carpeta.Escribir("preguntas/cine.tgf", Paquete("¿Mía de cine?"));
    juego.carpeta.Escribir("preguntas/mio.tgf", Paquete("¿Mía?"));
    form = std::make_unique<Form1>(Plataforma{juego.ventanas, juego.mediaPlayer1, juego.mp2,
                                              juego.reloj, juego.generador, juego.ficheros,
                                              juego.carpeta.Ruta(), datos.Ruta()});
    antes = Contenido(datos.Ruta());
  }
  std::string PreguntaDe(int tema) {
    Dialog1& d = form->DialogPregunta();
    std::string pregunta;
    juego.ventanas.guiones.push_back([&](Ventana&) {
      pregunta = d.Pregunta;
      d.Text2_KeyDown(vbKeyReturn, 0);
    });
    d.NTema(int16_t(tema));
    EXPECT_TRUE(juego.ventanas.MostrarModal(d));
    return pregunta;
  }

  CarpetaTemporal datos;
  Juego juego;
  std::unique_ptr<Form1> form;
  std::map<std::string, std::string> antes;
};

TEST_F(DosCarpetas, LosPaquetesDelJugadorJuntoALosDelJuego) {
  ASSERT_TRUE(form->Form_Load());
  EXPECT_EQ(juego.ventanas.cajas.size(), 1u) << "solo la bienvenida: los seis paquetes están";
  DlgOpciones& d = form->DialogOpciones();
  d.Abrir();
  EXPECT_EQ(d.List2[1].Items, (std::vector<std::string>{"cine", "cotilleos", "deportes", "historia",
                                                        "literatura", "mio", "sociales"}));
  // The player's cine is the one asked; the others come from the game.
  EXPECT_EQ(PreguntaDe(1), "¿Mía de cine?");
  EXPECT_EQ(PreguntaDe(2), "¿Del juego deportes?");
  fs::remove(juego.carpeta.Ruta() + "/preguntas/cine.tgf");
  EXPECT_FALSE(
      FicherosNoDisponibles(form->Estado, juego.ficheros, juego.carpeta.Ruta(), datos.Ruta()));
  fs::remove(datos.Ruta() + "/preguntas/historia.tgf");
  EXPECT_TRUE(
      FicherosNoDisponibles(form->Estado, juego.ficheros, juego.carpeta.Ruta(), datos.Ruta()));
}

TEST_F(DosCarpetas, AjustesYPartidasSoloEnLaDelJugador) {
  ASSERT_TRUE(form->Form_Load());
  juego.ventanas.respuestas = {Respuesta::Si};
  juego.ventanas.guiones.push_back([&](Ventana& v) {
    auto& d = static_cast<DlgOpciones&>(v);
    d.List1_Click(0, 1);
    d.OKButton_Click();
  });
  form->Form_KeyDown(vbKeyO, vbCtrlMask);
  EXPECT_EQ(juego.carpeta.Leer("Ruletra.ini").substr(0, 5), "2,6\r\n");
  juego.ventanas.entradas.push_back({false, false, "tarde"});
  form->GuardarPartida();
  EXPECT_EQ(form->Text1, "PARTIDA GUARDADA");
  EXPECT_TRUE(juego.carpeta.Existe("tarde.sav"));
  form->Form_KeyDown(vbKeySpace, 0);
  ASSERT_EQ(juego.mediaPlayer1.abiertos.size(), 1u);
  EXPECT_EQ(juego.mediaPlayer1.abiertos[0], datos.Ruta() + "/sonidos/lanzardados.wav");
  EXPECT_EQ(Contenido(datos.Ruta()), antes);
}

}  // namespace
}  // namespace ruletra
