// SPDX-License-Identifier: GPL-3.0-or-later
// The move dialog on screen: the prompt box and seven option buttons, laid
// out in proportion to the dialog's designed size.
#pragma once

#include <array>

#include "movement/dialog.h"
#include "win32/vista_modal.h"

namespace ruletra {

inline constexpr int kIdText1Dialog = 2001;
inline constexpr int kIdCommand1 = 2100;  // Command1(i) is kIdCommand1 + i

class VistaDialog : public VistaModal {
 public:
  explicit VistaDialog(Dialog& dialog);
  bool PreTraducir(MSG& m) override;

 protected:
  void Construir() override;
  void Actualizar() override;
  void AplicarFoco() override;
  INT_PTR MensajeVista(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  int Boton(HWND control) const;

  Dialog& dialog_;
  HWND text1_ = nullptr;
  std::array<HWND, Dialog::kBotones> command1_{};
  int focoAplicado_ = -2;
  bool colocadoSobreForm1_ = false;
};

}  // namespace ruletra
