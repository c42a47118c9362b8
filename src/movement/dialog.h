// The move-choice dialog: up to seven options as buttons.
#pragma once

#include "plataforma/ventana.h"

namespace ruletra {

class Form1;

class Dialog : public Ventana {
 public:
  explicit Dialog(Form1& form) : form_(form) {}

 private:
  Form1& form_;
};

}  // namespace ruletra
