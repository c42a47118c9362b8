// A window of the game held as plain state; its view observes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ruletra {

class Ventana {
 public:
  virtual ~Ventana() = default;

  // The window became the active one after a modal show.
  virtual void Activar() {}
  // The toolkit asks to close it (close box, Alt+F4). The window decides.
  virtual void SolicitarCierre() { Ocultar(); }

  bool Visible = false;

  // Sentences for the screen reader, in order, not yet spoken: the view
  // speaks them together once the event that said them is over.
  std::vector<std::string> PorDecir;
  void Decir(const std::string& frase) {
    if (frase.empty()) return;
    PorDecir.push_back(frase);
    Cambiado();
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
