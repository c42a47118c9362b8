// SPDX-License-Identifier: GPL-3.0-or-later
#include "questions/comprobador.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>

#include "plataforma/ficheros.h"
#include "plataforma/texto.h"
#include "questions/lector.h"

namespace ruletra {

namespace {

// Bytes Windows-1252 leaves unassigned, and control characters that no
// editor puts in a text.
bool ByteExtrano(unsigned char b) {
  return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D || (b < 0x20 && b != '\t');
}

std::string Num(int n) { return std::to_string(n); }

enum TipoProblema {
  kBytes,
  kUtf8,
  kMarca,
  kUltima,
  kLarga,
  kSinOpciones,
  kSinRespuesta,
  kRespuestaFuera,
  kComentarioSigue,
  kSinBlanco,
  kTiposDeProblema
};

constexpr const char* kTextoBytes = "hay caracteres que no son texto en Windows-1252 ni en UTF-8";
constexpr const char* kTextoUtf8 =
    "esta línea está en UTF-8 y el fichero se lee en Windows-1252: el juego la muestra con letras "
    "equivocadas";
constexpr const char* kTextoMarca =
    "esta línea empieza con la marca de UTF-8 en un fichero que se lee en Windows-1252: el juego "
    "no "
    "ve lo que escribe (una pregunta así no se hace nunca)";
constexpr const char* kTextoMezcla =
    "el fichero mezcla líneas en UTF-8 con líneas en Windows-1252, así que el juego lo lee todo en "
    "Windows-1252 y las líneas en UTF-8 salen mal; guárdelo entero en UTF-8";

// Whether a line of a file read as Windows-1252 is UTF-8 after all (the
// game then shows it garbled): fed its bytes one by one, it judges each
// UTF-8 sequence as the game's own reader does.
class LineaUtf8 {
 public:
  enum Resultado { kAscii, kNo, kSi };
  void Byte(unsigned char c) {
    if (posicion_ < 3)
      marca_ = marca_ && c == static_cast<unsigned char>("\xEF\xBB\xBF"[posicion_]);
    ++posicion_;
    if (estado_ == kNo) return;
    if (faltan_ > 0) {
      if (c < minimo_ || c > maximo_) {
        estado_ = kNo;
        return;
      }
      minimo_ = 0x80;
      maximo_ = 0xBF;
      --faltan_;
      return;
    }
    if (c < 0x80) return;
    // The lead byte, and the range its next byte must fall in (no
    // overlong form, no surrogate, nothing past U+10FFFF).
    minimo_ = 0x80;
    maximo_ = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      faltan_ = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      faltan_ = 2;
      if (c == 0xE0) minimo_ = 0xA0;
      if (c == 0xED) maximo_ = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      faltan_ = 3;
      if (c == 0xF0) minimo_ = 0x90;
      if (c == 0xF4) maximo_ = 0x8F;
    } else {
      estado_ = kNo;
      return;
    }
    estado_ = kSi;
  }
  // Whether a byte beyond ASCII was seen in the line; whether the line is
  // known to be no UTF-8; whether a sequence waits for its next byte.
  bool Pendiente() const { return estado_ != kAscii; }
  bool NoEs() const { return estado_ == kNo; }
  bool EnSecuencia() const { return faltan_ > 0; }
  bool EsUtf8() const { return estado_ == kSi; }
  // A byte beyond ASCII that starts no UTF-8 sequence was passed over.
  void NoEsUtf8() {
    estado_ = kNo;
    Avanzar();
  }
  // Bytes of plain ASCII passed over: no mark can start the line now.
  void Avanzar() {
    if (posicion_ >= 3) return;
    marca_ = false;
    posicion_ = 3;
  }
  // A line of plain ASCII ended, and the next began, at its start or not.
  void Nueva(bool alPrincipio) {
    *this = LineaUtf8();
    if (!alPrincipio) Avanzar();
  }
  // At the end of the line: what it was; then ready for the next.
  Resultado Fin(bool& conMarca) {
    const Resultado r = faltan_ > 0 ? kNo : estado_;
    conMarca = r == kSi && marca_ && posicion_ >= 3;
    *this = LineaUtf8();
    return r;
  }

 private:
  Resultado estado_ = kAscii;
  int faltan_ = 0;
  unsigned char minimo_ = 0x80, maximo_ = 0xBF;
  size_t posicion_ = 0;
  bool marca_ = true;
};

// Problems of one kind past the first kMaxPorTipo are counted, not listed:
// a pack of millions of broken blocks gets a report a writer can read.
class Lista {
 public:
  explicit Lista(InformeFichero& informe) : informe_(informe) {}
  void Anotar(int tipo, int linea, std::string texto) {
    Tipo& t = tipos_[tipo];
    if (t.listados < kMaxPorTipo) {
      ++t.listados;
      t.ultima = linea;
      informe_.problemas.push_back({linea, std::move(texto)});
    } else {
      ++t.omitidos;
    }
  }
  // After the sorted list: what was left out, kind by kind.
  void Resumir() {
    for (const Tipo& t : tipos_) {
      if (t.omitidos == 0) continue;
      informe_.problemas.push_back(
          {0, "hay " + std::to_string(t.omitidos) + " problemas más como el de la línea " +
                  std::to_string(t.ultima) + ", que no se listan (solo los " +
                  std::to_string(kMaxPorTipo) + " primeros de cada tipo)"});
    }
  }

 private:
  struct Tipo {
    int listados = 0;
    int ultima = 0;
    long long omitidos = 0;
  };
  InformeFichero& informe_;
  Tipo tipos_[kTiposDeProblema];
};

// A line as the game reads it, measured without decoding it: its bytes
// from the file (after a UTF-8 file's byte-order mark, which the game drops)
// and its length in characters. Markers, digits and line structure are
// ASCII, the same in the bytes as in the decoded text; only a length needs
// to know the encoding.
struct Linea {
  std::string_view texto;
  size_t caracteres = 0;
  bool cortada = false;
  bool exacto = true;  // else `caracteres` are bytes, see Medir
};

size_t ContarComoElJuego(std::string_view texto) {
  // A line that is no UTF-8 is read as Windows-1252: a byte, a character.
  return EsUtf8Valido(texto) ? ContarCaracteres(texto) : texto.size();
}

Linea Medir(std::string_view crudo, bool cortada, bool utf8) {
  Linea l{crudo, crudo.size(), cortada, true};
  if (!utf8) return l;  // a byte, a character
  if (crudo.substr(0, 3) == "\xEF\xBB\xBF") l.texto.remove_prefix(3);
  // A length only counts against 2 (an option), 4 (an answer) and
  // kLargoMaximoTexto characters, and a character takes one to four bytes:
  // an option of 9 bytes or more, or another line of 17 or more, up to
  // kLargoMaximoTexto, is past the first and within the last however it is
  // decoded. Only a comment adds up lengths, and it counts its own (Exactos).
  const bool opcion = !l.texto.empty() && l.texto[0] >= '0' && l.texto[0] <= '9';
  if (l.texto.size() >= (opcion ? 9u : 17u) && l.texto.size() <= kLargoMaximoTexto) {
    l.exacto = false;
    return l;
  }
  l.caracteres = ContarComoElJuego(l.texto);
  return l;
}

size_t Exactos(const Linea& l) { return l.exacto ? l.caracteres : ContarComoElJuego(l.texto); }

// Characters from the k-th on (k from 1), as DesdeCaracter gives them.
size_t Desde(const Linea& l, size_t k) { return l.caracteres >= k ? l.caracteres - (k - 1) : 0; }

bool Larga(size_t caracteres, bool cortada) { return cortada || caracteres > kLargoMaximoTexto; }

// The checker's measure: a block as the game makes it, in lengths instead
// of texts.
struct MedidaLongitud {
  using Linea = ::ruletra::Linea;
  using Texto = size_t;
  static Linea Medir(std::string_view crudo, bool cortada, bool utf8, std::string&) {
    return ::ruletra::Medir(crudo, cortada, utf8);
  }
  static std::string_view Bytes(const Linea& l) { return l.texto; }
  static size_t Desde(const Linea& l, size_t k) { return ::ruletra::Desde(l, k); }
  static size_t Comentario(const Linea& l, size_t k) {
    const size_t caracteres = Exactos(l);
    return caracteres >= k ? caracteres - (k - 1) : 0;
  }
  static size_t Caracteres(const Linea& l) { return l.caracteres; }
  static void Seguir(size_t& comentario, const Linea& l) {
    comentario += 2 + Exactos(l);  // CR LF and the line
  }
  static bool Larga(size_t caracteres, const Linea& l) {
    return ::ruletra::Larga(caracteres, l.cortada);
  }
};

}  // namespace

InformeFichero ComprobarFichero(const std::string& ruta) {
  InformeFichero informe;
  Ficheros ficheros;
  try {
    ficheros.AbrirLectura(1, ruta);
  } catch (const ErrorFichero& e) {
    informe.legible = false;
    const char* texto =
        e.tipo != ErrorFichero::Tipo::NoExiste ? "no se puede leer el fichero"
        : ficheros.ExisteSinSerFichero(ruta)
            ? "no es un fichero que se pueda leer: es una carpeta, una tubería o un "
              "dispositivo"
            : "no se encuentra el fichero";
    informe.problemas.push_back({0, texto});
    return informe;
  } catch (const std::bad_alloc&) {
    informe.legible = false;
    informe.problemas.push_back({0, "no hay memoria para leer el fichero"});
    return informe;
  }
  Lista lista(informe);

  // Text the game cannot decode shows as wrong letters to the player. The
  // file is walked in pieces: nothing of it is kept.
  if (!ficheros.LeidoComoUtf8(1)) {
    try {
      // 256 bytes into a page: the system copies a page of the file into a
      // place a few bytes past the start of a page (where a buffer of this
      // size from the heap starts) six times more slowly on some processors.
      constexpr size_t kTrozo = size_t(1) << 17;
      struct Liberar {
        void operator()(char* p) const { ::operator delete[](p, std::align_val_t(4096)); }
      };
      const std::unique_ptr<char[], Liberar> bloque(
          static_cast<char*>(::operator new[](kTrozo + 4096, std::align_val_t(4096))));
      char* const trozo = bloque.get() + 256;
      std::ifstream in(ruta, std::ios::binary);
      int linea = 1;
      bool extrano = false;
      bool trasCR = false;
      LineaUtf8 utf8;
      bool hayUtf8 = false, hayOtra = false;
      auto FinDeLinea = [&] {
        bool conMarca = false;
        switch (utf8.Fin(conMarca)) {
          case LineaUtf8::kSi:
            hayUtf8 = true;
            lista.Anotar(conMarca ? kMarca : kUtf8, linea, conMarca ? kTextoMarca : kTextoUtf8);
            break;
          case LineaUtf8::kNo:
            hayOtra = true;
            break;
          case LineaUtf8::kAscii:
            break;
        }
      };
      while (in) {
        in.read(trozo, std::streamsize(kTrozo));
        const auto leidos = size_t(std::max<std::streamsize>(in.gcount(), 0));
        trozo[leidos] = 0;  // what the look at the next byte reads past the last
        auto Byte = [&](unsigned char c) {
          // CR LF, a lone CR or a lone LF ends the line.
          if (c == '\r' || (c == '\n' && !trasCR)) {
            if (extrano) lista.Anotar(kBytes, linea, kTextoBytes);
            extrano = false;
            FinDeLinea();
            ++linea;
          } else if (c != '\n') {
            if (ByteExtrano(c)) extrano = true;
            utf8.Byte(c);
          }
          trasCR = c == '\r';
        };
        size_t i = 0;
        if (leidos > 0) Byte(static_cast<unsigned char>(trozo[i++]));
#if defined(__GNUC__)
        // Sixteen bytes at a time while none of them is strange: only
        // their line ends are counted.
        using U16 = unsigned char __attribute__((vector_size(16)));
        for (; i + 16 <= leidos; i += 16) {
          U16 v, antes;
          std::memcpy(&v, trozo + i, 16);
          std::memcpy(&antes, trozo + i - 1, 16);
          const U16 raro = ((v < 0x20) & (v != '\t') & (v != '\r') & (v != '\n')) | (v == 0x81) |
                           (v == 0x8D) | (v == 0x8F) | (v == 0x90) | (v == 0x9D);
          const U16 fin = (v == '\r') | ((v == '\n') & (antes != '\r'));
          uint64_t r[2], f[2], a[2];
          std::memcpy(r, &raro, 16);
          std::memcpy(f, &fin, 16);
          std::memcpy(a, &v, 16);
          // Each lane is 0 or 0xFF: one bit of each, summed into the top byte.
          constexpr uint64_t kUnos = 0x0101010101010101u;
          const int finales =
              int(((f[0] & kUnos) * kUnos) >> 56) + int(((f[1] & kUnos) * kUnos) >> 56);
          if ((r[0] | r[1]) != 0 || (extrano && finales != 0)) {
            for (size_t k = 0; k < 16; ++k) Byte(static_cast<unsigned char>(trozo[i + k]));
            continue;
          }
          // Lanes as bits of a 16-bit mask.
          constexpr uint64_t kAltos = 0x8080808080808080u, kJuntar = 0x0002040810204081u;
          auto Bits = [&](const uint64_t x[2]) {
            return unsigned(((x[0] & kAltos) * kJuntar) >> 56) |
                   unsigned(((x[1] & kAltos) * kJuntar) >> 56) << 8;
          };
          const unsigned finBits = Bits(f);
          const unsigned altoBits = Bits(a);
          // A byte beyond ASCII is part of UTF-8 only next to a lead byte
          // followed by a continuation byte; a chunk without such a pair,
          // in a line not yet taken for UTF-8, only tells which lines are not.
          U16 despues;
          std::memcpy(&despues, trozo + i + 1, 16);
          const U16 par = (v >= 0xC2) & (v <= 0xF4) & (despues >= 0x80) & (despues <= 0xBF);
          uint64_t p[2];
          std::memcpy(p, &par, 16);
          if ((p[0] | p[1]) == 0 && !utf8.EnSecuencia() && !utf8.EsUtf8()) {
            // A line with a byte beyond ASCII and no pair is no UTF-8.
            hayOtra = hayOtra || altoBits != 0 || utf8.NoEs();
            trasCR = v[15] == '\r';
            if (finBits == 0) {
              if (altoBits) {
                utf8.NoEsUtf8();
              } else {
                utf8.Avanzar();
              }
              continue;
            }
            linea += finales;
            const unsigned ultima = 31u - unsigned(__builtin_clz(finBits));
            const unsigned resto = 15 - ultima;
            utf8.Nueva(resto == 0 || (resto == 1 && v[15] == '\n' && v[14] == '\r'));
            if (altoBits >> ultima > 1) utf8.NoEsUtf8();
            continue;
          }
          // Otherwise only the lanes that matter are judged one by one: the
          // line ends and, in a line that may be UTF-8, the bytes beyond
          // ASCII. A line found to be no UTF-8 needs nothing more until it
          // ends.
          // Plain ASCII passed over: no mark can start the line then, unless
          // it is only the LF of the CR LF that ended the line before.
          auto Pasar = [&](unsigned desde, unsigned hasta) {
            if (utf8.NoEs() || hasta <= desde) return;
            if (hasta == desde + 1 && trozo[i + desde] == '\n' && trozo[i + desde - 1] == '\r')
              return;
            utf8.Avanzar();
          };
          unsigned k = 0;
          while (k < 16) {
            const unsigned quedan = 0xFFFFu << k & 0xFFFFu;
            unsigned interesan = finBits;
            if (!utf8.NoEs()) interesan |= utf8.EnSecuencia() ? 0xFFFFu : altoBits;
            interesan &= quedan;
            if (!interesan) {
              Pasar(k, 16);
              break;
            }
            const unsigned siguiente = unsigned(__builtin_ctz(interesan));
            Pasar(k, siguiente);
            const auto c = static_cast<unsigned char>(trozo[i + siguiente]);
            if (finBits >> siguiente & 1u) trasCR = false;  // a line end for sure
            Byte(c);
            k = siguiente + 1;
          }
          trasCR = v[15] == '\r';
        }
#endif
        for (; i < leidos; ++i) Byte(static_cast<unsigned char>(trozo[i]));
      }
      if (extrano) lista.Anotar(kBytes, linea, kTextoBytes);
      FinDeLinea();
      // Read whole as Windows-1252 because some line is not UTF-8.
      if (hayUtf8 && hayOtra) informe.problemas.push_back({0, kTextoMezcla});
    } catch (const std::bad_alloc&) {
      informe.problemas.push_back({0, "no hay memoria para buscar caracteres que no son texto"});
    }
  }

  // One pass from the top, the way a draw reads: a block runs from its
  // header to the line that ends it, and that line is consumed. A header
  // that ends a block is still read from its own header on other passes,
  // so it is looked at next.
  RecorridoBloques<MedidaLongitud> recorrido(ficheros, 1);
  bool hayCabecera = false;
  bool pendiente = false;  // the header in hand ended the block before
  while (pendiente || recorrido.Cabecera()) {
    pendiente = false;
    hayCabecera = true;
    const int cabecera = recorrido.LineaCabecera();
    if (recorrido.AlFinal()) {
      lista.Anotar(kUltima, cabecera,
                   "la pregunta es la última línea del fichero: el juego nunca la hace");
      break;
    }
    const auto& leido = recorrido.Bloque();
    const auto& b = leido.bloque;
    // Said only of a block with a problem: most have none.
    auto Donde = [&] { return "la pregunta de la línea " + Num(cabecera); };
    if (leido.lineaLarga >= 0) {
      const std::string mas = "más de " + std::to_string(kLargoMaximoTexto) + " caracteres";
      lista.Anotar(
          kLarga, cabecera,
          Donde() +
              (leido.lineaLarga == cabecera
                   ? " tiene " + mas
                   : " tiene un texto de " + mas + " en la línea " + Num(leido.lineaLarga)) +
              ": el juego la salta");
    } else if (!b.TieneOpciones()) {
      lista.Anotar(kSinOpciones, cabecera, Donde() + " no tiene opciones: el juego la salta");
    } else if (!b.HayRespuesta) {
      lista.Anotar(kSinRespuesta, cabecera,
                   Donde() + " no tiene línea de respuesta (a>): el juego la salta");
    } else if (!b.Valida()) {
      lista.Anotar(kRespuestaFuera, cabecera,
                   Donde() + " tiene una respuesta que no es ninguna de sus " +
                       Num(b.NumOpciones()) + " opciones: el juego la salta");
    } else {
      ++informe.preguntas;
    }
    if (leido.finEnCabecera) {
      const int siguiente = recorrido.LineaCabecera();
      if (leido.lineaComentario >= 0) {
        lista.Anotar(kComentarioSigue, leido.lineaComentario,
                     "el comentario sigue hasta la pregunta de la línea " + Num(siguiente) +
                         ", que el juego se salta al pasar por aquí");
      } else {
        lista.Anotar(kSinBlanco, siguiente,
                     "falta una línea en blanco antes de esta pregunta: el juego se la salta al "
                     "pasar por aquí");
      }
      pendiente = true;
    }
  }
  ficheros.Cerrar(1);
  if (!hayCabecera) informe.problemas.push_back({0, "no hay ninguna pregunta (líneas q>)"});
  std::stable_sort(informe.problemas.begin(), informe.problemas.end(),
                   [](const Problema& a, const Problema& b) { return a.linea < b.linea; });
  lista.Resumir();
  return informe;
}

}  // namespace ruletra
