#include "shell/registro_posiciones.h"

#include <algorithm>

namespace ruletra {

namespace {
const bool kPasada = false;
const bool kMostrada = true;
// Bits for positions in the first GiB; beyond, passed-over positions go
// to the table like the shown ones.
constexpr int64_t kPosicionesEnBits = int64_t(1) << 30;

// An entry: the position in the low 41 bits, the round in the next 22,
// the shown mark in the top bit. Round 0 is never in use.
constexpr int kBitsPosicion = 41;
constexpr uint64_t kMascaraPosicion = (uint64_t(1) << kBitsPosicion) - 1;
constexpr uint64_t kMascaraRonda = (uint64_t(1) << 22) - 1;
constexpr uint64_t kMostradaBit = uint64_t(1) << 63;

bool EnTabla(int64_t posicion) { return posicion >= 0 && uint64_t(posicion) <= kMascaraPosicion; }
uint64_t PosicionDe(uint64_t h) { return h & kMascaraPosicion; }
uint64_t RondaDe(uint64_t h) { return (h >> kBitsPosicion) & kMascaraRonda; }
}  // namespace

RegistroPosiciones::Valor& RegistroPosiciones::Valor::operator=(bool mostrada) {
  if (lejana_) {
    *lejana_ = mostrada;
  } else if (mostrada) {
    *hueco_ |= kMostradaBit;
  } else {
    *hueco_ &= ~kMostradaBit;
  }
  return *this;
}

RegistroPosiciones::Valor::operator bool() const {
  return lejana_ ? *lejana_ : (*hueco_ & kMostradaBit) != 0;
}

size_t RegistroPosiciones::Indice(int64_t posicion) const {
  // Fibonacci hashing: nearby positions land far apart.
  const uint64_t h = uint64_t(posicion) * 0x9E3779B97F4A7C15u;
  return size_t(h ^ (h >> 29)) & (huecos_.size() - 1);
}

void RegistroPosiciones::Anotar(int64_t posicion, bool mostrada) {
  if (mostrada || posicion < 0 || posicion >= kPosicionesEnBits) {
    (*this)[posicion] = mostrada;
    return;
  }
  const size_t palabra = size_t(posicion) / 64;
  if (palabra >= pasadas_.size()) pasadas_.resize(std::max(palabra + 1, pasadas_.size() * 2));
  const uint64_t bit = uint64_t(1) << (posicion % 64);
  if (!(pasadas_[palabra] & bit)) ++cuantasPasadas_;
  pasadas_[palabra] |= bit;
}

const bool* RegistroPosiciones::Buscar(int64_t posicion) const {
  if (cuantasPasadas_ != 0 && posicion >= 0 && size_t(posicion) / 64 < pasadas_.size() &&
      (pasadas_[size_t(posicion) / 64] >> (posicion % 64) & 1)) {
    return &kPasada;
  }
  if (!EnTabla(posicion)) {
    const auto it = lejanas_.find(posicion);
    return it == lejanas_.end() ? nullptr : &it->second;
  }
  if (cuantas_ == 0) return nullptr;
  for (size_t i = Indice(posicion);; i = (i + 1) & (huecos_.size() - 1)) {
    const uint64_t h = huecos_[i];
    if (RondaDe(h) != ronda_) return nullptr;
    if (PosicionDe(h) == uint64_t(posicion)) return (h & kMostradaBit) ? &kMostrada : &kPasada;
  }
}

RegistroPosiciones::Valor RegistroPosiciones::operator[](int64_t posicion) {
  if (!EnTabla(posicion)) return Valor(nullptr, &lejanas_[posicion]);
  if ((cuantas_ + 1) * 2 > huecos_.size()) Crecer(huecos_.empty() ? 16 : huecos_.size() * 2);
  for (size_t i = Indice(posicion);; i = (i + 1) & (huecos_.size() - 1)) {
    uint64_t& h = huecos_[i];
    if (RondaDe(h) != ronda_) {
      h = uint64_t(posicion) | (ronda_ << kBitsPosicion);
      ++cuantas_;
      return Valor(&h, nullptr);
    }
    if (PosicionDe(h) == uint64_t(posicion)) return Valor(&h, nullptr);
  }
}

void RegistroPosiciones::reserve(size_t n) {
  size_t huecos = 16;
  while (huecos < n * 2) huecos *= 2;
  if (huecos > huecos_.size()) Crecer(huecos);
}

void RegistroPosiciones::Crecer(size_t huecos) {
  std::vector<uint64_t> viejos(huecos);
  viejos.swap(huecos_);
  const uint64_t ronda = ronda_;
  ronda_ = 1;
  cuantas_ = 0;
  for (const uint64_t h : viejos) {
    if (RondaDe(h) == ronda) (*this)[int64_t(PosicionDe(h))] = (h & kMostradaBit) != 0;
  }
}

void RegistroPosiciones::clear() {
  cuantas_ = 0;
  // An eighth of the file at most: a reshuffle still takes no time.
  if (cuantasPasadas_ != 0) std::fill(pasadas_.begin(), pasadas_.end(), 0);
  cuantasPasadas_ = 0;
  lejanas_.clear();
  if (++ronda_ > kMascaraRonda) {
    // After four million rounds the old marks could come back.
    std::fill(huecos_.begin(), huecos_.end(), 0);
    ronda_ = 1;
  }
}

}  // namespace ruletra
