// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: a caller that drops whether the game goes on after a
// deck call (each may show a box) would carry on after the program was
// asked to end. LLAMADA picks the call.
#include "questions/dialog1.h"

namespace ruletra {

void Llamar(Dialog1& d) {
#if LLAMADA == 1
  d.ContarPreguntas();
#elif LLAMADA == 2
  d.AbrirFicheroPreguntas(false, true);
#else
  d.SiguientePregunta();
#endif
}

}  // namespace ruletra
