// SPDX-License-Identifier: GPL-3.0-or-later
// The checker's advice: what lets a player guess an answer without knowing
// it, question by question and over the whole pack.
#include <gtest/gtest.h>

#include <algorithm>

#include "doble/doble.h"
#include "plataforma/texto.h"
#include "questions/consejos.h"

namespace ruletra {
namespace {

// Builds a question the way a pack numbers it: `correcta` counts from 1, as on an `a>` line, and
// is stored counting from 0. P(10, ..., 3) stores 2, the index of the third option. An answer of 0
// would store -1, which no option has.
PreguntaPaquete P(int linea, std::string pregunta, std::vector<std::string> opciones, int correcta,
                  std::string comentario = "") {
  return {linea, std::move(pregunta), std::move(opciones), correcta - 1, std::move(comentario)};
}

// Joins the advice on single questions, one "line: text" per row, to be shown when a check fails.
// The summary over the whole pack is left out, so a wrong `patrones` has to be read from
// `resumen`.
std::string Todos(const InformeConsejos& informe) {
  std::string r;
  for (const auto& c : informe.porPregunta) r += std::to_string(c.linea) + ": " + c.texto + "\n";
  return r;
}

// The form in which texts are compared: lower case, no accents, and each run of spaces and
// punctuation as one space, with none at the ends. "E.T., el" gives "e t el", so initials become
// words of one letter. Ligatures open into two letters, Cyrillic is kept, and a text of signs
// alone becomes empty.
TEST(Consejos, Normalizar) {
  const struct {
    const char* texto;
    const char* normal;
  } casos[] = {
      {"¿Qué «Película»?", "que pelicula"},
      {"  Ñandú, pingüino... y CAÑA  ", "nandu pinguino y cana"},
      {"E.T., el extraterrestre", "e t el extraterrestre"},
      {"Œuvre — Ærø", "oeuvre aero"},
      {"Москва 1980", "москва 1980"},
      {"¡!¿?", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(Normalizar(c.texto), c.normal) << c.texto;
}

// Each question alone, after one that gives nothing away.
TEST(Consejos, UnaPalabraDeLaRespuestaEnSuPregunta) {
  // A word counts when it is the same or starts alike: «olimpicos» and «olimpia» share «olimpi»,
  // «extremeno» and «extremoduro» share «extrem». The expected texts quote both words normalised,
  // which is why FAMILIA appears as «familia».
  const struct {
    PreguntaPaquete p;
    const char* consejo;  // "" for none
  } casos[] = {
      {P(10,
         "¿Qué película de Hitchcock transcurre casi entera en un patio de vecinos visto desde "
         "una ventana?",
         {"Rebeca", "Crimen perfecto", "La ventana indiscreta", "Vértigo"}, 3),
       "la pregunta dice «ventana» de la respuesta, y ninguna otra opción lo dice: la delata"},
      {P(10, "¿En qué lugar de Grecia se celebraban los Juegos Olímpicos de la Antigüedad?",
         {"Atenas", "Esparta", "Delfos", "Olimpia"}, 4),
       "la pregunta dice «olimpicos», como «olimpia» de la respuesta, y ninguna otra opción lo "
       "dice: la delata"},
      {P(10, "¿De qué grupo extremeño de rock era líder Robe Iniesta?",
         {"Platero y Tú", "Extremoduro", "Barricada", "Marea"}, 2),
       "la pregunta dice «extremeno», como «extremoduro» de la respuesta, y ninguna otra opción "
       "lo dice: la delata"},
      {P(10, "¿Qué FAMILIA de dibujos mandaba a los niños a la cama?",
         {"Los Lunnis", "La familia Telerín", "Los Fruittis"}, 2),
       "la pregunta dice «familia» de la respuesta, y ninguna otra opción lo dice: la delata"},
      // A wrong option has the word too: nothing to learn from it.
      {P(10, "¿En qué siglo llegó Colón a América?", {"Siglo XIV", "Siglo XV", "Siglo XVI"}, 2),
       ""},
      // Short words and words that say nothing are not looked for.
      {P(10, "¿Cómo se dice sol en inglés, para los niños?", {"Sun", "Moon", "Para mí"}, 1), ""},
      {P(10, "¿Quién vive para siempre?", {"Para siempre jamás", "Nadie"}, 1), ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.p.pregunta);
    const auto informe = Aconsejar({P(3, "¿Dos más dos?", {"Tres", "Cuatro"}, 2), c.p});
    if (*c.consejo == 0) {
      EXPECT_TRUE(informe.porPregunta.empty()) << Todos(informe);
    } else {
      // ASSERT leaves the test here, because reading element 0 of an empty list below would be
      // undefined. The cases after a failing one are then not run.
      ASSERT_EQ(informe.porPregunta.size(), 1u) << Todos(informe);
      EXPECT_EQ(informe.porPregunta[0].linea, 10);
      EXPECT_EQ(informe.porPregunta[0].texto, c.consejo);
    }
  }
}

// A question gives another away when it, or its comment, says the other's answer, none of the
// other's wrong options, and the two have something more in common. A number as the answer needs
// three digits: «101» counts, while «12» does not, even with «trabajos» and «Hércules» in both
// questions.
TEST(Consejos, UnaPreguntaQueDelataOtra) {
  // The question given away in the first three cases. «1936» is in all of those pairs, so what
  // decides is whether the first question says «Berlín» and whether it also says «Roma», a wrong
  // option here.
  const auto kJuegos = P(20, "¿En qué ciudad se celebraron los Juegos Olímpicos de 1936?",
                         {"Roma", "Berlín", "París", "Londres"}, 2);
  const struct {
    const char* nombre;
    PreguntaPaquete a;
    PreguntaPaquete b;
    bool consejo;
  } casos[] = {
      {"en la pregunta",
       P(10, "¿Qué atleta ganó cuatro oros en los Juegos de Berlín 1936?",
         {"Jesse Owens", "Carl Lewis", "Paavo Nurmi"}, 1),
       kJuegos, true},
      {"en el comentario",
       P(10, "¿Qué atleta ganó cuatro oros en 1936?", {"Jesse Owens", "Carl Lewis"}, 1,
         "Los ganó en Berlín."),
       kJuegos, true},
      {"una opción falsa de la otra también está",
       P(10, "¿Qué atleta ganó cuatro oros en Berlín 1936, no en Roma?",
         {"Jesse Owens", "Carl Lewis"}, 1),
       kJuegos, false},
      // "Pixar" alone says nothing of which film it made.
      {"sin nada más en común",
       P(10, "¿Cómo se llama el niño protagonista de \"Coco\", de Pixar?",
         {"Miguel", "Héctor", "Ernesto"}, 1),
       P(20, "¿Qué estudio de animación creó \"Toy Story\"?", {"DreamWorks", "Pixar", "Aardman"},
         2),
       false},
      {"un número de tres cifras",
       P(10, "¿Cómo se llama la villana de \"101 dálmatas\"?", {"Cruella", "Úrsula"}, 1),
       P(20, "¿Cuántos dálmatas hay en el título de la película de Disney de 1961?",
         {"99", "101", "102"}, 2),
       true},
      {"un número de dos cifras",
       P(10, "¿Quién escribió \"Los 12 trabajos de Hércules\"?", {"Agatha Christie", "Otro"}, 1),
       P(20, "¿Cuántos trabajos hizo Hércules?", {"10", "12", "7"}, 2), false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const auto informe = Aconsejar({c.a, c.b});
    if (!c.consejo) {
      EXPECT_TRUE(informe.porPregunta.empty()) << Todos(informe);
      continue;
    }
    ASSERT_EQ(informe.porPregunta.size(), 1u) << Todos(informe);
    // The advice belongs to the question that talks, not to the one it spoils, since the first is
    // the one to reword.
    EXPECT_EQ(informe.porPregunta[0].linea, 10);
    // Here the answer is quoted as the pack writes it, «Berlín» with its accent, unlike the
    // normalised words in the advice on a question's own answer.
    EXPECT_EQ(informe.porPregunta[0].texto,
              "la pregunta o su comentario dice «" + c.b.opciones[size_t(c.b.correcta)] +
                  "», la respuesta de la pregunta de la línea 20, y ninguna otra opción de "
                  "aquella: la delata");
  }
}

TEST(Consejos, LaMismaPreguntaDosVecesYLasLargas) {
  const std::string larga(150, 'x'), otra(150, 'y');
  const auto informe = Aconsejar({
      P(1, "¿Quién escribió el Quijote?", {"Cervantes", "Lope"}, 1),
      P(6, "¿Quién ESCRIBIÓ «el Quijote»...?", {"Lope", "Cervantes"}, 2),
      // 150 + 25 + 25 = 200 is still fine, one more is not.
      P(11, larga, {std::string(25, 'a'), std::string(25, 'b')}, 1),
      P(16, otra + "?", {std::string(25, 'c'), std::string(25, 'd')}, 1),
  });
  // Exactly two: the first of the repeated questions and the one of 200 characters get nothing.
  // The repeat is found though its options are in another order, and the later one is marked.
  ASSERT_EQ(informe.porPregunta.size(), 2u) << Todos(informe);
  EXPECT_EQ(informe.porPregunta[0].linea, 6);
  EXPECT_EQ(informe.porPregunta[0].texto, "la misma pregunta que la de la línea 1");
  EXPECT_EQ(informe.porPregunta[1].linea, 16);
  EXPECT_EQ(informe.porPregunta[1].texto,
            "la pregunta y sus opciones tienen 201 caracteres (más de 200): es larga de escuchar");
}

// A pack of `n` questions of four options made by `hacer(i)`.
template <class F>
std::vector<PreguntaPaquete> Paquete(int n, F hacer) {
  // `hacer` gets i from 0 to n - 1 and decides everything else, the number of options included. It
  // should make each question's text different, or the repeats bring advice of their own.
  std::vector<PreguntaPaquete> v;
  for (int i = 0; i < n; ++i) v.push_back(hacer(i));
  return v;
}

TEST(Consejos, LaPosicionDeLaRespuesta) {
  // All the options are three letters long, so none is the only longest or shortest and the
  // position is the one pattern that can be counted.
  const auto siempre1 = Paquete(40, [](int i) {
    return P(1 + 6 * i, "Pregunta " + std::to_string(i), {"aaa", "bbb", "ccc", "ddd"}, 1);
  });
  const auto informe = Aconsejar(siempre1);
  EXPECT_EQ(informe.patrones, 1);
  EXPECT_EQ(informe.resumen[0],
            "posición de la respuesta en 40 preguntas de 4 opciones: 1: 100 %, 2: 0 %, 3: 0 %, 4: "
            "0 %; lejos del azar (p < 0,0001): un jugador puede aprenderlo");
  // The answer goes round the four places, 10 times in each of them over 40 questions, hence 25 %
  // everywhere.
  const auto repartida = Paquete(40, [](int i) {
    return P(1 + 6 * i, "Pregunta " + std::to_string(i), {"aaa", "bbb", "ccc", "ddd"}, 1 + i % 4);
  });
  const auto bien = Aconsejar(repartida);
  EXPECT_EQ(bien.patrones, 0);
  EXPECT_EQ(bien.resumen[0],
            "posición de la respuesta en 40 preguntas de 4 opciones: 1: 25 %, 2: 25 %, 3: 25 %, 4: "
            "25 %; como al azar (p = 1,00)");
  // Too few to tell.
  const auto pocas = Aconsejar({P(1, "¿Sí?", {"Sí", "No"}, 1), P(6, "¿No?", {"Sí", "No"}, 1)});
  EXPECT_EQ(pocas.patrones, 0);
  EXPECT_EQ(pocas.resumen[0],
            "posición de la respuesta en 2 preguntas de 2 opciones: 1: 100 %, 2: 0 %; pocas "
            "preguntas para compararlo con el azar");
}

// The right answer the longest (and so never the shortest), and numbers
// whose right value is never an extreme: both a pattern a player learns.
TEST(Consejos, LaMasLargaYLosNumeros) {
  // The long answer moves through the four places so that its position is no pattern too. By
  // chance it would be the longest in 40 / 4 = 10 questions, with a deviation of √(40 · 1/4 · 3/4)
  // ≈ 2,74: (40 - 10) / 2,74 gives +11,0, and (0 - 10) / 2,74 gives -3,7 for the shortest.
  const auto larga = Paquete(40, [](int i) {
    std::vector<std::string> o = {"ab", "abc", "abcd", "abcde"};
    const int correcta = 1 + i % 4;
    o[size_t(correcta - 1)] = "la respuesta larga";
    return P(1 + 6 * i, "Pregunta " + std::to_string(i), o, correcta);
  });
  const auto informe = Aconsejar(larga);
  EXPECT_EQ(informe.patrones, 2);
  ASSERT_EQ(informe.resumen.size(), 3u);
  EXPECT_EQ(informe.resumen[1],
            "la respuesta es la opción más larga en 40 de 40 preguntas con una sola opción más "
            "larga; al azar, 10,0 (z = +11,0): más que al azar, un jugador puede aprenderlo");
  EXPECT_EQ(informe.resumen[2],
            "la respuesta es la opción más corta en 0 de 40 preguntas con una sola opción más "
            "corta; al azar, 10,0 (z = -3,7): menos que al azar, un jugador puede aprenderlo");

  // Equal lengths; the right value second or third, in turns in each place.
  // Numbers in digits with groups and words after them, or in words.
  for (const std::vector<std::string>& valores :
       {std::vector<std::string>{"1.100 escaños", "1.200 escaños", "1.300 escaños",
                                 "1.400 escaños"},
        std::vector<std::string>{"Seis", "ocho", "Diez", "Doce"}}) {
    SCOPED_TRACE(valores[0]);
    // The right value is the second for four questions, then the third for four, while the
    // rotation changes its place. With i = 5 it is the third value, moved one to the left, so the
    // answer is 2. Over 20 questions each place is right 5 times, which leaves the numbers as the
    // only pattern.
    const auto medio = Paquete(20, [&](int i) {
      std::vector<std::string> o = valores;
      const std::string correcta = o[size_t(1 + (i / 4) % 2)];
      std::rotate(o.begin(), o.begin() + i % 4, o.end());
      const auto donde = std::find(o.begin(), o.end(), correcta) - o.begin();
      return P(1 + 6 * i, "¿Cuántos? " + std::to_string(i), o, int(donde) + 1);
    });
    const auto numeros = Aconsejar(medio);
    EXPECT_EQ(numeros.patrones, 1);
    // Two of four values are extremes, so chance gives 20 / 2 = 10, with a deviation of √(20 · 1/2
    // · 1/2) ≈ 2,24: (0 - 10) / 2,24 is -4,5.
    EXPECT_EQ(
        numeros.resumen.back(),
        "la respuesta es el menor o el mayor número en 0 de 20 preguntas de 3 o más opciones "
        "numéricas; al azar, 10,0 (z = -4,5): menos que al azar, un jugador puede aprenderlo");
  }
  // The right value as often an extreme as chance has it.
  const auto repartidos = Paquete(20, [](int i) {
    // A sign, a decimal comma and a space between groups are all read as parts of a number. The
    // extremes are -2,5 and 1 000, right in two of every four questions.
    return P(1 + 6 * i, "¿Cuántos? " + std::to_string(i), {"-2,5", "10", "1 000", "+7"}, 1 + i % 4);
  });
  const auto bien = Aconsejar(repartidos);
  EXPECT_EQ(bien.patrones, 0);
  EXPECT_EQ(bien.resumen.back(),
            "la respuesta es el menor o el mayor número en 10 de 20 preguntas de 3 o más opciones "
            "numéricas; al azar, 10,0 (z = +0,0): como al azar");
  // Options that are not all numbers with the same words after them.
  const auto mezcla = Aconsejar(Paquete(20, [](int i) {
    // «vez» and «veces» differ, so these are not taken as numbers. The answer is always the
    // second, a pattern of position, and so only the missing line about numbers is checked, not
    // `patrones`.
    return P(1 + 6 * i, "¿Cuántos? " + std::to_string(i), {"1 vez", "2 veces", "3 veces"}, 2);
  }));
  for (const auto& r : mezcla.resumen) EXPECT_EQ(r.find("número"), std::string::npos) << r;
}

// What the pack file gives: only the questions the game can ask, by the
// line of their header, in either encoding.
TEST(Consejos, LeerPreguntasDelFichero) {
  prueba::CarpetaTemporal c;
  const std::string texto =
      "Un paquete\r\n\r\nq>¿Qué película?\r\n1.Una\r\n2. La ventana indiscreta \r\na>2 "
      "Comentario.\r\n\r\nq>Sin respuesta\r\n1.a\r\n2.b\r\n\r\nq>¿Otra?\r\n1.a\r\n2.b\r\na>1\r\nc>"
      "Nota\r\nmás\r\n";
  c.Escribir("utf8.tgf", texto);
  c.Escribir("1252.tgf", AWindows1252(texto));
  for (const char* nombre : {"utf8.tgf", "1252.tgf"}) {
    SCOPED_TRACE(nombre);
    std::vector<PreguntaPaquete> leidas;
    ASSERT_TRUE(LeerPreguntas(c.Ruta() + "/" + nombre, leidas));
    ASSERT_EQ(leidas.size(), 2u);
    EXPECT_EQ(leidas[0].linea, 3);
    EXPECT_EQ(leidas[0].pregunta, "¿Qué película?");
    EXPECT_EQ(leidas[0].opciones, (std::vector<std::string>{"Una", "La ventana indiscreta"}));
    EXPECT_EQ(leidas[0].correcta, 1);
    EXPECT_EQ(leidas[0].comentario, "Comentario.");
    EXPECT_EQ(leidas[1].linea, 12);
    // A comment of several lines keeps the line end between them and loses the last one.
    EXPECT_EQ(leidas[1].comentario, "Nota\r\nmás");
  }
  std::vector<PreguntaPaquete> nada;
  EXPECT_FALSE(LeerPreguntas(c.Ruta() + "/no_existe.tgf", nada));
}

// The total adds the advice on questions and `patrones`, 1 + 1 = 2 here. Lines of the summary have
// no line number and do not count by themselves, since one may say that all is as chance has it.
TEST(Consejos, LasLineasQueImprime) {
  InformeConsejos informe;
  informe.porPregunta = {{12, "la misma pregunta que la de la línea 5"}};
  informe.resumen = {"posición de la respuesta ..."};
  informe.patrones = 1;
  EXPECT_EQ(
      LineasDeConsejos("p.tgf", informe),
      (std::vector<std::string>{"p.tgf:12: consejo: la misma pregunta que la de la línea 5",
                                "p.tgf: posición de la respuesta ...", "p.tgf: 2 consejos."}));
  EXPECT_EQ(LineasDeConsejos("p.tgf", {}).back(), "p.tgf: sin consejos.");
}

// What --estricto asks of the packs the game ships with.
TEST(DatosDelJuego, LosSeisPaquetesPasanLosConsejos) {
  const std::string carpeta = std::string(RULETRA_DATOS) + "/preguntas/";
  for (const char* nombre :
       {"cine", "deportes", "historia", "literatura", "sociales", "cotilleos"}) {
    std::vector<PreguntaPaquete> leidas;
    ASSERT_TRUE(LeerPreguntas(carpeta + nombre + ".tgf", leidas)) << nombre;
    const auto informe = Aconsejar(leidas);
    if (informe.Total() == 0) continue;
    std::string todo;
    for (const auto& l : LineasDeConsejos(nombre, informe)) todo += l + "\n";
    // Does not stop the test, so one run reports every pack with advice; a pack that cannot be
    // read does end it, at the ASSERT above.
    ADD_FAILURE() << todo;
  }
}

}  // namespace
}  // namespace ruletra
