// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/reproductor_diferido.h"

#include <QLibrary>
#include <QString>
#include <cstdio>

#include "plataforma/carpetas.h"
#include "plataforma/ficheros.h"
#include "plataforma/plataforma.h"

namespace ruletra {

namespace {

using Crear = ReproductorDiferido::Crear;

Crear gCrear = nullptr;
bool gIntentado = false;

}  // namespace

bool ReproductorDiferido::CargarSonidos() {
  if (!gIntentado) {
    gIntentado = true;
    // Only from the program's own folder: beside the executable, or the
    // installed game's private one.
    gCrear = CargarModulo(CarpetaModulos());
  }
  return gCrear != nullptr;
}

ReproductorDiferido::Crear ReproductorDiferido::CargarModulo(const std::string& carpeta) {
  // Only a whole module: one cut short or a FIFO in its place would kill or
  // hold the program.
  const std::string ruta = Ruta(carpeta, "libruletra-sonido.so");
  if (!ModuloCompleto(ruta)) {
    std::fprintf(
        stderr,
        "ruletra: no se pudo cargar el módulo de sonido, el juego sigue sin sonidos: %s no es un "
        "módulo entero\n",
        ruta.c_str());
    return nullptr;
  }
  QLibrary modulo(QString::fromStdString(ruta));
  const auto crear = reinterpret_cast<Crear>(modulo.resolve("ruletra_crear_reproductor"));
  // The game goes on silent; whoever installed it learns why.
  if (!crear) {
    std::fprintf(stderr,
                 "ruletra: no se pudo cargar el módulo de sonido, el juego sigue sin sonidos: %s\n",
                 modulo.errorString().toLocal8Bit().constData());
  }
  return crear;
}

ReproductorDiferido::ReproductorDiferido() {
  fin_.setSingleShot(true);
  QObject::connect(&fin_, &QTimer::timeout, [this] {
    estado_ = 0;
    if (PlayStateChange) PlayStateChange();
  });
}

ReproductorDiferido::~ReproductorDiferido() = default;

void ReproductorDiferido::Open(const std::string& ruta) {
  if (!real_ && CargarSonidos()) {
    real_.reset(gCrear());
    real_->PlayStateChange = [this] {
      if (PlayStateChange) PlayStateChange();
    };
  }
  if (real_) {
    real_->Open(ruta);
    return;
  }
  estado_ = 3;
  fin_.start(0);
}

int ReproductorDiferido::PlayState() const { return real_ ? real_->PlayState() : estado_; }

}  // namespace ruletra
