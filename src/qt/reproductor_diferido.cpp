// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/reproductor_diferido.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLibrary>
#include <QString>
#include <cstdio>

#include "plataforma/carpetas.h"
#include "plataforma/ficheros.h"
#include "plataforma/plataforma.h"
#include "qt/huella_modulo.h"

namespace ruletra {

namespace {

using Crear = ReproductorDiferido::Crear;

Crear gCrear = nullptr;
bool gIntentado = false;

// Whether the file is byte for byte a module this program was built with:
// one damaged inside (a page of zeros, a section wiped) loads and then
// crashes the program at its first call.
bool ModuloPropio(const std::string& ruta) {
  QFile fichero(QString::fromStdString(ruta));
  if (!fichero.open(QIODevice::ReadOnly)) return false;
  QCryptographicHash huella(QCryptographicHash::Sha256);
  if (!huella.addData(&fichero)) return false;
  const QByteArray hex = huella.result().toHex();
  for (const char* const* h = kHuellasModuloSonido; *h; ++h) {
    if (hex == QByteArray(*h)) return true;
  }
  return false;
}

void NoCarga(const std::string& motivo) {
  std::fprintf(stderr,
               "ruletra: no se pudo cargar el módulo de sonido, el juego sigue sin sonidos: %s\n",
               motivo.c_str());
}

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
    NoCarga(ruta + " no es un módulo entero");
    return nullptr;
  }
  if (!ModuloPropio(ruta)) {
    NoCarga(ruta + " no es el módulo que se compiló con esta versión del juego");
    return nullptr;
  }
  QLibrary modulo(QString::fromStdString(ruta));
  const auto crear = reinterpret_cast<Crear>(modulo.resolve("ruletra_crear_reproductor"));
  // The game goes on silent; whoever installed it learns why.
  if (!crear) NoCarga(modulo.errorString().toLocal8Bit().toStdString());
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
