// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog window of the program: a standard dialog (class #32770, which
// screen readers know as a dialog and whose static texts they read when it
// opens), made from a template in memory, its controls made in code. The
// toolkit runs it modally (VentanasWin32::Ejecutar).
#pragma once

#include <windows.h>

#include <optional>

#include "plataforma/habla.h"

namespace ruletra {

// Posted to a window: say what it has left to say; put the focus where the
// core window has it.
inline constexpr UINT kMensajeAnunciar = WM_APP + 1;
inline constexpr UINT kMensajeFoco = WM_APP + 2;

class Dialogo {
 public:
  Dialogo() = default;
  virtual ~Dialogo();
  Dialogo(const Dialogo&) = delete;
  Dialogo& operator=(const Dialogo&) = delete;

  HWND Hwnd() const { return hwnd_; }
  // Makes the window, hidden, owned by `dueno` (none: a window of its own
  // in the task bar), with its controls.
  bool Crear(HWND dueno);
  // Whether it still runs.
  virtual bool Abierto() const = 0;
  // Made, not yet on screen: it fills itself.
  virtual void AntesDeMostrar() {}
  // It is on screen and active: the focus goes where it belongs.
  virtual void AlMostrar() {}
  // A message for the dialog or one of its controls, before the dialog
  // manager sees it; true: handled, nobody else gets it.
  virtual bool PreTraducir(MSG& m) { return false; }
  // What the window below had left to say when this one opened: said
  // first, once this one is active and has the focus.
  void Heredar(std::optional<Anuncio> anuncio);
  // The sentences of the core window shown, if it has one.
  virtual PorHablar* Habla() { return nullptr; }
  // What it has left to say, taken: the window below a new one.
  std::optional<Anuncio> TomarPendiente();

 protected:
  // Makes the controls and sizes the window.
  virtual void Construir() {}
  // The dialog procedure's answer; FALSE leaves the message to the system.
  virtual INT_PTR Mensaje(UINT msg, WPARAM wp, LPARAM lp) { return FALSE; }

  HWND Control(const wchar_t* clase, const wchar_t* texto, DWORD estilo, int id, int x, int y,
               int ancho, int alto, HFONT letra, DWORD extendido = 0);
  // The client area this size, centred over the owner (or the screen).
  void Colocar(int ancho, int alto);
  // Says what is left to say if the window is the active one; otherwise it
  // waits for its activation.
  void Hablar();
  virtual void AntesDeHablar() {}
  HWND dueno_ = nullptr;
  HWND hwnd_ = nullptr;

 private:
  std::optional<Anuncio> heredado_;
  static INT_PTR CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
};

// Whether a key message is the key held down, sent again.
inline bool Repetida(const MSG& m) { return (m.lParam >> 30) & 1; }
// Whether a message is meant for this window or one of its controls.
bool DeVentana(const MSG& m, HWND ventana);

}  // namespace ruletra
