// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/vista_modal.h"

#include <QCloseEvent>
#include <QTimer>

#include "qt/anunciador.h"

namespace ruletra {

VistaModal::VistaModal(Ventana& ventana, QWidget* padre) : QDialog(padre), ventana_(ventana) {
  setModal(true);
  // A window of its own that never takes the focus (no tooltip: Qt tells
  // no reader that a tooltip shows): Orca reads a notification inside a
  // dialog after the dialog's name and text, and one outside any dialog
  // alone, as the main window's is.
  anunciador_ = new Anunciador(this);
  anunciador_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                              Qt::X11BypassWindowManagerHint);
  anunciador_->setAttribute(Qt::WA_ShowWithoutActivating);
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
  if (ventana_.Habla.Vacio() || !isVisible()) return;
  if (const std::optional<Anuncio> anuncio = ventana_.Habla.Tomar())
    anunciador_->Anunciar(QString::fromStdString(anuncio->texto), anuncio->turno);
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
