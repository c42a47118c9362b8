// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into a Qt program with LD_PRELOAD: ends the process the moment the
// first message box has been painted, so that the time from start to exit
// and the peak memory are those of a start-up up to its first box. The
// program itself is not changed: the real game and the minimal program are
// timed with this same watcher. The box's text goes to the standard output.
//
// With RULETRA_VIGIA_ESPERA_MS=N and RULETRA_VIGIA_MEMORIA=FICHERO the
// process lives on N ms after that paint (the box still open, the game
// loading its sound module meanwhile), then writes its resident memory in
// KiB to FICHERO and ends.
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class Vigia : public QObject {
 public:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::Paint && !visto_ && qobject_cast<QMessageBox*>(objeto)) {
      visto_ = true;
      // Its text on the standard output, so that the minimal program can
      // be timed showing the very same box.
      const QByteArray texto = static_cast<QMessageBox*>(objeto)->text().toUtf8();
      std::fwrite(texto.constData(), 1, size_t(texto.size()), stdout);
      std::fflush(stdout);
      const char* espera = std::getenv("RULETRA_VIGIA_ESPERA_MS");
      const char* memoria = std::getenv("RULETRA_VIGIA_MEMORIA");
      if (espera && memoria) {
        const std::string destino = memoria;
        QTimer::singleShot(std::atoi(espera), qApp, [destino] {
          long kib = 0;
          if (FILE* f = std::fopen("/proc/self/status", "r")) {
            char linea[256];
            while (std::fgets(linea, sizeof linea, f)) {
              if (std::strncmp(linea, "VmRSS:", 6) == 0) kib = std::atol(linea + 6);
            }
            std::fclose(f);
          }
          if (FILE* f = std::fopen(destino.c_str(), "w")) {
            std::fprintf(f, "%ld\n", kib);
            std::fclose(f);
          }
          ::_exit(0);
        });
        return false;
      }
      // Once this paint is done and on the screen, not before.
      QMetaObject::invokeMethod(
          qApp, [] { ::_exit(0); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool visto_ = false;
};

void Instalar() { QCoreApplication::instance()->installEventFilter(new Vigia); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Instalar)
