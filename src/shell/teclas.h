// SPDX-License-Identifier: GPL-3.0-or-later
// Virtual-key codes and modifier bits, as the board and the dialogs read them.
#pragma once

namespace ruletra {

enum Tecla : int {
  vbKeyBack = 8,
  vbKeyTab = 9,
  vbKeyReturn = 13,
  vbKeyEscape = 27,
  vbKeySpace = 32,
  vbKeyPageUp = 33,
  vbKeyPageDown = 34,
  vbKeyEnd = 35,
  vbKeyHome = 36,
  vbKeyLeft = 37,
  vbKeyUp = 38,
  vbKeyRight = 39,
  vbKeyDown = 40,
  vbKeyDelete = 46,
  vbKey0 = 48,
  vbKey1 = 49,
  vbKey6 = 54,
  vbKey9 = 57,
  vbKeyA = 65,
  vbKeyC = 67,
  vbKeyD = 68,
  vbKeyE = 69,
  vbKeyF = 70,
  vbKeyG = 71,
  vbKeyO = 79,
  vbKeyP = 80,
  vbKeyQ = 81,
  vbKeyV = 86,
  vbKeyNumpad0 = 96,
  vbKeyNumpad1 = 97,
  vbKeyNumpad9 = 105,
  vbKeyF1 = 112,
  vbKeyF2 = 113,
  vbKeyF3 = 114,
  vbKeyF4 = 115,
  vbKeyF5 = 116,
};

enum Mayus : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

}  // namespace ruletra
