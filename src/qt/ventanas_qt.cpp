// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ventanas_qt.h"

#include <QApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "plataforma/ventana.h"
#include "qt/reproductor_diferido.h"
#include "qt/vista_form1.h"
#include "qt/vista_modal.h"

namespace ruletra {

VentanasQt::VentanasQt(QString carpeta) : carpeta_(std::move(carpeta)) {
  rutaPitido_ = carpeta_ + QStringLiteral("/sonidos/pitido.wav");
  if (QFileInfo(rutaPitido_).isFile()) pitido_ = std::make_unique<ReproductorDiferido>();
  // Orca goes on speaking a notification when a box comes to the front, and
  // reads a dialog's description as it opens.
  lector = Lector{true, true};
}

VentanasQt::~VentanasQt() = default;

QWidget* VentanasQt::Padre() const {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  if (principal_ && principal_->isVisible()) return principal_;
  return nullptr;
}

void VentanasQt::AntesDeAbrir() {
  // What the message area says is spoken before the box covers it.
  if (principal_) principal_->AntesDeCaja();
}

Respuesta VentanasQt::MsgBox(const std::string& texto, Botones botones, Icono icono,
                             const std::string& titulo) {
  if (terminando_) return Respuesta::Terminando;
  AntesDeAbrir();
  QWidget* padre = Padre();
  QMessageBox caja(padre);
  caja.setWindowTitle(QString::fromStdString(titulo));
  caja.setText(DesdeCrLf(texto));
  caja.setTextFormat(Qt::PlainText);
  caja.setIcon(icono == Icono::Aviso ? QMessageBox::Warning : QMessageBox::NoIcon);
  QPushButton* si = nullptr;
  QPushButton* no = nullptr;
  if (botones == Botones::SiNo) {
    // S and N answer without Alt, as in every Spanish Windows box: the
    // box presses the button whose access key is the letter typed.
    si = caja.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
    no = caja.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    caja.setDefaultButton(si);
    caja.setEscapeButton(no);
  } else {
    auto* ok = caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    caja.setDefaultButton(ok);
    caja.setEscapeButton(ok);
  }
  caja.exec();
  Reactivar(padre);
  if (terminando_) return Respuesta::Terminando;
  if (botones == Botones::SiNo) return caja.clickedButton() == si ? Respuesta::Si : Respuesta::No;
  return Respuesta::Aceptar;
}

Entrada VentanasQt::InputBox(const std::string& prompt, const std::string& titulo,
                             const std::string& defecto) {
  Entrada r;
  if (terminando_) {
    r.terminando = true;
    r.cancelado = true;
    return r;
  }
  AntesDeAbrir();
  QWidget* padre = Padre();
  QInputDialog caja(padre);
  caja.setInputMode(QInputDialog::TextInput);
  caja.setWindowTitle(QString::fromStdString(titulo));
  caja.setLabelText(DesdeCrLf(prompt));
  caja.setTextValue(QString::fromStdString(defecto));
  caja.setOkButtonText(QStringLiteral("Aceptar"));
  caja.setCancelButtonText(QStringLiteral("Cancelar"));
  const bool aceptado = caja.exec() == QDialog::Accepted;
  Reactivar(padre);
  if (terminando_) {
    r.terminando = true;
    r.cancelado = true;
    return r;
  }
  r.cancelado = !aceptado;
  if (aceptado) r.texto = caja.textValue().toStdString();
  return r;
}

void VentanasQt::Beep() {
  if (pitido_ && ReproductorDiferido::CargarSonidos()) {
    pitido_->Open(rutaPitido_.toStdString());
  } else {
    QApplication::beep();
  }
}

void VentanasQt::EjecutarModal(Ventana& ventana) {
  AntesDeAbrir();
  QWidget* padre = Padre();
  // The window has filled itself before its view is made, so the screen
  // reader meets the new question or options, never the last ones.
  if (std::unique_ptr<VistaModal> vista = fabrica_ ? fabrica_(ventana, padre) : nullptr) {
    vista->Ejecutar();
  }
  Reactivar(padre);
}

void VentanasQt::Reactivar(QWidget* ventana) {
  // Without a window manager nobody gives the window under a closed box
  // its activation back, and its access keys would stop working.
  if (ventana && !terminando_ && ventana->isVisible()) ventana->activateWindow();
}

void VentanasQt::Terminar() {
  if (terminando_) return;
  terminando_ = true;
  // Every nested loop (boxes, dialogs) and the main loop end; each caller
  // then returns at once.
  QApplication::exit(0);
}

}  // namespace ruletra
