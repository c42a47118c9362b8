// SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/texto.h"

#include <cstdint>
#include <cstring>

#include "plataforma/recuento.h"

namespace ruletra {

namespace {

// 0x80-0x9F of Windows-1252; 0 marks the five unassigned bytes.
constexpr char32_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Appends c in one to four bytes, by its size: 0x20AC gives E2 82 AC. It does not check c, so
// surrogates and values past 0x10FFFF must be kept out by the caller.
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
  // Each following byte must be 10xxxxxx and adds six bits. A sequence cut short by the end of the
  // text is malformed, and i moves only on success, so the caller decides how to step over a bad
  // byte.
  for (int k = 1; k <= n; ++k) {
    if (i + k >= s.size()) return false;
    const auto t = uint8_t(s[i + k]);
    if ((t & 0xC0) != 0x80) return false;
    c = (c << 6) | (t & 0x3F);
  }
  static constexpr char32_t kMinimo[4] = {0, 0x80, 0x800, 0x10000};
  // Refuses characters spelled longer than needed (C0 AF decodes to 0x2F, under the minimum 0x80
  // for two bytes), surrogates, and values past the end of Unicode.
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
      // An unassigned byte keeps its own value, 0x81 becoming U+0081, so no input byte is dropped.
      PonerUtf8(s, c ? c : char32_t(b));
    } else {
      // From 0xA0 up, Windows-1252 and Unicode share the same numbers.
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
      // One "?" for each byte that starts no valid sequence; reading resumes at the very next
      // byte.
      ++i;
      continue;
    }
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      s += char(c);
      continue;
    }
    char byte = '?';
    for (int k = 0; k < 32; ++k) {
      // c is at least 0x80 here, so the zeros of the table cannot match.
      if (kAltos[k] == c) byte = char(0x80 + k);
    }
    s += byte;
  }
  return s;
}

bool EsUtf8ValidoUnoAUno(std::string_view bytes, size_t i) {
  while (i < bytes.size()) {
    // Eight ASCII bytes at a time.
    while (bytes.size() - i >= 8) {
      uint64_t ocho;
      std::memcpy(&ocho, bytes.data() + i, 8);
      // A set top bit in one of the eight bytes means non-ASCII. The test is the same in either
      // byte order.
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

bool EsUtf8Valido(std::string_view bytes) {
  if (bytes.size() >= 128) {
    // The first characters one by one, to a start at byte 32 or after:
    // every block after it has the 32 bytes before it to be judged with.
    size_t i = 0;
    // Ends with i between 32 and 35, as a four-byte character may start at 31. With 128 bytes or
    // more, i stays in range.
    while (i < 32) {
      char32_t c;
      if (uint8_t(bytes[i]) < 0x80) {
        ++i;
      } else if (!LeerUtf8(bytes, i, c)) {
        return false;
      }
    }
    PasoRecuento paso;
    const size_t parada = RecorrerBloques(bytes, i, bytes.size(), {}, true, paso);
    if (paso.erroneo) return false;
    // When no block was looked at, parada equals i and the walk below judges all the rest.
    if (parada > i) {
      // The last sequence, which may run on past the blocks, from its start.
      i = parada;
      while (i > parada - 4 && (uint8_t(bytes[i - 1]) & 0xC0) == 0x80) --i;
      // Steps from the continuation bytes to their lead byte. With parada 64 and a three-byte
      // character begun at 62, the loop stops at 63 and this gives 62. After an ASCII byte it only
      // judges that byte again.
      if (i > parada - 4) --i;
    }
    return EsUtf8ValidoUnoAUno(bytes, i);
  }
  return EsUtf8ValidoUnoAUno(bytes, 0);
}

std::string DecodificarTexto(bool utf8, std::string_view bytes) {
  if (!utf8) return DesdeWindows1252(bytes);
  // Dropped before judging, so the mark is gone even when the rest turns out to be read as
  // Windows-1252.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (!EsUtf8Valido(bytes)) return DesdeWindows1252(bytes);
  return std::string(bytes);
}

std::string DecodificarLinea(std::string_view bytes) {
  if (EsUtf8Valido(bytes)) {
    // A byte-order mark at the top of a UTF-8 file is not text.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return std::string(bytes);
  }
  // Here a leading mark is still in the bytes and is decoded as three Windows-1252 characters.
  return DesdeWindows1252(bytes);
}

bool EnWindows1252(std::string_view utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c;
    // Malformed UTF-8 counts as not held; an empty text gives true.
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
      // A malformed byte is copied as it is, so no input is lost.
      s += utf8[i++];
      continue;
    }
    if (c >= 'a' && c <= 'z') {
      c -= 32;
    } else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {
      // é (0xE9) becomes É (0xC9). 0xF7 is the division sign, and 32 less would make it a
      // multiplication sign.
      c -= 32;
    } else if (c == 0xFF) {
      // The capital of ÿ lies outside Latin-1, so subtracting 32 does not reach it.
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
  // b is one past the last character kept; a text of blanks alone ends with a equal to b and gives
  // an empty string.
  size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return std::string(s.substr(a, b - a));
}

std::string Mayusculas(std::string_view s) {
  std::string r(s);
  for (auto& c : r) {
    // The bytes of a multi-byte UTF-8 character are all above "z", so accented letters pass
    // unchanged.
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return r;
}

}  // namespace ruletra
