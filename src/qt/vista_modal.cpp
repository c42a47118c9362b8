#include "qt/vista_modal.h"

#include <QCloseEvent>
#include <QTimer>

#include "qt/anunciador.h"

namespace ruletra {

VistaModal::VistaModal(Ventana& ventana, QWidget* padre) : QDialog(padre), ventana_(ventana) {
  setModal(true);
  anunciador_ = new Anunciador(this);
  ventana_.PorDecir.clear();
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
