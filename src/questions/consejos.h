// SPDX-License-Identifier: GPL-3.0-or-later
// Advice for the writer of a question pack: what lets a player guess an
// answer without knowing it (a pattern of the whole pack, or one question
// that gives itself or another away), apart from what the game cannot use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ruletra {

// A question the game can ask, as the pack holds it.
struct PreguntaPaquete {
  int linea = 0;  // of its header, from 1
  std::string pregunta;
  std::vector<std::string> opciones;  // trimmed, from 0
  int correcta = 0;                   // index into opciones
  std::string comentario;
};

struct Consejo {
  int linea = 0;
  std::string texto;
};

struct InformeConsejos {
  std::vector<Consejo> porPregunta;  // sorted by line
  std::vector<std::string> resumen;  // how the pack compares with chance
  int patrones = 0;                  // pack patterns past chance
  int Total() const { return int(porPregunta.size()) + patrones; }
};

// Advice is for packs written by hand; a bigger one is not read again
// (nor kept in memory) for it.
inline constexpr int kMaxPreguntasConsejos = 20000;

// Lower case, accents dropped, every run of other than letters and digits
// one space, trimmed: how two texts are compared.
std::string Normalizar(std::string_view utf8);

// The questions the game can ask, in file order; false if the file cannot
// be read.
bool LeerPreguntas(const std::string& ruta, std::vector<PreguntaPaquete>& preguntas);

InformeConsejos Aconsejar(const std::vector<PreguntaPaquete>& preguntas);

// The advice as the checker prints it, one line each, after the file's
// name: per question with its line, then the summary.
std::vector<std::string> LineasDeConsejos(const std::string& ruta, const InformeConsejos& informe);

}  // namespace ruletra
