// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog on screen: the five lists under their labels, the help
// line and the two buttons. It shows DlgOpciones' lists, selections and
// focus, and hands every selection, focus change, key and button back.
#pragma once

#include <array>

#include "options/dlg_opciones.h"
#include "qt/vista_modal.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace ruletra {

class VistaOpciones : public VistaModal {
  Q_OBJECT
 public:
  VistaOpciones(DlgOpciones& dlg, QWidget* padre);

  QListWidget* List1(int i) const { return list1_[size_t(i)]; }
  QListWidget* List2(int i) const { return list2_[size_t(i)]; }
  QPushButton* OKButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QLabel* LbAyuda() const { return lbAyuda_; }

 protected:
  void Actualizar() override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QWidget* Widget(DlgOpciones::Control c) const;
  bool ControlDe(QObject* objeto, DlgOpciones::Control& c) const;
  void AplicarFoco();

  DlgOpciones& dlg_;
  std::array<QListWidget*, 2> list1_{};
  std::array<QListWidget*, 3> list2_{};
  QLabel* lbAyuda_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool actualizando_ = false;
  bool enFoco_ = false;  // inside a focus event: the focus is moved after it
};

}  // namespace ruletra
