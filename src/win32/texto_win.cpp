// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/texto_win.h"

#include <windows.h>

namespace ruletra {

namespace {

// The next character of a UTF-8 text: its code point and its length, an
// invalid byte as U+FFFD of one byte.
char32_t Siguiente(std::string_view s, size_t i, size_t& largo) {
  // Through unsigned char, since a plain char may be negative from 0x80 up and would fail the
  // comparisons below.
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  largo = 1;
  if (c < 0x80) return c;
  size_t n = 0;
  char32_t cp = 0;
  char32_t minimo = 0;
  if ((c & 0xE0) == 0xC0) {
    n = 2, cp = c & 0x1F, minimo = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, cp = c & 0x0F, minimo = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4, cp = c & 0x07, minimo = 0x10000;
  } else {
    return 0xFFFD;
  }
  // Here and below `largo` is still 1, so only the lead byte is consumed and the next is judged by
  // itself: E2 82 at the end of the text gives two U+FFFD.
  if (i + n > s.size()) return 0xFFFD;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // `minimo` rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates are no characters
  // of their own in UTF-8.
  if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  largo = n;
  return cp;
}

void Poner(std::wstring& w, char32_t cp) {
  if (cp >= 0x10000) {
    // Above the 16-bit range a character takes two units: U+1F600 leaves 0xF600, which becomes
    // D83D DE00.
    cp -= 0x10000;
    w += wchar_t(0xD800 + (cp >> 10));
    w += wchar_t(0xDC00 + (cp & 0x3FF));
  } else {
    w += wchar_t(cp);
  }
}

// Line breaks made `salto`; `posiciones`, when given, gets where each
// character starts.
std::wstring Convertir(std::string_view s, std::wstring_view salto, std::vector<int>* posiciones) {
  std::wstring w;
  w.reserve(s.size());
  if (posiciones) posiciones->clear();
  size_t i = 0;
  while (i < s.size()) {
    // Recorded before the character is written. With CR LF as `salto`, "a", CR, LF, "b" gives 0,
    // 1, 2, 3 and the end, 4.
    if (posiciones) posiciones->push_back(int(w.size()));
    size_t largo = 1;
    const char32_t cp = Siguiente(s, i, largo);
    if (cp == U'\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      // CR LF is two characters: the second is the LF of a CR LF break.
      if (posiciones) posiciones->push_back(int(w.size() + salto.size() - 1));
      w += salto;
      i += 2;
      continue;
    }
    if (cp == U'\r' || cp == U'\n') {
      w += salto;
    } else {
      Poner(w, cp);
    }
    i += largo;
  }
  // The end, so that a selection reaching past the last character has an entry too; an empty text
  // gives just 0.
  if (posiciones) posiciones->push_back(int(w.size()));
  return w;
}

}  // namespace

// Line breaks pass unchanged here, unlike in the functions built on Convertir.
std::wstring Ancho(std::string_view utf8) {
  std::wstring w;
  w.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    size_t largo = 1;
    Poner(w, Siguiente(utf8, i, largo));
    i += largo;
  }
  return w;
}

std::string Estrecho(std::wstring_view w) {
  // WideCharToMultiByte treats a length of 0 as an error, so empty text is answered first.
  if (w.empty()) return {};
  // The first call only measures. With an explicit length no terminating null is counted or
  // written, so `n` is the exact size; a failure gives an empty string.
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(size_t(n > 0 ? n : 0), '\0');
  if (n > 0) {
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
  }
  return s;
}

std::wstring ParaCaja(std::string_view utf8) { return Convertir(utf8, L"\r\n", nullptr); }

std::wstring ParaCaja(std::string_view utf8, std::vector<int>& posiciones) {
  return Convertir(utf8, L"\r\n", &posiciones);
}

// A CR LF pair is one break and leaves a single blank, not two.
std::wstring ParaTitulo(std::string_view utf8) { return Convertir(utf8, L" ", nullptr); }

std::wstring ParaLector(std::string_view utf8) { return Convertir(utf8, L"\n", nullptr); }

}  // namespace ruletra
