// SPDX-License-Identifier: GPL-3.0-or-later
// A thousand seeded games through the scripted platform. A bot rolls, picks
// destinations and answers at random, starts new games with the options
// accepted or cancelled, explores the board, and saves and loads in the
// middle of a game, comparing every round trip. The game's rules are
// checked after every event, and every game must end with a winner.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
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
using prueba::Caja;
using prueba::Juego;
using prueba::LeerDatos;

constexpr int kPartidasPorSesion = 10;
// Far more rolls than any game of six players and six wedges needs.
constexpr int kTiradasPorPartida = 20000;

struct Cuentas {
  long partidas = 0, tiradas = 0, eventos = 0, teclas = 0;
  long preguntas = 0, barajadas = 0;
  long opcionesAceptadas = 0, opcionesCanceladas = 0, nuevasRechazadas = 0;
  long guardadas = 0, cargadas = 0, idasYVueltas = 0, cancelados = 0;
  long violaciones = 0;
  int masLarga = 0;  // rolls of the longest game
};

// One program run: a few games in a row on the same decks.
class Sesion {
 public:
  Sesion(uint64_t semilla, Cuentas& cuentas) : azar_(semilla), c_(cuentas), semilla_(semilla) {
    for (const auto& e : fs::directory_iterator(std::string(RULETRA_DATOS) + "/preguntas")) {
      const std::string nombre = "preguntas/" + e.path().filename().string();
      j_.carpeta.Escribir(nombre, LeerDatos(nombre));
    }
    j_.carpeta.Escribir("Ruletra.ini", LeerDatos("Ruletra.ini"));
    // Another clock, another seed for every question.
    j_.reloj.hora = {int(semilla % 24), int(semilla / 24 % 60), int(semilla / 1440 % 60)};
    j_.ventanas.trasCadaEvento = [this] { Comprobar("tras un evento"); };
    j_.ventanas.guionSiempre = [this](Ventana& v) { EnVentana(v); };
    j_.ventanas.responder = [this](const Caja& caja) { return Responder(caja); };
  }

  // Plays the session's games; false when a game broke a rule or did not end.
  bool Jugar() {
    j_.Arrancar();
    for (int partida = 0; partida < kPartidasPorSesion && !roto_; ++partida) {
      ultima_ = partida == kPartidasPorSesion - 1;
      // After a win the board is ready again; often the players want new
      // options all the same.
      if (partida == 0 || Si(0.5)) NuevaPartida();
      ganada_ = false;
      int tiradas = 0;
      while (!ganada_ && !roto_ && tiradas < kTiradasPorPartida) {
        if (Accion()) ++tiradas;
        Comprobar("en reposo");
      }
      if (!ganada_ && !roto_) {
        Fallo("la partida no termina tras " + std::to_string(tiradas) + " tiradas");
      }
      if (ganada_) ++c_.partidas;
      c_.masLarga = std::max(c_.masLarga, tiradas);
    }
    if (!roto_ && !j_.ventanas.terminado) Fallo("el último «No» no cerró el programa");
    return !roto_;
  }

 private:
  Form1& f() { return *j_.form; }
  bool Si(double p) { return std::uniform_real_distribution<double>(0, 1)(azar_) < p; }
  int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }

  void Fallo(const std::string& que) {
    if (roto_) return;
    roto_ = true;
    ++c_.violaciones;
    ADD_FAILURE() << "sesión " << semilla_ << ", partida " << c_.partidas << ": " << que;
  }

  void Comprobar(const char* cuando) {
    ++c_.eventos;
    if (j_.ventanas.terminado) return;
    const std::string rota = ReglaRota(f(), !enNuevaPartida_);
    if (!rota.empty()) Fallo(std::string(cuando) + ": " + rota);
  }

  void Tecla(int tecla, int mayus = 0) {
    ++c_.teclas;
    j_.Tecla(tecla, mayus);
  }

  // One thing a player does; true when it was a roll.
  bool Accion() {
    const double r = std::uniform_real_distribution<double>(0, 1)(azar_);
    if (r < 0.012) {
      GuardarYCargar();
    } else if (r < 0.016) {
      CargarOtra();
    } else if (r < 0.019) {
      // Asked for a name and cancelled.
      j_.ventanas.entradas.push_back({true, false, {}});
      Tecla(Si(0.5) ? vbKeyF3 : vbKeyF4);
      if (f().Text1 != "Cancelado") Fallo("cancelar no dice Cancelado");
      ++c_.cancelados;
    } else if (r < 0.021) {
      // A new game refused: nothing changes.
      const FotoPartida antes(f());
      rechazarNueva_ = true;
      Tecla(vbKeyO, vbCtrlMask);
      rechazarNueva_ = false;
      const auto d = DiferenciaPartida(antes, FotoPartida(f()));
      if (!d.empty()) Fallo("rechazar una partida nueva cambió " + d);
      ++c_.nuevasRechazadas;
    } else if (r < 0.06) {
      static const int teclas[] = {vbKeyUp, vbKeyDown, vbKeyLeft, vbKeyRight, vbKeyF2, vbKeyE,
                                   vbKeyF1, vbKeyV,    vbKey1,    vbKey1 + 3, vbKey6,  vbKeyHome};
      Tecla(teclas[Entre(0, int(std::size(teclas)) - 1)]);
    } else {
      Tecla(Si(0.5) ? vbKeySpace : vbKeyReturn);
      j_.mediaPlayer1.Terminar();
      ++c_.tiradas;
      return true;
    }
    return false;
  }

  void NuevaPartida() {
    const int jugadores = Entre(1, 6);
    const int quesitos = Entre(1, 6);
    const bool aceptar = Si(0.8);
    guionOpciones_ = [this, jugadores, quesitos, aceptar](DlgOpciones& d) {
      d.List1_Click(0, jugadores - 1);
      d.List1_Click(1, quesitos - 1);
      if (Si(0.3)) {
        // Another file for a category, or another text for its squares.
        const int fila = Entre(0, 5);
        d.FocoEn(DlgOpciones::Control::List2_0);
        d.List2_Click(0, fila);
        if (Si(0.5) && d.List2[1].ListCount() > 0) {
          d.FocoEn(DlgOpciones::Control::List2_1);
          d.List2_Click(1, Entre(0, d.List2[1].ListCount() - 1));
          d.FocoEn(DlgOpciones::Control::List2_2);
        } else {
          d.FocoEn(DlgOpciones::Control::List2_2);
          j_.ventanas.entradas.push_back(
              {false, false, Si(0.5) ? "Mis preguntas, las mejores  " : "Otra vez"});
          d.List2_KeyDown(2, vbKeyF2, 0);
        }
      }
      if (aceptar) {
        d.OKButton_Click();
      } else {
        d.CancelButton_Click();
      }
    };
    // The tables are sized for the new players once the dialog has closed.
    enNuevaPartida_ = true;
    Tecla(vbKeyO, vbCtrlMask);
    enNuevaPartida_ = false;
    guionOpciones_ = nullptr;
    const auto& e = f().Estado;
    if (aceptar) {
      ++c_.opcionesAceptadas;
      if (e.NumJugadores != jugadores || e.QuesitosParaGanar != quesitos) {
        Fallo("las opciones aceptadas no valen");
      }
    } else {
      ++c_.opcionesCanceladas;
      if (e.NumJugadores != 1) Fallo("cancelar las opciones no deja un jugador");
    }
    if (f().JugadorActual != 1 || f().PosicionFicha != std::array<int16_t, 7>{}) {
      Fallo("la partida nueva no empieza en el centro");
    }
    for (int p = 1; p <= e.NumJugadores; ++p) {
      if (e.NumQuesitos[size_t(p)] != 0) Fallo("un jugador empieza con quesitos");
    }
  }

  void GuardarYCargar() {
    const std::string nombre = "partida" + std::to_string(Entre(1, 3));
    const FotoPartida antes(f());
    j_.ventanas.entradas.push_back({false, false, nombre});
    Tecla(vbKeyF3);
    if (f().Text1 != "PARTIDA GUARDADA") return Fallo("no se guardó: " + f().Text1);
    ++c_.guardadas;
    const bool ambigua = LecturaAmbigua(j_.carpeta.Leer(nombre + ".sav"));
    guardadas_.insert_or_assign(nombre, std::make_pair(antes, ambigua));
    Cargar(nombre);
  }

  // A game saved earlier, maybe in another game of the session.
  void CargarOtra() {
    if (guardadas_.empty()) return;
    auto it = guardadas_.begin();
    std::advance(it, Entre(0, int(guardadas_.size()) - 1));
    Cargar(it->first);
  }

  void Cargar(const std::string& nombre) {
    j_.ventanas.entradas.push_back({false, false, nombre});
    Tecla(vbKeyF4);
    ++c_.cargadas;
    const auto& [guardada, ambigua] = guardadas_.at(nombre);
    const std::string d = DiferenciaPartida(guardada, FotoPartida(f()), true, ambigua);
    if (!d.empty()) return Fallo("ida y vuelta de " + nombre + ": " + d);
    if (f().PosicionCursor != f().PosicionFicha[size_t(f().JugadorActual)]) {
      Fallo("el cursor no está en la ficha");
    }
    ++c_.idasYVueltas;
  }

  // The modal windows of the game.
  void EnVentana(Ventana& v) {
    if (auto* d = dynamic_cast<Dialog*>(&v)) return Mover(*d);
    if (auto* q = dynamic_cast<Dialog1*>(&v)) return Contestar(*q);
    if (auto* o = dynamic_cast<DlgOpciones*>(&v)) {
      if (guionOpciones_) return guionOpciones_(*o);
    }
    Fallo("ventana inesperada");
    v.Ocultar();
  }

  void Mover(Dialog& d) {
    // Now and then the close box first, and No to leaving the game.
    if (Si(0.01)) {
      d.SolicitarCierre();
      if (!d.Visible) return Fallo("el diálogo de mover se cerró sin elegir");
    }
    std::vector<int> botones;
    for (int i = 0; i < Dialog::kBotones; ++i) {
      if (d.Command1[size_t(i)].Visible && d.Command1[size_t(i)].Enabled) botones.push_back(i);
    }
    const std::vector<int> buenos = prueba::HaciaLaMeta(f(), d);
    if (botones.empty()) {
      Fallo("el diálogo de mover no ofrece nada:\r\n" + d.Text1);
      return d.Ocultar();
    }
    const auto& de = !buenos.empty() && Si(0.7) ? buenos : botones;
    d.Command1_Click(de[size_t(Entre(0, int(de.size()) - 1))]);
  }

  void Contestar(Dialog1& q) {
    ++c_.preguntas;
    const int n = q.NumOpciones();
    if (n < 1 || q.OpcionCorrecta < 1 || q.OpcionCorrecta > n) {
      Fallo("una pregunta que no se puede contestar");
      return q.Ocultar();
    }
    const int objetivo = Si(0.75) ? q.OpcionCorrecta : Entre(1, n);
    while (q.OpcionActual != objetivo) q.Text2_KeyDown(Si(0.5) ? vbKeyDown : vbKeyUp, 0);
    q.Text2_KeyDown(Si(0.5) ? vbKeyReturn : vbKeySpace, 0);
  }

  Respuesta Responder(const Caja& caja) {
    if (caja.texto == "Dando la vuelta al mazo de preguntas") ++c_.barajadas;
    if (caja.botones != Botones::SiNo) return Respuesta::Aceptar;
    if (caja.texto == "Desea jugar otra partida?") {
      ganada_ = true;
      return ultima_ ? Respuesta::No : Respuesta::Si;
    }
    if (caja.texto.starts_with("Ésto Cancelará la partida actual")) {
      if (rechazarNueva_) return Respuesta::No;
      if (!guionOpciones_) Fallo("una partida nueva que nadie pidió");
      return Respuesta::Si;
    }
    if (caja.texto == "¿Realmente desea abandonar el juego?") return Respuesta::No;
    Fallo("una pregunta de sí o no inesperada: " + caja.texto);
    return Respuesta::No;
  }

  Juego j_;
  std::mt19937_64 azar_;
  Cuentas& c_;
  uint64_t semilla_;
  bool roto_ = false;
  bool ganada_ = false;
  bool ultima_ = false;
  bool rechazarNueva_ = false;
  bool enNuevaPartida_ = false;
  std::function<void(DlgOpciones&)> guionOpciones_;
  std::map<std::string, std::pair<FotoPartida, bool>> guardadas_;
};

TEST(Resistencia, MilPartidasSinRomperNingunaRegla) {
  // RULETRA_PARTIDAS plays a longer soak by hand.
  long partidas = 1000;
  if (const char* p = std::getenv("RULETRA_PARTIDAS")) partidas = std::max(10L, std::atol(p));
  const long sesiones = (partidas + kPartidasPorSesion - 1) / kPartidasPorSesion;

  Cuentas c;
  const auto inicio = std::chrono::steady_clock::now();
  for (long s = 1; s <= sesiones; ++s) {
    Sesion sesion(uint64_t(s), c);
    sesion.Jugar();
  }
  const double segundos =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();

  EXPECT_EQ(c.violaciones, 0);
  EXPECT_EQ(c.partidas, sesiones * kPartidasPorSesion);
  // What the bot did must have been done, or the figures mean nothing.
  EXPECT_GT(c.idasYVueltas, 0);
  EXPECT_GT(c.opcionesCanceladas, 0);
  EXPECT_GT(c.barajadas, 0);
  std::printf(
      "[  CIFRAS  ] %ld partidas terminadas en %ld sesiones (la más larga, %d tiradas), %ld "
      "tiradas, %ld "
      "preguntas, %ld eventos comprobados, %ld violaciones de las reglas, %.1f s\n",
      c.partidas, sesiones, c.masLarga, c.tiradas, c.preguntas, c.eventos + c.teclas, c.violaciones,
      segundos);
  std::printf(
      "[  CIFRAS  ] %ld opciones aceptadas, %ld canceladas, %ld partidas nuevas rechazadas, %ld "
      "partidas "
      "guardadas, %ld cargadas (%ld idas y vueltas iguales), %ld nombres cancelados, %ld mazos "
      "barajados\n",
      c.opcionesAceptadas, c.opcionesCanceladas, c.nuevasRechazadas, c.guardadas, c.cargadas,
      c.idasYVueltas, c.cancelados, c.barajadas);
  std::fflush(stdout);
}

}  // namespace
}  // namespace ruletra
