// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every dialog view: it shows an open core window modally,
// re-reads it on every change and closes when the core window hides.
#pragma once

#include <QDialog>

#include "plataforma/ventana.h"

namespace ruletra {

class Anunciador;

class VistaModal : public QDialog {
  Q_OBJECT
 public:
  VistaModal(Ventana& ventana, QWidget* padre);
  ~VistaModal() override;

  // Shows the dialog of an open core window and returns when the core
  // window is hidden or the program is ending.
  void Ejecutar();

 protected:
  // Re-read the core window's state.
  virtual void Actualizar() {}
  void closeEvent(QCloseEvent* evento) override;
  // Escape presses nothing: no button is the cancel button.
  void reject() override {}

  Ventana& ventana_;

 private:
  void Cambio();
  void Anunciar();

  Anunciador* anunciador_;
  bool anuncioProgramado_ = false;
};

}  // namespace ruletra
