// SPDX-License-Identifier: GPL-3.0-or-later
// The window toolkit as the game sees it: boxes, the beep, modal windows.
#pragma once

#include <string>

#include "plataforma/habla.h"

namespace ruletra {

class Ventana;

enum class Botones { Aceptar, SiNo };
enum class Icono { Ninguno, Aviso };

// What a box answers. Terminando: the program is ending (asked before or
// while the box was up); the caller returns at once without touching the
// game.
enum class Respuesta { Aceptar, Si, No, Terminando };

struct Entrada {
  bool cancelado = false;
  bool terminando = false;
  std::string texto;
};

class Ventanas {
 public:
  virtual ~Ventanas() = default;

  // What the toolkit's screen reader does by itself; the speech policy
  // (plataforma/habla.h) goes by it.
  Lector lector;

  virtual Respuesta MsgBox(const std::string& texto, Botones botones, Icono icono,
                           const std::string& titulo) = 0;
  virtual Entrada InputBox(const std::string& prompt, const std::string& titulo,
                           const std::string& defecto) = 0;
  virtual void Beep() = 0;

  // Shows a window of the game modally, the same way for every toolkit: it
  // opens (visible, then it fills itself, and it may close at once or end
  // the program there), runs until it hides unless the program is ending,
  // and is hidden again. False: the program is ending, and the caller
  // returns at once without touching the game.
  [[nodiscard]] bool MostrarModal(Ventana& ventana);

  // The program ends: every open box and dialog closes, every caller returns.
  virtual void Terminar() = 0;
  virtual bool Terminando() const = 0;

 protected:
  // Runs an open window until it is hidden again or the program is ending.
  virtual void EjecutarModal(Ventana& ventana) = 0;
};

}  // namespace ruletra
