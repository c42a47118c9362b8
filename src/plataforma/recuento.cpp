// SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/recuento.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define RULETRA_AVX2 1
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ruletra {

#if RULETRA_AVX2
namespace {

// The wrong UTF-8 sequences that end in the 32 bytes of v, given the 32
// bytes before it: a byte that is not zero for each. Each byte is checked
// against the one to three before it through three small tables (the
// lead byte's high and low halves, the next byte's high half), after
// Keiser and Lemire. A sequence cut at the end of v is judged with the
// next block.
__attribute__((target("avx2"))) inline __m256i ErroresUtf8(__m256i v, __m256i antes) {
  constexpr char kCorto = 1, kLargo = 2, kLargo3 = 4, kGrande = 8, kSustituto = 16, kLargo2 = 32,
                 kGrande1000 = 64, kLargo4 = 64;
  constexpr char kDosSeguidas = char(128);
  constexpr char kAcarreo = char(kCorto | kLargo | kDosSeguidas);
  const __m256i altoPrimero = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(kLargo, kLargo, kLargo, kLargo, kLargo, kLargo, kLargo, kLargo, kDosSeguidas,
                    kDosSeguidas, kDosSeguidas, kDosSeguidas, kCorto | kLargo2, kCorto,
                    kCorto | kLargo3 | kSustituto, kCorto | kGrande | kGrande1000 | kLargo4));
  const char g = char(kAcarreo | kGrande | kGrande1000);
  const __m256i bajoPrimero = _mm256_broadcastsi128_si256(_mm_setr_epi8(
      char(kAcarreo | kLargo3 | kLargo2 | kLargo4), char(kAcarreo | kLargo2), kAcarreo, kAcarreo,
      char(kAcarreo | kGrande), g, g, g, g, g, g, g, g, char(g | kSustituto), g, g));
  const char c = char(kLargo | kLargo2 | kDosSeguidas);
  const __m256i altoSegundo = _mm256_broadcastsi128_si256(
      _mm_setr_epi8(kCorto, kCorto, kCorto, kCorto, kCorto, kCorto, kCorto, kCorto,
                    char(c | kLargo3 | kGrande1000 | kLargo4), char(c | kLargo3 | kGrande),
                    char(c | kSustituto | kGrande), char(c | kSustituto | kGrande), kCorto, kCorto,
                    kCorto, kCorto));
  const __m256i medio = _mm256_set1_epi8(0x0F);
  // The 32 bytes before each byte's place, across the two halves.
  const __m256i cruce = _mm256_permute2x128_si256(antes, v, 0x21);
  const __m256i previo1 = _mm256_alignr_epi8(v, cruce, 15);
  const __m256i especial = _mm256_and_si256(
      _mm256_and_si256(
          _mm256_shuffle_epi8(altoPrimero, _mm256_and_si256(_mm256_srli_epi16(previo1, 4), medio)),
          _mm256_shuffle_epi8(bajoPrimero, _mm256_and_si256(previo1, medio))),
      _mm256_shuffle_epi8(altoSegundo, _mm256_and_si256(_mm256_srli_epi16(v, 4), medio)));
  const __m256i tercero =
      _mm256_subs_epu8(_mm256_alignr_epi8(v, cruce, 14), _mm256_set1_epi8(char(0xE0 - 0x80)));
  const __m256i cuarto =
      _mm256_subs_epu8(_mm256_alignr_epi8(v, cruce, 13), _mm256_set1_epi8(char(0xF0 - 0x80)));
  const __m256i debeSeguir =
      _mm256_and_si256(_mm256_or_si256(tercero, cuarto), _mm256_set1_epi8(char(0x80)));
  return _mm256_xor_si256(debeSeguir, especial);
}

__attribute__((target("avx2"))) inline __m256i Cargar(const char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) inline int64_t Sumar(__m256i porCarril) {
  const __m256i s = _mm256_sad_epu8(porCarril, _mm256_setzero_si256());
  return _mm256_extract_epi64(s, 0) + _mm256_extract_epi64(s, 1) + _mm256_extract_epi64(s, 2) +
         _mm256_extract_epi64(s, 3);
}

char Mayuscula(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

constexpr size_t kBloque = 32;
// Blocks judged together as UTF-8 the quick way before one is looked at again.
constexpr size_t kGrupo = 4;

// Counts the places after a line end that start with the N characters
// of `inicio`, one block at a time.
// kLetras has a bit for each character that may be a letter: only those
// are compared in either case (the marker "q>" has one).
template <size_t N, unsigned kLetras>
struct Contador {
  __attribute__((target("avx2"))) explicit Contador(const char* inicio) {
    for (size_t k = 0; k < N; ++k) {
      // A letter matches in either case: the two differ only in the 0x20 bit.
      const char ch = inicio[k];
      const bool letra = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
      mascara[k] = _mm256_set1_epi8(char(letra ? 0x20 : 0));
      valor[k] = _mm256_set1_epi8(char(letra ? ch | 0x20 : ch));
    }
    // A CR or LF is the byte this table gives for its low half; no other
    // byte below 0x80 is, and the table gives 0 for the bytes from 0x80 on.
    finDeLinea = _mm256_setr_epi8(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, '\n', 0, 0, '\r', 0, 0, 1, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, '\n', 0, 0, '\r', 0, 0);
    porCarril = _mm256_setzero_si256();
  }
  // The block at q, v its bytes, previo the bytes one place before.
  __attribute__((target("avx2"))) void Bloque(const char* q, __m256i v, __m256i previo) {
    if constexpr (N > 0) {
      __m256i si = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(finDeLinea, previo), previo);
#pragma GCC unroll 4
      for (size_t k = 0; k < N; ++k) {
        const __m256i b = k == 0 ? v : Cargar(q + k);
        const __m256i c = (kLetras >> k & 1) ? _mm256_or_si256(b, mascara[k]) : b;
        si = _mm256_and_si256(si, _mm256_cmpeq_epi8(c, valor[k]));
      }
      porCarril = _mm256_sub_epi8(porCarril, si);  // a true lane is all ones
      if (++vueltas == 255) Vaciar();
    }
  }
  __attribute__((target("avx2"))) void Vaciar() {
    cuenta += Sumar(porCarril);
    porCarril = _mm256_setzero_si256();
    vueltas = 0;
  }
  __m256i mascara[N > 0 ? N : 1];
  __m256i valor[N > 0 ? N : 1];
  __m256i finDeLinea;
  __m256i porCarril;  // up to 255 each
  int vueltas = 0;
  int64_t cuenta = 0;
};

// The places of the block at q (bytes v, the bytes before in previo) after
// a line end that start with the byte-order mark and then `inicio`.
template <size_t N, unsigned kLetras>
__attribute__((target("avx2"))) void Marcas(const char* q, __m256i v, __m256i previo,
                                            const Contador<N, kLetras>& contador,
                                            const char* inicio, PasoRecuento& paso) {
  const __m256i ef = _mm256_cmpeq_epi8(v, _mm256_set1_epi8(char(0xEF)));
  const __m256i tras = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(contador.finDeLinea, previo), previo);
  for (unsigned m = unsigned(_mm256_movemask_epi8(_mm256_and_si256(ef, tras))); m != 0;
       m &= m - 1) {
    const char* s = q + __builtin_ctz(m);
    if (s[1] != char(0xBB) || s[2] != char(0xBF)) continue;
    bool igual = true;
    for (size_t k = 0; k < N; ++k) igual = igual && Mayuscula(s[3 + k]) == Mayuscula(inicio[k]);
    if (igual) ++paso.conMarca;
  }
}

// N characters of `inicio` counted (0: none), UTF-8 judged with kValidar.
//
// Nearly every block of a pack in Spanish holds a letter beyond ASCII, and
// nearly all of them are two bytes (a lead C2-DF and one continuation):
// such a text is right when every continuation byte follows a two-byte
// lead and every such lead is followed by one, and no byte is C0, C1 or
// E0-FF. That is checked for a group of blocks in a few instructions a
// block; a group where it does not hold (a longer character, a wrong
// byte, a sequence from before the group) is judged again in full, and so
// is the group after it.
template <size_t N, unsigned kLetras, bool kValidar>
__attribute__((target("avx2"))) size_t Recorrer(const char* p, size_t j, size_t fin,
                                                const char* inicio, PasoRecuento& paso) {
  Contador<N, kLetras> contador(inicio);
  if constexpr (!kValidar) {
    for (; j + kBloque <= fin; j += kBloque)
      contador.Bloque(p + j, Cargar(p + j), Cargar(p + j - 1));
    contador.Vaciar();
    paso.lineas += contador.cuenta;
    return j;
  } else {
    const __m256i menos64 = _mm256_set1_epi8(-64);
    const __m256i sesgo = _mm256_set1_epi8(char(0x80 - 0xC2));
    const __m256i menos98 = _mm256_set1_epi8(-98);
    const __m256i x3f = _mm256_set1_epi8(0x3F);
    const __m256i df = _mm256_set1_epi8(char(0xDF));
    const __m256i fd = _mm256_set1_epi8(char(0xFD));
    unsigned altos = 0;  // bytes above ASCII, as the sign bits of some block
    // Everything before `j` has been judged, up to its last character.
    bool antesEnDuda = false;
    constexpr size_t kSalto = kGrupo * kBloque;
    for (; j + kSalto <= fin; j += kSalto) {
      __m256i rapido = _mm256_setzero_si256();  // the quick check's misses
      __m256i alto = _mm256_setzero_si256();    // the highest byte of each lane
      __m256i alto3f = _mm256_setzero_si256();  // the same with the low six bits flipped
#pragma GCC unroll 4
      for (size_t b = 0; b < kGrupo; ++b) {
        const char* q = p + j + b * kBloque;
        const __m256i v = Cargar(q);
        const __m256i previo = Cargar(q - 1);
        contador.Bloque(q, v, previo);
        const __m256i continuacion = _mm256_cmpgt_epi8(menos64, v);  // 80-BF
        const __m256i dosBytes =
            _mm256_cmpgt_epi8(menos98, _mm256_add_epi8(previo, sesgo));  // C2-DF before
        rapido = _mm256_or_si256(rapido, _mm256_xor_si256(continuacion, dosBytes));
        alto = _mm256_max_epu8(alto, v);
        alto3f = _mm256_max_epu8(alto3f, _mm256_xor_si256(v, x3f));
      }
      altos |= unsigned(_mm256_movemask_epi8(alto));
      // E0-FF, or C0-C1 (flipped, FE-FF), or a miss of the quick check.
      const __m256i dudoso = _mm256_or_si256(
          rapido, _mm256_or_si256(_mm256_subs_epu8(alto, df), _mm256_subs_epu8(alto3f, fd)));
      const bool enDuda = !_mm256_testz_si256(dudoso, dudoso);
      // A wrong byte at the very end of a group judged in full is only
      // found with the byte after it: the group after one in doubt is
      // judged in full too.
      if (enDuda || antesEnDuda) {
        __m256i error = _mm256_setzero_si256();
        for (size_t b = 0; b < kGrupo; ++b) {
          const char* q = p + j + b * kBloque;
          const __m256i v = Cargar(q);
          error = _mm256_or_si256(error, ErroresUtf8(v, Cargar(q - kBloque)));
          // Only here can a byte-order mark be: its first byte is EF.
          if constexpr (N > 0) Marcas(q, v, Cargar(q - 1), contador, inicio, paso);
        }
        if (!_mm256_testz_si256(error, error)) {
          // Not UTF-8: only the count is left.
          contador.Vaciar();
          paso.lineas += contador.cuenta;
          paso.erroneo = true;
          if (altos != 0) paso.alto = true;
          if constexpr (N == 0) return j + kSalto;
          return Recorrer<N, kLetras, false>(p, j + kSalto, fin, inicio, paso);
        }
      }
      antesEnDuda = enDuda;
    }
    // The last blocks one at a time, in full.
    __m256i error = _mm256_setzero_si256();
    for (; j + kBloque <= fin; j += kBloque) {
      const __m256i v = Cargar(p + j);
      contador.Bloque(p + j, v, Cargar(p + j - 1));
      if constexpr (N > 0) Marcas(p + j, v, Cargar(p + j - 1), contador, inicio, paso);
      altos |= unsigned(_mm256_movemask_epi8(v));
      error = _mm256_or_si256(error, ErroresUtf8(v, Cargar(p + j - kBloque)));
    }
    contador.Vaciar();
    paso.lineas += contador.cuenta;
    if (altos != 0) paso.alto = true;
    if (!_mm256_testz_si256(error, error)) paso.erroneo = true;
    return j;
  }
}

template <bool kValidar>
size_t RecorrerConInicio(const char* p, size_t j, size_t fin, std::string_view inicio,
                         PasoRecuento& paso) {
  const char* c = inicio.data();
  // The header's marker, the one the game counts, has a way of its own.
  if (inicio.size() == 2 && (c[0] | 0x20) == 'q' && c[1] == '>') {
    return Recorrer<2, 1, kValidar>(p, j, fin, c, paso);
  }
  switch (inicio.size()) {
    case 0:
      return kValidar ? Recorrer<0, 0, kValidar>(p, j, fin, c, paso) : j;
    case 1:
      return Recorrer<1, 1, kValidar>(p, j, fin, c, paso);
    case 2:
      return Recorrer<2, 3, kValidar>(p, j, fin, c, paso);
    case 3:
      return Recorrer<3, 7, kValidar>(p, j, fin, c, paso);
    case 4:
      return Recorrer<4, 15, kValidar>(p, j, fin, c, paso);
    default:
      return j;
  }
}

}  // namespace
#endif

size_t RecorrerBloques(std::string_view d, size_t desde, size_t hasta, std::string_view inicio,
                       bool validar, PasoRecuento& paso) {
#if RULETRA_AVX2
  static const bool kAvx2 = __builtin_cpu_supports("avx2");
  if (!kAvx2 || desde < kBloque || inicio.size() > 4) return desde;
  for (char c : inicio) {
    if (c == '\r' || c == '\n' || (unsigned char)c >= 0x80) return desde;
  }
  // Each block reads up to inicio.size() - 1 bytes past its end; a mark
  // before `inicio` three more.
  const size_t extra = validar ? inicio.size() + 2 : inicio.empty() ? 0 : inicio.size() - 1;
  if (hasta > d.size()) hasta = d.size();
  if (hasta + extra > d.size()) hasta = d.size() - extra;
  if (hasta < desde + kBloque) return desde;
  // The block after the last one processed starts at or before `fin`.
  const size_t fin = desde + (hasta - desde) / kBloque * kBloque;
  const size_t parada = validar ? RecorrerConInicio<true>(d.data(), desde, fin, inicio, paso)
                                : RecorrerConInicio<false>(d.data(), desde, fin, inicio, paso);
  return parada;
#else
  (void)d;
  (void)hasta;
  (void)inicio;
  (void)validar;
  (void)paso;
  return desde;
#endif
}

uint64_t FinesDeLinea64(const char* p) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  uint64_t bits = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const __m128i fin = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
    bits |= uint64_t(uint16_t(_mm_movemask_epi8(fin))) << (16 * k);
  }
  return bits;
#else
  uint64_t bits = 0;
  for (int k = 0; k < 64; ++k) {
    if (p[k] == '\r' || p[k] == '\n') bits |= uint64_t(1) << k;
  }
  return bits;
#endif
}

}  // namespace ruletra
