// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/reproductor_qt.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QtEndian>
#include <algorithm>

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

namespace {

// A sound of the game is small; anything far larger is no sound of it.
constexpr qint64 kMaximoBytes = 64LL << 20;
// How many sounds of one player may sound at once: a held key starts a new
// one before the last has ended, and each costs a stream on the server.
constexpr size_t kMaximoSonando = 4;

}  // namespace

bool LeerMuestrasWav(const QString& ruta, QAudioFormat& formato, QByteArray& muestras) {
  if (!QFileInfo(ruta).isFile()) return false;
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly) || f.size() > kMaximoBytes) return false;
  const QByteArray b = f.readAll();
  if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return false;
  qsizetype i = 12;
  bool conFormato = false;
  while (i + 8 <= b.size()) {
    const QByteArray id = b.mid(i, 4);
    const qsizetype largo = qFromLittleEndian<quint32>(b.constData() + i + 4);
    const qsizetype dentro = i + 8;
    if (id == "fmt ") {
      if (largo < 16 || largo > b.size() - dentro) return false;
      const char* p = b.constData() + dentro;
      quint16 tipo = qFromLittleEndian<quint16>(p);
      const int canales = qFromLittleEndian<quint16>(p + 2);
      const int tasa = int(qFromLittleEndian<quint32>(p + 4));
      const int bits = qFromLittleEndian<quint16>(p + 14);
      // WAVE_FORMAT_EXTENSIBLE names the real type in its sub-format.
      if (tipo == 0xFFFE && largo >= 26) tipo = qFromLittleEndian<quint16>(p + 24);
      QAudioFormat::SampleFormat muestra = QAudioFormat::Unknown;
      if (tipo == 1 && bits == 8) muestra = QAudioFormat::UInt8;
      if (tipo == 1 && bits == 16) muestra = QAudioFormat::Int16;
      if (tipo == 1 && bits == 32) muestra = QAudioFormat::Int32;
      if (tipo == 3 && bits == 32) muestra = QAudioFormat::Float;
      if (muestra == QAudioFormat::Unknown || canales < 1 || canales > 8 || tasa < 1000 ||
          tasa > 384000)
        return false;
      formato.setSampleFormat(muestra);
      formato.setChannelCount(canales);
      formato.setSampleRate(tasa);
      conFormato = true;
    } else if (id == "data") {
      if (!conFormato) return false;
      const qsizetype n = std::min(largo, b.size() - dentro);
      // Whole frames only.
      muestras = b.mid(dentro, n - n % formato.bytesPerFrame());
      return true;
    }
    if (largo > b.size() - dentro) return false;
    i = dentro + largo + (largo & 1);
  }
  return false;
}

ReproductorQt::ReproductorQt(QObject* padre) : QObject(padre) {
  fin_.setSingleShot(true);
  connect(&fin_, &QTimer::timeout, this, [this] { Fin(); });
}

ReproductorQt::~ReproductorQt() = default;  // the streams are its children

void ReproductorQt::Open(const std::string& ruta) {
  const QString q = QString::fromStdString(ruta);
  // A new sound replaces the one playing as far as the game goes: that
  // one's end is never reported.
  fin_.stop();
  const int ms = DuracionWavMs(q);
  if (ms >= 0) Tocar(q, ms);
  // A missing or broken file plays nothing and ends at once, from the
  // event loop, so the roll still goes on.
  estado_ = 3;
  fin_.start(std::max(ms, 0));
}

void ReproductorQt::Tocar(const QString& ruta, int ms) {
  QAudioFormat formato;
  QByteArray muestras;
  if (!LeerMuestrasWav(ruta, formato, muestras)) return;
  // A fresh stream for every sound, fed from memory: one stream reused
  // for the next sound, and a sound effect reused or made anew, lost or
  // cut sounds on PulseAudio (see the README's measurements).
  if (sonando_.size() >= kMaximoSonando) Cerrar(sonando_.front());
  auto* salida = new QAudioSink(QMediaDevices::defaultAudioOutput(), formato, this);
  auto* fuente = new QBuffer(salida);
  fuente->setData(muestras);
  fuente->open(QIODevice::ReadOnly);
  // The whole sound goes to the server at once: fed a piece at a time from
  // this thread, a busy moment (a dialog opening) left gaps in it.
  salida->setBufferSize(std::min<qsizetype>(muestras.size(), 4 << 20));
  salida->start(fuente);
  sonando_.push_back(salida);
  // Closed well after its last sample has left the server: closing at
  // the end of its data would cut what the server still holds.
  QTimer::singleShot(ms + 1000, salida, [this, salida] { Cerrar(salida); });
}

void ReproductorQt::Cerrar(QAudioSink* salida) {
  const auto i = std::find(sonando_.begin(), sonando_.end(), salida);
  if (i == sonando_.end()) return;
  sonando_.erase(i);
  salida->stop();
  salida->deleteLater();
}

void ReproductorQt::Fin() {
  estado_ = 0;
  if (PlayStateChange) PlayStateChange();
}

}  // namespace ruletra
