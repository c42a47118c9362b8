// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on screen: the message area, the board control and the
// announcer. It shows Form1's state and hands every key to it.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include "qt/anunciador.h"
#include "shell/form1.h"

namespace ruletra {

// The board: a control that only holds the focus and takes the keys.
class Picture1 : public QWidget {
  Q_OBJECT
 public:
  explicit Picture1(QWidget* padre);
};

class VistaForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit VistaForm1(Form1& form);
  ~VistaForm1() override;

  // Speaks the message area now if it changed since the last time and the
  // window is on screen. Called before any box opens.
  void AnunciarPendiente();
  // A box is about to open over the window: what is pending is said first.
  void AntesDeCaja();

  QPlainTextEdit* MensajesWidget() const { return text1_; }
  Picture1* TableroWidget() const { return picture1_; }
  Anunciador* AnunciadorWidget() const { return anunciador_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  void Actualizar();
  void NombrarTablero();

  Form1& form_;
  QPlainTextEdit* text1_;
  Picture1* picture1_;
  Anunciador* anunciador_;
  unsigned escriturasMostradas_ = ~0u;
  bool anuncioProgramado_ = false;
  bool actualizando_ = false;
};

QString DesdeCrLf(const std::string& s);

}  // namespace ruletra
