// The byte positions of a deck's questions met so far, each with whether it
// was shown (true) or passed over unasked (false). A draw looks one up for
// every header it moves over and a reshuffle forgets them all, so both must
// take the same short time with 100,000 positions as with ten: an open
// table in one block, emptied by moving to a new round instead of clearing
// each entry. Positions passed over unasked are only bits, one per byte
// of the file: a file of millions of broken headers costs an eighth of its
// own size, not a table entry per header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ruletra {

class RegistroPosiciones {
 public:
  // Whether the position was shown; nullptr when it was never met.
  const bool* Buscar(int64_t posicion) const;
  // The value of a shown position, false when it is new.
  bool& operator[](int64_t posicion);
  void Anotar(int64_t posicion, bool mostrada);

  // Room for n positions without growing the table during a draw.
  void reserve(size_t n);
  void clear();
  size_t size() const { return cuantas_ + cuantasPasadas_; }
  bool empty() const { return size() == 0; }
  // The memory held, in bytes.
  size_t Memoria() const {
    return huecos_.capacity() * sizeof(Hueco) + pasadas_.capacity() * sizeof(uint64_t);
  }

 private:
  struct Hueco {
    int64_t posicion = 0;
    uint32_t ronda = 0;  // in use when it is the table's round
    bool mostrada = false;
  };
  size_t Indice(int64_t posicion) const;
  void Crecer(size_t huecos);

  std::vector<Hueco> huecos_;  // a power of two, at most half full
  uint32_t ronda_ = 1;
  size_t cuantas_ = 0;
  std::vector<uint64_t> pasadas_;  // a bit per position passed over
  size_t cuantasPasadas_ = 0;
};

}  // namespace ruletra
