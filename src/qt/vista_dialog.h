// SPDX-License-Identifier: GPL-3.0-or-later
// The move dialog on screen: the prompt box and seven option buttons, laid
// out in proportion to the dialog's designed size.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <array>

#include "movement/dialog.h"
#include "qt/vista_modal.h"

namespace ruletra {

// An option button. Enter presses it as Space does: the dialog has no
// default button, so the focused button is the one Enter means.
class BotonOpcion : public QPushButton {
  Q_OBJECT
 public:
  explicit BotonOpcion(QWidget* padre);
  // The whole caption; the button shows it shortened when it is too wide.
  void PonerTexto(const QString& texto);
  QString Texto() const { return texto_; }

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void Acortar();
  QString texto_;
  bool puesto_ = false;
};

class VistaDialog : public VistaModal {
  Q_OBJECT
 public:
  VistaDialog(Dialog& dialog, QWidget* padre);

  QPlainTextEdit* Text1Widget() const { return text1_; }
  BotonOpcion* Command1Widget(int i) const { return command1_[size_t(i)]; }

 protected:
  void Actualizar() override;
  void resizeEvent(QResizeEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Colocar();

  Dialog& dialog_;
  QPlainTextEdit* text1_;
  std::array<BotonOpcion*, Dialog::kBotones> command1_{};
  int focoAplicado_ = -2;
  bool colocadoSobreForm1_ = false;
};

}  // namespace ruletra
