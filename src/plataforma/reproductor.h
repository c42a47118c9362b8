// SPDX-License-Identifier: GPL-3.0-or-later
// A sound player: opening a file starts it; the end is reported.
#pragma once

#include <functional>
#include <string>

namespace ruletra {

class Reproductor {
 public:
  virtual ~Reproductor() = default;

  // Starts playing the file at once, replacing whatever was playing.
  virtual void Open(const std::string& ruta) = 0;
  // 0 means stopped.
  virtual int PlayState() const = 0;

  // Raised when the play state changes (the end of the sound, above all).
  std::function<void()> PlayStateChange;
};

}  // namespace ruletra
