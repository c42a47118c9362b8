// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/registro_posiciones.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace ruletra {

const bool RegistroPosiciones::kPasada = false;

namespace {
const bool kMostrada = true;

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

RegistroPosiciones::Tabla::Tabla(const Tabla& otra) : tamano(otra.tamano) {
  // As many pieces as it holds: an old table being given back has fewer.
  trozos.resize(otra.trozos.size());
  for (size_t k = 0; k < trozos.size(); ++k) {
    if (otra.trozos[k])
      std::memcpy(&Escribir(k << kBitsTrozo), otra.trozos[k].get(), Trozo() * sizeof(uint64_t));
  }
}

uint64_t& RegistroPosiciones::Tabla::Escribir(size_t i) {
  auto& t = trozos[i >> kBitsTrozo];
  if (!t) {
    t.reset(static_cast<uint64_t*>(std::calloc(Trozo(), sizeof(uint64_t))));
    if (!t) throw std::bad_alloc();
  }
  return t[i & ((size_t(1) << kBitsTrozo) - 1)];
}

size_t RegistroPosiciones::Tabla::Memoria() const {
  size_t n = 0;
  for (const auto& t : trozos) n += t ? Trozo() : 0;
  return n * sizeof(uint64_t);
}

size_t RegistroPosiciones::Tabla::Indice(int64_t posicion) const {
  // Fibonacci hashing: nearby positions land far apart.
  const uint64_t h = uint64_t(posicion) * 0x9E3779B97F4A7C15u;
  return size_t(h ^ (h >> 29)) & (tamano - 1);
}

uint64_t* RegistroPosiciones::Tabla::Hallar(int64_t posicion, uint64_t ronda) const {
  if (tamano == 0) return nullptr;
  for (size_t i = Indice(posicion);; i = (i + 1) & (tamano - 1)) {
    uint64_t* h = Hueco(i);
    if (!h || RondaDe(*h) != ronda) return nullptr;
    if (PosicionDe(*h) == uint64_t(posicion)) return h;
  }
}

void RegistroPosiciones::AnotarLento(int64_t posicion, bool mostrada) {
  if (mostrada || posicion < 0 || posicion >= kPosicionesEnBits) {
    (*this)[posicion] = mostrada;
    return;
  }
  const size_t palabra = size_t(posicion) / 64;
  if (palabra >= pasadas_.tamano) CrecerPasadas(palabra + 1);
  const uint64_t bit = uint64_t(1) << (posicion % 64);
  uint64_t& p = pasadas_.Escribir(palabra);
  if (!(p & bit)) ++cuantasPasadas_;
  p |= bit;
}

void RegistroPosiciones::CrecerPasadas(size_t palabras) {
  size_t tamano = size_t(1) << Tabla::kBitsTrozo;
  while (tamano < palabras) tamano *= 2;
  if (tamano <= pasadas_.tamano) return;
  // Only the list of pieces is longer: every piece keeps its place.
  pasadas_.trozos.resize(tamano >> Tabla::kBitsTrozo);
  pasadas_.tamano = tamano;
}

const bool* RegistroPosiciones::BuscarEnTabla(int64_t posicion) const {
  if (!EnTabla(posicion)) {
    const auto it = lejanas_.find(posicion);
    return it == lejanas_.end() ? nullptr : &it->second;
  }
  const uint64_t* h = cuantas_ != 0 ? huecos_.Hallar(posicion, ronda_) : nullptr;
  if (!h && pendientes_ != 0) h = viejos_.Hallar(posicion, rondaVieja_);
  if (!h) return nullptr;
  return (*h & kMostradaBit) ? &kMostrada : &kPasada;
}

RegistroPosiciones::Valor RegistroPosiciones::operator[](int64_t posicion) {
  if (!EnTabla(posicion)) return Valor(nullptr, &lejanas_[posicion]);
  Mudar(false);
  if (uint64_t* h = huecos_.Hallar(posicion, ronda_)) return Valor(h, nullptr);
  if (pendientes_ != 0) {
    // Not moved yet: its mark is kept where it is and moves with it.
    if (uint64_t* h = viejos_.Hallar(posicion, rondaVieja_)) return Valor(h, nullptr);
  }
  if ((cuantas_ + pendientes_ + 1) * 2 > huecos_.tamano) {
    Crecer(huecos_.tamano == 0 ? 16 : huecos_.tamano * 2);
  }
  Poner(uint64_t(posicion) | (ronda_ << kBitsPosicion));
  return Valor(huecos_.Hallar(posicion, ronda_), nullptr);
}

void RegistroPosiciones::Poner(uint64_t entrada) {
  const int64_t posicion = int64_t(PosicionDe(entrada));
  for (size_t i = huecos_.Indice(posicion);; i = (i + 1) & (huecos_.tamano - 1)) {
    if (RondaDe(huecos_.Leer(i)) != ronda_) {
      uint64_t& h = huecos_.Escribir(i);
      h = (entrada & ~(kMascaraRonda << kBitsPosicion)) | (ronda_ << kBitsPosicion);
      ++cuantas_;
      return;
    }
  }
}

void RegistroPosiciones::Mudar(bool todas) {
  if (!porSoltar_.trozos.empty()) porSoltar_.trozos.pop_back();
  if (pendientes_ == 0) return;
  // Eight slots a step: the old table, at most half full, is emptied long
  // before the new one is.
  const size_t hasta = todas ? viejos_.tamano : std::min(viejos_.tamano, mudadas_ + 8);
  for (; mudadas_ < hasta; ++mudadas_) {
    const uint64_t h = viejos_.Leer(mudadas_);
    if (RondaDe(h) != rondaVieja_) continue;
    --pendientes_;
    Poner(h);
  }
  if (pendientes_ == 0) {
    porSoltar_ = std::move(viejos_);
    viejos_ = Tabla();
    mudadas_ = 0;
  }
}

void RegistroPosiciones::reserve(size_t n, int64_t largo) {
  size_t huecos = 16;
  while (huecos < n * 2) huecos *= 2;
  if (huecos > huecos_.tamano) Crecer(huecos);
  if (largo > 0) CrecerPasadas(size_t(std::min(largo, kPosicionesEnBits) / 64 + 1));
}

void RegistroPosiciones::Crecer(size_t huecos) {
  // One step at a time: what is still to move goes first.
  Mudar(true);
  Tabla nueva(huecos);
  if (cuantas_ == 0) {
    huecos_ = std::move(nueva);
  } else {
    viejos_ = std::move(huecos_);
    huecos_ = std::move(nueva);
    rondaVieja_ = ronda_;
    pendientes_ = cuantas_;
    mudadas_ = 0;
  }
  ronda_ = 1;
  cuantas_ = 0;
}

void RegistroPosiciones::clear() {
  cuantas_ = 0;
  viejos_ = Tabla();
  porSoltar_ = Tabla();
  pendientes_ = 0;
  mudadas_ = 0;
  // The pieces of bits go back; the room for them stays.
  if (cuantasPasadas_ != 0) {
    for (auto& t : pasadas_.trozos) t.reset();
  }
  cuantasPasadas_ = 0;
  lejanas_.clear();
  if (++ronda_ > kMascaraRonda) {
    // After four million rounds the old marks could come back.
    for (auto& t : huecos_.trozos) {
      if (t) std::fill(t.get(), t.get() + huecos_.Trozo(), 0);
    }
    ronda_ = 1;
  }
}

}  // namespace ruletra
