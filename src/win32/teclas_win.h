// SPDX-License-Identifier: GPL-3.0-or-later
// Key messages of Windows as the virtual-key codes and Shift, Ctrl and Alt
// bits the game reads.
#pragma once

namespace ruletra {

// The code of a key from its message: the virtual key, except that a digit
// of the main row is that digit's key in every layout (its scan code says
// which), whatever Shift or the layout make of it.
int CodigoTecla(unsigned vk, unsigned escaneo, bool extendida);
// The same, from the message's wParam and lParam.
int CodigoTecla(unsigned long long wParam, long long lParam);
// Shift 1, Ctrl 2, Alt 4, as they are while the message is handled.
int EstadoMayus();

}  // namespace ruletra
