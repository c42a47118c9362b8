// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game finds what it ships and where it keeps what is the
// player's. A copy of the program in a folder that can be written (the
// portable build/ruletra/) keeps everything in that folder, as it always
// did. An installed game, or a copy in a folder that cannot be written,
// keeps the player's settings, saved games and own packs in the player's
// folder ($XDG_DATA_HOME/ruletra, or ~/.local/share/ruletra; on Windows
// %APPDATA%\Ruletra).
#pragma once

#include <optional>
#include <string>

#include "plataforma/ficheros.h"

namespace ruletra {

// The player's folder could not be made: where it should be (empty when
// there is no home to put it in) and why.
struct SinCarpeta {
  std::string ruta;
  ErrorFichero::Causa causa = ErrorFichero::Causa::Otra;
};

struct Carpetas {
  std::string datos;     // what the game ships: preguntas/, sonidos/, the default Ruletra.ini
  std::string modulos;   // the sound module
  std::string jugador;   // Ruletra.ini, the saved games, the player's own packs in preguntas/
  bool portatil = true;  // jugador is the program's own folder
  // Set when there is no player's folder to write in: `jugador` is then
  // the shipped folder, read for its settings, and nothing is written.
  std::optional<SinCarpeta> sinCarpeta = {};
};

// What the environment says about the player's home.
struct Entorno {
  std::string xdgDataHome;
  std::string home;
  std::string appData = {};  // on Windows, the player's (roaming) application data
};

// The folders of a game whose executable lies in `programa`. Its data lies
// beside it (a portable copy) or, installed, in the share and lib folders
// of the same prefix (/usr/games/ruletra finds /usr/share/games/ruletra).
// An installed game never writes among its shipped files: they belong to
// the package.
Carpetas CarpetasPara(const std::string& programa, const Entorno& entorno);

// Whether the game may keep its files in this folder. Its permissions must
// let someone write in it, and a trial file must be made and removed there:
// the trial alone would pass for root, who writes even where the
// permissions say no, and the permissions alone miss a read-only mount.
bool CarpetaEscribible(const std::string& carpeta);

// At each start: the player's folder and its preguntas/ made, and the
// shipped settings copied into it when the player has none yet. Nothing
// for a portable copy. False when there is no folder to write in: then
// `sinCarpeta` says why and `jugador` becomes the shipped folder.
bool PrepararCarpetaJugador(Carpetas& carpetas);

// The running program's folders, from its executable and the environment.
Carpetas CarpetasDelJuego();

// The folder of the sound module of the running program.
std::string CarpetaModulos();

}  // namespace ruletra
