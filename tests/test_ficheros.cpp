// SPDX-License-Identifier: GPL-3.0-or-later
// The numbered file layer on the real file system.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "doble/doble.h"
#include "plataforma/ficheros.h"
#include "plataforma/texto.h"

namespace ruletra {
namespace {

using prueba::CarpetaTemporal;
using prueba::DiscoLleno;
using prueba::SinPrivilegios;

TEST(Ficheros, EscribeLineasDeElementosEnWindows1252) {
  CarpetaTemporal c;
  Ficheros f;
  const auto ruta = Ruta(c.Ruta(), "a.txt");
  f.AbrirEscritura(1, ruta);
  f.EscribirElementos(1,
                      {Elemento{std::string("Ciencias, y más ")}, Elemento{-12LL}, Elemento{true}});
  f.EscribirElementos(1, {Elemento{std::string()}, Elemento{0LL}, Elemento{false}});
  // A double quote would end the text on reading, so it is left out.
  f.EscribirElementos(1, {Elemento{std::string("€ñ \"citado\"")}});
  EXPECT_EQ(f.Lof(1), 58);
  EXPECT_EQ(f.Posicion(1), 59);
  f.Cerrar(1);
  EXPECT_EQ(c.Leer("a.txt"),
            "\"Ciencias, y m\xE1s \",-12,#TRUE#\r\n"
            "\"\",0,#FALSE#\r\n"
            "\"\x80\xF1 citado\"\r\n");
}

// What Windows-1252 cannot hold, or would give back as other text (its
// bytes read as UTF-8), is written as UTF-8 with the mark: nothing turns
// into "?" and every text reads back as it was.
TEST(Ficheros, LoQueWindows1252NoGuardaVaEnUtf8ConMarca) {
  CarpetaTemporal c;
  const struct {
    std::string texto, bytes;
  } casos[] = {
      {"ω y ñ", "\xEF\xBB\xBF\"ω y ñ\"\r\n"},
      {"日本", "\xEF\xBB\xBF\"日本\"\r\n"},
      // Ã© in Windows-1252 is C3 A9, which as UTF-8 is é.
      {"Ã©", "\xEF\xBB\xBF\"Ã©\"\r\n"},
      // CD 85 in Windows-1252 is valid UTF-8 too (U+0345).
      {"SÍ…", "\xEF\xBB\xBF\"SÍ…\"\r\n"},
      {"Sí…", "\"S\xED\x85\"\r\n"},
  };
  for (const auto& caso : casos) {
    Ficheros f;
    const auto ruta = Ruta(c.Ruta(), "b.txt");
    f.AbrirEscritura(1, ruta);
    f.EscribirElementos(1, {Elemento{caso.texto}});
    f.Cerrar(1);
    EXPECT_EQ(c.Leer("b.txt"), caso.bytes) << caso.texto;
    f.AbrirLecturaPropia(2, ruta);
    EXPECT_EQ(f.LeerTexto(2), caso.texto);
    f.Cerrar(2);
  }
}

// A settings file or a saved game from an editor, in UTF-8 without the
// mark, is read as UTF-8; the game's own Windows-1252 as Windows-1252.
TEST(Ficheros, LoPropioSeLeeEnSuCodificacion) {
  const struct {
    std::string bytes, texto;
  } casos[] = {
      {"\"Matem\xC3\xA1ticas \xCF\x80\"\r\n", "Matemáticas π"},
      {"\"Matem\xC3\xA1ticas\"\r\n", "Matemáticas"},
      {"\"\xE6\x97\xA5\xE6\x9C\xAC\"\r\n", "日本"},
      {"\"Matem\xE1ticas\"\r\n", "Matemáticas"},
      {"\"Espect\xE1"
       "culos y m\xFAsica \x80\"\r\n",
       "Espectáculos y música €"},
      {"\"ASCII\"\r\n", "ASCII"},
  };
  for (const auto& caso : casos) {
    CarpetaTemporal c;
    c.Escribir("f.txt", caso.bytes);
    Ficheros f;
    f.AbrirLecturaPropia(2, Ruta(c.Ruta(), "f.txt"));
    EXPECT_EQ(f.LeerTexto(2), caso.texto) << caso.bytes;
  }
}

TEST(Ficheros, LeeElementosPorSusReglas) {
  struct Caso {
    const char* bytes;
    std::vector<std::string> textos;
  };
  const Caso casos[] = {
      // Commas inside quotes; the quoted text keeps its blanks.
      {"\"a, b \",\"\",x\r\n", {"a, b ", "", "x"}},
      // Blanks before an item are skipped; a bare item loses its blanks.
      {"   uno  ,  \"dos\"\r\n", {"uno", "dos"}},
      // Items run on over lines however they are spread.
      {"1\r\n2,3\r\n", {"1", "2", "3"}},
      // A lone CR or a lone LF also ends a line.
      {"a\rb\nc", {"a", "b", "c"}},
      // After a closing quote, everything up to the next comma is passed over.
      {"\"a\"xyz,b\r\n", {"a", "b"}},
      // Windows-1252 on disk, UTF-8 inside.
      {"\"Espect\xE1"
       "culos\"\r\n",
       {"Espectáculos"}},
  };
  for (const auto& caso : casos) {
    CarpetaTemporal c;
    c.Escribir("f.txt", caso.bytes);
    Ficheros f;
    f.AbrirLectura(3, Ruta(c.Ruta(), "f.txt"));
    for (const auto& esperado : caso.textos) EXPECT_EQ(f.LeerTexto(3), esperado) << caso.bytes;
    EXPECT_TRUE(f.Eof(3)) << caso.bytes;
  }
}

TEST(Ficheros, NumerosYVerdadesSeLeenONoSeLeen) {
  CarpetaTemporal c;
  c.Escribir("f.txt", "  -7 ,#true#, #FALSE# ,abc,7x,,40000\r\n");
  Ficheros f;
  f.AbrirLectura(1, Ruta(c.Ruta(), "f.txt"));
  EXPECT_EQ(f.LeerEntero(1), -7);
  EXPECT_TRUE(f.LeerBooleano(1));
  EXPECT_FALSE(f.LeerBooleano(1));
  for (int i = 0; i < 4; ++i) {
    try {
      f.LeerEntero(1);
      ADD_FAILURE() << "se leyó un número que no lo es, elemento " << i;
    } catch (const ErrorFichero& e) {
      EXPECT_EQ(e.tipo, ErrorFichero::Tipo::Formato);
    }
  }
  try {
    f.LeerTexto(1);
    ADD_FAILURE() << "se leyó más allá del final";
  } catch (const ErrorFichero& e) {
    EXPECT_EQ(e.tipo, ErrorFichero::Tipo::FinDeFichero);
  }
}

TEST(Ficheros, LineasPosicionYLongitud) {
  CarpetaTemporal c;
  c.Escribir("f.txt", "q>uno\r\ndos\rtres\ncuatro");
  Ficheros f;
  f.AbrirLectura(2, Ruta(c.Ruta(), "f.txt"));
  EXPECT_EQ(f.Lof(2), 22);
  EXPECT_EQ(f.Posicion(2), 1);
  EXPECT_EQ(f.LeerLinea(2), "q>uno");
  EXPECT_EQ(f.Posicion(2), 8);
  EXPECT_EQ(f.LeerLinea(2), "dos");
  EXPECT_EQ(f.LeerLinea(2), "tres");
  EXPECT_FALSE(f.Eof(2));
  EXPECT_EQ(f.LeerLinea(2), "cuatro");
  EXPECT_TRUE(f.Eof(2));
  EXPECT_EQ(f.Posicion(2), 23);
  // A position inside a line: the next line read is the rest of it.
  f.FijarPosicion(2, 3);
  EXPECT_EQ(f.LeerLinea(2), "uno");
  f.FijarPosicion(2, 1000);
  EXPECT_TRUE(f.Eof(2));
}

// A big pack is read through a window of 256 KiB: lines, line ends and
// characters cut by its edge read the same as anywhere else, and the
// encoding is told by the whole file, counted first or not.
TEST(Ficheros, UnFicheroGrandeSeLeeIgualATravesDeSuVentana) {
  constexpr size_t kBorde = size_t(1) << 18;
  // Lines of every length up to a few thousand bytes, then the rest.
  auto Relleno = [](size_t bytes) {
    std::string s;
    for (size_t largo = 1; s.size() + largo + 2 < bytes; largo = largo * 7 % 4099 + 1) {
      s += std::string(largo, char('a' + largo % 26)) + "\r\n";
    }
    return s + std::string(bytes - s.size(), 'z');
  };
  struct Caso {
    const char* que;
    std::string bytes;
    std::vector<std::string> finales;  // the last lines, decoded
    int64_t cabeceras;
    bool primera = false;  // the first line instead of the last ones
  };
  const std::string antes = Relleno(kBorde - 1);  // its last byte right before the edge
  const Caso casos[] = {
      {"CR LF partido por el borde", antes + "\r\nq>tras\r\n", {"q>tras"}, 1},
      {"CR solo en el borde", antes + "\rq>tras\n", {"q>tras"}, 1},
      {"una línea más larga que la ventana",
       "q>x\r\n" + std::string(3 * kBorde, 'y') + "\r\nfin",
       {std::string(3 * kBorde, 'y'), "fin"},
       1},
      {"una ñ de UTF-8 partida por el borde",
       antes + "\xC3\xB1o\r\nfin",
       {antes.substr(antes.rfind('\n') + 1) + "\xC3\xB1o", "fin"},
       0},
      {"Windows-1252 con su ñ lejos del principio",
       antes + "ni\xF1o\r\n",
       {antes.substr(antes.rfind('\n') + 1) + "ni\xC3\xB1o"},
       0},
      {"UTF-8 con un byte de Windows al final",
       "\xC3\xB1\r\n" + antes + "\r\nfin\xF1",
       {"\xC3\x83\xC2\xB1"},
       0,
       true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.que);
    CarpetaTemporal c;
    c.Escribir("g.tgf", caso.bytes);
    const std::string ruta = Ruta(c.Ruta(), "g.tgf");
    for (const bool contadoAntes : {false, true}) {
      SCOPED_TRACE(contadoAntes ? "contado antes" : "sin contar");
      Ficheros f;
      if (contadoAntes) {
        EXPECT_EQ(f.ContarLineasQueEmpiezanPor(ruta, "q>"), caso.cabeceras);
      }
      f.AbrirLectura(3, ruta);
      EXPECT_EQ(f.Lof(3), int64_t(caso.bytes.size()));
      // Every line starts right after the end of the one before.
      std::vector<std::string> lineas;
      std::vector<int64_t> posiciones;
      while (!f.Eof(3)) {
        posiciones.push_back(f.Posicion(3));
        lineas.push_back(f.LeerLinea(3));
      }
      EXPECT_EQ(f.Posicion(3), int64_t(caso.bytes.size()) + 1);
      ASSERT_GE(lineas.size(), caso.finales.size());
      if (caso.primera) {
        EXPECT_EQ(lineas.front(), caso.finales.front());
      } else {
        EXPECT_EQ(std::vector<std::string>(lineas.end() - long(caso.finales.size()), lineas.end()),
                  caso.finales);
      }
      // Read again from any line's start, cut short, it is the same line.
      for (size_t i = 0; i < posiciones.size(); i += 97) {
        f.FijarPosicion(3, posiciones[i]);
        bool cortada = false;
        const std::string corta = f.LeerLinea(3, 10, cortada);
        const bool ascii = std::all_of(lineas[i].begin(), lineas[i].end(),
                                       [](char ch) { return uint8_t(ch) < 0x80; });
        if (ascii) {
          EXPECT_EQ(cortada, lineas[i].size() > 10) << i;
        }
        EXPECT_EQ(corta, lineas[i].substr(0, corta.size())) << i;
        f.FijarPosicion(3, posiciones[i]);
        EXPECT_EQ(f.LeerLinea(3), lineas[i]) << i;
      }
    }
  }
}

// UTF-8 as the standard defines it, one code point at a time.
bool Utf8SegunLaNorma(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto b = uint8_t(s[i]);
    const size_t n = b < 0x80                 ? 1
                     : b >= 0xC2 && b <= 0xDF ? 2
                     : b >= 0xE0 && b <= 0xEF ? 3
                     : b >= 0xF0 && b <= 0xF4 ? 4
                                              : 0;
    if (n == 0 || i + n > s.size()) return false;
    uint32_t c = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      if ((uint8_t(s[i + k]) & 0xC0) != 0x80) return false;
      c = c << 6 | (uint8_t(s[i + k]) & 0x3F);
    }
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF)) {
      return false;
    }
    i += n;
  }
  return true;
}

// Whole packs are checked sixteen bytes at a time: every kind of wrong
// sequence, anywhere in a long text and across the blocks' edges, is
// still told from a right one.
TEST(Texto, Utf8ValidoComoLoDiceLaNorma) {
  std::mt19937 g(7);
  const std::vector<std::string> trozos = {
      "a", "q>", "\r\n", "\xC3\xB1", "\xE2\x82\xAC", "\xF0\x9F\x8E\xB2", "\xEF\xBB\xBF",
      // wrong: overlong, surrogate, past U+10FFFF, lone and cut sequences
      "\xC0\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF",
      "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\x80", "\xBF", "\xC3", "\xE2\x82", "\xF0\x9F\x8E",
      "\xFF", "\xF1"};
  int validos = 0, malos = 0;
  for (int caso = 0; caso < 20000; ++caso) {
    // Mostly right text, with at most one wrong piece somewhere.
    std::string s(g() % 80, 'x');
    const size_t piezas = g() % 40;
    const bool conUnoMalo = g() % 2;
    for (size_t k = 0; k < piezas; ++k) s += trozos[g() % 7];
    if (conUnoMalo) s.insert(g() % (s.size() + 1), trozos[7 + g() % (trozos.size() - 7)]);
    for (size_t k = 0; k < piezas; ++k) s += trozos[g() % 7];
    const bool esperado = Utf8SegunLaNorma(s);
    (esperado ? validos : malos)++;
    ASSERT_EQ(EsUtf8Valido(s), esperado) << ::testing::PrintToString(s);
  }
  EXPECT_GT(validos, 1000);
  EXPECT_GT(malos, 1000);
}

// Many bytes at a time, a text in Spanish is judged the quick way (only
// two-byte letters) and any block in doubt again in full. Each wrong
// sequence, and each right one that the quick way does not take, is put
// at every place of a text long enough for the blocks of 32 bytes and
// their groups of 128, over each kind of text around it, and at its very
// end, cut there too: the verdict is the standard's, and the same as one
// character at a time.
TEST(Texto, Utf8PorBloquesComoUnoAUno) {
  const std::pair<const char*, bool> piezas[] = {
      {"\xC3\xB1", true},           // ñ
      {"\xC2\xBF", true},           // ¿, the lowest lead of two bytes but one
      {"\xDF\xBF", true},           // the last of two bytes
      {"\xE2\x82\xAC", true},       // €, three bytes
      {"\xEF\xBB\xBF", true},       // the byte-order mark
      {"\xF0\x9F\x8E\xB2", true},   // four bytes
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"\xED\x9F\xBF", true},       // just below the surrogates
      {"\xC0\x80", false},          // overlong
      {"\xC1\xBF", false},          // overlong
      {"\xE0\x9F\xBF", false},      // overlong in three
      {"\xF0\x8F\xBF\xBF", false},  // overlong in four
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xED\xBF\xBF", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xF5\x80\x80\x80", false},  // no such lead
      {"\xFF", false},
      {"\xC0", false},  // a lone lead, then text
      {"\xC1", false},
      {"\xC3", false},
      {"\xE9", false},  // é in Windows-1252
      {"\xE2\x82", false},
      {"\xF0\x9F\x8E", false},
      {"\x80", false},  // a lone continuation
      {"\xBF", false},
      {"\xC3\xB1\xB1", false},  // one continuation too many
      {"\xE2\x82\xAC\x80", false},
  };
  const std::string fondos[] = {
      std::string(300, 'x'),
      [] {
        std::string t;
        while (t.size() < 300) t += "q>\xC2\xBFQui\xC3\xA9n gan\xC3\xB3 en Le\xC3\xB3n?\r\n";
        return t;
      }(),
      [] {
        std::string t;
        while (t.size() < 300)
          t += "\xE2\x80\x9C"
               "a\xC3\xB1o\xE2\x80\x9D ";
        return t;
      }(),
  };
  int casos = 0;
  for (const auto& [pieza, buena] : piezas) {
    for (const auto& fondo : fondos) {
      for (size_t donde = 0; donde <= 170; ++donde) {
        // After whole characters of the text around it, so that only the
        // piece decides.
        size_t corte = donde;
        while (corte > 0 && (uint8_t(fondo[corte]) & 0xC0) == 0x80) --corte;
        std::string s = fondo.substr(0, corte) + pieza + fondo.substr(corte);
        ASSERT_EQ(EsUtf8Valido(s), buena) << pieza << " en " << corte;
        ASSERT_EQ(EsUtf8ValidoUnoAUno(s), buena);
        // At the very end, and cut short there.
        std::string final = fondo.substr(0, corte) + pieza;
        ASSERT_EQ(EsUtf8Valido(final), buena) << pieza << " al final, tras " << corte;
        for (size_t menos = 1; menos < std::strlen(pieza); ++menos) {
          const std::string cortada = final.substr(0, final.size() - menos);
          ASSERT_EQ(EsUtf8Valido(cortada), EsUtf8ValidoUnoAUno(cortada));
          ASSERT_EQ(EsUtf8Valido(cortada), Utf8SegunLaNorma(cortada));
        }
        ++casos;
      }
    }
  }
  EXPECT_GT(casos, 10000);
}

// Long texts, mostly right, built of the pieces the quick way takes and of
// those it leaves to the full check, with now and then a wrong one.
TEST(Texto, Utf8PorBloquesAlAzar) {
  std::mt19937 g(20240617);
  const char* const buenas[] = {"a",
                                " ",
                                "\r\n",
                                "q>",
                                "\xC3\xB1",
                                "\xC3\xA9",
                                "\xC2\xBF",
                                "\xE2\x82\xAC",
                                "\xF0\x9F\x8E\xB2",
                                "\xEF\xBB\xBF"};
  const char* const malas[] = {"\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                               "\xC3",     "\xE2\x82",     "\x80",         "\xE9",
                               "\xFF",     "\xF8"};
  int validos = 0, malos = 0;
  for (int caso = 0; caso < 3000; ++caso) {
    std::string s;
    const size_t largo = g() % 1200;
    // Some texts of two-byte letters only, some with longer ones.
    const size_t variedad = caso % 3 == 0 ? 7 : 10;
    while (s.size() < largo) s += buenas[g() % variedad];
    if (g() % 2) s.insert(g() % (s.size() + 1), malas[g() % 10]);
    const bool esperado = Utf8SegunLaNorma(s);
    (esperado ? validos : malos)++;
    ASSERT_EQ(EsUtf8Valido(s), esperado) << ::testing::PrintToString(s);
    ASSERT_EQ(EsUtf8ValidoUnoAUno(s), esperado);
  }
  EXPECT_GT(validos, 500);
  EXPECT_GT(malos, 500);
}

// A pack bigger than the reading window is read in the encoding its count
// pass found (or, not counted, its opening): a wrong byte at the seam of
// two pieces of the count, or in its last bytes, makes it Windows-1252.
TEST(Ficheros, LaCodificacionDeUnPaqueteGrandeLaDiceCadaByte) {
  constexpr size_t kPieza = size_t(1) << 17;
  std::string texto;
  while (texto.size() < 3 * kPieza)
    texto += "q>\xC2\xBFQui\xC3\xA9n?\r\n1.\xC3\x91u\r\na>1\r\n\r\n";
  struct Caso {
    size_t donde;
    const char* pieza;
  };
  std::vector<Caso> casos;
  for (size_t costura : {kPieza, 2 * kPieza, texto.size()}) {
    for (size_t d = costura - 70; d <= costura && d <= texto.size(); d += 3) {
      casos.push_back({d, "\xE9"});
      casos.push_back({d, "\xC3"});
      casos.push_back({d, "\xE2\x82\xAC"});
    }
  }
  for (const Caso& c : casos) {
    size_t donde = std::min(c.donde, texto.size());
    while (donde < texto.size() && (uint8_t(texto[donde]) & 0xC0) == 0x80) ++donde;
    const std::string bytes = texto.substr(0, donde) + c.pieza + texto.substr(donde);
    const bool utf8 = EsUtf8ValidoUnoAUno(bytes);
    CarpetaTemporal carpeta;
    carpeta.Escribir("g.tgf", bytes);
    const std::string ruta = Ruta(carpeta.Ruta(), "g.tgf");
    for (const bool contar : {true, false}) {
      Ficheros f;
      if (contar) {
        ASSERT_GT(f.ContarLineasQueEmpiezanPor(ruta, "q>"), 0);
      }
      f.AbrirLectura(1, ruta);
      ASSERT_EQ(f.LeidoComoUtf8(1), utf8)
          << "en " << donde << (contar ? ", contado" : "") << ": " << c.pieza;
    }
  }
}

TEST(Ficheros, NumerosLibresYEnUso) {
  CarpetaTemporal c;
  c.Escribir("f.txt", "x");
  const auto ruta = Ruta(c.Ruta(), "f.txt");
  Ficheros f;
  EXPECT_EQ(f.Libre(), 1);
  f.AbrirLectura(1, ruta);
  f.AbrirLectura(3, ruta);
  EXPECT_EQ(f.Libre(), 2);
  EXPECT_THROW(f.AbrirLectura(3, ruta), ErrorFichero);
  EXPECT_THROW(f.AbrirLectura(0, ruta), ErrorFichero);
  EXPECT_THROW(f.Posicion(2), ErrorFichero);
  f.Cerrar(1);
  EXPECT_FALSE(f.Abierto(1));
  EXPECT_TRUE(f.Abierto(3));
  EXPECT_EQ(f.Libre(), 1);
}

TEST(Ficheros, SoloCuentanLosFicherosNormales) {
  CarpetaTemporal c;
  c.Escribir("cine.tgf", "q>x\r\n");
  c.Escribir(".oculto.tgf", "q>x\r\n");
  std::filesystem::create_directory(std::filesystem::path(c.Ruta()) / "carpeta.tgf");
  Ficheros f;
  EXPECT_TRUE(f.ExisteFicheroNormal(Ruta(c.Ruta(), "cine.tgf")));
#ifndef _WIN32
  EXPECT_FALSE(f.ExisteFicheroNormal(Ruta(c.Ruta(), "Cine.tgf")));  // case matters here
#else
  EXPECT_TRUE(f.ExisteFicheroNormal(Ruta(c.Ruta(), "Cine.tgf")));  // one file, as Windows has it
#endif
  EXPECT_FALSE(f.ExisteFicheroNormal(Ruta(c.Ruta(), ".oculto.tgf")));
  EXPECT_FALSE(f.ExisteFicheroNormal(Ruta(c.Ruta(), "carpeta.tgf")));
  EXPECT_FALSE(f.ExisteFicheroNormal(Ruta(c.Ruta(), ".tgf")));
  EXPECT_THROW(f.AbrirLectura(1, Ruta(c.Ruta(), "carpeta.tgf")), ErrorFichero);
  EXPECT_THROW(f.AbrirEscritura(1, Ruta(c.Ruta(), "carpeta.tgf")), ErrorFichero);
}

// A pack is offered by the name the game opens it with.
TEST(Ficheros, LosPaquetesDeLaCarpetaPorSuExtension) {
  CarpetaTemporal c;
  for (const char* nombre : {"cine.tgf", "HISTORIA.TGF", "Deportes.Tgf", "notas.txt", "tgf"}) {
    c.Escribir(nombre, "q>x\r\n");
  }
  Ficheros f;
  std::vector<std::string> nombres = f.ListarFicheros(c.Ruta(), ".tgf");
  std::sort(nombres.begin(), nombres.end());
#ifndef _WIN32
  EXPECT_EQ(nombres, std::vector<std::string>{"cine"});  // case matters here
#else
  // One name, as Windows has it: each opens as NAME.tgf.
  EXPECT_EQ(nombres, (std::vector<std::string>{"Deportes", "HISTORIA", "cine"}));
  EXPECT_TRUE(f.ExisteFicheroNormal(Ruta(c.Ruta(), "HISTORIA.tgf")));
#endif
}

TEST(EscrituraSegura, ElFicheroViejoSigueHastaCerrarYSoloEntoncesCambia) {
  CarpetaTemporal c;
  c.Escribir("p.sav", "viejo\r\n");
  const auto ruta = Ruta(c.Ruta(), "p.sav");
  Ficheros f;
  f.AbrirEscritura(10, ruta);
  f.EscribirElementos(10, {Elemento{1LL}});
  EXPECT_EQ(c.Leer("p.sav"), "viejo\r\n");
  f.Cerrar(10);
  EXPECT_EQ(c.Leer("p.sav"), "1\r\n");
  EXPECT_EQ(c.Nombres(), std::vector<std::string>{"p.sav"});
}

TEST(EscrituraSegura, DescartarDejaElViejoYNingunTemporal) {
  CarpetaTemporal c;
  c.Escribir("p.sav", "viejo\r\n");
  {
    Ficheros f;
    f.AbrirEscritura(10, Ruta(c.Ruta(), "p.sav"));
    f.EscribirElementos(10, {Elemento{1LL}});
    f.Descartar(10);
    EXPECT_FALSE(f.Abierto(10));
    // Nor does a file left open when the layer goes away replace anything.
    f.AbrirEscritura(11, Ruta(c.Ruta(), "p.sav"));
    f.EscribirElementos(11, {Elemento{2LL}});
  }
  EXPECT_EQ(c.Leer("p.sav"), "viejo\r\n");
  EXPECT_EQ(c.Nombres(), std::vector<std::string>{"p.sav"});
}

TEST(EscrituraSegura, UnDiscoLlenoDejaElViejoEntero) {
  RULETRA_SOLO_POSIX("Windows no limita el tamaño de los ficheros de un proceso");
  CarpetaTemporal c;
  const std::string viejo = "1,2,1\r\n\"computer\",\"computer \",1\r\n";
  c.Escribir("p.sav", viejo);
  Ficheros f;
  f.AbrirEscritura(10, Ruta(c.Ruta(), "p.sav"));
  for (int i = 0; i < 20; ++i) f.EscribirElementos(10, {Elemento{std::string(20, 'x')}});
  {
    DiscoLleno lleno(64);
    EXPECT_THROW(f.Cerrar(10), ErrorFichero);
  }
  EXPECT_FALSE(f.Abierto(10));
  EXPECT_EQ(c.Leer("p.sav"), viejo);
  EXPECT_EQ(c.Nombres(), std::vector<std::string>{"p.sav"});
}

TEST(EscrituraSegura, ConservaLosPermisosDelFicheroReemplazado) {
  RULETRA_SOLO_POSIX("Windows no tiene los permisos de POSIX");
  CarpetaTemporal c;
  c.Escribir("Ruletra.ini", "x");
  const auto ruta = Ruta(c.Ruta(), "Ruletra.ini");
  ::chmod(ruta.c_str(), 0640);
  Ficheros f;
  f.AbrirEscritura(1, ruta);
  f.Cerrar(1);
  struct stat st {};
  ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(EscrituraSegura, SinPermisoDeEscrituraNoSeAbreNiSeTocaNada) {
  // A protected file in a folder that allows writing is not replaced.
  CarpetaTemporal abierta;
  abierta.Escribir("protegido.sav", "mio\r\n");
  ::chmod(Ruta(abierta.Ruta(), "protegido.sav").c_str(), 0444);
  ::chmod(abierta.Ruta().c_str(), 0777);
#ifdef _WIN32
  // On Windows the read-only mark (what chmod sets there) binds every
  // user; a folder is closed only by its access list, which wine does not
  // enforce.
  Ficheros f;
  try {
    f.AbrirEscritura(1, Ruta(abierta.Ruta(), "protegido.sav"));
    ADD_FAILURE() << "se abrió un fichero protegido";
  } catch (const ErrorFichero& e) {
    EXPECT_EQ(e.causa, ErrorFichero::Causa::Protegido);
  }
  EXPECT_FALSE(f.Abierto(1));
  EXPECT_EQ(abierta.Leer("protegido.sav"), "mio\r\n");
  EXPECT_EQ(abierta.Nombres(), std::vector<std::string>{"protegido.sav"});
#else
  // A folder without write access takes no new file.
  CarpetaTemporal cerrada;
  cerrada.Escribir("p.sav", "viejo\r\n");
  ::chmod(cerrada.Ruta().c_str(), 0555);
  SinPrivilegios([&] {
    Ficheros f;
    try {
      f.AbrirEscritura(1, Ruta(abierta.Ruta(), "protegido.sav"));
      return false;
    } catch (const ErrorFichero&) {
    }
    try {
      f.AbrirEscritura(10, Ruta(cerrada.Ruta(), "p.sav"));
      return false;
    } catch (const ErrorFichero&) {
    }
    return !f.Abierto(1) && !f.Abierto(10) && abierta.Leer("protegido.sav") == "mio\r\n" &&
           cerrada.Leer("p.sav") == "viejo\r\n" &&
           abierta.Nombres() == std::vector<std::string>{"protegido.sav"} &&
           cerrada.Nombres() == std::vector<std::string>{"p.sav"};
  });
#endif
}

// Only the Qt program, on Linux, loads a module.
#ifndef _WIN32
// The sound module cut short (1000, 4096 or 20000 bytes) killed the
// program with SIGBUS as soon as it was loaded; a FIFO in its place held
// the start-up. Any ELF file shows the check: this test program itself.
TEST(ModuloCompleto, SoloUnObjetoEnteroYNormal) {
  CarpetaTemporal c;
  std::ifstream in("/proc/self/exe", std::ios::binary);
  const std::string entero((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(entero.size(), 40000u);
  c.Escribir("entero.so", entero);
  EXPECT_TRUE(ModuloCompleto(c.Ruta() + "/entero.so"));
  for (size_t largo : {size_t(0), size_t(10), size_t(1000), size_t(4096), size_t(20000),
                       entero.size() / 2, entero.size() - 1}) {
    c.Escribir("cortado.so", entero.substr(0, largo));
    EXPECT_FALSE(ModuloCompleto(c.Ruta() + "/cortado.so")) << largo;
  }
  c.Escribir("texto.so", std::string(100000, 'x'));
  EXPECT_FALSE(ModuloCompleto(c.Ruta() + "/texto.so"));
  EXPECT_FALSE(ModuloCompleto(c.Ruta() + "/no-existe.so"));
  for (const auto& no : prueba::kNoFicheros) {
    no.poner(c.Ruta() + "/no.so");
    EXPECT_FALSE(ModuloCompleto(c.Ruta() + "/no.so")) << no.que;
    std::filesystem::remove(c.Ruta() + "/no.so");
  }
}
#endif

}  // namespace
}  // namespace ruletra
