// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a question file, the blocks they make and the keys of the
// questions. The deck and the question-file checker both read through here,
// with one walk over the blocks (RecorridoBloques).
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

// Inline: a draw that passes over millions of blocks tells a line's kind
// for each of them.
inline TipoLinea ClasificarLinea(std::string_view linea) {
  auto marcador = [&](char letra) {
    return linea.size() >= 2 && (linea[0] == letra || linea[0] == letra - 'a' + 'A') &&
           linea[1] == '>';
  };
  if (marcador('q')) return TipoLinea::Cabecera;
  if (!linea.empty() && linea[0] >= '0' && linea[0] <= '9') return TipoLinea::Opcion;
  if (marcador('a')) return TipoLinea::Respuesta;
  if (marcador('c')) return TipoLinea::Comentario;
  return TipoLinea::Otra;
}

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
  Texto Pregunta{};                               // the header's text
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

  ReglasBloque() = default;
  // A block begun afresh in the room of one read before.
  explicit ReglasBloque(BloqueDe<Texto>&& antes) : bloque(std::move(antes)) {
    bloque.Pregunta = Texto{};
    bloque.Opciones.assign(2, Texto{});
    bloque.HayRespuesta = false;
    bloque.OpcionCorrecta = -1;
    bloque.HayComentario = false;
    bloque.Comentario = Texto{};
    bloque.Larga = false;
  }

  // The header line: the question is its text from the third character.
  void Cabecera(const Linea& l) {
    bloque.Pregunta = Medida::Desde(l, 3);
    if (Medida::Larga(bloque.Pregunta, l)) bloque.Larga = true;
  }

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
  // A line's bytes as the file holds them, decoded into `texto`.
  static Linea Medir(std::string_view crudo, bool cortada, bool utf8, std::string& texto) {
    texto = DecodificarTexto(utf8, crudo);
    return {texto, cortada};
  }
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

// A line's kind as ClasificarLinea tells it from the decoded text, told
// from its bytes: markers are ASCII, the same in either encoding, and in
// UTF-8 a byte-order mark before them is dropped.
inline TipoLinea ClasificarCruda(std::string_view crudo, bool utf8) {
  if (utf8 && crudo.substr(0, 3) == "\xEF\xBB\xBF") crudo.remove_prefix(3);
  return ClasificarLinea(crudo);
}

// One walk over the blocks of a question file open under a number, from
// where it stands, the way a draw reads: lines are read one after another
// and numbered (from 1 where the walk starts), a header is looked for
// without decoding anything, and a block is measured by `Medida` (texts
// for the draw, lengths for the checker) with the rules of ReglasBloque.
template <class Medida>
class RecorridoBloques {
 public:
  using Texto = typename Medida::Texto;

  // What a block gave, and where.
  struct Leido {
    BloqueDe<Texto> bloque;
    int lineaComentario = -1;    // its first comment line, or -1
    int lineaLarga = -1;         // the line whose text made it too long, or -1
    bool finEnCabecera = false;  // it ended at a header, now the one in hand
  };

  RecorridoBloques(Ficheros& ficheros, int numero)
      : f_(ficheros), n_(numero), utf8_(ficheros.LeidoComoUtf8(numero)) {}

  // Reads lines until one is a header: true; false at the end of the file.
  bool Cabecera() {
    while (!f_.Eof(n_)) {
      bool cortada = false;
      const std::string_view crudo = Leer(cortada);
      if (ClasificarCruda(crudo, utf8_) == TipoLinea::Cabecera) {
        Tomar(crudo, cortada);
        return true;
      }
    }
    return false;
  }
  // The header in hand: its line, and the read position right after it,
  // which is the question's key.
  int LineaCabecera() const { return lineaCabecera_; }
  int64_t Posicion() const { return posicion_; }
  bool AlFinal() const { return f_.Eof(n_); }
  // The last line read.
  int Linea() const { return numero_; }

  // The block of the header in hand, read up to and including the line
  // that ends it, or to the end of the file. It lasts until the next one.
  Leido& Bloque() {
    Leido& leido = leido_;
    leido.lineaComentario = -1;
    leido.lineaLarga = -1;
    leido.finEnCabecera = false;
    // What the block before left is emptied, its room kept.
    ReglasBloque<Medida> reglas(std::move(leido.bloque));
    reglas.Cabecera(Medida::Medir(cabecera_, cabeceraCortada_, utf8_, texto_));
    if (reglas.bloque.Larga) leido.lineaLarga = lineaCabecera_;
    while (!f_.Eof(n_)) {
      bool cortada = false;
      const std::string_view crudo = Leer(cortada);
      const TipoLinea tipo = ClasificarCruda(crudo, utf8_);
      if (tipo == TipoLinea::Comentario && leido.lineaComentario < 0) {
        leido.lineaComentario = numero_;
      }
      const bool larga = reglas.bloque.Larga;
      const bool sigue = reglas.Anadir(Medida::Medir(crudo, cortada, utf8_, texto_));
      if (!larga && reglas.bloque.Larga && leido.lineaLarga < 0) leido.lineaLarga = numero_;
      if (!sigue) {
        if (tipo == TipoLinea::Cabecera) {
          leido.finEnCabecera = true;
          Tomar(crudo, cortada);
        }
        break;
      }
    }
    leido.bloque = std::move(reglas.bloque);
    return leido;
  }

 private:
  std::string_view Leer(bool& cortada) {
    ++numero_;
    return f_.LeerLineaCruda(n_, kLargoMaximoLinea, cortada, apoyo_);
  }
  void Tomar(std::string_view crudo, bool cortada) {
    cabecera_.assign(crudo);
    cabeceraCortada_ = cortada;
    lineaCabecera_ = numero_;
    posicion_ = f_.Posicion(n_);
  }

  Ficheros& f_;
  const int n_;
  const bool utf8_;
  Leido leido_;
  int numero_ = 0;
  std::string apoyo_;     // a line that runs past the reading window
  std::string texto_;     // a line decoded
  std::string cabecera_;  // the header in hand, as the file holds it
  bool cabeceraCortada_ = false;
  int lineaCabecera_ = 0;
  int64_t posicion_ = 0;
};

}  // namespace ruletra
