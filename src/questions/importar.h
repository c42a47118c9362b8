// SPDX-License-Identifier: GPL-3.0-or-later
// Question packs from the tools teachers write questions in: a spreadsheet
// saved as CSV, Moodle's GIFT (its multiple-choice questions) and the Aiken
// format, made into a .tgf the game reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "questions/comprobador.h"
#include "questions/consejos.h"

namespace ruletra {

enum class Formato { Csv, Gift, Aiken };

// What a source gave: the questions it holds, each with the line it starts
// at, and each line it could not use, with why.
struct Importacion {
  std::vector<PreguntaPaquete> preguntas;
  std::vector<Problema> problemas;
};

// The game takes an option from a digit key, 1 to 9.
inline constexpr int kMaxOpcionesImportadas = 9;

// From the lines of the source, UTF-8, without their line ends.
Importacion ImportarCsv(const std::vector<std::string>& lineas);
Importacion ImportarGift(const std::vector<std::string>& lineas);
Importacion ImportarAiken(const std::vector<std::string>& lineas);

// The format by the file's extension (.csv, .tsv, .gift, .aiken), or else
// by what its lines look like; none when it cannot be told.
std::optional<Formato> FormatoDe(const std::string& ruta, const std::vector<std::string>& lineas);
std::optional<Formato> FormatoPorNombre(const std::string& nombre);  // "csv", "gift", "aiken"

// Adds a question read from a source after making its texts fit a .tgf
// line (a line break or a tab becomes a space); or, when the game could
// not ask it, its problem.
void AnadirImportada(Importacion& importacion, PreguntaPaquete p);

// The .tgf text of the questions (UTF-8, CR LF).
std::string TextoTgf(const std::vector<PreguntaPaquete>& preguntas);

// The whole work of ruletra-importar: reads `origen`, writes `destino`
// (only if it does not exist, unless `sobrescribir`) with the questions it
// could use. `error` is set, and nothing written, when there is nothing to
// write or it cannot be written; `utf8` tells the encoding written.
struct ResultadoImportacion {
  Importacion importacion;
  std::string error;
  bool escrito = false;
  bool utf8 = false;
};
ResultadoImportacion ImportarFichero(const std::string& origen, const std::string& destino,
                                     std::optional<Formato> formato, bool sobrescribir);

}  // namespace ruletra
