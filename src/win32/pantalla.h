// SPDX-License-Identifier: GPL-3.0-or-later
// Sizes, fonts, colours and texts of the program's windows on this screen.
#pragma once

#include <windows.h>

#include <string>

namespace ruletra {

// Pixels at 96 dots per inch, on this screen.
int Px(int pixeles);
// A font of that face and size, made once for the whole run.
HFONT Letra(const wchar_t* cara, double puntos);
// The font of the system's message boxes.
HFONT LetraMensajes();
// The size a text takes in a font, broken into lines no wider than
// `ancho` (0: no limit).
SIZE MedirTexto(HFONT letra, const wchar_t* texto, int ancho);
// The whole text a window or control shows.
std::wstring TextoDe(HWND h);
// A control drawn in the selection colours (highlight background,
// highlight text): the answer to its WM_CTLCOLOR... message.
HBRUSH ColoresResaltados(HDC dc);

}  // namespace ruletra
