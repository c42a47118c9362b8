// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every dialog view: it shows an open core window modally,
// re-reads it on every change and ends when the core window hides.
#pragma once

#include "plataforma/ventana.h"
#include "win32/dialogo.h"

namespace ruletra {

class VistaModal : public Dialogo {
 public:
  explicit VistaModal(Ventana& ventana);
  ~VistaModal() override;

  bool Abierto() const override { return ventana_.Visible; }
  void AntesDeMostrar() override;
  void AlMostrar() override;
  PorHablar* Habla() override { return &ventana_.Habla; }

 protected:
  // Re-read the core window's state and set what differs.
  virtual void Actualizar() {}
  // The focus to the control the core window names; only while the dialog
  // is the active window.
  virtual void AplicarFoco() {}
  // A message for the view itself; FALSE leaves it to the base.
  virtual INT_PTR MensajeVista(UINT msg, WPARAM wp, LPARAM lp) { return FALSE; }
  bool Activo() const;

  Ventana& ventana_;

 private:
  INT_PTR Mensaje(UINT msg, WPARAM wp, LPARAM lp) final;
  void Cambio();
  void AntesDeHablar() override { anuncioProgramado_ = false; }

  bool anuncioProgramado_ = false;
};

}  // namespace ruletra
