// SPDX-License-Identifier: GPL-3.0-or-later
// What the game does when files go wrong under it: a program folder that
// takes no new file, a full disk, a question file that goes away or breaks
// during play, sounds that are not there, and settings files, saved games
// and question files of every broken shape a player can drop beside the
// program. Each ends in the game's own message and a game that goes on
// unchanged. The inputs the fuzzers found wrong are kept here too.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "doble/doble.h"
#include "doble/invariantes.h"
#include "movement/dialog.h"
#include "options/dlg_opciones.h"
#include "questions/dialog1.h"
#include "shell/teclas.h"

namespace ruletra {
namespace {

namespace fs = std::filesystem;
using prueba::Cancela;
using prueba::CarpetaTemporal;
using prueba::DiscoLleno;
using prueba::Escribe;
using prueba::Fichero;
using prueba::Juego;
using prueba::kDanada;
using prueba::kErrorAlAbrir;
using prueba::kErrorCargar;
using prueba::kErrorGuardar;
using prueba::kNingunaValida;
using prueba::kNoGuardada;
using prueba::kNoSeEncuentra;
using prueba::kPedirCargar;
using prueba::kPedirGuardar;
using prueba::LeerDatos;
using prueba::NoSeEscribio;
using prueba::SinPrivilegios;

const std::string kNuevaPartida =
    "Ésto Cancelará la partida actual e iniciará  una nueva. ¿Desea continuar?";
const std::string kNoHecha =
    "No se ha podido hacer la pregunta. Reajuste las opciones con Control o.";

// The figures of a table of cases, in the test output.
void Cifra(const std::string& texto) {
  std::printf("[  CIFRAS  ] %s\n", texto.c_str());
  std::fflush(stdout);
}

// A text file as Notepad saves "Unicode": UTF-16 little-endian with its mark.
std::string EnUtf16(const std::string& bytes) {
  std::string s = "\xFF\xFE";
  for (char c : bytes) {
    s += c;
    s += '\0';
  }
  return s;
}

// Every byte value again and again: any binary file renamed.
std::string Binario() {
  std::string s;
  for (int k = 0; k < 16; ++k) {
    for (int b = 0; b < 256; ++b) s += char(b);
  }
  return s;
}

// The line ends replaced.
std::string ConFinDeLinea(const std::string& bytes, const std::string& fin) {
  std::string s;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes.compare(i, 2, "\r\n") == 0) {
      s += fin;
      ++i;
    } else {
      s += bytes[i];
    }
  }
  return s;
}

constexpr size_t k10MB = size_t(10) << 20;

// A game started on the game's own question packs and settings (one
// player, six wedges) without its sound folder, the start-up boxes answered
// and forgotten. Questions are answered with their first option.
struct Partida : Juego {
  Partida() {
    for (const auto& e : fs::directory_iterator(std::string(RULETRA_DATOS) + "/preguntas")) {
      const std::string nombre = "preguntas/" + e.path().filename().string();
      carpeta.Escribir(nombre, LeerDatos(nombre));
    }
    carpeta.Escribir("Ruletra.ini", LeerDatos("Ruletra.ini"));
    Arrancar();
    ventanas.cajas.clear();
    ventanas.guionSiempre = [](Ventana& v) {
      auto* d = dynamic_cast<Dialog1*>(&v);
      if (!d) {
        ADD_FAILURE() << "ventana sin guion";
        v.Ocultar();
        return;
      }
      d->Text2_KeyDown(vbKeyReturn, 0);
    };
  }
  Form1& f() { return *form; }
  std::vector<std::string> Textos() const { return ventanas.Textos(); }

  // From the centre, a one, onto the first square of category t's spoke.
  // `antes` runs while the move dialog is open, after the roll's own check
  // of the question files.
  void TirarAlTema(int t, const std::function<void()>& antes = nullptr) {
    form->PosicionFicha[size_t(form->JugadorActual)] = 0;
    generador.siguientes.push_front(0.0);
    ventanas.guiones.push_back([t, antes](Ventana& v) {
      auto& d = dynamic_cast<Dialog&>(v);
      if (antes) antes();
      if (!prueba::PulsarValor(d, t)) ADD_FAILURE() << "no se ofrece la casilla " << t;
    });
    Tecla(vbKeySpace);
    mediaPlayer1.Terminar();
  }

  // The options dialog through its keys: new game, yes, n players, accept.
  void NuevaPartidaCon(int jugadores) {
    ventanas.respuestas.push_back(Respuesta::Si);
    ventanas.guiones.push_back([jugadores](Ventana& v) {
      auto& d = dynamic_cast<DlgOpciones&>(v);
      d.List1_Click(0, jugadores - 1);
      d.OKButton_Click();
    });
    Tecla(vbKeyO, vbCtrlMask);
  }

  // Three players in the middle of a game, every token off the centre.
  void PonerTresJugadores() {
    auto& e = form->Estado;
    e.NumJugadores = 3;
    e.QuesitosParaGanar = 4;
    e.DimensionarTablas(3);
    for (int t = 1; t <= 6; ++t) {
      for (int p = 1; p <= 3; ++p) {
        e.Preguntadas(t, p) = int16_t(t + p);
        e.Acertadas(t, p) = int16_t(p);
      }
    }
    e.Quesitos(2, 1) = e.Quesitos(5, 1) = true;
    e.NumQuesitos[1] = 2;
    e.Quesitos(3, 3) = true;
    e.NumQuesitos[3] = 1;
    form->PosicionFicha = {0, 11, 25, 39, 52, 66, 78};
    form->JugadorActual = 2;
    form->PosicionCursor = 44;
    form->EscribirTexto1("antes");
    form->PonerTitulo();
  }
};

bool Bien(bool cumple, const char* que) {
  if (!cumple) std::fprintf(stderr, "falla: %s\n", que);
  return cumple;
}

// ------------------------------------------------- a folder, a full disk

TEST(CarpetaSinPermiso, LasOpcionesYLaPartidaSeAvisanYSeSigueJugando) {
  RULETRA_SOLO_POSIX(
      "en Windows solo la lista de acceso cierra una carpeta, y wine no la hace cumplir");
  Partida j;
  const std::string ajustes = j.carpeta.Leer("Ruletra.ini");
  const auto nombres = j.carpeta.Nombres();
  ::chmod(j.carpeta.Ruta().c_str(), 0555);
  SinPrivilegios([&] {
    auto& e = j.f().Estado;
    j.NuevaPartidaCon(2);
    bool bien =
        Bien(j.Textos() == std::vector<std::string>{kNuevaPartida, kNoGuardada},
             "aviso de opciones") &&
        Bien(e.NumJugadores == 2 && e.Quesitos.Jugadores() == 2, "las opciones nuevas valen") &&
        Bien(j.carpeta.Leer("Ruletra.ini") == ajustes, "Ruletra.ini intacto");

    j.ventanas.cajas.clear();
    j.ventanas.entradas = {Escribe("partida"), Cancela()};
    const FotoPartida antes(j.f());
    j.Tecla(vbKeyF3);
    bien = bien &&
           Bien(j.Textos() ==
                    std::vector<std::string>{kPedirGuardar,
                                             NoSeEscribio("no hay permiso para escribir en ella"),
                                             kPedirGuardar},
                "aviso al guardar") &&
           Bien(j.f().Text1 == "Cancelado", "cancelado") &&
           Bien(DiferenciaPartida(antes, FotoPartida(j.f())).empty(), "la partida sigue igual") &&
           Bien(j.carpeta.Nombres() == nombres, "ningún fichero nuevo ni temporal");

    // The game goes on: a question is asked and counted.
    j.TirarAlTema(3);
    return bien && Bien(e.Preguntadas(3, 1) == 1, "se hizo la pregunta") &&
           Bien(ReglaRota(j.f()).empty(), "las reglas del juego");
  });
  Cifra(
      "fallo provocado: carpeta del programa sin permiso de escritura al aceptar opciones y al "
      "guardar");
}

TEST(DiscoLleno, NiLasOpcionesNiLaPartidaPierdenLoQueHabia) {
  RULETRA_SOLO_POSIX("Windows no limita el tamaño de los ficheros de un proceso");
  Partida j;
  j.ventanas.entradas = {Escribe("partida")};
  j.Tecla(vbKeyF3);
  ASSERT_EQ(j.f().Text1, "PARTIDA GUARDADA");
  const std::string ajustes = j.carpeta.Leer("Ruletra.ini");
  const std::string partida = j.carpeta.Leer("partida.sav");
  const auto nombres = j.carpeta.Nombres();
  j.ventanas.cajas.clear();
  std::string mensajes;
  {
    DiscoLleno lleno(16);
    j.NuevaPartidaCon(3);
    j.ventanas.entradas = {Escribe("partida"), Cancela()};
    j.Tecla(vbKeyF3);
    mensajes = j.f().Text1;
  }
  EXPECT_EQ(j.Textos(),
            (std::vector<std::string>{kNuevaPartida, kNoGuardada, kPedirGuardar,
                                      NoSeEscribio("el disco está lleno"), kPedirGuardar}));
  EXPECT_EQ(mensajes, "Cancelado");
  EXPECT_EQ(j.carpeta.Leer("Ruletra.ini"), ajustes);
  EXPECT_EQ(j.carpeta.Leer("partida.sav"), partida);
  EXPECT_EQ(j.carpeta.Nombres(), nombres);
  // The new options hold for this game, and with room again it is saved.
  EXPECT_EQ(j.f().Estado.NumJugadores, 3);
  j.ventanas.entradas = {Escribe("partida")};
  j.Tecla(vbKeyF3);
  EXPECT_EQ(j.f().Text1, "PARTIDA GUARDADA");
  EXPECT_EQ(j.carpeta.Leer("partida.sav").substr(0, 5), "3,6,1");
  Cifra("fallo provocado: disco lleno al aceptar opciones y al guardar");
}

// A save killed with kill -9 leaves its hidden temporary file: the next
// start removes those of processes that are gone, and nothing else.
TEST(Arranque, BorraLosTemporalesDeUnaPartidaMuerta) {
  // A process that has ended, and whose number is free.
  const std::string muerto = std::to_string(prueba::ProcesoTerminado());
  ASSERT_NE(muerto, "0");
  const std::string yo = std::to_string(getpid());
  const std::string vivo = std::to_string(prueba::OtroProcesoVivo());
  Juego j;
  const std::vector<std::string> quedan = {
      ".ruletra-" + yo + "-0.tmp",      // this very process
      ".ruletra-" + vivo + "-4.tmp",    // a process still running
      ".ruletra-" + muerto + "-x.tmp",  // not the pattern
      ".ruletra-" + muerto + "-1.tmp.bak", ".ruletra--1.tmp",
      "ruletra-" + muerto + "-1.tmp",      "Ruletra.ini",
  };
  for (const auto& n : quedan) j.carpeta.Escribir(n, "1,6\r\n");
  j.carpeta.Escribir(".ruletra-" + muerto + "-0.tmp", "3,6,1\r\n");
  j.carpeta.Escribir(".ruletra-" + muerto + "-17.tmp", "");
  // A folder of that name is no temporary file of ours.
  fs::create_directory(j.carpeta.Ruta() + "/.ruletra-" + muerto + "-2.tmp");
  j.carpeta.Escribir("Ruletra.ini", LeerDatos("Ruletra.ini"));
  j.Arrancar();
  auto esperados = quedan;
  esperados.push_back(".ruletra-" + muerto + "-2.tmp");
  std::sort(esperados.begin(), esperados.end());
  auto nombres = j.carpeta.Nombres();
  nombres.erase(std::remove(nombres.begin(), nombres.end(), "preguntas"), nombres.end());
  nombres.erase(std::remove(nombres.begin(), nombres.end(), "sonidos"), nombres.end());
  EXPECT_EQ(nombres, esperados);
}

// ------------------------------------------ question files during play

TEST(PreguntasEnJuego, UnFicheroEstropeadoTrasTirarSeAvisaYNoCuentaNada) {
  const std::string cine = "preguntas/cine.tgf";
  struct Caso {
    const char* que;
    std::function<void(const CarpetaTemporal&)> estropear;
    std::string aviso;
  };
  auto poner = [&](std::string bytes) {
    return [&, bytes](const CarpetaTemporal& c) { c.Escribir(cine, bytes); };
  };
  std::vector<Caso> casos = {
      {"borrado", [&](const CarpetaTemporal& c) { fs::remove(c.Ruta() + "/" + cine); },
       kNoSeEncuentra},
      {"vaciado", poner(""), kNingunaValida},
      {"un binario", poner(Binario()), kNingunaValida},
      {"guardado en UTF-16", poner(EnUtf16(LeerDatos(cine))), kNingunaValida},
      {"un sonido con su nombre", poner(LeerDatos("sonidos/pitido.wav")), kNingunaValida},
      {"una línea de 10 MB", poner(std::string(k10MB, 'x')), kNingunaValida},
      // Texts no real question reaches: each block is passed over.
      {"una pregunta de 10 MB", poner("q>" + std::string(k10MB, 'x') + "\r\n1.a\r\na>1\r\n\r\n"),
       kNingunaValida},
      {"una opción de 10 MB", poner("q>P\r\n1." + std::string(k10MB, 'x') + "\r\na>1\r\n\r\n"),
       kNingunaValida},
      {"un comentario de 4001 letras",
       poner("q>P\r\n1.a\r\na>1\r\nc>" + std::string(4001, 'x') + "\r\n"), kNingunaValida},
  };
  // A folder, a FIFO, a device in its place (Windows: only a folder).
  for (const auto& no : prueba::kNoFicheros) {
    casos.push_back({no.que,
                     [&, no](const CarpetaTemporal& c) {
                       fs::remove(c.Ruta() + "/" + cine);
                       no.poner(c.Ruta() + "/" + cine);
                     },
                     prueba::kNoEsFichero});
  }
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    Partida j;
    FotoPartida antes(j.f());
    j.TirarAlTema(1, [&] { c.estropear(j.carpeta); });
    ASSERT_EQ(j.Textos(), std::vector<std::string>{c.aviso});
    EXPECT_EQ(j.ventanas.cajas[0].titulo, "Ruletra");
    EXPECT_EQ(j.f().Text1, kNoHecha);
    EXPECT_TRUE(j.f().Principal);
    // Only the token moved: nothing counted, the turn kept.
    antes.PosicionFicha[1] = 1;
    EXPECT_EQ(DiferenciaPartida(antes, FotoPartida(j.f())), "");
    EXPECT_EQ(ReglaRota(j.f()), "");

    // Put right, the same square asks its question. On Windows a big pack
    // the game still holds keeps its name until closed: it is rewritten
    // in place, as an editor saves it there.
#ifdef _WIN32
    if (!fs::is_regular_file(prueba::RutaFs(j.carpeta.Ruta() + "/" + cine)))
#endif
      fs::remove_all(prueba::RutaFs(j.carpeta.Ruta() + "/" + cine));
    j.carpeta.Escribir(cine, LeerDatos(cine));
    j.TirarAlTema(1);
    EXPECT_EQ(j.f().Estado.Preguntadas(1, 1), 1);
  }
  Cifra(std::to_string(std::size(casos)) +
        " daños de un fichero de preguntas en mitad de una tirada: todos avisados, nada contado");
}

TEST(PreguntasEnJuego, SinPermisoDeLecturaSeAvisaDelError) {
  RULETRA_SOLO_POSIX(
      "en Windows solo la lista de acceso impide leer un fichero, y wine no la hace cumplir");
  Partida j;
  ::chmod(j.carpeta.Ruta().c_str(), 0755);
  // Still there for the roll's check, which only looks the file up.
  ::chmod((j.carpeta.Ruta() + "/preguntas/cine.tgf").c_str(), 0);
  SinPrivilegios([&] {
    j.TirarAlTema(1);
    return Bien(j.Textos() == std::vector<std::string>{kErrorAlAbrir}, "el aviso") &&
           Bien(j.f().Text1 == kNoHecha, "los mensajes") &&
           Bien(j.f().Estado.Preguntadas(1, 1) == 0, "nada contado");
  });
  Cifra("fallo provocado: fichero de preguntas sin permiso de lectura");
}

TEST(PreguntasEnJuego, BorradoConElMazoAbiertoSeAvisaCuandoHayQueVolverALeerlo) {
  Partida j;
  const std::string cine = "preguntas/cine.tgf";
  j.carpeta.Escribir(
      cine, Fichero({"q>Una", "1.si", "2.no", "a>1", "", "q>Otra", "1.si", "2.no", "a>1", ""}));
  ASSERT_EQ(j.f().Preguntar(1, true), Form1::Pregunta::Acertada);
  fs::remove(j.carpeta.Ruta() + "/" + cine);
  // What was read stays usable until the deck has to go back to the file.
  Form1::Pregunta r = Form1::Pregunta::Acertada;
  int preguntas = 0;
  while (r != Form1::Pregunta::NoHecha && preguntas < 6) {
    j.ventanas.cajas.clear();
    r = j.f().Preguntar(1, true);
    ++preguntas;
  }
  ASSERT_EQ(r, Form1::Pregunta::NoHecha);
  EXPECT_EQ(j.Textos(), std::vector<std::string>{kNoSeEncuentra});
  EXPECT_TRUE(j.f().Principal);
  EXPECT_FALSE(j.ficheros.Abierto(1));
  // Back in its place, the deck goes on.
  j.carpeta.Escribir(cine, LeerDatos(cine));
  EXPECT_NE(j.f().Preguntar(1, true), Form1::Pregunta::NoHecha);
  Cifra("fallo provocado: fichero de preguntas borrado con su mazo abierto");
}

TEST(Sonidos, SinLaCarpetaDeSonidosLaTiradaSigue) {
  // The core only names the sound; the player of the program ends a sound
  // it cannot play at once, which is this end.
  Partida j;
  ASSERT_FALSE(j.carpeta.Existe("sonidos"));
  j.TirarAlTema(2);
  ASSERT_EQ(j.mediaPlayer1.abiertos.size(), 1u);
  EXPECT_EQ(j.mediaPlayer1.abiertos[0], j.carpeta.Ruta() + "/sonidos/lanzardados.wav");
  EXPECT_EQ(j.f().PosicionFicha[1], 2);
  EXPECT_EQ(j.f().Estado.Preguntadas(2, 1), 1);
  Cifra("fallo provocado: carpeta de sonidos ausente");
}

// ------------------------------------------- settings of every shape

// The settings of the example, with accents in Windows-1252.
const std::string kAjustes = Fichero({
    "2,3",
    "\"cine\",\"Cine, series y teatro  \",1",
    "\"deportes\",\"Deportes y espect\xE1"
    "culos \",2",
    "\"historia\",\"Historia \",3",
    "\"literatura\",\"Literatura \",4",
    "\"sociales\",\"Ciencias sociales \",5",
    "\"cine\",\"Cine otra vez \",1",
});

TEST(AjustesRotos, CadaFormaSeAvisaYLaPartidaEmpiezaComoLaPrimeraVez) {
  const size_t media = kAjustes.find("historia") + 4;
  auto cambia = [](const std::string& de, const std::string& a) {
    std::string s = kAjustes;
    return s.replace(s.find(de), de.size(), a);
  };
  // The same line for every category, around a first and a third line.
  const std::string linea = "\"cine\",\"Cine \",1";
  auto con = [&](const std::string& primera, const std::string& tercera) {
    return Fichero({primera, linea, tercera, linea, linea, linea, linea});
  };
  const std::pair<const char*, std::string> casos[] = {
      {"vacío", ""},
      {"elementos de menos", Fichero({"2,3", linea, linea})},
      {"un número de fichero de menos",
       Fichero({"2,3", linea, linea, linea, linea, linea, "\"cine\",\"Cine \""})},
      {"un texto donde va el número de jugadores", con("dos,3", linea)},
      {"un texto donde va un número de fichero", con("2,3", "\"cine\",\"Cine \",uno")},
      {"0 jugadores", con("0,3", linea)},
      {"7 jugadores", con("7,3", linea)},
      {"-1 quesitos", con("2,-1", linea)},
      {"7 quesitos", con("2,7", linea)},
      {"el número de fichero 7", con("2,3", "\"cine\",\"Cine \",7")},
      {"el número de fichero -1", con("2,3", "\"cine\",\"Cine \",-1")},
      {"el número de fichero 0 con un nombre", con("2,3", "\"a\",\"Uno \",0")},
      {"un nombre fuera de la carpeta de preguntas", con("2,3", "\"../../secreto\",\"Cine \",2")},
      // A pack name is a name, never a path, on either system.
      {"un nombre fuera con barras de Windows", con("2,3", "\"..\\..\\secreto\",\"X \",2")},
      {"un nombre con una barra de Windows", con("2,3", "\"sub\\cine\",\"Cine \",2")},
      {"un nombre con unidad", con("2,3", "\"C:secreto\",\"Cine \",2")},
      {"un nombre con unidad y raíz", con("2,3", "\"C:\\secreto\",\"Cine \",2")},
      {"el nombre ..", con("2,3", "\"..\",\"Cine \",2")},
      {"el nombre .", con("2,3", "\".\",\"Cine \",2")},
      {"más quesitos que ningún número del juego", con("2,99999", linea)},
      {"cortado a media línea", kAjustes.substr(0, media)},
      {"cortado tras la primera línea", kAjustes.substr(0, 5)},
      {"solo retornos", "\r\r\r\r\r\r\r"},
      {"un número de 10 MB", std::string(k10MB, '7') + kAjustes.substr(3)},
      {"un texto de 10 MB", cambia("Historia ", std::string(k10MB, 'h'))},
      {"un nombre de fichero que no cabe en la carpeta", cambia("historia", std::string(300, 'h'))},
      {"un byte nulo en un número", cambia("2,3", std::string("2\0,3", 4))},
      {"un byte nulo en un texto", cambia("Historia ", std::string("Hist\0ria ", 9))},
      {"un byte nulo en un nombre", cambia("historia", std::string("hist\0ria", 8))},
      {"un salto de línea dentro de un texto", cambia("Historia ", "Histo\r\nria ")},
      {"una verdad donde va un número", cambia("2,3", "#TRUE#,3")},
      {"un número con decimales", cambia("2,3", "2.0,3")},
      {"un número sin comillas como nombre de fichero", cambia("\"historia\"", "historia,")},
      {"un binario", Binario()},
      {"guardado en UTF-16", EnUtf16(kAjustes)},
      {"un sonido con su nombre", LeerDatos("sonidos/pitido.wav")},
      {"una partida guardada con su nombre", Fichero({"3,3,2", "\"cine\",\"Cine \",1"})},
  };
  for (const auto& [que, bytes] : casos) {
    SCOPED_TRACE(que);
    Juego j;
    j.carpeta.Escribir("Ruletra.ini", bytes);
    j.Arrancar();
    ASSERT_EQ(j.ventanas.cajas.size(), 3u);
    const prueba::Caja& aviso = j.ventanas.cajas[0];
    EXPECT_EQ(aviso.texto, kDanada);
    EXPECT_EQ(aviso.titulo, "Atención");
    EXPECT_EQ(aviso.icono, Icono::Aviso);
    EXPECT_EQ(aviso.botones, Botones::Aceptar);
    // The welcome and everything after it as on a first run.
    EXPECT_TRUE(j.ventanas.cajas[1].texto.starts_with(
        "Partida de 1 jugador  que debe conseguir 0 quesitos. \r\n"));
    const auto& e = j.form->Estado;
    EXPECT_EQ(e.NumJugadores, 1);
    EXPECT_EQ(e.QuesitosParaGanar, 0);
    EXPECT_EQ(e.FicheroTema, (std::array<std::string, 7>{}));
    EXPECT_EQ(e.EtiquetaTema, (std::array<std::string, 7>{}));
    EXPECT_EQ(e.NumFicheroTema, (std::array<int16_t, 7>{}));
    EXPECT_EQ(ReglaRota(*j.form), "");
    EXPECT_FALSE(j.ficheros.Abierto(1));
    EXPECT_EQ(j.carpeta.Leer("Ruletra.ini"), bytes);
  }
  Cifra(std::to_string(std::size(casos)) +
        " ficheros de opciones rotos: todos avisados antes de la bienvenida");
}

TEST(AjustesRotos, LasFormasQueSeEntiendenSeLeenIgual) {
  std::string conMarca = "\xEF\xBB\xBF" + DesdeWindows1252(kAjustes);
  const std::pair<const char*, std::string> casos[] = {
      {"finales de línea de Linux", ConFinDeLinea(kAjustes, "\n")},
      {"finales de línea de un retorno solo", ConFinDeLinea(kAjustes, "\r")},
      {"UTF-8 con su marca", conMarca},
      {"sin el último fin de línea", kAjustes.substr(0, kAjustes.size() - 2)},
      {"líneas de más al final", kAjustes + "basura\r\n\r\n"},
  };
  for (const auto& [que, bytes] : casos) {
    SCOPED_TRACE(que);
    Juego j;
    j.carpeta.Escribir("Ruletra.ini", bytes);
    j.Arrancar();
    ASSERT_FALSE(j.ventanas.cajas.empty());
    EXPECT_NE(j.ventanas.cajas[0].texto, kDanada);
    const auto& e = j.form->Estado;
    EXPECT_EQ(e.NumJugadores, 2);
    EXPECT_EQ(e.QuesitosParaGanar, 3);
    EXPECT_EQ(e.EtiquetaTema[1], "Cine, series y teatro  ");
    EXPECT_EQ(e.EtiquetaTema[2], "Deportes y espectáculos ");
    EXPECT_EQ(e.FicheroTema[6], "cine");
    EXPECT_EQ(e.NumFicheroTema[6], 1);
  }
}

// ------------------------------------------ saved games of every shape

class PartidasRotas : public ::testing::Test {
 protected:
  void SetUp() override {
    j.PonerTresJugadores();
    j.ventanas.entradas = {Escribe("buena")};
    j.f().GuardarPartida();
    ASSERT_EQ(j.f().Text1, "PARTIDA GUARDADA");
    buena = j.carpeta.Leer("buena.sav");
    ASSERT_EQ(std::count(buena.begin(), buena.end(), '\n'), 28);
    j.f().EscribirTexto1("antes");
    j.ventanas.cajas.clear();
  }
  std::string Cambia(const std::string& de, const std::string& a) const {
    std::string s = buena;
    const size_t i = s.find(de);
    EXPECT_NE(i, std::string::npos) << de;
    return i == std::string::npos ? s : s.replace(i, de.size(), a);
  }
  Partida j;
  std::string buena;
};

TEST_F(PartidasRotas, CadaFormaSeAvisaYLaPartidaSigueIgual) {
  const size_t linea10 = [&] {
    size_t i = 0;
    for (int k = 0; k < 9; ++k) i = buena.find('\n', i) + 1;
    return i;
  }();
  const std::pair<const char*, std::string> casos[] = {
      {"vacío", ""},
      {"cortado a media línea", buena.substr(0, linea10 + 3)},
      {"cortado en el último número", buena.substr(0, buena.size() - 3)},
      {"solo retornos", std::string(40, '\r')},
      {"una línea de 10 MB", std::string(k10MB, '3') + buena.substr(1)},
      {"un texto de 10 MB", Cambia("Historia ", std::string(k10MB, 'h'))},
      {"un byte nulo en un número", Cambia("3,4,2", std::string("3,4\0,2", 6))},
      {"un byte nulo en un texto", Cambia("Cine ", std::string("Ci\0ne ", 6))},
      {"una verdad escrita como número", Cambia("#TRUE#", "1")},
      {"un número escrito como verdad", Cambia("3,4,2", "3,#TRUE#,2")},
      {"un turno fuera de la partida", Cambia("3,4,2", "3,4,5")},
      {"una ficha fuera del tablero", Cambia("\r\n11,2\r\n", "\r\n99,2\r\n")},
      {"quesitos mal contados", Cambia("\r\n11,2\r\n", "\r\n11,3\r\n")},
      {"cortado por la mitad", buena.substr(0, buena.size() / 2)},
      {"sin el último número", buena.substr(0, buena.size() - 4)},
      {"un texto que no es una partida", "esto no es una partida\r\n"},
      {"un jugador más de los que hay", Cambia("3,4,2\r\n", "4,4,2\r\n")},
      {"0 jugadores", Cambia("3,4,2\r\n", "0,4,1\r\n")},
      {"7 jugadores", Cambia("3,4,2\r\n", "7,4,2\r\n")},
      {"7 quesitos para ganar", Cambia("3,4,2\r\n", "3,7,2\r\n")},
      {"-1 quesitos para ganar", Cambia("3,4,2\r\n", "3,-1,2\r\n")},
      {"el turno de un jugador que no juega", Cambia("3,4,2\r\n", "3,4,4\r\n")},
      {"el turno del jugador 0", Cambia("3,4,2\r\n", "3,4,0\r\n")},
      {"un texto donde va un número", Cambia("3,4,2\r\n", "tres,4,2\r\n")},
      {"una ficha más allá de la última casilla", Cambia("\r\n11,2\r\n", "\r\n79,2\r\n")},
      {"una ficha en -1", Cambia("\r\n11,2\r\n", "\r\n-1,2\r\n")},
      {"quesitos contados de menos", Cambia("\r\n11,2\r\n", "\r\n11,1\r\n")},
      {"una verdad que no es #TRUE# ni #FALSE#",
       Cambia("\r\n11,2\r\n#FALSE#,1,2\r\n", "\r\n11,2\r\n#SI#,1,2\r\n")},
      {"más aciertos que preguntas",
       Cambia("\r\n11,2\r\n#FALSE#,1,2\r\n", "\r\n11,2\r\n#FALSE#,3,2\r\n")},
      {"aciertos negativos", Cambia("\r\n11,2\r\n#FALSE#,1,2\r\n", "\r\n11,2\r\n#FALSE#,-1,2\r\n")},
      {"aciertos y preguntas negativos",
       Cambia("\r\n11,2\r\n#FALSE#,1,2\r\n", "\r\n11,2\r\n#FALSE#,-2,-1\r\n")},
      {"el número de fichero 9", Cambia("\"cine\",\"Cine \",1", "\"cine\",\"Cine \",9")},
      {"el número de fichero 0 con un nombre",
       Cambia("\"cine\",\"Cine \",1", "\"cine\",\"Cine \",0")},
      {"un nombre fuera de la carpeta de preguntas", Cambia("\"cine\",", "\"/etc/cine\",")},
      {"un nombre fuera con barras de Windows", Cambia("\"cine\",", "\"..\\..\\secreto\",")},
      {"un nombre con unidad", Cambia("\"cine\",", "\"C:\\secreto\",")},
      {"el nombre ..", Cambia("\"cine\",", "\"..\",")},
      {"un binario", Binario()},
      {"guardada en UTF-16", EnUtf16(buena)},
      {"un fichero de opciones con su nombre", kAjustes},
      {"un fichero de preguntas con su nombre", LeerDatos("preguntas/cine.tgf")},
      {"un sonido con su nombre", LeerDatos("sonidos/pitido.wav")},
  };
  // Another game on the board than the one saved, which no failed load
  // may touch.
  j.f().Estado.QuesitosParaGanar = 6;
  for (const auto& [que, bytes] : casos) {
    SCOPED_TRACE(que);
    j.carpeta.Escribir("mala.sav", bytes);
    const FotoPartida antes(j.f());
    j.ventanas.cajas.clear();
    j.ventanas.entradas = {Escribe("mala"), Cancela()};
    const auto escrituras = j.f().Text1Escrituras;
    j.f().CargarPartida();
    ASSERT_EQ(j.Textos(), (std::vector<std::string>{kPedirCargar, kErrorCargar, kPedirCargar}));
    EXPECT_EQ(j.ventanas.cajas[1].titulo, "Ruletra");
    EXPECT_EQ(j.ventanas.cajas[1].icono, Icono::Ninguno);
    EXPECT_EQ(j.ventanas.cajas[2].defecto, "mala");
    // Only the cancel's word reaches the message area.
    EXPECT_EQ(j.f().Text1Escrituras, escrituras + 1);
    EXPECT_EQ(j.f().Text1, "Cancelado");
    EXPECT_EQ(DiferenciaPartida(antes, FotoPartida(j.f())), "");
    EXPECT_EQ(j.f().PosicionCursor, 44);
    EXPECT_EQ(j.f().Caption, "RULETRA - Jugador 2");
    EXPECT_FALSE(j.ficheros.Abierto(10));
    EXPECT_EQ(ReglaRota(j.f()), "");
  }
  Cifra(std::to_string(std::size(casos)) +
        " partidas guardadas rotas: todas avisadas, la partida en juego intacta");
  // And the good file still loads after all that.
  j.ventanas.entradas = {Escribe("buena")};
  j.f().CargarPartida();
  EXPECT_EQ(j.f().Estado.QuesitosParaGanar, 4);
}

TEST_F(PartidasRotas, LasFormasQueSeEntiendenSeCarganIgual) {
  const FotoPartida guardada(j.f());
  const std::pair<const char*, std::string> casos[] = {
      {"finales de línea de Linux", ConFinDeLinea(buena, "\n")},
      {"finales de línea de un retorno solo", ConFinDeLinea(buena, "\r")},
      {"UTF-8 con su marca", "\xEF\xBB\xBF" + DesdeWindows1252(buena)},
      {"sin el último fin de línea", buena.substr(0, buena.size() - 2)},
  };
  for (const auto& [que, bytes] : casos) {
    SCOPED_TRACE(que);
    j.carpeta.Escribir("otra.sav", bytes);
    j.f().Estado.DimensionarTablas(1);
    j.f().Estado.NumJugadores = 1;
    j.f().JugadorActual = 1;
    j.ventanas.cajas.clear();
    j.ventanas.entradas = {Escribe("otra")};
    j.f().CargarPartida();
    EXPECT_EQ(j.ventanas.cajas.size(), 1u);
    EXPECT_EQ(DiferenciaPartida(guardada, FotoPartida(j.f())), "");
  }
}

// ----------------------------------------- what the fuzzers found

// A question without options whose block swallows the next header hid that
// next question from a whole pass of the file: the game said the file had
// no question it could ask, and a reshuffle brought the same answer back.
TEST(HallazgosDelFuzzer, UnaPreguntaSinOpcionesNoEscondeLaSiguiente) {
  const std::string fichero = Fichero({"q>Sin opciones", "q>La buena", "1.si", "2.no", "a>2"});
  int casos = 0;
  for (int saltar = 1; saltar <= 10; ++saltar) {
    for (double inicio : {0.0, 0.2, 0.5, 0.9}) {
      SCOPED_TRACE("Saltar " + std::to_string(saltar) + ", inicio " + std::to_string(inicio));
      Juego j;
      j.carpeta.Escribir("preguntas/f.tgf", fichero);
      auto& e = j.form->Estado;
      e.FicheroTema[1] = "f";
      e.NumFicheroTema[1] = 1;
      Dialog1& d = j.form->DialogPregunta();
      d.Saltar = saltar;
      j.generador.siguientes = {inicio};
      j.ventanas.guionSiempre = [&](Ventana&) { d.Text2_KeyDown(vbKeyReturn, 0); };
      // The first time, and again after every reshuffle.
      for (int vez = 1; vez <= 3; ++vez) {
        ASSERT_NE(j.form->Preguntar(1, false), Form1::Pregunta::NoHecha) << "vez " << vez;
        EXPECT_EQ(d.Pregunta, "La buena");
      }
      for (const auto& t : j.ventanas.Textos()) EXPECT_NE(t, kNingunaValida);
      ++casos;
    }
  }
  Cifra(std::to_string(casos) +
        " comienzos de mazo con una pregunta escondida: en todos se pregunta");
}

// A settings file marked as UTF-8 but holding a Windows-1252 byte brought
// broken UTF-8 into the game's texts, which no write and read gave back.
TEST(HallazgosDelFuzzer, UnaMarcaDeUtf8ConUnByteDeWindowsDaTextoLegible) {
  Juego j;
  std::string ajustes = "\xEF\xBB\xBF" + kAjustes;  // the 0xE1 of "espectáculos" is no UTF-8
  j.carpeta.Escribir("Ruletra.ini", ajustes);
  j.Arrancar();
  const auto& e = j.form->Estado;
  EXPECT_EQ(e.EtiquetaTema[2], "Deportes y espectáculos ");
  EXPECT_EQ(e.NumJugadores, 2);
  EXPECT_EQ(ReglaRota(*j.form), "");
}

}  // namespace
}  // namespace ruletra
