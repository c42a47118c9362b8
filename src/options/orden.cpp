// SPDX-License-Identifier: GPL-3.0-or-later
// The order of the question files in the options dialog.
#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "options/dlg_opciones.h"

namespace ruletra {

namespace {

// The code points of a name; a byte that is not valid UTF-8 counts as itself.
std::vector<char32_t> Letras(const std::string& s) {
  std::vector<char32_t> r;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int largo = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = largo == 1 ? b : largo == 2 ? (b & 0x1F) : largo == 3 ? (b & 0x0F) : (b & 0x07);
    bool bien = largo > 0 && i + size_t(largo) <= s.size();
    for (int k = 1; bien && k < largo; ++k) {
      const auto sig = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((sig & 0xC0) != 0x80) bien = false;
      c = (c << 6) | (sig & 0x3F);
    }
    if (!bien) {
      r.push_back(b);
      ++i;
      continue;
    }
    r.push_back(c);
    i += size_t(largo);
  }
  return r;
}

char32_t Minuscula(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

// Case and accents set aside; ñ between n and o.
uint32_t Peso(char32_t c) {
  c = Minuscula(c);
  if (c >= 0xE0 && c <= 0xFF) {
    static const char kBase[] =
        "aaaaaaaceeeeiiii"
        "dnooooo/ouuuuyty";
    if (c == 0xF1) return uint32_t('n') * 2 + 1;
    const char base = kBase[c - 0xE0];
    if (base != '/' && c != 0xF0 && c != 0xFE)
      return uint32_t(static_cast<unsigned char>(base)) * 2;
  }
  return uint32_t(c) * 2;
}

// What a name is sorted by: its letters' weights, then its lower-case
// letters, then its bytes (names that differ only in accents or case keep
// a fixed order).
struct Clave {
  std::vector<uint32_t> pesos, minusculas;
};

Clave ClaveDe(const std::string& s) {
  Clave k;
  for (char32_t c : Letras(s)) {
    k.pesos.push_back(Peso(c));
    k.minusculas.push_back(Minuscula(c));
  }
  return k;
}

}  // namespace

bool AntesSinMayusculas(const std::string& a, const std::string& b) {
  const Clave ka = ClaveDe(a), kb = ClaveDe(b);
  return std::tie(ka.pesos, ka.minusculas, a) < std::tie(kb.pesos, kb.minusculas, b);
}

void OrdenarSinMayusculas(std::vector<std::string>& nombres) {
  std::vector<std::pair<Clave, std::string>> claves;
  claves.reserve(nombres.size());
  for (auto& n : nombres) claves.emplace_back(ClaveDe(n), std::move(n));
  std::sort(claves.begin(), claves.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first.pesos, a.first.minusculas, a.second) <
           std::tie(b.first.pesos, b.first.minusculas, b.second);
  });
  for (size_t i = 0; i < claves.size(); ++i) nombres[i] = std::move(claves[i].second);
}

}  // namespace ruletra
