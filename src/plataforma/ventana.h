// SPDX-License-Identifier: GPL-3.0-or-later
// A window of the game held as plain state; its view observes it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ruletra {

class Ventana {
 public:
  virtual ~Ventana() = default;

  // The window became the active one after a modal show.
  virtual void Activar() {}
  // A showing begins: what was left to say from the last one is dropped,
  // the window becomes visible and fills itself.
  void Abrir() {
    PorDecir.clear();
    Visible = true;
    Activar();
  }
  // The toolkit asks to close it (close box, Alt+F4). The window decides.
  virtual void SolicitarCierre() { Ocultar(); }

  bool Visible = false;

  // Sentences for the screen reader, in order, not yet spoken: the view
  // speaks them together once the event that said them is over.
  std::vector<std::string> PorDecir;
  void Decir(const std::string& frase) {
    if (frase.empty()) return;
    PonerPorDecir(frase);
    Cambiado();
  }
  // The same, for a caller that tells of the change itself.
  void PonerPorDecir(const std::string& frase) {
    if (frase.empty()) return;
    // A game without a view (the tests) never takes them: only the last
    // ones wait.
    if (PorDecir.size() >= kPorDecirMaximo) PorDecir.erase(PorDecir.begin());
    PorDecir.push_back(frase);
  }
  static constexpr size_t kPorDecirMaximo = 100;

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
