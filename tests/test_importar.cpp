// SPDX-License-Identifier: GPL-3.0-or-later
// Question packs from CSV, GIFT and Aiken: what is written is a .tgf the
// checker passes and the game reads as the very questions of the source.
#include <gtest/gtest.h>

#include <algorithm>

#include "doble/doble.h"
#include "plataforma/texto.h"
#include "questions/comprobador.h"
#include "questions/consejos.h"
#include "questions/dialog1.h"
#include "questions/importar.h"
#include "shell/form1.h"

namespace ruletra {
namespace {

// Takes the right option counted from 1, as the sources and the .tgf do, and stores it from 0: a 2
// here is kept as index 1. The leading 0 belongs to a field that Describir does not print, so it
// plays no part in the comparisons.
PreguntaPaquete P(std::string pregunta, std::vector<std::string> opciones, int correcta,
                  std::string comentario = "") {
  return {0, std::move(pregunta), std::move(opciones), correcta - 1, std::move(comentario)};
}

// Turns questions into text so that two lists are compared as strings and a failure shows both in
// readable form. The right option goes back to counting from 1: P("¿Sí?", {"Sí", "No", "Quizá"},
// 1) gives "[¿Sí?] {Sí} {No} {Quizá} =1 #", with nothing after the # when there is no comment. The
// order of questions and options counts.
std::string Describir(const std::vector<PreguntaPaquete>& v) {
  std::string r;
  for (const auto& p : v) {
    r += "[" + p.pregunta + "]";
    for (const auto& o : p.opciones) r += " {" + o + "}";
    r += " =" + std::to_string(p.correcta + 1) + " #" + p.comentario + "\n";
  }
  return r;
}

// The UTF-8 byte order mark. It serves on both sides: one source begins with it, and a pack
// written in UTF-8 must begin with it too.
const std::string kBom = "\xEF\xBB\xBF";

// Each source goes through the whole chain: imported to a .tgf, passed by the checker, read back
// by LeerPreguntas and drawn by the question dialog. The same expected questions are compared
// after the reading and after the drawing, so a failure shows at which end a text changed.
TEST(Importar, IdaYVueltaHastaElJuego) {
  const struct {
    const char* nombre;
    std::string fichero;  // its name decides the format
    // The CSV sources give the right answer in three ways: a number (2), a letter (B, or a in
    // lower case) or the text of the option (Polonia; 1492, which is option 1). Where the titles
    // include columns that are not the game's, such as the time limit, the 20 in that column must
    // not turn into an option.
    std::string contenido;
    bool enWindows1252;  // the source's bytes
    // What the source says once tidied: a line break inside a quoted field becomes a space and an
    // empty option is dropped, so "Sí,No,,a" leaves two options. In GIFT the comment is the
    // feedback of the right answer, not of the others; {T} becomes Verdadero and Falso; answers in
    // mid-sentence leave a «…» in their place; tags go and entities become their characters.
    std::vector<PreguntaPaquete> esperadas;
    // True just for the pack with «Łódź», whose letters Windows-1252 lacks. The source's encoding
    // does not decide it: the first case comes in UTF-8 with a mark and is still written in
    // Windows-1252, which does have the euro sign, the «» and the «…».
    bool utf8;  // what is written
  } casos[] = {
      {"CSV con comas, UTF-8 con marca y títulos",
       "hoja.csv",
       kBom + "Pregunta,Opción A,Opción B,Opción C,Correcta,Comentario\r\n"
              "\"¿Quién escribió \"\"Cien años de soledad\"\"?\",Mario Vargas Llosa,"
              "\"García Márquez, Gabriel\",Julio Cortázar,B,\"Se publicó en 1967,\r\nen "
              "Buenos Aires.\"\r\n"
              "\"Una pregunta\r\nen dos líneas\",Sí,No,,a,\r\n",
       false,
       {P("¿Quién escribió \"Cien años de soledad\"?",
          {"Mario Vargas Llosa", "García Márquez, Gabriel", "Julio Cortázar"}, 2,
          "Se publicó en 1967, en Buenos Aires."),
        P("Una pregunta en dos líneas", {"Sí", "No"}, 1)},
       false},
      {"CSV con punto y coma, Windows-1252, sin títulos",
       "hoja.csv",
       "¿Cuánto es 2,5 + 2,5?;4;5;6;2;Cinco, claro.\r\n"
       "¿Qué año?;1492;1500;1898;1492;\r\n"
       "\"¿Y el €?\";Euro;Dólar;Yen;1;\"Un «símbolo»; entre comillas\"\r\n",
       true,
       {P("¿Cuánto es 2,5 + 2,5?", {"4", "5", "6"}, 2, "Cinco, claro."),
        P("¿Qué año?", {"1492", "1500", "1898"}, 1),
        P("¿Y el €?", {"Euro", "Dólar", "Yen"}, 1, "Un «símbolo»; entre comillas")},
       false},
      {"CSV con tabuladores, UTF-8 sin marca, títulos en inglés, letras que Windows-1252 no tiene",
       "hoja.tsv",
       "Question\tA\tB\tC\tD\tAnswer\n"
       "¿Dónde está Łódź?\tPolonia\tHungría\tChequia\tEslovaquia\tPolonia\n"
       "\"Una \"\"cita\"\", con coma\"\tuno\tdos\ttres\tcuatro\tD\n",
       false,
       {P("¿Dónde está Łódź?", {"Polonia", "Hungría", "Chequia", "Eslovaquia"}, 1),
        P("Una \"cita\", con coma", {"uno", "dos", "tres", "cuatro"}, 4)},
       true},
      {"CSV con más columnas que las suyas",
       "hoja.csv",
       "Nº,Question,Answer 1,Answer 2,Answer 3,Time limit (sec),Correct answer(s)\n"
       "1,¿Sí?,Sí,No,Quizá,20,1\n",
       false,
       {P("¿Sí?", {"Sí", "No", "Quizá"}, 1)},
       false},
      {"CSV sin la columna del comentario",
       "hoja.csv",
       "¿Sí o no?,Sí,No,Quizá,3\n¿Uno?,uno,dos,tres,1\n",
       false,
       {P("¿Sí o no?", {"Sí", "No", "Quizá"}, 3), P("¿Uno?", {"uno", "dos", "tres"}, 1)},
       false},
      {"GIFT",
       "moodle.gift",
       "// Historia, tema 3\r\n"
       "$CATEGORY: $course$/Historia\r\n"
       "\r\n"
       "::Colón::¿En qué año llegó Colón a \"América\"? {\r\n"
       "  ~1490 #Pronto.\r\n"
       "  =1492 #Exacto, el 12 de octubre.\r\n"
       "  ~1500\r\n"
       "}\r\n"
       "\r\n"
       "El agua hierve a 100 \\{grados\\}, a nivel del mar.{T#No.#Sí, a 100.}\r\n"
       "\r\n"
       "Colón llegó a América en {~%-50%1490 =1492 ~1500} con tres carabelas.\r\n"
       "\r\n"
       "::h::[html]<p>¿Qué es <b>H<sub>2</sub>O</b>?</p>{=Agua ~Sal ~Aire####El agua &amp; "
       "nada m&#225;s.<br>Ni&#xF1;o.}\r\n",
       false,
       {P("¿En qué año llegó Colón a \"América\"?", {"1490", "1492", "1500"}, 2,
          "Exacto, el 12 de octubre."),
        P("El agua hierve a 100 {grados}, a nivel del mar.", {"Verdadero", "Falso"}, 1,
          "Sí, a 100."),
        P("Colón llegó a América en … con tres carabelas.", {"1490", "1492", "1500"}, 2),
        P("¿Qué es H2O?", {"Agua", "Sal", "Aire"}, 1, "El agua & nada más. Niño.")},
       false},
      {"Aiken",
       "examen.txt",
       "¿Cuál es el río más largo de España, \"el Tajo\" o el Ebro?\r\n"
       "A. Ebro\r\n"
       "B. Tajo\r\n"
       "C) Duero\r\n"
       "ANSWER: B\r\n"
       "\r\n"
       "¿Qué ciudad es la capital de Portugal?\r\n"
       "A) Oporto\r\n"
       "B) Lisboa\r\n"
       "ANSWER: B\r\n",
       true,
       {P("¿Cuál es el río más largo de España, \"el Tajo\" o el Ebro?", {"Ebro", "Tajo", "Duero"},
          2),
        P("¿Qué ciudad es la capital de Portugal?", {"Oporto", "Lisboa"}, 2)},
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    prueba::CarpetaTemporal carpeta;
    carpeta.Escribir(c.fichero, c.enWindows1252 ? AWindows1252(c.contenido) : c.contenido);
    const std::string destino = carpeta.Ruta() + "/paquete.tgf";
    // No format is given, so the importer has to find it by itself, and the last argument forbids
    // replacing a file.
    const auto r = ImportarFichero(carpeta.Ruta() + "/" + c.fichero, destino, std::nullopt, false);
    EXPECT_EQ(r.error, "");
    for (const auto& p : r.importacion.problemas) ADD_FAILURE() << p.linea << ": " << p.texto;
    ASSERT_TRUE(r.escrito);
    EXPECT_EQ(r.utf8, c.utf8);
    const std::string bytes = carpeta.Leer("paquete.tgf");
    // Both conditions are needed: plain ASCII text is valid UTF-8 as well, and it is the mark that
    // tells a pack written as UTF-8 from one that is not.
    EXPECT_EQ(EsUtf8Valido(bytes) && bytes.rfind(kBom, 0) == 0, c.utf8);
    // The first LF must be the one of the first CR LF: with "\r\n" at 10, the LF is at 11. A bare
    // LF before it would give a smaller position. Only the first line end is looked at.
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << "CR LF line ends";

    const auto informe = ComprobarFichero(destino);
    EXPECT_EQ(informe.preguntas, int(c.esperadas.size()));
    for (const auto& p : informe.problemas) ADD_FAILURE() << p.linea << ": " << p.texto;
    std::vector<PreguntaPaquete> leidas;
    ASSERT_TRUE(LeerPreguntas(destino, leidas));
    EXPECT_EQ(Describir(leidas), Describir(c.esperadas));

    // And drawn by the deck of a game, one after another from the top, as
    // the question dialog shows them.
    prueba::Juego juego;
    // The game has a folder of its own, so the very bytes the importer wrote are copied into it,
    // under the name that category 1 is given below.
    juego.carpeta.Escribir("preguntas/paquete.tgf", bytes);
    Dialog1& d = juego.form->DialogPregunta();
    juego.form->Estado.FicheroTema[1] = "paquete";
    juego.form->Estado.NumFicheroTema[1] = 1;
    d.NTema(1);
    ASSERT_TRUE(d.ContarPreguntas());
    ASSERT_TRUE(d.AbrirFicheroPreguntas(false, false));
    // Set once the file is open and before the first draw. The comparison at the end depends on
    // the order, so the questions have to come out as they stand in the file.
    d.Saltar = 1;
    std::vector<PreguntaPaquete> sacadas;
    for (size_t i = 0; i < c.esperadas.size(); ++i) {
      ASSERT_TRUE(d.SiguientePregunta());
      ASSERT_TRUE(d.PreguntaMostrada());
      // The dialog counts its options from 1, in OpcionCorrecta and in Opciones alike, hence the -
      // 1 here and the loop from 1 up to and including NumOpciones.
      PreguntaPaquete p{0, d.Pregunta, {}, d.OpcionCorrecta - 1, d.Comentario};
      for (int k = 1; k <= d.NumOpciones(); ++k) p.opciones.push_back(d.Opciones[size_t(k)]);
      sacadas.push_back(p);
    }
    EXPECT_EQ(Describir(sacadas), Describir(c.esperadas));
  }
}

TEST(Importar, DiceCadaLineaQueNoPuedeUsar) {
  const struct {
    const char* nombre;
    Formato formato;
    std::string contenido;
    size_t usadas;
    std::vector<std::pair<int, std::string>> problemas;  // line, what it says
  } casos[] = {
      {"CSV",
       Formato::Csv,
       "¿Bien?;sí;no;1;\n"
       "¿Fuera?;sí;no;7;\n"
       "¿Sin correcta?;sí;no;;\n"
       "¿Una sola?;sí;;1;\n"
       ";sí;no;1;\n"
       "¿Vacía la correcta?;sí;;2;\n"
       "¿Bien también?;sí;no;2;\n"
       "\"¿Sin cerrar?;sí;no;1;\n"
       "¿Ya no se lee?;sí;no;1;\n",
       2,
       {{2, "la respuesta correcta («7») no es ninguna de las opciones, ni su número, ni su letra"},
        {3, "no dice cuál es la respuesta correcta"},
        {4, "tiene 1 opción: hacen falta al menos 2"},
        {5, "la pregunta está vacía"},
        {6, "la respuesta correcta es una opción vacía"},
        {8, "unas comillas abiertas en esta línea no se cierran hasta el final"}}},
      {"CSV de diez opciones",
       Formato::Csv,
       "¿Diez?,1,2,3,4,5,6,7,8,9,10,1\n¿Dos?,a,b,,,,,,,,,2\n",
       1,
       {{1, "tiene 10 opciones: el juego admite 9 como mucho"}}},
      {"GIFT",
       Formato::Gift,
       "¿Bien? {=sí ~no}\n\n"
       "¿Corta? {=París =paris}\n\n"
       "Solo un texto\n\n"
       "¿Sin cerrar? {=sí ~no\n\n"
       "¿Dos buenas? {~%50%a ~%50%b ~c}\n\n"
       "¿Emparejar? {=a -> 1 =b -> 2 =c -> 3}\n\n"
       "¿Número? {#3:0,5}\n\n"
       "Escriba algo. {}\n\n"
       "¿Bien también? {~no =sí}\n",
       2,
       {{3, "no es una pregunta de opción múltiple (es de respuesta corta: no tiene «~»)"},
        {5, "no tiene respuestas entre llaves ({ })"},
        {7, "la llave ({) de las respuestas no se cierra"},
        {9, "tiene más de una respuesta correcta: el juego admite una"},
        {11, "no es una pregunta de opción múltiple (es de emparejar)"},
        {13, "no es una pregunta de opción múltiple (es de respuesta libre o numérica)"},
        {15, "no es una pregunta de opción múltiple (es de respuesta libre o numérica)"}}},
      {"Aiken",
       Formato::Aiken,
       "¿Bien?\nA. sí\nB. no\nANSWER: A\n\n"
       "¿Sin respuesta?\nA. sí\nB. no\n\n"
       "¿Letra que no está?\nA. sí\nB. no\nANSWER: C\n\n"
       "ANSWER: A\n\n"
       "¿Letra repetida?\nA. sí\nA. no\nB. quizá\nANSWER: B\n",
       2,
       {{6, "falta la línea ANSWER: con la letra de la respuesta correcta"},
        {10, "la respuesta («C») de la línea 13 no es la letra de ninguna opción"},
        {15, "una línea ANSWER: sin pregunta antes"},
        {19, "la letra A ya es de otra opción de esta pregunta"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::vector<std::string> lineas;
    // Cuts the text at each LF, keeping blank lines as empty strings so that the line numbers
    // reported still match. Every contenido has to end in a LF: find then gives a position on each
    // turn, and after the last line b + 1 equals the size and the loop ends.
    for (size_t a = 0, b; a < c.contenido.size(); a = b + 1) {
      b = c.contenido.find('\n', a);
      lineas.push_back(c.contenido.substr(a, b - a));
    }
    // The importers are called directly on the lines, with no file or encoding in between.
    const Importacion imp = c.formato == Formato::Csv    ? ImportarCsv(lineas)
                            : c.formato == Formato::Gift ? ImportarGift(lineas)
                                                         : ImportarAiken(lineas);
    EXPECT_EQ(imp.preguntas.size(), c.usadas) << Describir(imp.preguntas);
    std::vector<std::pair<int, std::string>> dichos;
    for (const auto& p : imp.problemas) dichos.emplace_back(p.linea, p.texto);
    // The order in which an importer reports its problems is not under test, only the line and the
    // words of each. A stable sort leaves two reports on one line in the order they were made.
    std::stable_sort(dichos.begin(), dichos.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_EQ(dichos, c.problemas);
  }
}

TEST(Importar, ElFormatoPorLaExtensionOPorLoQueHay) {
  // The first three have no lines, so the extension alone must decide, in capitals too. With .txt
  // the content decides: the «answer:» line counts in lower case, and braces inside a GIFT comment
  // do not get in the way. In the last, the dot belongs to the folder and is no extension, and
  // plain text fits no format.
  const struct {
    const char* ruta;
    std::vector<std::string> lineas;
    std::optional<Formato> formato;
  } casos[] = {
      {"a.CSV", {}, Formato::Csv},
      {"a.gift", {}, Formato::Gift},
      {"a.aiken", {}, Formato::Aiken},
      {"a.txt", {"¿Sí?", "A. sí", "B. no", "answer: A"}, Formato::Aiken},
      {"a.txt", {"// {nada}", "¿Sí? {=sí ~no}"}, Formato::Gift},
      {"a.txt", {"¿Sí?;sí;no;1"}, Formato::Csv},
      {"carpeta.d/a", {"solo texto"}, std::nullopt},
  };
  for (const auto& c : casos) EXPECT_EQ(FormatoDe(c.ruta, c.lineas), c.formato) << c.ruta;
}

// A file that is there is not replaced unless asked; a source in UTF-16
// (a spreadsheet's "Unicode text") is refused with what to do; nothing is
// written when nothing can be used.
TEST(Importar, LoQueNoEscribe) {
  prueba::CarpetaTemporal c;
  c.Escribir("hoja.csv", "¿Sí?;sí;no;1\n");
  c.Escribir("mio.tgf", "q>Mía\r\n1.a\r\n2.b\r\na>1\r\n");
  // The length is given because the text holds NUL bytes: built from the literal alone, the string
  // would stop at the first one. The 8 bytes are the UTF-16 little-endian mark and three
  // characters of two bytes each.
  c.Escribir("unicode.txt", std::string("\xFF\xFE?\0;\0s\0", 8));
  c.Escribir("nada.csv", "¿Sí?;sí;no;7\n");
  const std::string d = c.Ruta() + "/";
  const auto existe = ImportarFichero(d + "hoja.csv", d + "mio.tgf", std::nullopt, false);
  EXPECT_EQ(existe.error, d + "mio.tgf ya existe: para reemplazarlo, use --sobrescribir");
  EXPECT_EQ(c.Leer("mio.tgf"), "q>Mía\r\n1.a\r\n2.b\r\na>1\r\n");
  const auto encima = ImportarFichero(d + "hoja.csv", d + "mio.tgf", std::nullopt, true);
  EXPECT_EQ(encima.error, "");
  // The old question is gone entirely, not added to. BF and ED are «¿» and «í» in Windows-1252.
  EXPECT_EQ(c.Leer("mio.tgf"), "q>\xBFS\xED?\r\n1.s\xED\r\n2.no\r\na>1\r\n\r\n");

  // The format is passed here, so the refusal comes from the encoding and not from failing to
  // recognise the format.
  EXPECT_EQ(ImportarFichero(d + "unicode.txt", d + "u.tgf", Formato::Csv, false).error,
            d + "unicode.txt está en UTF-16: guárdelo en UTF-8 o en Windows-1252");
  const auto nada = ImportarFichero(d + "nada.csv", d + "nada.tgf", std::nullopt, false);
  EXPECT_EQ(nada.error, "no hay ninguna pregunta que se pueda usar en " + d + "nada.csv");
  // Besides the general error, the reason for the one rejected line still reaches the caller.
  EXPECT_EQ(nada.importacion.problemas.size(), 1u);
  // Neither u.tgf nor nada.tgf is there: a failed import leaves no empty or half-written pack
  // behind.
  EXPECT_EQ(c.Nombres(),
            (std::vector<std::string>{"hoja.csv", "mio.tgf", "nada.csv", "unicode.txt"}));
  EXPECT_EQ(ImportarFichero(d + "no.csv", d + "no.tgf", std::nullopt, false).error,
            "no se encuentra " + d + "no.csv");
}

}  // namespace
}  // namespace ruletra
