// SPDX-License-Identifier: GPL-3.0-or-later
// A spreadsheet saved as CSV: one question a row, its question, options,
// right option and comment in columns, with a row of column names or
// without. The separator is the one a spreadsheet writes (a comma, a
// semicolon where the comma is the decimal mark, a tab), told from the
// file; a quoted field may hold separators, quotes ("") and line breaks.
#include <algorithm>
#include <array>

#include "plataforma/texto.h"
#include "questions/importar.h"

namespace ruletra {

namespace {

struct Registro {
  int linea = 0;  // where it starts, from 1
  std::vector<std::string> campos;
  bool Vacio() const {
    return std::all_of(campos.begin(), campos.end(),
                       [](const std::string& c) { return Recortar(c).empty(); });
  }
};

// The records of the lines with separator `sep`; a quote left open runs to
// the end of the file and is reported.
std::vector<Registro> Registros(const std::vector<std::string>& lineas, char sep,
                                std::vector<Problema>* problemas) {
  std::vector<Registro> r;
  size_t i = 0;
  while (i < lineas.size()) {
    Registro reg;
    reg.linea = int(i) + 1;
    std::string campo;
    bool entre = false;           // inside quotes
    bool entrecomillado = false;  // this field started with a quote
    std::string_view l = lineas[i];
    size_t k = 0;
    for (;;) {
      if (k >= l.size()) {
        if (entre && i + 1 < lineas.size()) {
          // A line break inside the quotes belongs to the field.
          campo += '\n';
          l = lineas[++i];
          k = 0;
          continue;
        }
        break;
      }
      const char c = l[k++];
      if (entre) {
        if (c == '"') {
          if (k < l.size() && l[k] == '"') {
            campo += '"';
            ++k;
          } else {
            entre = false;
          }
        } else {
          campo += c;
        }
      } else if (c == sep) {
        reg.campos.push_back(std::move(campo));
        campo.clear();
        entrecomillado = false;
      } else if (c == '"' && !entrecomillado && Recortar(campo).empty()) {
        campo.clear();
        entre = entrecomillado = true;
      } else {
        campo += c;
      }
    }
    reg.campos.push_back(std::move(campo));
    ++i;
    if (entre) {
      if (problemas) {
        problemas->push_back(
            {reg.linea, "unas comillas abiertas en esta línea no se cierran hasta el final"});
      }
      break;
    }
    if (!reg.Vacio()) r.push_back(std::move(reg));
  }
  return r;
}

// The separator that gives most rows of four columns or more (a question,
// two options and the right one), then most rows of the same width.
char Separador(const std::vector<std::string>& lineas) {
  char mejor = ',';
  std::pair<size_t, size_t> puntos{0, 0};
  for (const char sep : {'\t', ';', ','}) {
    const auto regs = Registros(lineas, sep, nullptr);
    std::vector<size_t> anchos;
    for (const auto& r : regs) anchos.push_back(r.campos.size());
    const size_t anchas =
        size_t(std::count_if(anchos.begin(), anchos.end(), [](size_t a) { return a >= 4; }));
    size_t iguales = 0;
    for (const size_t a : anchos) {
      iguales = std::max(iguales, size_t(std::count(anchos.begin(), anchos.end(), a)));
    }
    const std::pair<size_t, size_t> p{anchas, iguales};
    if (p > puntos) {
      puntos = p;
      mejor = sep;
    }
  }
  return mejor;
}

enum class Columna { Pregunta, Opcion, Correcta, Comentario, Nada };

bool Empieza(const std::string& s, std::initializer_list<const char*> inicios) {
  return std::any_of(inicios.begin(), inicios.end(),
                     [&](const char* i) { return s.rfind(i, 0) == 0; });
}

Columna NombreDeColumna(const std::string& celda) {
  const std::string n = Normalizar(celda);
  if (n.empty()) return Columna::Nada;
  if (Empieza(n, {"pregunta", "question", "enunciado"})) return Columna::Pregunta;
  if (n.find("correct") != std::string::npos || n == "respuesta" || n == "answer" ||
      n == "solucion" || n == "clave" || n == "right answer") {
    return Columna::Correcta;
  }
  if (Empieza(n, {"comentario", "nota", "explicacion", "observacion", "comment", "feedback",
                  "retroalimentacion"})) {
    return Columna::Comentario;
  }
  // What other quiz sheets keep beside the options.
  if (Empieza(n,
              {"tiempo", "time", "limite", "puntos", "puntuacion", "points", "score", "categoria",
               "category", "tema", "dificultad", "difficulty", "imagen", "image"}) ||
      n == "id" || n == "n" || n == "numero") {
    return Columna::Nada;
  }
  return Columna::Opcion;
}

struct Disposicion {
  int pregunta = 0;
  std::vector<int> opciones;
  int correcta = -1;
  int comentario = -1;
};

std::string Celda(const Registro& r, int c) {
  return c >= 0 && size_t(c) < r.campos.size() ? r.campos[size_t(c)] : std::string();
}

// Which of the options the right-answer cell names: one's text, its number
// (1 the first option column) or its letter (A the first).
int Correcta(const std::string& celda, const std::vector<std::string>& opciones) {
  const std::string n = Normalizar(celda);
  if (n.empty()) return -1;
  for (size_t k = 0; k < opciones.size(); ++k) {
    if (Normalizar(opciones[k]) == n) return int(k);
  }
  if (std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
      n.size() <= 2) {
    const int k = std::stoi(n) - 1;
    return k >= 0 && size_t(k) < opciones.size() ? k : -1;
  }
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') {
    const size_t k = size_t(n[0] - 'a');
    return k < opciones.size() ? int(k) : -1;
  }
  return -1;
}

std::vector<std::string> OpcionesDe(const Registro& r, const Disposicion& d) {
  std::vector<std::string> o;
  for (const int c : d.opciones) o.push_back(Celda(r, c));
  return o;
}

}  // namespace

Importacion ImportarCsv(const std::vector<std::string>& lineas) {
  Importacion imp;
  auto regs = Registros(lineas, Separador(lineas), &imp.problemas);
  if (regs.empty()) return imp;
  size_t ancho = 0;
  for (const auto& r : regs) ancho = std::max(ancho, r.campos.size());
  // Columns empty in every row (a spreadsheet may write some past the
  // last one used) are not counted.
  while (ancho > 0 && std::all_of(regs.begin(), regs.end(), [&](const Registro& r) {
           return Recortar(Celda(r, int(ancho) - 1)).empty();
         })) {
    --ancho;
  }

  Disposicion d;
  bool cabecera = false;
  {
    Disposicion porNombre;
    porNombre.pregunta = -1;
    for (size_t c = 0; c < regs[0].campos.size(); ++c) {
      switch (NombreDeColumna(regs[0].campos[c])) {
        case Columna::Pregunta:
          if (porNombre.pregunta < 0) porNombre.pregunta = int(c);
          break;
        case Columna::Correcta:
          if (porNombre.correcta < 0) porNombre.correcta = int(c);
          break;
        case Columna::Comentario:
          if (porNombre.comentario < 0) porNombre.comentario = int(c);
          break;
        case Columna::Opcion:
          porNombre.opciones.push_back(int(c));
          break;
        case Columna::Nada:
          break;
      }
    }
    if (porNombre.pregunta >= 0 && porNombre.correcta >= 0) {
      cabecera = true;
      d = porNombre;
    }
  }
  if (!cabecera) {
    // Question, options, right one and comment; or without the comment.
    // The one whose right-answer column names an option in more rows.
    auto Contar = [&](const Disposicion& x) {
      return std::count_if(regs.begin(), regs.end(), [&](const Registro& r) {
        return Correcta(Celda(r, x.correcta), OpcionesDe(r, x)) >= 0;
      });
    };
    Disposicion con, sin;
    for (int c = 1; c + 2 < int(ancho); ++c) con.opciones.push_back(c);
    con.correcta = int(ancho) - 2;
    con.comentario = int(ancho) - 1;
    for (int c = 1; c + 1 < int(ancho); ++c) sin.opciones.push_back(c);
    sin.correcta = int(ancho) - 1;
    d = ancho >= 5 && Contar(con) >= Contar(sin) ? con : sin;
  }

  for (size_t i = cabecera ? 1 : 0; i < regs.size(); ++i) {
    const Registro& r = regs[i];
    PreguntaPaquete p;
    p.linea = r.linea;
    p.pregunta = Celda(r, d.pregunta);
    p.opciones = OpcionesDe(r, d);
    p.comentario = Celda(r, d.comentario);
    const std::string correcta = Recortar(Celda(r, d.correcta));
    p.correcta = Correcta(correcta, p.opciones);
    if (p.correcta < 0 && !Recortar(p.pregunta).empty()) {
      imp.problemas.push_back(
          {r.linea, correcta.empty() ? "no dice cuál es la respuesta correcta"
                                     : "la respuesta correcta («" + correcta +
                                           "») no es ninguna de las opciones, ni su número, ni "
                                           "su letra"});
      continue;
    }
    AnadirImportada(imp, std::move(p));
  }
  return imp;
}

}  // namespace ruletra
