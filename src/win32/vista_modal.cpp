// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/vista_modal.h"

#include <string>

#include "win32/pantalla.h"
#include "win32/texto_win.h"

namespace ruletra {

VistaModal::VistaModal(Ventana& ventana) : ventana_(ventana) {
  ventana_.AlCambiar = [this] { Cambio(); };
}

VistaModal::~VistaModal() { ventana_.AlCambiar = nullptr; }

bool VistaModal::Activo() const {
  return hwnd_ && IsWindowVisible(hwnd_) && GetActiveWindow() == hwnd_;
}

void VistaModal::Cambio() {
  // A hidden core window ends the loop; nothing more is shown of it.
  if (!hwnd_ || !ventana_.Visible) return;
  Actualizar();
  if (!ventana_.Habla.Vacio() && !anuncioProgramado_) {
    // Said when the key that asked for it has been handled.
    anuncioProgramado_ = true;
    PostMessageW(hwnd_, kMensajeAnunciar, 0, 0);
  }
}

void VistaModal::AntesDeMostrar() {
  // Filled before it shows; what the window said while it filled itself is
  // said once it is up.
  Cambio();
}

void VistaModal::AlMostrar() { AplicarFoco(); }

INT_PTR VistaModal::Mensaje(UINT msg, WPARAM wp, LPARAM lp) {
  if (const INT_PTR r = MensajeVista(msg, wp, lp)) return r;
  switch (msg) {
    case WM_CLOSE:
      // The core window decides; it hides itself when it lets go.
      ventana_.SolicitarCierre();
      return TRUE;
    case WM_COMMAND:
      // Enter and Esc outside a button press nothing: no button is the
      // default or the cancel button.
      return LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL;
    case WM_ACTIVATE:
      // Coming back, the focus goes to the control the core window has it
      // on, not to the one the dialog manager would choose (the first, at
      // the first showing): the core follows every move of the focus.
      if (LOWORD(wp) == WA_INACTIVE) return FALSE;
      if (ventana_.Visible) AplicarFoco();
      PostMessageW(hwnd_, kMensajeFoco, 0, 0);
      return TRUE;
    case kMensajeFoco:
      if (Activo() && ventana_.Visible) AplicarFoco();
      return TRUE;
  }
  return FALSE;
}

}  // namespace ruletra
