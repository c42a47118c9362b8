// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of Windows as the game reads them: a main-row digit is its digit
// whatever Shift and the layout make of it.
#include <gtest/gtest.h>
#include <windows.h>

#include "shell/teclas.h"
#include "win32/teclas_win.h"

namespace ruletra {
namespace {

TEST(TeclasWin, ElDigitoDeLaFilaPrincipalPorSuEscaneo) {
  const struct {
    unsigned vk;
    unsigned escaneo;
    bool extendida;
    int codigo;
  } casos[] = {
      {'1', 0x02, false, vbKey1},
      {'0', 0x0B, false, vbKey0},
      {'6', 0x07, false, vbKey6},
      // A layout whose digit key gives a symbol's virtual key.
      {VK_OEM_PLUS, 0x02, false, vbKey1},
      {VK_OEM_7, 0x05, false, '4'},
      // The keypad keeps its own keys, with NumLock and without.
      {VK_NUMPAD1, 0x4F, false, vbKeyNumpad1},
      {VK_END, 0x4F, false, vbKeyEnd},
      // Every other key is its virtual key.
      {'D', 0x20, false, vbKeyD},
      // The letters that tell the state of the game.
      {'Q', 0x10, false, vbKeyQ},
      {'F', 0x21, false, vbKeyF},
      {'P', 0x19, false, vbKeyP},
      {'C', 0x2E, false, vbKeyC},
      {VK_F5, 0x3F, false, vbKeyF5},
      {VK_UP, 0x48, true, vbKeyUp},
      {VK_RETURN, 0x1C, false, vbKeyReturn},
      {VK_RETURN, 0x1C, true, vbKeyReturn},  // the keypad's Enter
      {VK_OEM_2, 0x35, false, VK_OEM_2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.vk);
    EXPECT_EQ(CodigoTecla(c.vk, c.escaneo, c.extendida), c.codigo);
  }
}

TEST(TeclasWin, DelMensajeDeTeclado) {
  // lParam: the scan code in bits 16-23, the extended key in bit 24.
  EXPECT_EQ(CodigoTecla(WPARAM(VK_OEM_PLUS), LPARAM(0x02) << 16), vbKey1);
  EXPECT_EQ(CodigoTecla(WPARAM(VK_HOME), (LPARAM(0x47) << 16) | (LPARAM(1) << 24)), vbKeyHome);
  // An extended key with a digit's scan code is no digit.
  EXPECT_EQ(CodigoTecla(WPARAM(VK_VOLUME_DOWN), (LPARAM(0x2E) << 16) | (LPARAM(1) << 24)),
            VK_VOLUME_DOWN);
}

}  // namespace
}  // namespace ruletra
