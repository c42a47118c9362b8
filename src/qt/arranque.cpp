// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/arranque.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace ruletra {

// Handles what comes before the game's window: the command line, then the watch over the opening
// of the display. AtenderLineaDeOrdenes goes through the arguments before it answers, so "--help
// foo" prints the error and gives 2. VigiaPantalla puts Vigilar in place as Qt's message handler;
// ordinary messages are kept in retenidos, while a fatal one explains itself and ends the process.
// Otherwise the destructor restores the earlier handler and passes the kept messages on in order.
// Handler and list are shared by the whole file, so only one VigiaPantalla may live at a time.
int AtenderLineaDeOrdenes(int argc, char** argv, const Carpetas& carpetas, const char* version) {
  // The first of --help and --version is the one answered.
  const char* pedida = nullptr;
  for (int a = 1; a < argc; ++a) {
    const std::string argumento = argv[a];
    if (argumento == "--help" || argumento == "-h" || argumento == "--version") {
      if (!pedida) pedida = argv[a];
      continue;
    }
    std::fprintf(
        stderr,
        "ruletra: %s «%s».\n"
        "Uso: ruletra [--help] [--version]\n",
        argumento.size() > 1 && argumento[0] == '-' ? "opción desconocida" : "no se esperaba",
        argv[a]);
    return 2;
  }
  if (!pedida) return -1;
  if (std::strcmp(pedida, "--version") == 0) {
    std::printf("ruletra %s\n", version);
    return 0;
  }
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
  return 0;
}

namespace {

// One message held back, with its own copy of the category, since the context's pointer need not
// outlast the handler call.
struct Retenido {
  QtMsgType tipo;
  std::string categoria;
  QString texto;
};

QtMessageHandler anterior = nullptr;
std::vector<Retenido>* retenidos = nullptr;

// A variable that is set but empty counts as unset and gives null.
const char* Variable(const char* nombre) {
  const char* valor = std::getenv(nombre);
  return valor && *valor ? valor : nullptr;
}

void Vigilar(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
  if (tipo != QtFatalMsg) {
    retenidos->push_back({tipo, contexto.category ? contexto.category : "", texto});
    return;
  }
  const char* x11 = Variable("DISPLAY");
  const char* wayland = Variable("WAYLAND_DISPLAY");
  if (!x11 && !wayland) {
    std::fprintf(stderr,
                 "ruletra: no hay ninguna pantalla gráfica en la que abrir la ventana del juego.\n"
                 "Ábralo desde el menú del escritorio, o desde una terminal de la sesión "
                 "gráfica.\n");
  } else {
    // With both variables set, the X11 name is the one shown.
    std::fprintf(stderr,
                 "ruletra: no se pudo abrir la ventana del juego en la pantalla «%s».\n"
                 "Ábralo desde el menú del escritorio, o desde una terminal de la sesión "
                 "gráfica. Qt dijo:\n",
                 x11 ? x11 : wayland);
    // These are the earlier, non-fatal messages; the fatal text itself was never stored and is not
    // printed.
    for (const Retenido& r : *retenidos) {
      std::fprintf(stderr, "  %s\n", r.texto.toLocal8Bit().constData());
    }
  }
  std::fflush(stderr);
  // Returning from a fatal message would let Qt abort. _Exit runs no destructors or exit handlers
  // and need not flush, hence the fflush before it.
  std::_Exit(1);
}

}  // namespace

VigiaPantalla::VigiaPantalla() {
  retenidos = new std::vector<Retenido>;
  anterior = qInstallMessageHandler(Vigilar);
}

VigiaPantalla::~VigiaPantalla() {
  // Restored before the replay, so a message raised from here on cannot reach the list while it is
  // walked or after it is deleted.
  qInstallMessageHandler(anterior);
  for (const Retenido& r : *retenidos) {
    // Turns the empty string that Vigilar stored for a missing category back into null.
    const char* categoria = r.categoria.empty() ? nullptr : r.categoria.c_str();
    const QMessageLogContext contexto(nullptr, 0, nullptr, categoria);
    if (anterior) {
      anterior(r.tipo, contexto, r.texto);
    } else {
      std::fprintf(stderr, "%s%s%s\n", categoria ? categoria : "", categoria ? ": " : "",
                   r.texto.toLocal8Bit().constData());
    }
  }
  delete retenidos;
  retenidos = nullptr;
}

}  // namespace ruletra
