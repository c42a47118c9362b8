// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz targets run the game on the tests' scripted platform (guion.h),
// in a program folder of the process's own under the temporary folder; a
// broken rule aborts, so that the fuzzer keeps the input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "doble/guion.h"
#include "plataforma/ficheros.h"
#include "shell/form1.h"

namespace ruletra::fuzz {

// A broken rule: told on stderr, then abort(), which the fuzzer reports with
// the input that did it.
[[noreturn]] void Violacion(const std::string& que);

// The message is built only when the rule is broken.
#define EXIGIR(condicion, mensaje)                         \
  do {                                                     \
    if (!(condicion)) ::ruletra::fuzz::Violacion(mensaje); \
  } while (0)

// The shared scripted platform: boxes answered from the input's queues,
// Yes/No with No, input boxes cancelled once their names run out.
using prueba::Caja;
using prueba::EscribirFichero;
using prueba::LeerFichero;

// One game on this platform in the given program folder.
struct Mundo {
  explicit Mundo(const std::string& carpeta, uint64_t semilla = 1);
  prueba::VentanasGuion ventanas;
  prueba::RelojPrueba reloj;
  prueba::GeneradorPrueba generador;
  prueba::ReproductorPrueba mediaPlayer1;
  prueba::ReproductorPrueba mp2;
  Ficheros ficheros;
  std::unique_ptr<Form1> form;
};

// A folder of this process under the system's temporary folder, made at the
// first call and removed when the process ends; its files are removed at
// every call, so each input starts from an empty folder.
std::string CarpetaFija(const std::string& nombre);
// Writes the fuzzer's bytes to the file, making its folder.
void EscribirFichero(const std::string& ruta, const uint8_t* datos, size_t largo);

}  // namespace ruletra::fuzz
