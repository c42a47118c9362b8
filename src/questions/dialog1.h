// The question dialog: one question of one category.
#pragma once

#include "plataforma/ventana.h"

namespace ruletra {

class Form1;

class Dialog1 : public Ventana {
 public:
  explicit Dialog1(Form1& form) : form_(form) {}

 private:
  Form1& form_;
};

}  // namespace ruletra
