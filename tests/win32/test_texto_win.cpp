// SPDX-License-Identifier: GPL-3.0-or-later
// The game's UTF-8 texts as the Windows controls take them: line breaks,
// characters outside the basic plane, and the question's selection counted
// as the box counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/texto_win.h"

namespace ruletra {
namespace {

TEST(TextoWin, LosSaltosDeLineaSonLosDeCadaControl) {
  const struct {
    const char* utf8;
    const wchar_t* caja;
    const wchar_t* titulo;
    const wchar_t* lector;
  } casos[] = {
      {"a\r\nb", L"a\r\nb", L"a b", L"a\nb"},
      {"a\nb", L"a\r\nb", L"a b", L"a\nb"},  // a question file's lone LF
      {"a\rb", L"a\r\nb", L"a b", L"a\nb"},
      {"a\r\n\r\nb\r\n", L"a\r\n\r\nb\r\n", L"a  b ", L"a\n\nb\n"},
      {"Énter, ñ y ¿?", L"Énter, ñ y ¿?", L"Énter, ñ y ¿?", L"Énter, ñ y ¿?"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(ParaCaja(c.utf8), c.caja);
    EXPECT_EQ(ParaTitulo(c.utf8), c.titulo);
    EXPECT_EQ(ParaLector(c.utf8), c.lector);
  }
}

TEST(TextoWin, IdaYVueltaSinPerderUnCaracter) {
  const std::string s = "Casilla de Ñandú 😀 «fin»";
  EXPECT_EQ(Ancho(s), L"Casilla de Ñandú \U0001F600 «fin»");
  EXPECT_EQ(Estrecho(Ancho(s)), s);
}

TEST(TextoWin, UnByteQueNoEsUtf8SeMuestraComoReemplazo) {
  EXPECT_EQ(Ancho("a\xF1"
                  "b"),
            L"a\uFFFDb");                                   // Windows-1252 ñ
  EXPECT_EQ(Ancho("a\xE2\x82"), L"a\uFFFD\uFFFD");          // cut short
  EXPECT_EQ(Ancho("\xED\xA0\x80"), L"\uFFFD\uFFFD\uFFFD");  // a surrogate in UTF-8
}

TEST(TextoWin, DondeEmpiezaCadaCaracterEnLaCaja) {
  // The question box selects from its second character to the end, counted
  // in characters (CR and LF are one each): the box counts UTF-16 units and
  // holds every break as CR LF.
  const struct {
    const char* utf8;
    std::vector<int> posiciones;
  } casos[] = {
      {"ab", {0, 1, 2}},
      {"a\r\nb", {0, 1, 2, 3, 4}},
      {"a\nb", {0, 1, 3, 4}},
      {"ñ\U0001F600x", {0, 1, 3, 4}},
      {"", {0}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.utf8);
    std::vector<int> p;
    ParaCaja(c.utf8, p);
    EXPECT_EQ(p, c.posiciones);
  }
}

}  // namespace
}  // namespace ruletra
