// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog on screen: the five lists under their labels, the help
// line and the two buttons. It shows DlgOpciones' lists, selections and
// focus, and hands every selection, focus change, key and button back.
#pragma once

#include <array>

#include "options/dlg_opciones.h"
#include "win32/vista_modal.h"

namespace ruletra {

// List1(i) is kIdList1 + 10 i, List2(i) kIdList2 + 10 i; each label's ID is
// its list's minus one.
inline constexpr int kIdList1 = 4001;
inline constexpr int kIdList2 = 4021;
inline constexpr int kIdLbAyuda = 4050;
inline constexpr int kIdOKButton = 4060;
inline constexpr int kIdCancelButton = 4061;

class VistaOpciones : public VistaModal {
 public:
  explicit VistaOpciones(DlgOpciones& dlg);
  bool PreTraducir(MSG& m) override;

 protected:
  void Construir() override;
  void Actualizar() override;
  void AplicarFoco() override;
  INT_PTR MensajeVista(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  HWND Control(DlgOpciones::Control c) const;
  bool ControlDe(HWND hwnd, DlgOpciones::Control& c) const;
  void Consejo(HWND lista, const char* texto);

  DlgOpciones& dlg_;
  std::array<HWND, 2> list1_{};
  std::array<HWND, 3> list2_{};
  HWND lbAyuda_ = nullptr;
  HWND ok_ = nullptr;
  HWND cancel_ = nullptr;
  HWND consejos_ = nullptr;
  bool actualizando_ = false;
  bool enFoco_ = false;  // inside a focus change: the focus is moved after it
};

}  // namespace ruletra
