// SPDX-License-Identifier: GPL-3.0-or-later
// The question dialog on screen: the question box and the option box. The
// option box holds the focus, takes no typing and hands Up, Down, Enter and
// Space to the dialog.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

#include "qt/caja_opcion.h"
#include "qt/vista_modal.h"
#include "questions/dialog1.h"

namespace ruletra {

class VistaDialog1 : public VistaModal {
  Q_OBJECT
 public:
  VistaDialog1(Dialog1& dialog, QWidget* padre);

  QPlainTextEdit* Text1Widget() const { return text1_; }
  QLineEdit* Text2Widget() const { return text2_; }

 protected:
  void Actualizar() override;
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  Dialog1& dialog_;
  QPlainTextEdit* text1_;
  CajaOpcion* text2_;
};

}  // namespace ruletra
