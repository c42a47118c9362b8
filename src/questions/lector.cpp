// SPDX-License-Identifier: GPL-3.0-or-later
#include "questions/lector.h"

#include <algorithm>
#include <cstdio>

#include "plataforma/texto.h"

namespace ruletra {

namespace {

// A UTF-8 continuation byte starts no character.
bool Continuacion(char c) { return (uint8_t(c) & 0xC0) == 0x80; }

}  // namespace

size_t ContarCaracteres(std::string_view texto) {
  size_t n = 0;
  for (char c : texto) {
    // Counts lead bytes, so "ñ" (C3 B1) adds one, not two.
    if (!Continuacion(c)) ++n;
  }
  return n;
}

std::string DesdeCaracter(std::string_view texto, size_t k) {
  size_t i = 0;
  // With k = 3 two characters are skipped, so "q>Año" gives "Año"; a k past the end gives an empty
  // text.
  for (size_t saltados = 1; saltados < k && i < texto.size(); ++saltados) {
    ++i;
    while (i < texto.size() && Continuacion(texto[i])) ++i;
  }
  return std::string(texto.substr(i));
}

int NumeroRespuesta(std::string_view linea) {
  // Starts past the two marker bytes; a shorter line falls through to -1.
  size_t i = 2;
  while (i < linea.size() && (linea[i] == ' ' || linea[i] == '\t')) ++i;
  if (i >= linea.size() || linea[i] < '0' || linea[i] > '9') return -1;
  long long n = 0;
  // Stops at the first non-digit: "a>12 text" gives 12.
  for (; i < linea.size() && linea[i] >= '0' && linea[i] <= '9'; ++i) {
    // Past any count of options a file can hold: it only has to stay wrong.
    n = std::min(n * 10 + (linea[i] - '0'), 1000000000LL);
  }
  return int(n);
}

std::string ClavePregunta(int64_t posicion) {
  // Room for 16 hexadecimal digits, the bracket and the terminator; 255 becomes "FF]".
  char hex[24];
  std::snprintf(hex, sizeof hex, "%llX]", static_cast<unsigned long long>(posicion));
  return hex;
}

bool TextoLargo(std::string_view texto, bool cortada) {
  // Characters never outnumber bytes, so a text within the limit in bytes needs no counting.
  return cortada ||
         (texto.size() > kLargoMaximoTexto && ContarCaracteres(texto) > kLargoMaximoTexto);
}

Bloque LeerBloque(Ficheros& ficheros, int numero) {
  LectorBloque lector;
  // The header is already consumed, so Pregunta stays empty here.
  while (!ficheros.Eof(numero)) {
    bool cortada = false;
    const std::string linea = ficheros.LeerLinea(numero, kLargoMaximoLinea, cortada);
    if (!lector.Anadir(linea, cortada)) break;
  }
  return lector.bloque;
}

}  // namespace ruletra
