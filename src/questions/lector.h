// The lines of a question file, the blocks they make and the keys of the
// questions. The deck and the question-file checker both read through here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/ficheros.h"
#include "plataforma/texto.h"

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

// Whether a text read from a line (cut or not) is over kLargoMaximoTexto.
bool TextoLargo(std::string_view texto, bool cortada);

// What a block gave, read after its header. `Texto` is what is kept of a
// text: the text itself for the game, its length for the checker.
template <class Texto>
struct BloqueDe {
  std::vector<Texto> Opciones{Texto{}, Texto{}};  // from 1; entry 0 unused
  bool HayRespuesta = false;                      // an answer line was read
  int OpcionCorrecta = -1;                        // as written; -1 for none
  bool HayComentario = false;
  Texto Comentario{};
  bool Larga = false;  // a text over kLargoMaximoTexto: never shown

  int NumOpciones() const { return int(Opciones.size()) - 1; }
  bool TieneOpciones() const { return Opciones[1] != Texto{}; }
  // Only a block that can be shown and judged is asked.
  bool Valida() const {
    return !Larga && TieneOpciones() && HayRespuesta && OpcionCorrecta >= 1 &&
           OpcionCorrecta <= NumOpciones();
  }
};

// The rules of a block, written once for the game and the checker. The
// lines after its header are given one at a time; every line given is
// consumed, and Anadir answers false once that line has ended the block.
// `Medida` says what a line is and what is kept of its texts: Desde (the
// text from the k-th character), Comentario (the same, counted exactly:
// it is what a comment running on adds up), Caracteres, Seguir (a comment
// line added on), Larga, and Bytes (the line as read).
template <class Medida>
class ReglasBloque {
 public:
  using Linea = typename Medida::Linea;
  using Texto = typename Medida::Texto;

  bool Anadir(const Linea& l) {
    const TipoLinea tipo = ClasificarLinea(Medida::Bytes(l));
    if (enComentario_) {
      if (tipo == TipoLinea::Cabecera) return false;
      // A comment over the bound is not kept growing: the block is lost anyway.
      if (bloque.Larga) return true;
      Medida::Seguir(bloque.Comentario, l);
      if (Medida::Larga(bloque.Comentario, l)) {
        bloque.Larga = true;
        bloque.Comentario = Texto{};
      }
      return true;
    }
    switch (tipo) {
      case TipoLinea::Opcion:
        // An option with no text is overwritten by the next one.
        if (bloque.Opciones.back() != Texto{}) bloque.Opciones.emplace_back();
        bloque.Opciones.back() = Medida::Desde(l, 3);
        if (Medida::Larga(bloque.Opciones.back(), l)) bloque.Larga = true;
        return true;
      case TipoLinea::Respuesta:
        bloque.HayRespuesta = true;
        bloque.OpcionCorrecta = NumeroRespuesta(Medida::Bytes(l));
        if (Medida::Caracteres(l) > 4) {
          bloque.HayComentario = true;
          bloque.Comentario = Medida::Desde(l, 5);
          if (Medida::Larga(bloque.Comentario, l)) bloque.Larga = true;
        }
        return true;
      case TipoLinea::Comentario:
        bloque.HayComentario = true;
        bloque.Comentario = Medida::Comentario(l, 3);
        if (Medida::Larga(bloque.Comentario, l)) bloque.Larga = true;
        enComentario_ = true;
        return true;
      case TipoLinea::Cabecera:
      case TipoLinea::Otra:
        return false;
    }
    return false;
  }

  BloqueDe<Texto> bloque;

 private:
  bool enComentario_ = false;
};

// The game's measure: a line as read, its texts decoded and kept.
struct MedidaTexto {
  struct Linea {
    std::string_view texto;
    // The line was longer than kLargoMaximoLinea and this is its start.
    bool cortada = false;
  };
  using Texto = std::string;
  static std::string_view Bytes(const Linea& l) { return l.texto; }
  static std::string Desde(const Linea& l, size_t k) { return DesdeCaracter(l.texto, k); }
  static std::string Comentario(const Linea& l, size_t k) { return DesdeCaracter(l.texto, k); }
  static size_t Caracteres(const Linea& l) { return ContarCaracteres(l.texto); }
  static void Seguir(std::string& comentario, const Linea& l) {
    comentario += CRLF;
    comentario += l.texto;
  }
  static bool Larga(const std::string& texto, const Linea& l) {
    return TextoLargo(texto, l.cortada);
  }
};

using Bloque = BloqueDe<std::string>;

// Builds a block from the lines after its header, one at a time.
class LectorBloque : public ReglasBloque<MedidaTexto> {
 public:
  // `cortada`: the line was longer than kLargoMaximoLinea and this is its start.
  bool Anadir(std::string_view linea, bool cortada = false) {
    return ReglasBloque::Anadir({linea, cortada});
  }
};

// Reads the block after a header from an open file up to and including the
// line that ends it, or to the end of the file.
Bloque LeerBloque(Ficheros& ficheros, int numero);

}  // namespace ruletra
