// The platform the fuzz targets run the game on: boxes answered at once and
// recorded, modal windows played by one script, a fixed clock, a generator
// from a fixed state, silent sound players, and a program folder of the
// process's own under the temporary folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plataforma/ficheros.h"
#include "plataforma/generador.h"
#include "plataforma/plataforma.h"
#include "plataforma/reloj.h"
#include "plataforma/reproductor.h"
#include "plataforma/ventana.h"
#include "plataforma/ventanas.h"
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

struct Caja {
  bool entrada = false;  // an input box; otherwise a message box
  std::string texto;     // the text, or the prompt
  std::string titulo;
  Botones botones = Botones::Aceptar;
  Icono icono = Icono::Ninguno;
  std::string defecto;
};

class VentanasFuzz : public Ventanas {
 public:
  std::vector<Caja> cajas;
  // Input boxes take these in order, then are cancelled.
  std::deque<std::string> entradas;
  // Plays every modal showing; without it a window shown stays unanswered
  // and is simply hidden again.
  std::function<void(Ventana&)> guion;
  // The answer to every Yes/No box.
  Respuesta siNo = Respuesta::No;
  int pitidos = 0;
  int modales = 0;
  bool terminado = false;

  Respuesta MsgBox(const std::string& texto, Botones botones, Icono icono,
                   const std::string& titulo) override;
  Entrada InputBox(const std::string& prompt, const std::string& titulo,
                   const std::string& defecto) override;
  void Beep() override { ++pitidos; }
  void Terminar() override { terminado = true; }
  bool Terminando() const override { return terminado; }

 protected:
  void EjecutarModal(Ventana& ventana) override;
};

class RelojFijo : public Reloj {
 public:
  HoraLocal Ahora() const override { return {10, 20, 30}; }
};

class ReproductorMudo : public Reproductor {
 public:
  void Open(const std::string&) override { estado_ = 3; }
  int PlayState() const override { return estado_; }

 private:
  int estado_ = 0;
};

// One game on this platform in the given program folder.
struct Mundo {
  explicit Mundo(const std::string& carpeta, uint64_t semilla = 1);
  VentanasFuzz ventanas;
  RelojFijo reloj;
  GeneradorXoshiro generador;
  ReproductorMudo mediaPlayer1;
  ReproductorMudo mp2;
  Ficheros ficheros;
  std::unique_ptr<Form1> form;
};

// A folder of this process under the system's temporary folder, made at the
// first call and removed when the process ends; its files are removed at
// every call, so each input starts from an empty folder.
std::string CarpetaFija(const std::string& nombre);
// Writes the bytes to the file, making its folder.
void EscribirFichero(const std::string& ruta, const uint8_t* datos, size_t largo);
std::string LeerFichero(const std::string& ruta);

}  // namespace ruletra::fuzz
