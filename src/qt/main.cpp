#include <QApplication>

#include "qt/aplicacion.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ruletra"));
  ruletra::Anunciador::InstalarAccesibilidad();
  ruletra::CargarTraducciones();
  ruletra::Aplicacion juego(ruletra::CarpetaPrograma());
  juego.Iniciar();
  if (juego.ventanas.Terminando()) return 0;
  return app.exec();
}
