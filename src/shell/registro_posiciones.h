// SPDX-License-Identifier: GPL-3.0-or-later
// The byte positions of a deck's questions met so far, each with whether it
// was shown (true) or passed over unasked (false). A draw looks one up for
// every header it moves over and a reshuffle forgets them all, so both must
// take the same short time with 100,000 positions as with ten: an open
// table in one block, emptied by moving to a new round instead of clearing
// each entry. An entry is one 64-bit word (the position, its round and
// whether it was shown), so a deck of three million questions keeps its
// table in well under 32 bytes a question. Positions passed over unasked
// are only bits, one per byte of the file: a file of millions of broken
// headers costs an eighth of its own size, not a table entry per header.
// Both are kept in pieces of a page, each taken zeroed the first time
// something is put in it: room made for a whole deck costs only the list
// of its pieces until questions fill it. A table that outgrows its room
// grows by steps, the old entries moved a few at each new position; the
// bits grow by lengthening the list of pieces, none copied.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ruletra {

class RegistroPosiciones {
 public:
  // What operator[] gives: reads and writes the shown mark of one position.
  class Valor {
   public:
    Valor& operator=(bool mostrada);
    operator bool() const;

   private:
    friend class RegistroPosiciones;
    Valor(uint64_t* hueco, bool* lejana) : hueco_(hueco), lejana_(lejana) {}
    uint64_t* hueco_;
    bool* lejana_;
  };

  // Whether the position was shown; nullptr when it was never met. Its bit
  // is looked at here, inline: a draw passes over millions of blocks.
  const bool* Buscar(int64_t posicion) const {
    const uint64_t* p = cuantasPasadas_ != 0 ? PalabraPasadas(posicion) : nullptr;
    if (p && (*p >> (posicion % 64) & 1)) return &kPasada;
    return BuscarEnTabla(posicion);
  }
  // The value of a shown position, false when it is new.
  Valor operator[](int64_t posicion);
  void Anotar(int64_t posicion, bool mostrada) {
    if (!mostrada) {
      if (uint64_t* p = PalabraPasadas(posicion)) {
        const uint64_t bit = uint64_t(1) << (posicion % 64);
        if (!(*p & bit)) ++cuantasPasadas_;
        *p |= bit;
        return;
      }
    }
    AnotarLento(posicion, mostrada);
  }

  // Room for n shown positions and for the bits of a file of `largo` bytes,
  // so that no draw grows either.
  void reserve(size_t n, int64_t largo = 0);
  void clear();
  size_t size() const { return cuantas_ + pendientes_ + cuantasPasadas_ + lejanas_.size(); }
  bool empty() const { return size() == 0; }
  // The memory held, in bytes.
  size_t Memoria() const {
    return huecos_.Memoria() + viejos_.Memoria() + porSoltar_.Memoria() + pasadas_.Memoria() +
           lejanas_.size() * 4 * sizeof(int64_t);
  }

 private:
  // Entries in pieces of at most 512 slots (a page), each taken zeroed the
  // first time an entry is put in it: a table grows without clearing
  // megabytes in one draw, an old one is given back a piece at a time, and
  // a deck with few questions in a big table holds few pieces.
  struct Tabla {
    static constexpr int kBitsTrozo = 9;
    struct Liberar {
      void operator()(uint64_t* p) const { std::free(p); }
    };
    std::vector<std::unique_ptr<uint64_t[], Liberar>> trozos;  // null: all empty
    size_t tamano = 0;                                         // a power of two, or 0
    Tabla() = default;
    explicit Tabla(size_t huecos)
        : trozos(huecos == 0 ? 0 : huecos / std::min(huecos, size_t(1) << kBitsTrozo)),
          tamano(huecos) {}
    Tabla(Tabla&&) = default;
    Tabla& operator=(Tabla&&) = default;
    // A game state copied (a test's snapshot) gets its own table.
    Tabla(const Tabla& otra);
    Tabla& operator=(const Tabla& otra) { return *this = Tabla(otra); }
    size_t Trozo() const { return std::min(tamano, size_t(1) << kBitsTrozo); }
    uint64_t* Hueco(size_t i) const {
      const auto& t = trozos[i >> kBitsTrozo];
      return t ? &t[i & ((size_t(1) << kBitsTrozo) - 1)] : nullptr;
    }
    uint64_t Leer(size_t i) const {
      const uint64_t* h = Hueco(i);
      return h ? *h : 0;
    }
    uint64_t& Escribir(size_t i);
    size_t Memoria() const;
    size_t Indice(int64_t posicion) const;
    // The slot of the position in the given round, or nullptr.
    uint64_t* Hallar(int64_t posicion, uint64_t ronda) const;
  };
  void Crecer(size_t huecos);
  // Moves a few entries of the old table to the new one (all with `todas`).
  void Mudar(bool todas);
  void Poner(uint64_t entrada);
  // Room for bits up to that many words.
  void CrecerPasadas(size_t palabras);
  // Bits for positions in the first GiB; beyond, passed-over positions go
  // to the table like the shown ones.
  static constexpr int64_t kPosicionesEnBits = int64_t(1) << 30;
  static const bool kPasada;
  // The word of bits of a position passed over, if its piece is there.
  const uint64_t* PalabraPasadas(int64_t posicion) const {
    if (posicion < 0 || posicion >= kPosicionesEnBits) return nullptr;
    const size_t palabra = size_t(posicion) / 64;
    return palabra < pasadas_.tamano ? pasadas_.Hueco(palabra) : nullptr;
  }
  uint64_t* PalabraPasadas(int64_t posicion) {
    return const_cast<uint64_t*>(std::as_const(*this).PalabraPasadas(posicion));
  }
  const bool* BuscarEnTabla(int64_t posicion) const;
  void AnotarLento(int64_t posicion, bool mostrada);

  Tabla huecos_;        // at most half full
  uint64_t ronda_ = 1;  // an entry is in use when it is of this round
  size_t cuantas_ = 0;
  // The table before the last step, while its entries are being moved:
  // slots from `mudadas_` on are still to go; those of round `rondaVieja_`
  // are in use, `pendientes_` of them not yet moved.
  Tabla viejos_;
  uint64_t rondaVieja_ = 0;
  size_t mudadas_ = 0;
  size_t pendientes_ = 0;
  Tabla porSoltar_;  // an old table all moved, given back a piece a step
  Tabla pasadas_;    // a bit per position passed over: 0 or at least a whole piece
  size_t cuantasPasadas_ = 0;
  // Positions no file of this world reaches (past 2 TiB, or negative).
  std::unordered_map<int64_t, bool> lejanas_;
};

}  // namespace ruletra
