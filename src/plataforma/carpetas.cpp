// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's folders are: the same decision on every system, from
// what disco_*.cpp and carpetas_*.cpp find.
#include "plataforma/carpetas.h"

#include <filesystem>

#include "plataforma/disco.h"
#include "plataforma/ficheros.h"
#include "plataforma/plataforma.h"

// Where an installed game keeps its data and its module, from the folder of
// its executable; the build gives them from the install layout.
#ifndef RULETRA_DATOS_INSTALADOS
#define RULETRA_DATOS_INSTALADOS "../share/games/ruletra"
#endif
#ifndef RULETRA_MODULOS_INSTALADOS
#define RULETRA_MODULOS_INSTALADOS "../lib/games/ruletra"
#endif

namespace ruletra {

namespace {

// A portable copy has its packs beside the executable; an installed game
// has them under the share folder of its prefix. On Windows the game is
// always a folder of its own, as the zip unpacks it.
bool Instalado(const std::string& programa) {
#ifdef _WIN32
  (void)programa;
  return false;
#else
  using disco::Clase;
  return disco::ClaseDe(Ruta(programa, "preguntas")) != Clase::Carpeta &&
         disco::ClaseDe(Ruta(programa, RULETRA_DATOS_INSTALADOS)) == Clase::Carpeta;
#endif
}

std::string Normal(const std::string& ruta) {
  return disco::Utf8(disco::RutaFs(ruta).lexically_normal());
}

#ifdef _WIN32
// A full path: a drive and its root ("C:\", "C:/") or a shared folder
// ("\\servidor\...").
bool Absoluta(const std::string& ruta) {
  if (ruta.size() >= 3 && ruta[1] == ':' && (ruta[2] == '\\' || ruta[2] == '/')) return true;
  return ruta.size() >= 2 && (ruta[0] == '\\' || ruta[0] == '/') && ruta[0] == ruta[1];
}
#endif

std::string CarpetaDelJugador(const Entorno& e) {
#ifdef _WIN32
  // The player's application data, as every Windows program keeps its
  // settings; a relative one is no folder of the player's.
  if (Absoluta(e.appData)) return Ruta(e.appData, "Ruletra");
  return {};
#else
  // A relative XDG_DATA_HOME is no folder of the player's: ignored, as
  // every desktop program does.
  if (!e.xdgDataHome.empty() && e.xdgDataHome.front() == '/') return Ruta(e.xdgDataHome, "ruletra");
  if (!e.home.empty() && e.home.front() == '/')
    return Ruta(Ruta(e.home, ".local/share"), "ruletra");
  return {};
#endif
}

}  // namespace

Carpetas CarpetasPara(const std::string& programa, const Entorno& entorno) {
  Carpetas c;
  if (Instalado(programa)) {
    c.datos = Normal(Ruta(programa, RULETRA_DATOS_INSTALADOS));
    c.modulos = Normal(Ruta(programa, RULETRA_MODULOS_INSTALADOS));
  } else {
    c.datos = programa;
    c.modulos = programa;
    if (CarpetaEscribible(programa)) {
      c.jugador = programa;
      return c;
    }
  }
  c.jugador = CarpetaDelJugador(entorno);
  c.portatil = false;
  // Without any home the game reads what it ships and writes nothing.
  if (c.jugador.empty()) {
    c.jugador = c.datos;
    c.portatil = true;
    c.sinCarpeta = SinCarpeta{};
  }
  return c;
}

bool PrepararCarpetaJugador(Carpetas& c) {
  if (c.sinCarpeta) return false;
  if (c.portatil) return true;
  SinCarpeta sin{c.jugador};
  if (!disco::CrearCarpetas(Ruta(c.jugador, "preguntas"), &sin.causa)) {
    c.sinCarpeta = sin;
    c.jugador = c.datos;
    return false;
  }
  disco::CopiarSiFalta(Ruta(c.datos, "Ruletra.ini"), Ruta(c.jugador, "Ruletra.ini"));
  return true;
}

Carpetas CarpetasDelJuego() { return CarpetasPara(CarpetaPrograma(), disco::EntornoDelJugador()); }

std::string CarpetaModulos() {
  const std::string programa = CarpetaPrograma();
  if (Instalado(programa)) return Normal(Ruta(programa, RULETRA_MODULOS_INSTALADOS));
  return programa;
}

}  // namespace ruletra
