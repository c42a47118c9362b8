// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/aplicacion.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

#include "qt/fabrica_vistas.h"
#include "qt/vista_modal.h"

namespace ruletra {

// Builds the running game: the form gets the windows, players, clock, generator and files it works
// with, and the view is set on that form. CargarTraducciones needs a living QApplication, and its
// translator is static because Qt keeps only a pointer to it. Iniciar comes last and shows the
// main window only after Form_Load succeeds.
bool CargarTraducciones() {
  static QTranslator qt;
  const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!qt.load(QStringLiteral("qtbase_es"), carpeta)) {
    std::fprintf(stderr,
                 "ruletra: no se pudo cargar la traducción al español de Qt (qtbase_es en %s); "
                 "los textos propios de Qt saldrán en inglés\n",
                 carpeta.toLocal8Bit().constData());
    return false;
  }
  QApplication::installTranslator(&qt);
  return true;
}

Aplicacion::Aplicacion(const std::string& carpeta)
    : Aplicacion(Carpetas{carpeta, carpeta, carpeta, true}) {}

// Members are built in the order the header declares them, so ventanas exists before form takes
// it, and form before vista.
Aplicacion::Aplicacion(const Carpetas& c)
    : ventanas(QString::fromStdString(c.datos)),
      form(Plataforma{ventanas, mediaPlayer1, mp2, reloj, generador, ficheros, c.jugador, c.datos,
                      c.sinCarpeta}),
      vista(form) {
  ventanas.PonerVistaPrincipal(&vista);
  ventanas.PonerFabrica(CrearVista);
}

bool Aplicacion::Iniciar() {
  // The sounds are loaded while the welcome box is read, not before it
  // shows: loading them made the start-up half as slow again.
  QTimer::singleShot(150, &vista, [] { ReproductorDiferido::CargarSonidos(); });
  if (!form.Form_Load()) return false;
  form.MostrarPrincipal(true);
  return true;
}

}  // namespace ruletra
