// SPDX-License-Identifier: GPL-3.0-or-later
// The window toolkit on Qt: message and input boxes, the beep, dialogs.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "plataforma/ventanas.h"

class QWidget;

namespace ruletra {

class ReproductorDiferido;
class VistaForm1;
class VistaModal;

class VentanasQt : public Ventanas {
 public:
  // Makes the view of a core window, or nullptr when it has none.
  using Fabrica = std::function<std::unique_ptr<VistaModal>(Ventana&, QWidget* padre)>;

  explicit VentanasQt(QString carpeta);
  ~VentanasQt() override;

  void PonerVistaPrincipal(VistaForm1* vista) { principal_ = vista; }
  void PonerFabrica(Fabrica f) { fabrica_ = std::move(f); }

  Respuesta MsgBox(const std::string& texto, Botones botones, Icono icono,
                   const std::string& titulo) override;
  Entrada InputBox(const std::string& prompt, const std::string& titulo,
                   const std::string& defecto) override;
  void Beep() override;
  void Terminar() override;
  bool Terminando() const override { return terminando_; }

 protected:
  void EjecutarModal(Ventana& ventana) override;

 private:
  QWidget* Padre() const;
  void AntesDeAbrir();
  void Reactivar(QWidget* ventana);

  QString carpeta_;
  VistaForm1* principal_ = nullptr;
  Fabrica fabrica_;
  bool terminando_ = false;
  QString rutaPitido_;
  std::unique_ptr<ReproductorDiferido> pitido_;
};

}  // namespace ruletra
