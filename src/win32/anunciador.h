// SPDX-License-Identifier: GPL-3.0-or-later
// Delivers what the core's speech policy decided (plataforma/habla.h)
// through the screen reader that runs. The outputs are tried in order:
//
// - JAWS, when its main window (class JFWUI2) is there: its own automation
//   object (ProgID FreedomSci.JawsApi, SayString through IDispatch), which
//   JAWS installs; JAWS leaves UI Automation notifications unspoken. Made
//   the first time it is needed, released at exit.
// - A UI Automation notification (Windows 10 from version 1709) raised from
//   the announcer of the window that speaks: a child window with a provider
//   of the program's own. NVDA and Narrator speak these; an interrupting
//   announcement is MostRecent, one that waits is All.
//
// Where neither serves, the message area's text is all there is.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "plataforma/habla.h"

namespace ruletra {

// The class of the announcer child window of every top-level window.
inline constexpr wchar_t kClaseAnunciador[] = L"RuletraAnunciador";

// Makes the announcer of a top-level window: a child with no size and no
// place in the tab order. It goes with its window.
HWND CrearAnunciador(HWND ventana);

// One way to the screen reader.
class Salida {
 public:
  virtual ~Salida() = default;
  // Whether its reader runs now.
  virtual bool Sirve() = 0;
  // False: it could not; the next output is tried.
  virtual bool Decir(HWND ventana, const std::wstring& texto, Turno turno) = 0;
};

class Voz {
 public:
  // The program's only one.
  static Voz& Unica();
  // Says an announcement from a top-level window of the program.
  void Decir(HWND ventana, const Anuncio& anuncio);
  // Every output lets go of what it holds; before COM is closed at exit.
  void Liberar();

 private:
  Voz();
  std::vector<std::unique_ptr<Salida>> salidas_;  // in the order they are tried
};

}  // namespace ruletra
