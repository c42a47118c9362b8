// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the game runs on, handed to the main window when it is built.
#pragma once

#include <string>

#include "plataforma/carpetas.h"
#include "plataforma/ficheros.h"
#include "plataforma/generador.h"
#include "plataforma/reloj.h"
#include "plataforma/reproductor.h"
#include "plataforma/ventanas.h"

namespace ruletra {

struct Plataforma {
  Ventanas& ventanas;
  Reproductor& mediaPlayer1;  // the dice
  Reproductor& mp2;           // the applause
  const Reloj& reloj;
  Generador& generador;
  Ficheros& ficheros;
  std::string carpeta;  // the settings, the saved games and the player's own packs
  // What the game ships (preguntas/, sonidos/) when it lies elsewhere, as in
  // an installed game; empty, the same folder as `carpeta`.
  std::string datos = {};
  // No player's folder could be made: `carpeta` is the shipped one, read
  // for its settings, and the game writes nothing (a save says why).
  std::optional<SinCarpeta> sinCarpeta = {};
};

// The folder of the running executable.
std::string CarpetaPrograma();

}  // namespace ruletra
