// SPDX-License-Identifier: GPL-3.0-or-later
// The module with Qt Multimedia in it: the program loads it from its own
// folder when it first needs a sound.
#include "qt/sonido/modulo.h"

#include "qt/reproductor_qt.h"

ruletra::Reproductor* ruletra_crear_reproductor() { return new ruletra::ReproductorQt(); }
