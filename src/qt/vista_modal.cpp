// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/vista_modal.h"

#include <QCloseEvent>
#include <QTimer>

#include "qt/anunciador.h"

namespace ruletra {

VistaModal::VistaModal(Ventana& ventana, QWidget* padre) : QDialog(padre), ventana_(ventana) {
  setModal(true);
  anunciador_ = new Anunciador(this);
  ventana_.AlCambiar = [this] { Cambio(); };
}

VistaModal::~VistaModal() { ventana_.AlCambiar = nullptr; }

void VistaModal::Cambio() {
  if (!ventana_.Visible) {
    done(0);
    return;
  }
  Actualizar();
  if (!ventana_.PorDecir.empty() && !anuncioProgramado_) {
    // Said when the key that asked for it has been handled.
    anuncioProgramado_ = true;
    QTimer::singleShot(0, this, [this] {
      anuncioProgramado_ = false;
      Anunciar();
    });
  }
}

void VistaModal::Anunciar() {
  if (ventana_.PorDecir.empty() || !isVisible()) return;
  QString texto;
  for (const auto& frase : ventana_.PorDecir) {
    if (!texto.isEmpty()) texto += QChar('\n');
    texto += QString::fromStdString(frase);
  }
  ventana_.PorDecir.clear();
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  anunciador_->Anunciar(texto);
}

void VistaModal::Ejecutar() {
  if (!ventana_.Visible) return;
  // What the window said while it filled itself is said once it is up.
  Cambio();
  exec();
}

void VistaModal::closeEvent(QCloseEvent* evento) {
  // The core window decides; it hides itself when it lets go.
  evento->ignore();
  ventana_.SolicitarCierre();
}

}  // namespace ruletra
