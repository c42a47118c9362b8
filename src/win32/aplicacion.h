// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the Windows program is made of, built in the right order.
#pragma once

#include "plataforma/carpetas.h"
#include "plataforma/ficheros.h"
#include "plataforma/generador.h"
#include "plataforma/reloj.h"
#include "shell/form1.h"
#include "win32/reproductor_win32.h"
#include "win32/ventanas_win32.h"
#include "win32/vista_form1.h"

namespace ruletra {

struct Aplicacion {
  explicit Aplicacion(const Carpetas& carpetas);
  // Runs the start-up; the window shows when the greeting is done. False
  // when the program ended there.
  [[nodiscard]] bool Iniciar();

  RelojSistema reloj;
  GeneradorXoshiro generador;
  Ficheros ficheros;
  ReproductorWin32 mediaPlayer1;
  ReproductorWin32 mp2;
  VentanasWin32 ventanas;
  Form1 form;
  VistaForm1 vista;
};

}  // namespace ruletra
