// SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/consola.h"

namespace ruletra {

std::vector<std::string> ArgumentosDelPrograma(int argc, char** argv) {
  // With argc at 0 both ends meet at argv, so the list is empty, not a range beginning past its
  // end.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void EscribirTexto(std::FILE* salida, std::string_view texto) {
  std::fwrite(texto.data(), 1, texto.size(), salida);
}

}  // namespace ruletra
