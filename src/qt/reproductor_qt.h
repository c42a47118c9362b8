// SPDX-License-Identifier: GPL-3.0-or-later
// A sound player on Qt Multimedia. The end of a sound is its own timer set
// to the WAV's length: it comes the same with or without a sound device.
#pragma once

#include <QObject>
#include <QTimer>

#include "plataforma/reproductor.h"

class QSoundEffect;

namespace ruletra {

class ReproductorQt : public QObject, public Reproductor {
  Q_OBJECT
 public:
  explicit ReproductorQt(QObject* padre = nullptr);
  void Open(const std::string& ruta) override;
  int PlayState() const override { return estado_; }

 private:
  void Fin();
  QSoundEffect* efecto_ = nullptr;
  QTimer fin_;
  int estado_ = 0;
};

// Length of a PCM WAV file in milliseconds from its header; -1 when the file
// is missing or is no WAV. Never more than kDuracionMaximaMs: the game waits
// for the end of the dice sound, and a sound of the game lasts seconds.
inline constexpr int kDuracionMaximaMs = 30000;
int DuracionWavMs(const QString& ruta);

}  // namespace ruletra
