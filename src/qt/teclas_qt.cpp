// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/teclas_qt.h"

namespace ruletra {

namespace {

// The keys of the main row's digits as X and Wayland number them (the
// evdev codes plus 8), the same in every layout: 1 to 9, then 0.
constexpr quint32 kEscaneo1 = 10;
constexpr quint32 kEscaneo0 = 19;

}  // namespace

int CodigoTecla(const QKeyEvent& e) {
  const int k = e.key();
  const bool teclado = e.modifiers() & Qt::KeypadModifier;
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return teclado ? 96 + (k - Qt::Key_0) : k;
  // A digit of the main row is that digit's key whatever Shift makes of it
  // ("!" in the US layout, "!" or "&" in the Spanish one), as the virtual
  // keys of Windows have it: the toolkit reports the shifted symbol.
  const quint32 escaneo = e.nativeScanCode();
  if (!teclado && escaneo >= kEscaneo1 && escaneo <= kEscaneo0) {
    return escaneo == kEscaneo0 ? Qt::Key_0 : Qt::Key_1 + int(escaneo - kEscaneo1);
  }
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    default:
      return 0;  // a key the game gives no meaning
  }
}

int EstadoMayus(Qt::KeyboardModifiers m) {
  int r = 0;
  if (m & Qt::ShiftModifier) r |= 1;
  if (m & Qt::ControlModifier) r |= 2;
  if (m & Qt::AltModifier) r |= 4;
  return r;
}

}  // namespace ruletra
