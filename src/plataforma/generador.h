// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one pseudo-random generator.
#pragma once

#include <cstdint>

namespace ruletra {

class Generador {
 public:
  virtual ~Generador() = default;
  // A uniform fraction, 0 <= r < 1.
  virtual double Rnd() = 0;
  // Mixes the seed into the state. The same seed never replays the same
  // sequence: the game reseeds with hour*minute*second, which is 0 for a
  // whole hour after midnight.
  virtual void Randomize(int32_t semilla) = 0;
};

// xoshiro256** with splitmix64 mixing for the seeds.
class GeneradorXoshiro : public Generador {
 public:
  // Starts from the machine's entropy.
  GeneradorXoshiro();
  // Starts from a fixed state: the same sequence every time.
  explicit GeneradorXoshiro(uint64_t estado);

  double Rnd() override;
  void Randomize(int32_t semilla) override;

 private:
  uint64_t Siguiente();
  void Sembrar(uint64_t x);
  uint64_t s_[4];
};

}  // namespace ruletra
