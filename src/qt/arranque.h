// SPDX-License-Identifier: GPL-3.0-or-later
// What ruletra does before its window opens: the command line, and a
// display to open the window on.
#pragma once

#include "plataforma/carpetas.h"

namespace ruletra {

// --help and --version answer on the terminal; anything else on the command
// line is refused with a Spanish error, since the game reads none. Gives
// the exit status when the program ends here, or -1 to start the game.
int AtenderLineaDeOrdenes(int argc, char** argv, const Carpetas& carpetas, const char* version);

// While one lives, a display that cannot be opened is told in Spanish and
// ends the program with status 1, in place of Qt's own words and an abort.
// What Qt says meanwhile is held back and written when it goes.
class VigiaPantalla {
 public:
  VigiaPantalla();
  ~VigiaPantalla();
  VigiaPantalla(const VigiaPantalla&) = delete;
  VigiaPantalla& operator=(const VigiaPantalla&) = delete;
};

}  // namespace ruletra
