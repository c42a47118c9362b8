// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the real program is made of, built in the right order. The
// program's main and the window tests both start the game through it.
#pragma once

#include <QString>
#include <memory>

#include "plataforma/carpetas.h"
#include "plataforma/ficheros.h"
#include "plataforma/generador.h"
#include "plataforma/reloj.h"
#include "qt/reproductor_diferido.h"
#include "qt/reproductor_qt.h"
#include "qt/ventanas_qt.h"
#include "qt/vista_form1.h"
#include "qt/vista_modal.h"
#include "shell/form1.h"

namespace ruletra {

// Spanish for the toolkit's own texts, whatever the machine's locale; false,
// told on standard error, when the translation is not there.
bool CargarTraducciones();

struct Aplicacion {
  // Everything in one folder, as a portable copy that can be written.
  explicit Aplicacion(const std::string& carpeta);
  explicit Aplicacion(const Carpetas& carpetas);
  // Runs the start-up; the window shows when the greeting is done. False
  // when the program ended during it: the window never shows.
  [[nodiscard]] bool Iniciar();

  RelojSistema reloj;
  GeneradorXoshiro generador;
  Ficheros ficheros;
  ReproductorDiferido mediaPlayer1;
  ReproductorDiferido mp2;
  VentanasQt ventanas;
  Form1 form;
  VistaForm1 vista;
};

}  // namespace ruletra
