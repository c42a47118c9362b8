// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/reproductor_qt.h"

#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

namespace ruletra {

int DuracionWavMs(const QString& ruta) {
  // A FIFO or a device under a sound's name would hold the roll for good:
  // only a regular file is opened.
  if (!QFileInfo(ruta).isFile()) return -1;
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray cabecera = f.read(12);
  if (cabecera.size() < 12 || !cabecera.startsWith("RIFF") || cabecera.mid(8, 4) != "WAVE")
    return -1;
  quint32 porSegundo = 0;
  while (true) {
    const QByteArray trozo = f.read(8);
    if (trozo.size() < 8) return -1;
    const quint32 largo = qFromLittleEndian<quint32>(trozo.constData() + 4);
    if (trozo.startsWith("fmt ")) {
      const QByteArray fmt = f.read(largo);
      if (fmt.size() < 16) return -1;
      porSegundo = qFromLittleEndian<quint32>(fmt.constData() + 8);
      if (largo & 1) f.read(1);
    } else if (trozo.startsWith("data")) {
      // No real WAV plays fewer bytes a second than 8 kHz 8-bit mono; a
      // header that says so would hold the roll for days.
      if (porSegundo < 8000) return -1;
      const qint64 datos = std::min<qint64>(largo, f.size() - f.pos());
      return int(std::min<qint64>(datos * 1000 / porSegundo, kDuracionMaximaMs));
    } else if (!f.seek(f.pos() + largo + (largo & 1))) {
      return -1;
    }
  }
}

ReproductorQt::ReproductorQt(QObject* padre) : QObject(padre) {
  fin_.setSingleShot(true);
  connect(&fin_, &QTimer::timeout, this, [this] { Fin(); });
}

void ReproductorQt::Open(const std::string& ruta) {
  const QString q = QString::fromStdString(ruta);
  // A new sound replaces the one playing, and with it that one's end.
  fin_.stop();
  const int ms = DuracionWavMs(q);
  if (ms >= 0) {
    if (!efecto_) efecto_ = new QSoundEffect(this);
    efecto_->stop();
    const QUrl url = QUrl::fromLocalFile(q);
    if (efecto_->source() != url) efecto_->setSource(url);
    efecto_->play();
  }
  // A missing or broken file plays nothing and ends at once, from the
  // event loop, so the roll still goes on.
  estado_ = 3;
  fin_.start(std::max(ms, 0));
}

void ReproductorQt::Fin() {
  estado_ = 0;
  if (PlayStateChange) PlayStateChange();
}

}  // namespace ruletra
