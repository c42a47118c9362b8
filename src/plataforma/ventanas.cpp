// SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/ventanas.h"

#include "plataforma/ventana.h"

namespace ruletra {

// Opens the window and runs it modally, testing Visible and Terminando again because Activar may
// change either.
bool Ventanas::MostrarModal(Ventana& ventana) {
  if (Terminando()) return false;
  ventana.Abrir();
  if (ventana.Visible && !Terminando()) EjecutarModal(ventana);
  ventana.Visible = false;
  return !Terminando();
}

}  // namespace ruletra
