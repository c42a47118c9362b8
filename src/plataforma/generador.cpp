// SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/generador.h"

#include <random>

namespace ruletra {

namespace {

// Turns a seed into a stream of fractions: SplitMix advances its argument on each call and so
// fills the four state words with different values, which every later draw both reads and moves
// on.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must be 1 to 63: at 0 the right shift would be by 64, which is undefined.
uint64_t Rotar(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

GeneradorXoshiro::GeneradorXoshiro() {
  std::random_device rd;
  Sembrar((uint64_t(rd()) << 32) ^ rd());
}

GeneradorXoshiro::GeneradorXoshiro(uint64_t estado) { Sembrar(estado); }

void GeneradorXoshiro::Sembrar(uint64_t x) {
  for (auto& s : s_) s = SplitMix(x);
}

uint64_t GeneradorXoshiro::Siguiente() {
  const uint64_t resultado = Rotar(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotar(s_[3], 45);
  return resultado;
}

// Keeps the top 53 bits, which a double holds exactly, so the largest result is 1 - 2^-53.
double GeneradorXoshiro::Rnd() { return double(Siguiente() >> 11) * 0x1.0p-53; }

void GeneradorXoshiro::Randomize(int32_t semilla) {
  // The old state goes into the new one, so a repeated seed moves on.
  uint64_t x = Siguiente() ^ (uint64_t(uint32_t(semilla)) * 0xD6E8FEB86659FD93ull);
  Sembrar(x);
}

}  // namespace ruletra
