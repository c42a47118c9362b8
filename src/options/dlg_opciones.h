// The options dialog of a new game.
#pragma once

#include "plataforma/ventana.h"

namespace ruletra {

class Form1;

class DlgOpciones : public Ventana {
 public:
  explicit DlgOpciones(Form1& form) : form_(form) {}
  // Until the dialog is built it closes at once, as a Cancel would.
  void Activar() override { Ocultar(); }

 private:
  Form1& form_;
};

}  // namespace ruletra
