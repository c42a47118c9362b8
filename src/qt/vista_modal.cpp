#include "qt/vista_modal.h"

#include <QCloseEvent>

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
  Actualizar();
  exec();
  ventana_.Visible = false;
}

void VistaModal::closeEvent(QCloseEvent* evento) {
  // The core window decides; it hides itself when it lets go.
  evento->ignore();
  ventana_.SolicitarCierre();
}

}  // namespace ruletra
