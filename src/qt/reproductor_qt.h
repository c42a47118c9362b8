// SPDX-License-Identifier: GPL-3.0-or-later
// A sound player on Qt Multimedia. The end of a sound is its own timer set
// to the WAV's length: it comes the same with or without a sound device.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <deque>

#include "plataforma/reproductor.h"

class QAudioSink;
class QAudioFormat;

namespace ruletra {

class ReproductorQt : public QObject, public Reproductor {
  Q_OBJECT
 public:
  explicit ReproductorQt(QObject* padre = nullptr);
  ~ReproductorQt() override;
  void Open(const std::string& ruta) override;
  int PlayState() const override { return estado_; }

 private:
  void Tocar(const QString& ruta, int ms);
  void Cerrar(QAudioSink* salida);
  void Fin();
  // The sounds still sounding, oldest first: each has a stream of its own,
  // closed once it has surely played out.
  std::deque<QAudioSink*> sonando_;
  QTimer fin_;
  int estado_ = 0;
};

// Length of a PCM WAV file in milliseconds from its header; -1 when the file
// is missing or is no WAV. Never more than kDuracionMaximaMs: the game waits
// for the end of the dice sound, and a sound of the game lasts seconds.
inline constexpr int kDuracionMaximaMs = 30000;
int DuracionWavMs(const QString& ruta);

// A WAV file's samples and their format, for the audio output; false when
// the file is no WAV that output can play (PCM of 8, 16 or 32 bits, or
// 32-bit float).
bool LeerMuestrasWav(const QString& ruta, QAudioFormat& formato, QByteArray& muestras);

}  // namespace ruletra
