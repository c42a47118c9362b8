// SPDX-License-Identifier: GPL-3.0-or-later
// A sound player whose Qt Multimedia part is loaded only when it is first
// needed. Qt Multimedia brings the sound server's client and a dozen codecs
// with it, and loading them made the start-up half as slow again as a bare
// message box; so the real players (ReproductorQt) live in a module beside the executable
// (libruletra-sonido.so), loaded once the welcome box is on screen or at the
// first sound, whichever comes first.
#pragma once

#include <QTimer>
#include <memory>
#include <string>

#include "plataforma/reproductor.h"
#include "qt/sonido/modulo.h"

namespace ruletra {

class ReproductorDiferido : public Reproductor {
 public:
  ReproductorDiferido();
  ~ReproductorDiferido() override;

  void Open(const std::string& ruta) override;
  int PlayState() const override;

  // Loads the module from the program's folder unless done already; false
  // when it is not there. Without it nothing sounds and every sound ends
  // at once, from the event loop, as a missing sound file does.
  static bool CargarSonidos();
  // The module of that folder, as CargarSonidos loads it: its maker of
  // players, or null, told on standard error with the system's reason.
  using Crear = decltype(&ruletra_crear_reproductor);
  static Crear CargarModulo(const std::string& carpeta);

 private:
  std::unique_ptr<Reproductor> real_;
  QTimer fin_;
  int estado_ = 0;
};

}  // namespace ruletra
