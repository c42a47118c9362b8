// Loaded into a Qt program with LD_PRELOAD: ends the process the moment the
// first message box has been painted, so that the time from start to exit
// and the peak memory are those of a start-up up to its first box. The
// program itself is not changed: the real game and the minimal program are
// timed with this same watcher. The box's text goes to the standard output.
#include <unistd.h>

#include <cstdio>

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QMetaObject>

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
