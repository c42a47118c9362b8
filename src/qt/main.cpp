#include <QApplication>
#include <cstdio>
#include <cstring>

#include "plataforma/carpetas.h"
#include "qt/aplicacion.h"

namespace {

// --help and --version answer on the terminal and end; nothing else of the
// command line changes the game.
bool Ayuda(int argc, char** argv, const ruletra::Carpetas& carpetas) {
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--version") == 0) {
      std::printf("ruletra %s\n", RULETRA_VERSION);
      return true;
    }
    if (std::strcmp(argv[a], "--help") == 0 || std::strcmp(argv[a], "-h") == 0) {
      std::printf(
          "Uso: ruletra [--help] [--version]\n"
          "\n"
          "Juego de preguntas de tablero, en español, para uno a seis jugadores que\n"
          "comparten un ordenador. Se juega con el teclado y cada suceso se escribe\n"
          "en el área de mensajes que lee el lector de pantalla (Orca). En el tablero,\n"
          "F1 dice la lista de teclas y Control O abre las opciones de la partida.\n"
          "\n"
          "Los ajustes (Ruletra.ini), las partidas guardadas (*.sav) y los paquetes\n"
          "de preguntas propios (preguntas/*.tgf) de esta copia están en:\n"
          "  %s\n"
          "Los paquetes y sonidos que trae el juego están en:\n"
          "  %s\n"
          "\n"
          "Para comprobar un paquete de preguntas: ruletra-comprobar FICHERO.tgf\n",
          carpetas.jugador.c_str(), carpetas.datos.c_str());
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  ruletra::Carpetas carpetas = ruletra::CarpetasDelJuego();
  if (Ayuda(argc, argv, carpetas)) return 0;
  // The player's folder is made at the first start, with the shipped
  // settings; without one the game says so and writes nothing.
  ruletra::PrepararCarpetaJugador(carpetas);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ruletra"));
  ruletra::Anunciador::InstalarAccesibilidad();
  ruletra::CargarTraducciones();
  ruletra::Aplicacion juego(carpetas);
  if (!juego.Iniciar()) return 0;
  return app.exec();
}
