// SPDX-License-Identifier: GPL-3.0-or-later
// Qt key events to the virtual-key codes the game reads.
#pragma once

#include <QKeyEvent>

namespace ruletra {

int CodigoTecla(const QKeyEvent& e);
int EstadoMayus(Qt::KeyboardModifiers m);

}  // namespace ruletra
