// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever the game writes, it reads back: the settings file after the
// options dialog and a saved game after any play, for every text a player
// can type or paste and every question-file name a folder can hold,
// including packs copied from Windows with their names in Windows-1252.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "doble/doble.h"
#include "options/dlg_opciones.h"
#include "questions/dialog1.h"
#include "shell/teclas.h"
#include "storage/configuracion.h"

namespace ruletra {
namespace {

using prueba::Escribe;
using prueba::Juego;
using C = DlgOpciones::Control;

const std::string kPregunta = "q>¿Sí?\r\n1.sí\r\n2.no\r\na>1\r\n\r\n";

// The boxes that would tell the player a file of the game was refused.
std::vector<std::string> Avisos(const Juego& j) {
  std::vector<std::string> r;
  for (const auto& c : j.ventanas.cajas) {
    for (const char* que : {"dañado", "No se pudieron guardar", "error al guardar",
                            "No se pudo escribir", "error al cargar", "No se encuentra"}) {
      if (c.texto.find(que) != std::string::npos) r.push_back(c.texto);
    }
  }
  return r;
}

// The program started again on the same folder.
void Reiniciar(Juego& j) {
  j.ficheros.CerrarTodos();
  j.form = std::make_unique<Form1>(Plataforma{j.ventanas, j.mediaPlayer1, j.mp2, j.reloj,
                                              j.generador, j.ficheros, j.carpeta.Ruta()});
  j.ventanas.cajas.clear();
  j.Arrancar();
}

// Pieces of what a player types, pastes, or finds as a file name.
const std::vector<std::string> kTrozos = {
    "a",  "Z",    "cine", " ",        "  ", ",",  "\"",   "\r\n", "\n",     "\r",
    "\t", "\x1b", "\x7f", "\xc2\x85", "á",  "Ñ",  "ü",    "€",    "…",      "Ž",
    "ω",  "日本", "😀",    "SÍ…",      "Ñº", "Ã©", ".tgf", "'",    "#TRUE#", "-1"};

std::string Texto(std::mt19937& azar, size_t trozos) {
  std::string s;
  const size_t n = azar() % (trozos + 1);
  for (size_t i = 0; i < n; ++i) s += kTrozos[azar() % kTrozos.size()];
  if (azar() % 10 == 0) s += std::string(azar() % 2 ? 5000 : 4094, 'x') + "ñ";
  return s;
}

// A file name as a folder may hold it: UTF-8, or Windows-1252 bytes.
// Windows has no name in bytes, and refuses a few characters in any name.
std::string NombreEnDisco(std::mt19937& azar) {
#ifndef _WIN32
  static const std::vector<std::string> kWindows = {"m\xfasica", "caf\xe9", "A\xd1O", "\x80uro",
                                                    "x\x81y"};
  const std::string kNoValen = "/";
  const bool kControles = true;
#else
  static const std::vector<std::string> kWindows = {"música", "café", "AÑO", "€uro"};
  const std::string kNoValen = "/\\<>:\"|?*";
  const bool kControles = false;
#endif
  std::string s = Texto(azar, 4);
  s.erase(std::remove_if(s.begin(), s.end(),
                         [&](char c) {
                           return kNoValen.find(c) != std::string::npos ||
                                  (!kControles && uint8_t(c) < 0x20);
                         }),
          s.end());
  if (azar() % 3 == 0) s += kWindows[azar() % kWindows.size()];
  if (s.size() > 200) s.resize(200);
#ifdef _WIN32
  // Not a character cut in half: a name is characters there.
  while (!EsUtf8Valido(s)) s.pop_back();
#endif
  if (s.empty() || s[0] == '.') s = "p" + s;
  return s;
}

struct Ajustes {
  int16_t jugadores, quesitos;
  std::array<std::string, 7> ficheros, etiquetas;
  std::array<int16_t, 7> numeros;
  explicit Ajustes(const EstadoJuego& e)
      : jugadores(e.NumJugadores),
        quesitos(e.QuesitosParaGanar),
        ficheros(e.FicheroTema),
        etiquetas(e.EtiquetaTema),
        numeros(e.NumFicheroTema) {}
  bool operator==(const Ajustes&) const = default;
};

// For any texts and names the options dialog takes, the settings file
// written on OK is read at the next start as it was; for any counts the
// statistics reach, a saved game loads as it was saved.
TEST(IdaYVuelta, AjustesYPartidasParaCualquierTextoYCuenta) {
  std::mt19937 azar(20261218);
  int escritos = 0, conFichero = 0;
  for (int vuelta = 0; vuelta < 120; ++vuelta) {
    SCOPED_TRACE("vuelta " + std::to_string(vuelta));
    Juego j;
    std::vector<std::string> nombres;
    for (int k = 0; k < 5; ++k) {
      const std::string n = NombreEnDisco(azar);
      j.carpeta.Escribir("preguntas/" + n + ".tgf", kPregunta);
      nombres.push_back(n);
    }
    j.Arrancar();
    j.ventanas.cajas.clear();

    // Ctrl+O, yes, and the dialog: a file and a typed text for each
    // category, random numbers of players and wedges, OK.
    j.ventanas.respuestas.push_back(Respuesta::Si);
    j.ventanas.guiones.push_back([&](Ventana& v) {
      auto& d = dynamic_cast<DlgOpciones&>(v);
      d.List1_Click(0, int(azar() % 6));
      d.List1_Click(1, int(azar() % 6));
      for (int r = 0; r < 6; ++r) {
        d.FocoEn(C::List2_0);
        d.List2_Click(0, r);
        if (d.List2[1].ListCount() > 0) {
          d.FocoEn(C::List2_1);
          d.List2_Click(1, int(azar() % unsigned(d.List2[1].ListCount())));
        }
        d.FocoEn(C::List2_2);
        if (azar() % 4 != 0) {
          j.ventanas.entradas.push_back(Escribe(Texto(azar, 8)));
          d.List2_KeyDown(2, vbKeyF2, 0);
        }
      }
      d.OKButton_Click();
    });
    j.Tecla(vbKeyO, vbCtrlMask);
    ASSERT_TRUE(j.ventanas.guiones.empty());
    EXPECT_EQ(Avisos(j), std::vector<std::string>{});
    const Ajustes aceptados(j.form->Estado);
    ++escritos;

    Reiniciar(j);
    EXPECT_EQ(Avisos(j), std::vector<std::string>{});
    EXPECT_TRUE(Ajustes(j.form->Estado) == aceptados);
    // Every file offered in the list is there under the name stored.
    bool todos = true;
    for (int t = 1; t <= 6; ++t) {
      if (aceptados.ficheros[t].empty()) todos = false;
    }
    EXPECT_EQ(FicherosNoDisponibles(j.form->Estado, j.ficheros, j.carpeta.Ruta()), !todos);

    // Some questions answered, with statistics near the largest count.
    auto& e = j.form->Estado;
    e.DimensionarTablas(e.NumJugadores);
    for (int p = 1; p <= e.NumJugadores; ++p) {
      for (int c = 1; c <= 6; ++c) {
        e.Preguntadas(c, p) = int16_t(azar() % 2 ? 32767 - azar() % 3 : azar() % 40);
        e.Acertadas(c, p) = int16_t(e.Preguntadas(c, p) - azar() % 3 * (e.Preguntadas(c, p) > 2));
      }
    }
    if (todos) {
      ++conFichero;
      j.ventanas.guionSiempre = [&](Ventana& v) {
        auto& d = dynamic_cast<Dialog1&>(v);
        if (azar() % 2) d.Text2_KeyDown(vbKeyDown, 0);
        d.Text2_KeyDown(vbKeyReturn, 0);
      };
      for (int k = 0; k < 8; ++k) {
        j.form->JugadorActual = int16_t(1 + azar() % unsigned(e.NumJugadores));
        j.form->ResultadoPregunta(1 + int(azar() % 6));
      }
      j.ventanas.guionSiempre = nullptr;
    }
    j.form->JugadorActual = int16_t(1 + azar() % unsigned(e.NumJugadores));
    EXPECT_EQ(Avisos(j), std::vector<std::string>{});
    const EstadoJuego antes = e;
    const int16_t jugador = j.form->JugadorActual;

    j.ventanas.entradas.push_back(Escribe("partida"));
    j.form->GuardarPartida();
    ASSERT_EQ(j.form->Text1, "PARTIDA GUARDADA");
    Reiniciar(j);
    j.ventanas.entradas.push_back(Escribe("PARTIDA"));
    j.form->CargarPartida();
    EXPECT_EQ(Avisos(j), std::vector<std::string>{});
    const EstadoJuego& l = j.form->Estado;
    EXPECT_TRUE(Ajustes(l) == Ajustes(antes));
    EXPECT_EQ(j.form->JugadorActual, jugador);
    for (int p = 1; p <= antes.NumJugadores; ++p) {
      for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(l.Preguntadas(c, p), antes.Preguntadas(c, p));
        EXPECT_EQ(l.Acertadas(c, p), antes.Acertadas(c, p));
        EXPECT_GE(l.Preguntadas(c, p), 0);
      }
    }
    if (HasFailure()) break;
  }
  EXPECT_GT(conFichero, 10);
  std::printf(
      "[  CIFRAS  ] ida y vuelta: %d ficheros de opciones y partidas, %d con preguntas hechas\n",
      escritos, conFichero);
}

// A category asked 32767 times stays at 32767.
TEST(IdaYVuelta, LasCuentasSeQuedanEnElMayorNumero) {
  Juego j;
  j.carpeta.Escribir("preguntas/cine.tgf", kPregunta);
  std::string ini = "1,1\r\n";
  for (int t = 1; t <= 6; ++t) ini += "\"cine\",\"Cine \",1\r\n";
  j.carpeta.Escribir("Ruletra.ini", ini);
  j.Arrancar();
  auto& e = j.form->Estado;
  e.Preguntadas(2, 1) = 32766;
  e.Acertadas(2, 1) = 32766;
  j.ventanas.guionSiempre = [](Ventana& v) {
    dynamic_cast<Dialog1&>(v).Text2_KeyDown(vbKeyReturn, 0);
  };
  for (int k = 0; k < 3; ++k) j.form->ResultadoPregunta(2);
  EXPECT_EQ(e.Preguntadas(2, 1), 32767);
  EXPECT_EQ(e.Acertadas(2, 1), 32767);
  j.ventanas.guionSiempre = [](Ventana& v) {
    auto& d = dynamic_cast<Dialog1&>(v);
    d.Text2_KeyDown(vbKeyDown, 0);
    d.Text2_KeyDown(vbKeyReturn, 0);
  };
  j.form->ResultadoPregunta(2);
  EXPECT_EQ(e.Preguntadas(2, 1), 32767);
  EXPECT_EQ(e.Acertadas(2, 1), 32767);
}

// What is typed as a square text is cleaned where it is typed.
TEST(IdaYVuelta, ElTextoDeLaCasillaSeLimpiaAlEscribirlo) {
  const struct {
    std::string tecleado, fila;
  } casos[] = {
      {"Cine\r\nde autor", "Cinede autor"},
      {"\tTab\x1b y \"comillas\"\x7f", "Tab y comillas"},
      {"  Ciencias, y más  ", "Ciencias, y más"},
      {"日本 😀", "日本 😀"},
      {std::string(5000, 'a'), std::string(4095, 'a')},
      {std::string(4094, 'a') + "ñ", std::string(4094, 'a')},
      {"   ", ""},
  };
  for (const auto& c : casos) {
    Juego j;
    j.carpeta.Escribir("preguntas/cine.tgf", kPregunta);
    j.Arrancar();
    DlgOpciones& d = j.form->DialogOpciones();
    d.Abrir();
    d.FocoEn(C::List2_2);
    j.ventanas.entradas.push_back(Escribe(c.tecleado));
    d.List2_KeyDown(2, vbKeyF2, 0);
    EXPECT_EQ(d.List2[2].Items[0], c.fila) << c.tecleado.substr(0, 20);
  }
  // Control characters alone are no answer: the row keeps its text.
  Juego j;
  j.Arrancar();
  DlgOpciones& d = j.form->DialogOpciones();
  d.Abrir();
  d.FocoEn(C::List2_2);
  j.ventanas.entradas.push_back(Escribe("\r\n\""));
  d.List2_KeyDown(2, vbKeyF2, 0);
  EXPECT_EQ(d.List2[2].Items[0], "(No especificado)");
}

// The file list leaves out the names the settings file cannot hold, and
// offers a pack named in Windows-1252 by its name, which then opens.
TEST(IdaYVuelta, LaListaSoloOfreceNombresQueSePuedenGuardar) {
  Juego j;
#ifndef _WIN32
  const char* const nombres[] = {"cine",      "con\nsalto", "con\"comilla", "日本",
                                 "m\xfasica", "caf\xe9",    "x\x81y",       "música"};
#else
  // Windows takes no line break nor double quote in a name, and no name
  // in bytes: café and música as their own characters.
  const char* const nombres[] = {"cine", "日本", "café", "música"};
#endif
  for (const std::string n : nombres) {
    j.carpeta.Escribir("preguntas/" + n + ".tgf", kPregunta);
  }
  j.Arrancar();
  DlgOpciones& d = j.form->DialogOpciones();
  d.Abrir();
  EXPECT_EQ(d.List2[1].Items, (std::vector<std::string>{"café", "cine", "música"}));
}

// A pack copied from Windows, its name in Windows-1252 bytes, is listed as
// «música» and asks its questions, now and after the next start.
TEST(IdaYVuelta, UnPaqueteConNombreDeWindowsSeAbre) {
  Juego j;
  j.carpeta.Escribir("preguntas/" + prueba::NombreWindows1252("música") + ".tgf",
                     "q>¿Quién compuso el Bolero?\r\n1.Ravel\r\n2.Falla\r\na>1\r\n");
  j.carpeta.Escribir("preguntas/" + prueba::NombreWindows1252("café") + ".tgf", kPregunta);
  j.Arrancar();
  j.ventanas.respuestas.push_back(Respuesta::Si);
  j.ventanas.guiones.push_back([](Ventana& v) {
    auto& d = dynamic_cast<DlgOpciones&>(v);
    for (int r = 0; r < 6; ++r) {
      d.FocoEn(C::List2_0);
      d.List2_Click(0, r);
      d.FocoEn(C::List2_1);
      d.List2_Click(1, r == 0 ? 1 : 0);  // café, música
    }
    d.OKButton_Click();
  });
  j.Tecla(vbKeyO, vbCtrlMask);
  ASSERT_EQ(j.form->Estado.FicheroTema[1], "música");
  ASSERT_EQ(j.form->Estado.FicheroTema[2], "café");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez == 0 ? "ahora" : "tras arrancar otra vez");
    EXPECT_FALSE(FicherosNoDisponibles(j.form->Estado, j.ficheros, j.carpeta.Ruta()));
    std::string pregunta;
    j.ventanas.guionSiempre = [&](Ventana& v) {
      auto& d = dynamic_cast<Dialog1&>(v);
      pregunta = d.Pregunta;
      d.Text2_KeyDown(vbKeyReturn, 0);
    };
    j.ventanas.cajas.clear();
    j.form->ResultadoPregunta(1);
    EXPECT_EQ(pregunta, "¿Quién compuso el Bolero?");
    EXPECT_EQ(Avisos(j), std::vector<std::string>{});
    EXPECT_EQ(j.form->Estado.Preguntadas(1, 1), vez + 1);
    j.ventanas.guionSiempre = nullptr;
    const auto preguntadas = j.form->Estado.Preguntadas(1, 1);
    Reiniciar(j);
    EXPECT_EQ(Avisos(j), std::vector<std::string>{});
    j.form->Estado.Preguntadas(1, 1) = preguntadas;
  }
}

}  // namespace
}  // namespace ruletra
