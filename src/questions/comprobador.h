// SPDX-License-Identifier: GPL-3.0-or-later
// What a question file holds that the game could not use, line by line:
// the tool for the people who write question packs.
#pragma once

#include <string>
#include <vector>

namespace ruletra {

struct Problema {
  int linea = 0;  // from 1
  std::string texto;
};

struct InformeFichero {
  bool legible = true;  // the file could be read at all
  int preguntas = 0;    // questions the game can ask
  std::vector<Problema> problemas;
};

// Problems of one kind listed one by one; the rest are counted in a line
// at the end.
inline constexpr int kMaxPorTipo = 50;

// Reads the file the way the game's reader does and reports its problems.
InformeFichero ComprobarFichero(const std::string& ruta);

}  // namespace ruletra
