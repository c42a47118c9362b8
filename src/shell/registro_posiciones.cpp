#include "shell/registro_posiciones.h"

namespace ruletra {

size_t RegistroPosiciones::Indice(int64_t posicion) const {
  // Fibonacci hashing: nearby positions land far apart.
  const uint64_t h = uint64_t(posicion) * 0x9E3779B97F4A7C15u;
  return size_t(h ^ (h >> 29)) & (huecos_.size() - 1);
}

const bool* RegistroPosiciones::Buscar(int64_t posicion) const {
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
  if (++ronda_ == 0) {
    // After four thousand million rounds the old marks could come back.
    for (Hueco& h : huecos_) h.ronda = 0;
    ronda_ = 1;
  }
}

}  // namespace ruletra
