#include "qt/reproductor_diferido.h"

#include <QLibrary>
#include <QString>

#include "plataforma/carpetas.h"
#include "plataforma/ficheros.h"
#include "plataforma/plataforma.h"

namespace ruletra {

namespace {

using Crear = Reproductor* (*)();

Crear gCrear = nullptr;
bool gIntentado = false;

}  // namespace

bool ReproductorDiferido::CargarSonidos() {
  if (!gIntentado) {
    gIntentado = true;
    // Only from the program's own folder (beside the executable, or the
    // installed game's private one), and only a whole module: one cut short
    // or a FIFO in its place would kill or hold the program; without it the
    // game goes on without sound.
    const std::string ruta = Ruta(CarpetaModulos(), "libruletra-sonido.so");
    if (ModuloCompleto(ruta)) {
      QLibrary modulo(QString::fromStdString(ruta));
      gCrear = reinterpret_cast<Crear>(modulo.resolve("ruletra_crear_reproductor"));
    }
  }
  return gCrear != nullptr;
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
