// SPDX-License-Identifier: GPL-3.0-or-later
// The count pass over a question file, 32 bytes at a time where the
// processor has AVX2: the line starts that begin with a marker and, in the
// same pass, whether the bytes are UTF-8. Only computation, no call to the
// system: the file is read in pieces by the caller (Ficheros), each piece
// looked at while it is in the processor's cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ruletra {

// What the vector part of a piece found.
struct PasoRecuento {
  int64_t lineas = 0;  // places after a line end that start with the marker
  // The same with the UTF-8 byte-order mark before the marker (looked for
  // only while judging UTF-8: a mark is only dropped in a UTF-8 file).
  int64_t conMarca = 0;
  bool erroneo = false;  // a wrong UTF-8 sequence ends before the stop
  bool alto = false;     // a byte above ASCII before the stop
};

// Looks at d from `desde` in whole blocks of 32 bytes, as far as `hasta`
// and as the bytes after each block allow, and returns where it stopped
// (desde when the processor has no AVX2, or `inicio` is not 1 to 4 ASCII
// characters). Counts the places j in [desde, stop) after a CR or LF
// (d[j-1]) that start with `inicio`, letters in either case. With
// `validar` it also judges as UTF-8 every sequence that ends before the
// stop: the bytes before `desde` (d[0, desde)) must be what came before in
// the file, and every sequence that ended before `desde` judged already. A
// sequence that runs on past the stop is left to the caller. While judging
// it also counts the places that start with the mark and `inicio`.
size_t RecorrerBloques(std::string_view d, size_t desde, size_t hasta, std::string_view inicio,
                       bool validar, PasoRecuento& paso);

// Which of the 64 bytes from p are a CR or an LF: bit k for p[k]. A
// reader that walks a pack line by line finds its line ends a few dozen at
// a time.
uint64_t FinesDeLinea64(const char* p);

}  // namespace ruletra
