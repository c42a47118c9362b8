// SPDX-License-Identifier: GPL-3.0-or-later
// The question dialog on screen: the question box and the option box. The
// option box holds the focus, takes no typing and hands Up, Down, Enter,
// Space, F5 and the digits to the dialog.
#pragma once

#include "questions/dialog1.h"
#include "win32/vista_modal.h"

namespace ruletra {

inline constexpr int kIdText1Dialog1 = 3001;
inline constexpr int kIdText2Dialog1 = 3002;

class VistaDialog1 : public VistaModal {
 public:
  explicit VistaDialog1(Dialog1& dialog);
  bool PreTraducir(MSG& m) override;

 protected:
  void Construir() override;
  void Actualizar() override;
  void AplicarFoco() override;

 private:
  Dialog1& dialog_;
  HWND text1_ = nullptr;
  HWND text2_ = nullptr;
};

}  // namespace ruletra
