// SPDX-License-Identifier: GPL-3.0-or-later
// The Aiken format: the question on a line, then one line per option ("A."
// or "A)" and its text), then "ANSWER: A"; blank lines between questions.
#include "plataforma/texto.h"
#include "questions/importar.h"

namespace ruletra {

namespace {

// "B. text" or "B) text": the letter, and the text after it.
bool Opcion(std::string_view l, char& letra, std::string& texto) {
  if (l.size() < 2) return false;
  const char c = char(std::toupper(static_cast<unsigned char>(l[0])));
  if (c < 'A' || c > 'Z' || (l[1] != '.' && l[1] != ')')) return false;
  if (l.size() > 2 && l[2] != ' ' && l[2] != '\t') return false;
  letra = c;
  texto = Recortar(l.substr(2));
  return true;
}

bool Respuesta(std::string_view l, std::string& valor) {
  if (Mayusculas(l.substr(0, 7)) != "ANSWER:") return false;
  valor = Mayusculas(Recortar(l.substr(7)));
  return true;
}

}  // namespace

Importacion ImportarAiken(const std::vector<std::string>& lineas) {
  Importacion imp;
  PreguntaPaquete p;
  std::string letras;  // of the options so far
  bool abierta = false;
  auto Mal = [&](int linea, std::string texto) {
    imp.problemas.push_back({linea, std::move(texto)});
  };
  for (size_t i = 0; i < lineas.size(); ++i) {
    const std::string l = Recortar(lineas[i]);
    const int numero = int(i) + 1;
    if (l.empty()) continue;
    char letra = 0;
    std::string texto, valor;
    if (Respuesta(l, valor)) {
      if (!abierta) {
        Mal(numero, "una línea ANSWER: sin pregunta antes");
        continue;
      }
      abierta = false;
      const size_t k = valor.size() == 1 ? letras.find(valor[0]) : std::string::npos;
      if (k == std::string::npos) {
        Mal(p.linea, "la respuesta («" + valor + "») de la línea " + std::to_string(numero) +
                         " no es la letra de ninguna opción");
        continue;
      }
      p.correcta = int(k);
      AnadirImportada(imp, std::move(p));
      continue;
    }
    if (abierta && Opcion(l, letra, texto)) {
      if (letras.find(letra) != std::string::npos) {
        Mal(numero, std::string("la letra ") + letra + " ya es de otra opción de esta pregunta");
        continue;
      }
      letras += letra;
      p.opciones.push_back(texto);
      continue;
    }
    if (abierta && letras.empty()) {
      // A question written on more than one line.
      p.pregunta += " " + l;
      continue;
    }
    if (abierta) Mal(p.linea, "falta la línea ANSWER: con la letra de la respuesta correcta");
    p = PreguntaPaquete{};
    p.linea = numero;
    p.pregunta = l;
    letras.clear();
    abierta = true;
  }
  if (abierta) Mal(p.linea, "falta la línea ANSWER: con la letra de la respuesta correcta");
  return imp;
}

}  // namespace ruletra
