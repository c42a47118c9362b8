#include "qt/vista_modal.h"

#include <QCloseEvent>
#include <QTimer>

namespace ruletra {

VistaModal::VistaModal(Ventana& ventana, QWidget* padre) : QDialog(padre), ventana_(ventana) {
  setModal(true);
  ventana_.AlCambiar = [this] { Cambio(); };
}

VistaModal::~VistaModal() { ventana_.AlCambiar = nullptr; }

void VistaModal::Cambio() {
  if (!ventana_.Visible) {
    done(0);
    return;
  }
  Actualizar();
}

void VistaModal::Ejecutar() {
  ventana_.Visible = true;
  Actualizar();
  // Activation runs once the dialog is on screen and its loop is running.
  QTimer::singleShot(0, this, [this] {
    if (activado_) return;
    activado_ = true;
    ventana_.Activar();
  });
  exec();
  ventana_.Visible = false;
}

void VistaModal::closeEvent(QCloseEvent* evento) {
  // The core window decides; it hides itself when it lets go.
  evento->ignore();
  ventana_.SolicitarCierre();
}

}  // namespace ruletra
