// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the real Windows windows from within their own modal loops: each
// step runs on a timer while the window it is for is the active one, as a
// player's keys come while a box or dialog waits.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace ruletra::prueba {

class GuionWin32 {
 public:
  // A step looks at the active window; true when it has done its part.
  using Paso = std::function<bool(HWND activa)>;
  explicit GuionWin32(std::vector<Paso> pasos);
  ~GuionWin32();
  GuionWin32(const GuionWin32&) = delete;
  GuionWin32& operator=(const GuionWin32&) = delete;

  bool Terminado() const { return siguiente_ >= pasos_.size(); }

 private:
  static void CALLBACK Tic(HWND, UINT, UINT_PTR, DWORD);
  std::vector<Paso> pasos_;
  size_t siguiente_ = 0;
  UINT_PTR temporizador_ = 0;
};

// A key pressed on the control that has the focus, as the system sends it;
// `repetida`: the key held down, sent again.
void Pulsar(UINT vk, bool repetida = false);
// The text of a window or of one of its controls (by ID).
std::wstring TextoDe(HWND ventana, int id = 0);
// Whether a control is shown (its own style, whatever its window).
bool Mostrado(HWND ventana, int id);
// The active window's title is this one.
bool Titulo(HWND activa, const wchar_t* titulo);

}  // namespace ruletra::prueba
