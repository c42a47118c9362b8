#include "shell/registro_posiciones.h"

#include <algorithm>

namespace ruletra {

size_t RegistroPosiciones::Indice(int64_t posicion) const {
  // Fibonacci hashing: nearby positions land far apart.
  const uint64_t h = uint64_t(posicion) * 0x9E3779B97F4A7C15u;
  return size_t(h ^ (h >> 29)) & (huecos_.size() - 1);
}

namespace {
const bool kPasada = false;
// Bits for positions in the first GiB (a file read whole into memory);
// beyond, passed-over positions go to the table like the shown ones.
constexpr int64_t kPosicionesEnBits = int64_t(1) << 30;
}  // namespace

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
  if (cuantas_ == 0) return nullptr;
  for (size_t i = Indice(posicion);; i = (i + 1) & (huecos_.size() - 1)) {
    const Hueco& h = huecos_[i];
    if (h.ronda != ronda_) return nullptr;
    if (h.posicion == posicion) return &h.mostrada;
  }
}

bool& RegistroPosiciones::operator[](int64_t posicion) {
  if ((cuantas_ + 1) * 2 > huecos_.size()) Crecer(huecos_.empty() ? 16 : huecos_.size() * 2);
  for (size_t i = Indice(posicion);; i = (i + 1) & (huecos_.size() - 1)) {
    Hueco& h = huecos_[i];
    if (h.ronda != ronda_) {
      h = Hueco{posicion, ronda_, false};
      ++cuantas_;
      return h.mostrada;
    }
    if (h.posicion == posicion) return h.mostrada;
  }
}

void RegistroPosiciones::reserve(size_t n) {
  size_t huecos = 16;
  while (huecos < n * 2) huecos *= 2;
  if (huecos > huecos_.size()) Crecer(huecos);
}

void RegistroPosiciones::Crecer(size_t huecos) {
  std::vector<Hueco> viejos(huecos);
  viejos.swap(huecos_);
  const uint32_t ronda = ronda_;
  ronda_ = 1;
  cuantas_ = 0;
  for (const Hueco& h : viejos) {
    if (h.ronda == ronda) (*this)[h.posicion] = h.mostrada;
  }
}

void RegistroPosiciones::clear() {
  cuantas_ = 0;
  // An eighth of the file at most: a reshuffle still takes no time.
  if (cuantasPasadas_ != 0) std::fill(pasadas_.begin(), pasadas_.end(), 0);
  cuantasPasadas_ = 0;
  if (++ronda_ == 0) {
    // After four thousand million rounds the old marks could come back.
    for (Hueco& h : huecos_) h.ronda = 0;
    ronda_ = 1;
  }
}

}  // namespace ruletra
