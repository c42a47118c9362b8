// SPDX-License-Identifier: GPL-3.0-or-later
// The game on Windows: the core with the Win32 toolkit, its views and its
// sounds.
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <objbase.h>

#include "plataforma/carpetas.h"
#include "win32/anunciador.h"
#include "win32/aplicacion.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The lists' tooltips, and the annotations the screen reader reads.
  INITCOMMONCONTROLSEX controles{sizeof controles, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controles);
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));

  ruletra::Carpetas carpetas = ruletra::CarpetasDelJuego();
  // The player's folder is made at the first start, with the shipped settings.
  ruletra::PrepararCarpetaJugador(carpetas);
  {
    ruletra::Aplicacion juego(carpetas);
    if (juego.Iniciar()) juego.ventanas.Bucle();
  }
  // JAWS's automation object goes before COM does.
  ruletra::Voz::Unica().Liberar();
  if (com) CoUninitialize();
  return 0;
}
