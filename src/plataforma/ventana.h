// SPDX-License-Identifier: GPL-3.0-or-later
// A window of the game held as plain state; its view observes it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "plataforma/habla.h"

namespace ruletra {

class Ventana {
 public:
  Ventana() = default;
  virtual ~Ventana() = default;
  Ventana(const Ventana&) = delete;
  Ventana& operator=(const Ventana&) = delete;

  // The window became the active one after a modal show.
  virtual void Activar() {}
  // A showing begins: what was left to say from the last one is dropped,
  // the window becomes visible and fills itself.
  void Abrir() {
    Habla.Olvidar();
    Visible = true;
    Activar();
  }
  // The toolkit asks to close it (close box, Alt+F4). The window decides.
  virtual void SolicitarCierre() { Ocultar(); }

  bool Visible = false;

  // Sentences for the screen reader, in order, not yet spoken: the view
  // speaks them together once the event that said them is over
  // (plataforma/habla.h).
  PorHablar Habla;
  // The sentences alone, as the tests read them.
  std::vector<std::string>& PorDecir = Habla.Frases();
  // A window's own sentences (F5, a digit) interrupt unless told to wait.
  void Decir(const std::string& frase, Turno turno = Turno::Interrumpe) {
    if (frase.empty()) return;
    PonerPorDecir(frase, turno);
    Cambiado();
  }
  // The same, for a caller that tells of the change itself.
  void PonerPorDecir(const std::string& frase, Turno turno = Turno::Interrumpe) {
    Habla.Decir(frase, turno);
  }

  // The view sets this to learn that something changed.
  std::function<void()> AlCambiar;

  void Cambiado() {
    if (AlCambiar) AlCambiar();
  }
  void Ocultar() {
    Visible = false;
    Cambiado();
  }
};

}  // namespace ruletra
