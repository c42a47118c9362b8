// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <memory>

#include "plataforma/carpetas.h"
#include "qt/aplicacion.h"
#include "qt/arranque.h"

int main(int argc, char** argv) {
  ruletra::Carpetas carpetas = ruletra::CarpetasDelJuego();
  const int fin = ruletra::AtenderLineaDeOrdenes(argc, argv, carpetas, RULETRA_VERSION);
  if (fin >= 0) return fin;
  // The player's folder is made at the first start, with the shipped
  // settings; without one the game says so and writes nothing.
  ruletra::PrepararCarpetaJugador(carpetas);
  auto vigia = std::make_unique<ruletra::VigiaPantalla>();
  QApplication app(argc, argv);
  vigia.reset();
  QApplication::setApplicationName(QStringLiteral("Ruletra"));
  ruletra::Anunciador::InstalarAccesibilidad();
  ruletra::CargarTraducciones();
  ruletra::Aplicacion juego(carpetas);
  if (!juego.Iniciar()) return 0;
  return app.exec();
}
