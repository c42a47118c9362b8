// SPDX-License-Identifier: GPL-3.0-or-later
#include "guion_win32.h"

namespace ruletra::prueba {

namespace {
// A timer without a window hands Tic no pointer of ours, so it finds the script here.
GuionWin32* gActivo = nullptr;
}

GuionWin32::GuionWin32(std::vector<Paso> pasos) : pasos_(std::move(pasos)) {
  gActivo = this;
  // Ticks arrive only while this thread dispatches messages, as a modal loop does.
  temporizador_ = SetTimer(nullptr, 0, 40, Tic);
}

GuionWin32::~GuionWin32() {
  KillTimer(nullptr, temporizador_);
  if (gActivo == this) gActivo = nullptr;
}

void CALLBACK GuionWin32::Tic(HWND, UINT, UINT_PTR, DWORD) {
  GuionWin32* g = gActivo;
  if (!g || g->Terminado()) return;
  // A step may open a box of its own, whose loop runs the next steps.
  const size_t paso = g->siguiente_;
  // Moved on before the call, so ticks inside a nested box run the next step, not this one again.
  g->siguiente_ = paso + 1;
  const bool hecho = g->pasos_[paso](GetActiveWindow());
  // A false step is retried next tick, unless the script is gone or nested ticks moved it on.
  if (gActivo == g && !hecho && g->siguiente_ == paso + 1) g->siguiente_ = paso;
}

void Pulsar(UINT vk, bool repetida) {
  HWND f = GetFocus();
  const LPARAM escaneo = LPARAM(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
  // Bit 30 says the key was already down: a repeat.
  PostMessageW(f, WM_KEYDOWN, vk, escaneo | 1 | (repetida ? LPARAM(1) << 30 : 0));
  PostMessageW(f, WM_KEYUP, vk, escaneo | 1 | (LPARAM(1) << 30) | (LPARAM(1) << 31));
}

// Text beyond 4095 characters is cut.
std::wstring TextoDe(HWND ventana, int id) {
  HWND h = id ? GetDlgItem(ventana, id) : ventana;
  if (!h) return L"<no hay>";
  wchar_t t[4096] = {};
  GetWindowTextW(h, t, 4096);
  return t;
}

bool Mostrado(HWND ventana, int id) {
  HWND h = GetDlgItem(ventana, id);
  return h && (GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE);
}

bool Titulo(HWND activa, const wchar_t* titulo) { return activa && TextoDe(activa) == titulo; }

}  // namespace ruletra::prueba
