// SPDX-License-Identifier: GPL-3.0-or-later
// The view of each dialog of the game.
#pragma once

#include <memory>

#include "plataforma/ventana.h"

namespace ruletra {

class VistaModal;

std::unique_ptr<VistaModal> CrearVista(Ventana& ventana);

}  // namespace ruletra
