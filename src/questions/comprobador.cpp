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
      while (in) {
        in.read(trozo, std::streamsize(kTrozo));
        const auto leidos = size_t(std::max<std::streamsize>(in.gcount(), 0));
        auto Byte = [&](unsigned char c) {
          // CR LF, a lone CR or a lone LF ends the line.
          if (c == '\r' || (c == '\n' && !trasCR)) {
            if (extrano) lista.Anotar(kBytes, linea, kTextoBytes);
            extrano = false;
            ++linea;
          } else if (c != '\n' && ByteExtrano(c)) {
            extrano = true;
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
          uint64_t r[2], f[2];
          std::memcpy(r, &raro, 16);
          std::memcpy(f, &fin, 16);
          // Each lane is 0 or 0xFF: one bit of each, summed into the top byte.
          constexpr uint64_t kUnos = 0x0101010101010101u;
          const int finales =
              int(((f[0] & kUnos) * kUnos) >> 56) + int(((f[1] & kUnos) * kUnos) >> 56);
          if ((r[0] | r[1]) != 0 || (extrano && finales != 0)) {
            for (size_t k = 0; k < 16; ++k) Byte(static_cast<unsigned char>(trozo[i + k]));
            continue;
          }
          linea += finales;
          trasCR = v[15] == '\r';
        }
#endif
        for (; i < leidos; ++i) Byte(static_cast<unsigned char>(trozo[i]));
      }
      if (extrano) lista.Anotar(kBytes, linea, kTextoBytes);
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
