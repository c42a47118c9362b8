#include "plataforma/texto.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define RULETRA_UTF8_SIMD 1
#endif

namespace ruletra {

namespace {

// 0x80-0x9F of Windows-1252; 0 marks the five unassigned bytes.
constexpr char32_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void PonerUtf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
}

// Reads one UTF-8 character at i; returns false on a malformed sequence.
bool LeerUtf8(std::string_view s, size_t& i, char32_t& c) {
  const auto b = uint8_t(s[i]);
  int n;
  if (b < 0x80) {
    c = b;
    n = 0;
  } else if ((b & 0xE0) == 0xC0) {
    c = b & 0x1F;
    n = 1;
  } else if ((b & 0xF0) == 0xE0) {
    c = b & 0x0F;
    n = 2;
  } else if ((b & 0xF8) == 0xF0) {
    c = b & 0x07;
    n = 3;
  } else {
    return false;
  }
  for (int k = 1; k <= n; ++k) {
    if (i + k >= s.size()) return false;
    const auto t = uint8_t(s[i + k]);
    if ((t & 0xC0) != 0x80) return false;
    c = (c << 6) | (t & 0x3F);
  }
  static constexpr char32_t kMinimo[4] = {0, 0x80, 0x800, 0x10000};
  if (c < kMinimo[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  i += n + 1;
  return true;
}

}  // namespace

std::string DesdeWindows1252(std::string_view bytes) {
  std::string s;
  s.reserve(bytes.size() + bytes.size() / 8);
  size_t i = 0;
  while (i < bytes.size()) {
    // Plain ASCII, most of any text, goes over a run at a time.
    const size_t a = i;
    while (i < bytes.size() && uint8_t(bytes[i]) < 0x80) ++i;
    s.append(bytes.data() + a, i - a);
    if (i == bytes.size()) break;
    const auto b = uint8_t(bytes[i++]);
    if (b < 0xA0) {
      const char32_t c = kAltos[b - 0x80];
      PonerUtf8(s, c ? c : char32_t(b));
    } else {
      PonerUtf8(s, b);
    }
  }
  return s;
}

std::string AWindows1252(std::string_view utf8) {
  std::string s;
  s.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c;
    if (!LeerUtf8(utf8, i, c)) {
      s += '?';
      ++i;
      continue;
    }
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      s += char(c);
      continue;
    }
    char byte = '?';
    for (int k = 0; k < 32; ++k) {
      if (kAltos[k] == c) byte = char(0x80 + k);
    }
    s += byte;
  }
  return s;
}

namespace {

bool EsUtf8ValidoUnoAUno(std::string_view bytes, size_t i) {
  while (i < bytes.size()) {
    // Eight ASCII bytes at a time.
    while (bytes.size() - i >= 8) {
      uint64_t ocho;
      std::memcpy(&ocho, bytes.data() + i, 8);
      if (ocho & 0x8080808080808080u) break;
      i += 8;
    }
    if (i >= bytes.size()) break;
    if (uint8_t(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t c;
    if (!LeerUtf8(bytes, i, c)) return false;
  }
  return true;
}

#if RULETRA_UTF8_SIMD
// Thirty-two bytes at a time, each checked against the one to three before
// it through three small tables (the lead byte's high and low halves, the
// next byte's high half): a pack of a million questions in Spanish holds a
// character beyond ASCII every few bytes, too many to decode one by one.
// Every sequence that ends before `hasta` (a multiple of 32) is judged here.
__attribute__((target("avx2"))) bool Utf8Avx2(const uint8_t* p, size_t hasta) {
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
  // What the last three bytes of a block leave open for the next one.
  const __m256i abiertos = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, char(0xF0 - 1), char(0xE0 - 1), char(0xC0 - 1));
  const __m256i medio = _mm256_set1_epi8(0x0F);
  __m256i antes = _mm256_setzero_si256();
  __m256i abierto = _mm256_setzero_si256();
  __m256i error = _mm256_setzero_si256();
  for (size_t i = 0; i + 32 <= hasta; i += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    if (_mm256_movemask_epi8(v) == 0) {
      // All ASCII: wrong only if the block before left a sequence open.
      error = _mm256_or_si256(error, abierto);
      abierto = _mm256_setzero_si256();
      antes = v;
      continue;
    }
    // The 32 bytes before each byte's place, across the two halves.
    const __m256i cruce = _mm256_permute2x128_si256(antes, v, 0x21);
    const __m256i previo1 = _mm256_alignr_epi8(v, cruce, 15);
    const __m256i especial = _mm256_and_si256(
        _mm256_and_si256(_mm256_shuffle_epi8(
                             altoPrimero, _mm256_and_si256(_mm256_srli_epi16(previo1, 4), medio)),
                         _mm256_shuffle_epi8(bajoPrimero, _mm256_and_si256(previo1, medio))),
        _mm256_shuffle_epi8(altoSegundo, _mm256_and_si256(_mm256_srli_epi16(v, 4), medio)));
    const __m256i tercero =
        _mm256_subs_epu8(_mm256_alignr_epi8(v, cruce, 14), _mm256_set1_epi8(char(0xE0 - 0x80)));
    const __m256i cuarto =
        _mm256_subs_epu8(_mm256_alignr_epi8(v, cruce, 13), _mm256_set1_epi8(char(0xF0 - 0x80)));
    const __m256i debeSeguir =
        _mm256_and_si256(_mm256_or_si256(tercero, cuarto), _mm256_set1_epi8(char(0x80)));
    error = _mm256_or_si256(error, _mm256_xor_si256(debeSeguir, especial));
    abierto = _mm256_subs_epu8(v, abiertos);
    antes = v;
  }
  return _mm256_testz_si256(error, error) != 0;
}
#endif

}  // namespace

bool EsUtf8Valido(std::string_view bytes) {
#if RULETRA_UTF8_SIMD
  static const bool kAvx2 = __builtin_cpu_supports("avx2");
  if (kAvx2 && bytes.size() >= 64) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t hasta = bytes.size() & ~size_t(31);
    if (!Utf8Avx2(p, hasta)) return false;
    // The last sequence that may run on past `hasta`, from its start.
    size_t desde = hasta;
    while (desde > hasta - 4 && (p[desde - 1] & 0xC0) == 0x80) --desde;
    if (desde > hasta - 4) --desde;
    return EsUtf8ValidoUnoAUno(bytes, desde);
  }
#endif
  return EsUtf8ValidoUnoAUno(bytes, 0);
}

std::string DecodificarLinea(std::string_view bytes) {
  if (EsUtf8Valido(bytes)) {
    // A byte-order mark at the top of a UTF-8 file is not text.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return std::string(bytes);
  }
  return DesdeWindows1252(bytes);
}

bool EnWindows1252(std::string_view utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c;
    if (!LeerUtf8(utf8, i, c)) return false;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) continue;
    bool esta = false;
    for (char32_t a : kAltos) esta = esta || (a != 0 && a == c);
    if (!esta) return false;
  }
  return true;
}

std::string MayusculasWindows(std::string_view utf8) {
  std::string s;
  s.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t a = i;
    char32_t c;
    if (!LeerUtf8(utf8, i, c)) {
      s += utf8[i++];
      continue;
    }
    if (c >= 'a' && c <= 'z') {
      c -= 32;
    } else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {
      c -= 32;
    } else if (c == 0xFF) {
      c = 0x178;
    } else if (c == 0x161 || c == 0x153 || c == 0x17E) {
      c -= 1;  // š œ ž
    } else {
      s.append(utf8.data() + a, i - a);
      continue;
    }
    PonerUtf8(s, c);
  }
  return s;
}

std::string Recortar(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return std::string(s.substr(a, b - a));
}

std::string Mayusculas(std::string_view s) {
  std::string r(s);
  for (auto& c : r) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return r;
}

}  // namespace ruletra
