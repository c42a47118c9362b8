// SPDX-License-Identifier: GPL-3.0-or-later
// The question-pack checker, and the packs and settings the game ships with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

#include "doble/doble.h"
#include "plataforma/ficheros.h"
#include "plataforma/texto.h"
#include "questions/comprobador.h"
#include "questions/lector.h"

namespace ruletra {
namespace {

using prueba::CarpetaTemporal;

// Tests the question-pack checker on packs built in memory, then the packs and settings that ship
// with the game. The small packs go through one helper, which writes the bytes to a temporary
// folder and returns the checker's report on them: how many questions can be asked, and a list of
// problems with line and text. One test writes its own pack and counts the questions a second time
// with the game's reader, so that the two cannot drift apart. The last tests read the shipped
// data, and one starts a whole game on a copy of it.
InformeFichero Comprobar(const std::string& contenido) {
  CarpetaTemporal c;
  c.Escribir("p.tgf", contenido);
  return ComprobarFichero(c.Ruta() + "/p.tgf");
}

const std::string kBuena = "q>¿Dos más dos?\r\n1.Tres\r\n2.Cuatro\r\na>2\r\n\r\n";

TEST(Comprobador, CadaProblemaEnSuLinea) {
  struct Caso {
    const char* nombre;
    std::string contenido;
    int preguntas;
    int linea;
    const char* contiene;
  };
  const Caso casos[] = {
      {"sin opciones", kBuena + "q>Sin opciones\r\na>1\r\n\r\n", 1, 6, "no tiene opciones"},
      {"sin respuesta", kBuena + "q>Sin respuesta\r\n1.Sí\r\n2.No\r\n\r\n", 1, 6,
       "no tiene línea de respuesta"},
      {"respuesta fuera", kBuena + "q>Fuera\r\n1.Sí\r\n2.No\r\na>3\r\n\r\n", 1, 6,
       "no es ninguna de sus 2 opciones"},
      {"respuesta sin número", kBuena + "q>Sin número\r\n1.Sí\r\n2.No\r\na>x\r\n\r\n", 1, 6,
       "no es ninguna"},
      {"cabecera al final", kBuena + "q>La última", 1, 6, "última línea del fichero"},
      {"sin línea en blanco", "q>Una\r\n1.a\r\n2.b\r\na>1\r\nq>Otra\r\n1.a\r\n2.b\r\na>2\r\n", 2, 5,
       "falta una línea en blanco"},
      {"comentario que sigue",
       "q>Una\r\n1.a\r\n2.b\r\na>1\r\nc>Nota\r\n\r\nq>Otra\r\n1.a\r\n2.b\r\na>2\r\n", 2, 5,
       "el comentario sigue hasta la pregunta de la línea 7"},
      // (In ASCII: a UTF-8 question beside it would be read wrong too.)
      {"bytes sin sentido",
       "q>Dos y dos\r\n1.Tres\r\n2.Cuatro\r\na>2\r\n\r\nq>Mal\x81o\r\n1.a\r\n2.b\r\na>1\r\n\r\n", 2,
       6, "no son texto"},
      {"ninguna pregunta", "solo texto\r\n", 0, 0, "no hay ninguna pregunta"},
      {"pregunta de 4001 letras", kBuena + "q>" + std::string(4001, 'x') + "\r\n1.a\r\na>1\r\n\r\n",
       1, 6, "la pregunta de la línea 6 tiene más de 4000 caracteres: el juego la salta"},
      {"opción de 1 MB",
       kBuena + "q>P\r\n1.a\r\n2." + std::string(1 << 20, 'x') + "\r\na>1\r\n\r\n", 1, 6,
       "tiene un texto de más de 4000 caracteres en la línea 8: el juego la salta"},
      {"comentario de muchas líneas",
       kBuena + "q>P\r\n1.a\r\na>1\r\nc>" +
           [] {
             std::string s;
             for (int i = 0; i < 500; ++i) s += "diez letra\r\n";
             return s;
           }(),
       1, 6, "más de 4000 caracteres en la línea 342"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const auto informe = Comprobar(c.contenido);
    EXPECT_EQ(informe.preguntas, c.preguntas);
    ASSERT_EQ(informe.problemas.size(), 1u);
    EXPECT_EQ(informe.problemas[0].linea, c.linea);
    EXPECT_NE(informe.problemas[0].texto.find(c.contiene), std::string::npos)
        << informe.problemas[0].texto;
  }
}

// A flood of broken blocks (35 million bare headers gave 1.4 GB of report
// for 20 MB): the first of each kind listed, the rest counted.
// The checker measures lines without decoding them; the game decodes and
// reads them with LectorBloque. Blocks whose fate hangs on a length in
// characters (an option of one letter of two bytes, an answer with a short
// comment, a comment of 4,000 letters of two bytes over several lines),
// repeated into a pack bigger than the reading window, in both encodings:
// the checker counts as askable exactly the blocks the game reads as valid.
// A pack read as Windows-1252 (some line is not UTF-8) with lines in UTF-8:
// the game shows those garbled, and never sees a header after the UTF-8
// mark. Each is listed, after a line that says the file mixes the two.
TEST(Comprobador, UnaMezclaDeCodificacionesDiceLasLineasQueSeLeenMal) {
  const std::string w1252 =
      "q>\xBF"
      "S\xED?\r\n1.s\xED\r\n2.no\r\na>1\r\n\r\n";
  const std::string utf8 =
      "q>\xC2\xBF"
      "A\xC3\xB1o?\r\n1.s\xC3\xAD\r\na>1\r\n\r\n";
  const std::string largo =
      "q>Una pregunta bastante larga sobre el a\xC3\xB1o en que pas\xC3\xB3 aquello\r\n1.a\r\n"
      "a>1\r\n\r\n";
  using P = std::vector<std::pair<int, std::string>>;
  const std::string mezcla = "mezcla líneas en UTF-8 con líneas en Windows-1252";
  const std::string mal = "está en UTF-8 y el fichero se lee en Windows-1252";
  const std::string marca = "empieza con la marca de UTF-8";
  const struct {
    const char* nombre;
    std::string contenido;
    P problemas;
  } casos[] = {
      {"Windows-1252, luego UTF-8 con su marca",
       w1252 + "\xEF\xBB\xBF" + utf8,
       {{0, mezcla}, {6, marca}, {7, mal}}},
      {"una pregunta en cada una", utf8 + w1252, {{0, mezcla}, {1, mal}, {2, mal}}},
      {"una línea larga en UTF-8", w1252 + largo, {{0, mezcla}, {6, mal}}},
      {"finales de un retorno solo",
       "q>\xBF"
       "S\xED?\r1.s\xC3\xAD\ra>1\r",
       {{0, mezcla}, {2, mal}}},
      {"todo Windows-1252", w1252 + w1252, {}},
      {"todo UTF-8 sin marca", utf8 + largo, {}},
      // With the mark at its top the game reads each line that is no UTF-8
      // as Windows-1252: nothing is misread.
      {"UTF-8 con marca y una línea en Windows-1252", "\xEF\xBB\xBF" + utf8 + w1252, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const auto informe = Comprobar(c.contenido);
    P vistos;
    for (const auto& p : informe.problemas) vistos.push_back({p.linea, p.texto});
    ASSERT_EQ(vistos.size(), c.problemas.size());
    for (size_t i = 0; i < vistos.size(); ++i) {
      EXPECT_EQ(vistos[i].first, c.problemas[i].first) << vistos[i].second;
      EXPECT_NE(vistos[i].second.find(c.problemas[i].second), std::string::npos)
          << vistos[i].second;
    }
  }
}

// The lines found to be UTF-8 in a file read as Windows-1252 are those the
// game's own judge of UTF-8 takes so, wherever they fall in the checker's
// pieces of sixteen bytes: random lines of every kind, every line end.
TEST(Comprobador, LasLineasEnUtf8SonLasQueElJuegoTomaPorUtf8) {
  const std::string trozos[] = {
      "a",    "q>",   "\xE1",         "\xC3\xA1",     "\xE2\x82\xAC",      "\xF0\x9F\x98\x80",
      "\xC3", "\xBF", "\xED\xA0\x80", "\xEF\xBB\xBF", "abcdefghijklmnopq", "\xC2",
      "\x80"};
  const char* const finales[] = {"\r\n", "\n", "\r"};
  uint32_t semilla = 12345;
  auto Azar = [&](uint32_t n) {
    semilla = semilla * 1103515245u + 12345u;
    return (semilla >> 16) % n;
  };
  for (int ronda = 0; ronda < 200; ++ronda) {
    SCOPED_TRACE(ronda);
    // The first line is no UTF-8: the file is read as Windows-1252.
    std::string fichero = "q>\xE1rbol\r\n";
    std::vector<std::string> lineas = {"q>\xE1rbol"};
    const int n = 2 + int(Azar(12));
    for (int l = 0; l < n; ++l) {
      std::string linea;
      // (Never empty: after a lone CR, an empty line ended by LF would be CR LF.)
      for (uint32_t k = 1 + Azar(8); k > 0; --k) linea += trozos[Azar(std::size(trozos))];
      lineas.push_back(linea);
      fichero += linea + finales[Azar(3)];
    }
    std::vector<std::pair<int, bool>> esperados;  // line, with the mark
    for (size_t l = 0; l < lineas.size(); ++l) {
      const std::string& t = lineas[l];
      const bool alto = std::any_of(t.begin(), t.end(), [](char c) { return c & 0x80; });
      if (alto && EsUtf8Valido(t)) esperados.push_back({int(l + 1), t.starts_with("\xEF\xBB\xBF")});
    }
    std::vector<std::pair<int, bool>> vistos;
    for (const auto& p : Comprobar(fichero).problemas) {
      if (p.texto.find("está en UTF-8") != std::string::npos) vistos.push_back({p.linea, false});
      if (p.texto.find("marca de UTF-8") != std::string::npos) vistos.push_back({p.linea, true});
    }
    EXPECT_EQ(vistos, esperados) << fichero;
  }
}

// A flood of broken blocks (35 million bare headers gave 1.4 GB of report
// for 20 MB): the first of each kind listed, the rest counted.
// The checker measures lines without decoding them; the game decodes and
// reads them with LectorBloque. Blocks whose fate hangs on a length in
// characters (an option of one letter of two bytes, an answer with a short
// comment, a comment of 4,000 letters of two bytes over several lines),
// repeated into a pack bigger than the reading window, in both encodings:
// the checker counts as askable exactly the blocks the game reads as valid.
TEST(Comprobador, CuentaLasPreguntasQueElJuegoLee) {
  const std::string n = "\xC3\xB1";  // ñ in UTF-8
  // Counts letters, not bytes: 2000 of them take 4000 bytes in UTF-8 and 2000 in Windows-1252. A
  // limit applied to bytes would therefore give different answers for the two encodings.
  auto Letras = [&](size_t k) {
    std::string t;
    for (size_t i = 0; i < k; ++i) t += n;
    return t;
  };
  const std::vector<std::string> bloques = {
      "q>Bien\r\n1.a\r\n2.b\r\na>1\r\n\r\n",
      "q>Opción de una ñ\r\n1." + n + "\r\n2." + n + "\r\na>2\r\n\r\n",
      "q>Opción vacía tras el separador ñ\r\n1" + n + "\r\n2" + n + "\r\na>1\r\n\r\n",
      "q>Respuesta con comentario corto\r\n1.a\r\n2.b\r\na>1" + n + n + "\r\n\r\n",
      "q>Opciones largas\r\n1." + Letras(2000) + "\r\n2." + Letras(4001) + "\r\na>1\r\n\r\n",
      "q>Comentario justo\r\n1.a\r\n2.b\r\na>1\r\nc>" + Letras(1998) + "\r\n" + Letras(1998) +
          "\r\n\r\n",
      "q>Comentario de más\r\n1.a\r\n2.b\r\na>1\r\nc>" + Letras(1999) + "\r\n" + Letras(2000) +
          "\r\n\r\n",
      "\xEF\xBB\xBFq>Con marca\r\n1.a\r\n2.b\r\na>2\r\n\r\n",
      "q>" + Letras(4001) + "\r\n1.a\r\n2.b\r\na>1\r\n\r\n",
  };
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "Windows-1252");
    std::string pack;
    // The size is looked at only between rounds, so the pack ends with a whole round: no block is
    // cut and each appears equally often.
    while (pack.size() < (size_t(1) << 19)) {
      for (const auto& b : bloques) pack += utf8 ? b : AWindows1252(b);
    }
    CarpetaTemporal c;
    c.Escribir("p.tgf", pack);
    const std::string ruta = c.Ruta() + "/p.tgf";
    // The game's reading: every header read from, its block read after it.
    Ficheros f;
    f.AbrirLectura(1, ruta);
    // Without this a wrong guess of the encoding could pass unseen, with the same encoding tested
    // twice.
    ASSERT_EQ(f.LeidoComoUtf8(1), utf8);
    int validas = 0;
    while (!f.Eof(1)) {
      bool cortada = false;
      const std::string linea = f.LeerLinea(1, kLargoMaximoLinea, cortada);
      if (ClasificarLinea(linea) != TipoLinea::Cabecera || f.Eof(1)) continue;
      // Reading a block may run past further headers. Going back to just after this header gives
      // each later header line its own turn as the start of a question.
      const int64_t despues = f.Posicion(1);
      Bloque b = LeerBloque(f, 1);
      // The block is read from the line after the header, so the length of the question itself has
      // to be judged here, on the text from the third character, past the "q>".
      if (TextoLargo(DesdeCaracter(linea, 3), cortada)) b.Larga = true;
      if (b.Valida()) ++validas;
      f.FijarPosicion(1, despues);
    }
    // Two counts of zero would agree too, and prove nothing.
    EXPECT_GT(validas, 0);
    EXPECT_EQ(ComprobarFichero(ruta).preguntas, validas);
  }
}

TEST(Comprobador, ListaLosPrimerosDeCadaTipoYCuentaLosDemas) {
  std::string flood;
  for (int i = 0; i < 1000; ++i) flood += "q>Sin opciones\r\na>1\r\n\r\n";
  for (int i = 0; i < 60; ++i) flood += "q>Mal\x81o\r\n1.a\r\na>1\r\n\r\n";
  const auto informe = Comprobar(flood);
  ASSERT_EQ(informe.problemas.size(), size_t(2 * kMaxPorTipo + 2));
  EXPECT_EQ(informe.problemas[kMaxPorTipo - 1].linea, 3 * (kMaxPorTipo - 1) + 1);
  // Only the blocks with a bad byte count: they have an option and a valid answer.
  EXPECT_EQ(informe.preguntas, 60);
  const auto& ultimos = informe.problemas;
  EXPECT_EQ(ultimos[ultimos.size() - 2].linea, 0);
  EXPECT_EQ(
      ultimos[ultimos.size() - 2].texto,
      "hay 10 problemas más como el de la línea 3197, que no se listan (solo los 50 primeros de "
      "cada tipo)");
  EXPECT_EQ(
      ultimos.back().texto,
      "hay 950 problemas más como el de la línea 148, que no se listan (solo los 50 primeros de "
      "cada tipo)");
}

// Guards against false alarms: lone carriage returns as line ends, text before the first header,
// and a comment that runs to the end of the file, which is a problem only when another question
// follows it.
TEST(Comprobador, UnFicheroLimpioNoTieneProblemas) {
  struct Caso {
    const char* nombre;
    std::string contenido;
    int preguntas;
  };
  const Caso casos[] = {
      {"windows-1252", "q>\xbfQu\xe9 es?\r\n1.S\xed\r\n2.No\r\na>1 Un comentario.\r\n\r\n", 1},
      {"utf-8", kBuena + kBuena, 2},
      {"cr solo", "q>Uno\r1.a\r2.b\ra>2\r\rq>Dos\r1.a\r2.b\ra>1\r", 2},
      {"comentario al final", kBuena + "q>Con nota\r\n1.a\r\n2.b\r\na>1\r\nc>Nota\r\nmás nota\r\n",
       2},
      {"texto antes", "Preguntas de prueba\r\n\r\n" + kBuena, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const auto informe = Comprobar(c.contenido);
    EXPECT_EQ(informe.preguntas, c.preguntas);
    // Adds a failure per problem instead of checking for an empty list, so one run shows them all.
    for (const auto& p : informe.problemas) ADD_FAILURE() << p.linea << ": " << p.texto;
  }
}

TEST(Comprobador, FicheroQueNoExiste) {
  const auto informe = ComprobarFichero("/no/existe/p.tgf");
  EXPECT_FALSE(informe.legible);
  ASSERT_EQ(informe.problemas.size(), 1u);
  EXPECT_EQ(informe.problemas[0].texto, "no se encuentra el fichero");
  // Something there that is no file is said so, and a FIFO is never waited on.
  for (const auto& no : prueba::kNoFicheros) {
    SCOPED_TRACE(no.que);
    CarpetaTemporal c;
    no.poner(c.Ruta() + "/p.tgf");
    const auto otro = ComprobarFichero(c.Ruta() + "/p.tgf");
    EXPECT_FALSE(otro.legible);
    ASSERT_EQ(otro.problemas.size(), 1u);
    EXPECT_EQ(otro.problemas[0].texto,
              "no es un fichero que se pueda leer: es una carpeta, una tubería o un dispositivo");
  }
}

TEST(DatosDelJuego, LosSeisPaquetesPasanElComprobador) {
  const std::string carpeta = std::string(RULETRA_DATOS) + "/preguntas/";
  for (const char* nombre :
       {"cine", "deportes", "historia", "literatura", "sociales", "cotilleos"}) {
    SCOPED_TRACE(nombre);
    const auto informe = ComprobarFichero(carpeta + nombre + ".tgf");
    EXPECT_GE(informe.preguntas, 300);
    for (const auto& p : informe.problemas) ADD_FAILURE() << p.linea << ": " << p.texto;
  }
}

// A question heard twice in an evening sounds like a fault, whichever pack it came from.
TEST(DatosDelJuego, NingunaPreguntaSeRepiteEntreLosPaquetes) {
  const std::string carpeta = std::string(RULETRA_DATOS) + "/preguntas/";
  std::map<std::string, std::string> vistas;  // question, in plain form -> where first seen
  for (const char* nombre :
       {"cine", "deportes", "historia", "literatura", "sociales", "cotilleos"}) {
    std::ifstream fichero(carpeta + nombre + ".tgf", std::ios::binary);
    ASSERT_TRUE(fichero) << nombre;
    std::string linea;
    // The number advances in the loop header, so lines skipped by the continue are counted too and
    // the message points at the real line of the file.
    for (int numero = 1; std::getline(fichero, linea); ++numero) {
      if (linea.rfind("q>", 0) != 0) continue;
      // Case, blanks and punctuation do not make two questions different.
      std::string llana;
      // The character must be unsigned, because isalnum and tolower are undefined for negative
      // values. Bytes from 0x80 up are kept, or accented letters would vanish and different
      // questions could look alike. The carriage return that getline leaves at the end is dropped
      // with the punctuation.
      for (const unsigned char c : linea.substr(2)) {
        if (std::isalnum(c) || c >= 0x80) llana += static_cast<char>(std::tolower(c));
      }
      const std::string aqui = std::string(nombre) + ":" + std::to_string(numero);
      // When the key exists, emplace changes nothing and returns the entry already there, so the
      // message can name the first place the question was seen.
      const auto [donde, nueva] = vistas.emplace(llana, aqui);
      EXPECT_TRUE(nueva) << aqui << " repite la pregunta de " << donde->second;
    }
  }
}

TEST(DatosDelJuego, PrimerArranqueConLosDatosDelJuego) {
  prueba::Juego juego;
  namespace fs = std::filesystem;
  const fs::path datos = RULETRA_DATOS;
  // Works on copies, so nothing the game writes in its folder can reach the shipped data.
  fs::copy(datos / "preguntas", fs::path(juego.carpeta.Ruta()) / "preguntas");
  fs::copy_file(datos / "Ruletra.ini", fs::path(juego.carpeta.Ruta()) / "Ruletra.ini");
  juego.Arrancar();
  // A single box means the welcome came up with no warning about the settings before it.
  ASSERT_EQ(juego.ventanas.cajas.size(), 1u);
  EXPECT_EQ(juego.ventanas.cajas[0].texto,
            prueba::Lineas({"Partida de 1 jugador  que debe conseguir 6 quesitos. ",
                            "Pulse Control o para modificar las opciones y F1 para ver la lista de "
                            "teclas.",
                            "Las categorías actualmente seleccionadas son: ", "Cine,",
                            "Deportes y espectáculos,", "Historia,", "Literatura,",
                            "Ciencias sociales,", "Cotilleos."}));
  // The name keeps its trailing space here, while the welcome text shows it with a comma straight
  // after the last letter.
  EXPECT_EQ(juego.form->NombreTema(2), "Deportes y espectáculos ");
}

}  // namespace
}  // namespace ruletra
