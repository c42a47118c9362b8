// SPDX-License-Identifier: GPL-3.0-or-later
// The window toolkit on Win32: message and input boxes, the beep, the
// modal showing of the game's dialogs, and the loop that runs them.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plataforma/ventanas.h"

namespace ruletra {

class Dialogo;
class ReproductorWin32;
class VistaForm1;
class VistaModal;

class VentanasWin32 : public Ventanas {
 public:
  // Makes the view of a core window, or nullptr when it has none.
  using Fabrica = std::function<std::unique_ptr<VistaModal>(Ventana&)>;

  explicit VentanasWin32(const std::string& carpeta);
  ~VentanasWin32() override;

  void PonerVistaPrincipal(VistaForm1* vista) { principal_ = vista; }
  void PonerFabrica(Fabrica f) { fabrica_ = std::move(f); }

  Respuesta MsgBox(const std::string& texto, Botones botones, Icono icono,
                   const std::string& titulo) override;
  Entrada InputBox(const std::string& prompt, const std::string& titulo,
                   const std::string& defecto) override;
  void Beep() override;
  void Terminar() override;
  bool Terminando() const override { return terminando_; }

  // Runs a dialog modally over its owner until it is no longer open or the
  // program is ending; the owner takes no input meanwhile.
  void Ejecutar(Dialogo& dialogo, HWND dueno, std::optional<Anuncio> heredado = std::nullopt);
  // The main loop: until the program ends.
  void Bucle();

 protected:
  void EjecutarModal(Ventana& ventana) override;

 private:
  // The window a new box or dialog belongs to: the last one open, else the
  // main window while it is on screen.
  HWND Dueno() const;
  // A box or dialog is about to open: what the windows below have left to
  // say, for it to say once it has the focus.
  std::optional<Anuncio> AntesDeAbrir();
  void Despachar(MSG& m);
  bool Esperar(MSG& m);

  VistaForm1* principal_ = nullptr;
  Fabrica fabrica_;
  bool terminando_ = false;
  std::vector<Dialogo*> abiertos_;
  std::string rutaPitido_;
  std::unique_ptr<ReproductorWin32> pitido_;
};

}  // namespace ruletra
