// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: a caller that drops whether the game goes on after a
// modal window would carry on after the program was asked to end.
#include "plataforma/ventanas.h"

namespace ruletra {

void Mostrar(Ventanas& ventanas, Ventana& ventana) { ventanas.MostrarModal(ventana); }

}  // namespace ruletra
