// SPDX-License-Identifier: GPL-3.0-or-later
// What a console program (ruletra-comprobar) needs of the system: its
// arguments and its output, both UTF-8 as every text of the game.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace ruletra {

// The program's arguments after its own name, in UTF-8. On Windows they
// come from the wide command line, so that a name of any language reaches
// the program whole, not as the system's code page spells it.
std::vector<std::string> ArgumentosDelPrograma(int argc, char** argv);

// Writes UTF-8 text to `salida` (stdout or stderr). On a Windows console it
// goes as characters, whatever the console's code page, which is left as
// the player had it; anywhere else, a pipe or a file, as UTF-8 bytes (line
// ends as the system writes them: CR LF on Windows).
void EscribirTexto(std::FILE* salida, std::string_view texto);

}  // namespace ruletra
