// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/teclas_win.h"

#include <windows.h>

#include "shell/teclas.h"

namespace ruletra {

namespace {

// The scan codes of the main row's digits, the same in every layout: 1 to
// 9, then 0.
constexpr unsigned kEscaneo1 = 0x02;
constexpr unsigned kEscaneo0 = 0x0B;

}  // namespace

int CodigoTecla(unsigned vk, unsigned escaneo, bool extendida) {
  if (!extendida && escaneo >= kEscaneo1 && escaneo <= kEscaneo0) {
    return escaneo == kEscaneo0 ? vbKey0 : vbKey1 + int(escaneo - kEscaneo1);
  }
  return int(vk);
}

int CodigoTecla(unsigned long long wParam, long long lParam) {
  const unsigned escaneo = unsigned(lParam >> 16) & 0xFF;
  const bool extendida = (lParam >> 24) & 1;
  return CodigoTecla(unsigned(wParam), escaneo, extendida);
}

int EstadoMayus() {
  int r = 0;
  if (GetKeyState(VK_SHIFT) < 0) r |= vbShiftMask;
  if (GetKeyState(VK_CONTROL) < 0) r |= vbCtrlMask;
  if (GetKeyState(VK_MENU) < 0) r |= vbAltMask;
  return r;
}

}  // namespace ruletra
