// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module's one entry point. The module defines it;
// ReproductorDiferido finds it by this name and calls it through a pointer
// of this very type, so the two cannot drift apart.
#pragma once

#include <QtGlobal>

#include "plataforma/reproductor.h"

extern "C" Q_DECL_EXPORT ruletra::Reproductor* ruletra_crear_reproductor();
