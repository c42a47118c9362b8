// The lines of a question file, the blocks they make and the keys of the
// questions. The deck and the question-file checker both read through here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/ficheros.h"

namespace ruletra {

// A marker counts only at the very start of the line, in any case.
enum class TipoLinea {
  Cabecera,    // "q>" and the question
  Opcion,      // a digit, one separator, the option
  Respuesta,   // "a>", the right option's number, maybe a comment
  Comentario,  // "c>" and a comment that runs on to the next header
  Otra,        // anything else (an empty line): it ends a block
};

TipoLinea ClasificarLinea(std::string_view linea);

// The header's marker as ClasificarLinea reads it, for counting headers
// without reading every line.
inline constexpr std::string_view kMarcaCabecera = "q>";

// No real question, option or comment comes near this many characters
// (a long one is a few hundred); a block with a longer one is passed over
// like a block without a valid answer. It keeps the question window, its
// layout and the screen reader to texts they can show at once.
inline constexpr size_t kLargoMaximoTexto = 4000;
// Bytes of a line worth decoding: one longer than this holds more than
// kLargoMaximoTexto characters after any marker, even in UTF-8.
inline constexpr size_t kLargoMaximoLinea = 4 * (kLargoMaximoTexto + 5);

// Whole characters (UTF-8), as the player reads them.
size_t ContarCaracteres(std::string_view texto);
// The text from the k-th character on (k from 1).
std::string DesdeCaracter(std::string_view texto, size_t k);
// The option's number on an answer line; -1 when no number is written.
int NumeroRespuesta(std::string_view linea);

// The key of a question: the read position right after its header line,
// in upper-case hexadecimal, and "]".
std::string ClavePregunta(int64_t posicion);

// What a block gave, read after its header.
struct Bloque {
  std::vector<std::string> Opciones{"", ""};  // from 1; entry 0 unused
  bool HayRespuesta = false;                  // an answer line was read
  int OpcionCorrecta = -1;                    // as written; -1 for none
  bool HayComentario = false;
  std::string Comentario;
  bool Larga = false;  // a text over kLargoMaximoTexto: never shown

  int NumOpciones() const { return int(Opciones.size()) - 1; }
  bool TieneOpciones() const { return !Opciones[1].empty(); }
  // Only a block that can be shown and judged is asked.
  bool Valida() const {
    return !Larga && TieneOpciones() && HayRespuesta && OpcionCorrecta >= 1 &&
           OpcionCorrecta <= NumOpciones();
  }
};

// Builds a block from the lines after its header, one at a time. Every line
// given is consumed; Anadir answers false once that line has ended the block.
class LectorBloque {
 public:
  // `cortada`: the line was longer than kLargoMaximoLinea and this is its start.
  bool Anadir(std::string_view linea, bool cortada = false);
  Bloque bloque;

 private:
  bool enComentario_ = false;
};

// Whether a text read from a line (cut or not) is over kLargoMaximoTexto.
bool TextoLargo(std::string_view texto, bool cortada);

// Reads the block after a header from an open file up to and including the
// line that ends it, or to the end of the file.
Bloque LeerBloque(Ficheros& ficheros, int numero);

}  // namespace ruletra
