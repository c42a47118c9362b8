// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog: its lists, the rules that tie them, the square texts,
// OK with its numbering and the settings file, Cancel and the close box, and
// the new game that shows it.
#include <gtest/gtest.h>

#include "doble/doble.h"
#include "options/dlg_opciones.h"
#include "shell/teclas.h"

namespace ruletra {
namespace {

using prueba::Caja;
using prueba::Juego;
using prueba::Lineas;
using C = DlgOpciones::Control;

// Row i of a number list stands for the number i + 1, so a test that clicks row 2 chooses TRES and
// expects 3 in the game.
const std::vector<std::string> kNumeros = {"UNO", "DOS", "TRES", "CUATRO", "CINCO", "SEIS"};
// Shown in the text list for a category without a square text. It is also a real item, so OK
// stores it like a typed one.
const char* const kNoEsp = "(No especificado)";

// Gives the tests a game whose question folder holds six files, written out of order and in mixed
// case. The dialog lists them sorted: arte 0, cine 1, cotilleos 2, Deportes 3, historia 4,
// sociales 5. Tests that need another folder build their own Juego.
class Opciones : public ::testing::Test {
 protected:
  Opciones() {
    for (const char* n : {"cine", "Deportes", "historia", "arte", "sociales", "cotilleos"}) {
      Pregunta(n);
    }
  }
  // One short question is enough here, since the dialog tests look at file names; several of them
  // even list empty files.
  void Pregunta(const std::string& nombre) {
    juego.carpeta.Escribir("preguntas/" + nombre + ".tgf", "q>pregunta\r\n1.si\r\na>1\r\n");
  }
  Form1& f() { return *juego.form; }
  // The dialog as a modal show finds it: shown, then activated.
  DlgOpciones& Mostrar() {
    // The game hands out the same dialog object each time, so a second call in one test may find
    // what the first one left in it.
    DlgOpciones& d = f().DialogOpciones();
    d.Abrir();
    return d;
  }
  // Commits the selected file to the selected category: into the file list
  // and out of it again.
  static void Confirmar(DlgOpciones& d, int fila) {
    // The order matters: a click in the file list moves its selection, and leaving the list is
    // what commits the row to the current category. The last call asks for the category list, but
    // once the sixth category has its file the focus lands on OK instead.
    d.FocoEn(C::List2_1);
    d.List2_Click(1, fila);
    d.FocoEn(C::List2_0);
  }
  // Looks the row up by name, so a test need not rely on the sort order. An absent name would give
  // the size of the list, one past the last row, so callers pass names the fixture has written.
  static int Fila(const DlgOpciones& d, const std::string& fichero) {
    const auto& it = d.List2[1].Items;
    return int(std::find(it.begin(), it.end(), fichero) - it.begin());
  }
  Juego juego;
};

TEST_F(Opciones, SinAjustesMuestraUnoYNingunTexto) {
  // A capital Z that must still come last shows that the list ignores case when sorting; by byte
  // values Zoo would come before arte.
  Pregunta("Zoo");
  // Expected to be left out of the list. The settings file puts names between quotation marks,
  // which a name containing one would break.
  juego.carpeta.Escribir("preguntas/con\"comilla.tgf", "q>x\r\n");
  juego.carpeta.Escribir("preguntas/mayusculas.TGF", "q>x\r\n");
  juego.carpeta.Escribir("preguntas/otro.txt", "q>x\r\n");
  DlgOpciones& d = Mostrar();
  EXPECT_EQ(d.List1[0].Items, kNumeros);
  EXPECT_EQ(d.List1[1].Items, kNumeros);
  EXPECT_EQ(d.List2[0].Items, kNumeros);
  EXPECT_EQ(d.List1[0].Text(), "UNO");
  EXPECT_EQ(d.List1[1].Text(), "UNO");
  EXPECT_EQ(d.List2[0].ListIndex, 0);
  EXPECT_EQ(d.List2[2].ListIndex, 0);
  EXPECT_EQ(d.List2[2].Items, std::vector<std::string>(6, kNoEsp));
#ifndef _WIN32
  // Only what the game can open as NAME.tgf: the case of the extension matters here.
  EXPECT_EQ(d.List2[1].Items, (std::vector<std::string>{"arte", "cine", "cotilleos", "Deportes",
                                                        "historia", "sociales", "Zoo"}));
#else
  // On Windows mayusculas.TGF is the file the game opens as mayusculas.tgf.
  EXPECT_EQ(d.List2[1].Items,
            (std::vector<std::string>{"arte", "cine", "cotilleos", "Deportes", "historia",
                                      "mayusculas", "sociales", "Zoo"}));
#endif
  // The file list has no selection until a category list is entered.
  EXPECT_EQ(d.List2[1].ListIndex, -1);
  EXPECT_EQ(d.Foco, C::List1_0);
  // Counts the categories that have a committed file. The row 0 that an unset category points at
  // does not count until it is committed.
  EXPECT_EQ(d.TemasConFichero, 0);

  // Passing through a number list first shows that it leaves the file list unselected; entering
  // the category list then selects a row. With no file chosen, each category points at row 0,
  // while the text list follows the category.
  d.FocoEn(C::List1_1);
  d.FocoEn(C::List2_0);
  for (int r = 0; r < 6; ++r) {
    d.List2_Click(0, r);
    EXPECT_EQ(d.List2[1].ListIndex, 0) << r;
    EXPECT_EQ(d.List2[2].ListIndex, r);
  }
}

// Checks the order used for the file list. Case and accents count only as a tie break between
// otherwise equal names: CINE goes before cine, and cine before cíne. The letter ñ is not an
// accented n but sorts between n and o, and a space sorts before a letter.
TEST(OrdenFicheros, SinMayusculasNiAcentos) {
  struct Caso {
    const char* a;
    const char* b;
  };
  // a sorts before b.
  const Caso casos[] = {{"arte", "Bosque"},   {"Arte", "bosque"}, {"ábaco", "Zeta"},
                        {"Éxitos", "fútbol"}, {"nube", "ñu"},     {"ñu", "oso"},
                        {"cine", "cine2"},    {"CINE", "cine"},   {"cine", "cíne"},
                        {"a b", "ab"},        {"Ñandú", "Oca"}};
  for (const auto& c : casos) {
    EXPECT_TRUE(AntesSinMayusculas(c.a, c.b)) << c.a << " < " << c.b;
    // The reverse must be false for each pair, also for those that differ only in case or accent.
    // If both directions held, a sort using this comparison would have undefined behaviour.
    EXPECT_FALSE(AntesSinMayusculas(c.b, c.a)) << c.b << " > " << c.a;
  }
  // Equal names must not sort before each other, another condition of a strict ordering.
  EXPECT_FALSE(AntesSinMayusculas("cine", "cine"));
}

TEST_F(Opciones, MuestraLosAjustesDelJuego) {
  auto& e = f().Estado;
  e.NumJugadores = 4;
  e.QuesitosParaGanar = 3;
  // The game counts categories from 1 and leaves slot 0 unused, while the dialog's rows count from
  // 0: FicheroTema[3] belongs to row 2. Category 3 has a file but no text, and category 4 names
  // its file in another case.
  e.FicheroTema = {"", "cine", "Deportes", "cine", "deportes", "historia", "sociales"};
  e.EtiquetaTema = {"", "Cine ", "Deportes y más ", "", "Otra ", " Historia ", "Sociales "};
  DlgOpciones& d = Mostrar();
  EXPECT_EQ(d.List1[0].Text(), "CUATRO");
  EXPECT_EQ(d.List1[1].Text(), "TRES");
  EXPECT_EQ(d.List2[2].Items, (std::vector<std::string>{"Cine ", "Deportes y más ", kNoEsp, "Otra ",
                                                        " Historia ", "Sociales "}));
  // The names are copied as they stand, including the one not found on disk and the one whose
  // category has no text. The lookup affects just the selected row, so such a category shows arte,
  // row 0, while its stored name remains cine or deportes.
  EXPECT_EQ(d.FicheroElegido, (std::array<std::string, 6>{"cine", "Deportes", "cine", "deportes",
                                                          "historia", "sociales"}));
  // Walking the categories shows each one's file; a name that differs from
  // the disk only in case is not found, nor is the file of a category
  // without a square text looked for.
  const std::string esperado[] = {"cine", "Deportes", "arte", "arte", "historia", "sociales"};
  d.FocoEn(C::List2_0);
  for (int r = 0; r < 6; ++r) {
    d.List2_Click(0, r);
    EXPECT_EQ(d.List2[1].Text(), esperado[r]) << r;
  }
}

// Both bounds are tried, 9 above and 0 below. Neither has a row in a list of six, so the selection
// falls back to row 0, UNO.
TEST_F(Opciones, NumerosFueraDeRangoDejanUno) {
  f().Estado.NumJugadores = 9;
  f().Estado.QuesitosParaGanar = 0;
  DlgOpciones& d = Mostrar();
  EXPECT_EQ(d.List1[0].ListIndex, 0);
  EXPECT_EQ(d.List1[1].ListIndex, 0);
}

TEST_F(Opciones, LasListasSeSiguen) {
  DlgOpciones& d = Mostrar();
  // Giving each category a row of its own makes the checks tell: clicking category 2 must show
  // file 2. With the default zeros the file list would look right even if it did not move.
  d.IndiceFichero = {0, 1, 2, 3, 4, 5};
  d.List2_Click(0, 2);
  EXPECT_EQ(d.List2[1].ListIndex, 2);
  EXPECT_EQ(d.List2[2].ListIndex, 2);
  d.List2_Click(2, 4);
  EXPECT_EQ(d.List2[0].ListIndex, 4);
  EXPECT_EQ(d.List2[1].ListIndex, 4);
  // The file list only moves itself.
  d.List2_Click(1, 0);
  EXPECT_EQ(d.List2[0].ListIndex, 4);
  EXPECT_EQ(d.List2[2].ListIndex, 4);
  // The click on row 0 of the file list has not been committed, because the list was not left.
  EXPECT_EQ(d.FicheroElegido[4], "");
  // A number list moves nothing else.
  d.List1_Click(1, 5);
  EXPECT_EQ(d.List1[1].Text(), "SEIS");
  EXPECT_EQ(d.List2[1].ListIndex, 0);
}

// Any of the three linked lists, the file list included, selects the current category's row on
// entry. A new game is built for each one, because after the first entry the selection would
// already be right and prove nothing.
TEST_F(Opciones, EntrarEnUnaListaDeCategoriaMuestraSuFichero) {
  for (C lista : {C::List2_0, C::List2_1, C::List2_2}) {
    Juego otro;
    otro.carpeta.Escribir("preguntas/a.tgf", "");
    otro.carpeta.Escribir("preguntas/b.tgf", "");
    DlgOpciones& d = otro.form->DialogOpciones();
    d.Abrir();
    // Row 1 differs both from the initial -1 and from the default 0, so finding it selected means
    // it was read from IndiceFichero.
    d.IndiceFichero[0] = 1;
    d.FocoEn(lista);
    EXPECT_EQ(d.List2[1].ListIndex, 1);
    EXPECT_EQ(d.List2[2].ListIndex, 0);
  }
}

TEST_F(Opciones, ConfirmarUnFichero) {
  DlgOpciones& d = Mostrar();
  const int cine = Fila(d, "cine");
  const int arte = Fila(d, "arte");
  d.FocoEn(C::List2_0);
  d.List2_Click(0, 1);

  // A row without text takes the file's name.
  Confirmar(d, cine);
  EXPECT_EQ(d.FicheroElegido[1], "cine");
  EXPECT_EQ(d.List2[2].Items[1], "cine");
  EXPECT_EQ(d.IndiceFichero[1], cine);
  EXPECT_EQ(d.TemasConFichero, 1);
  EXPECT_EQ(d.Foco, C::List2_0);

  // A typed text stays when the same file is committed again...
  juego.ventanas.entradas = {{false, false, "Películas"}};
  d.FocoEn(C::List2_2);
  d.List2_KeyDown(2, vbKeyF2, 0);
  EXPECT_EQ(d.List2[2].Items[1], "Películas");
  d.FocoEn(C::List2_1);
  // What counts is the row at the moment of leaving, compared with the file already committed.
  // Passing over arte and returning to cine is therefore no change, and the typed text survives.
  d.List2_Click(1, arte);
  d.List2_Click(1, cine);  // back where it was
  d.FocoEn(C::List2_2);
  EXPECT_EQ(d.List2[2].Items[1], "Películas");

  // ...and gives way to another file.
  Confirmar(d, arte);
  EXPECT_EQ(d.List2[2].Items[1], "arte");
  EXPECT_EQ(d.FicheroElegido[1], "arte");
  EXPECT_EQ(d.IndiceFichero[1], arte);
  EXPECT_EQ(d.TemasConFichero, 1);
  // The one box is the input for the typed text: replacing that text with the new file's name asks
  // nothing.
  EXPECT_EQ(juego.ventanas.cajas.size(), 1u);
}

TEST_F(Opciones, ConLosSeisFicherosElFocoVaAAceptar) {
  DlgOpciones& d = Mostrar();
  for (int r = 0; r < 5; ++r) {
    d.FocoEn(C::List2_0);
    d.List2_Click(0, r);
    Confirmar(d, r);
    EXPECT_EQ(d.Foco, C::List2_0);
  }
  // The sixth category enters and leaves the file list without a click, which commits the row
  // shown there, row 0. That file already belongs to the first category, yet the count reaches 6
  // because it counts categories, not distinct files.
  d.List2_Click(0, 5);
  d.FocoEn(C::List2_1);
  d.FocoEn(C::List2_2);
  EXPECT_EQ(d.TemasConFichero, 6);
  // The last request was for the text list, but completing the sixth category redirects the focus
  // to OK.
  EXPECT_EQ(d.Foco, C::OKButton);
}

TEST_F(Opciones, SinFicherosDePreguntas) {
  Juego vacio;
  // The folder exists but holds nothing that ends in .tgf, so the file list stays empty.
  vacio.carpeta.Escribir("preguntas/leeme.txt", "");
  DlgOpciones& d = vacio.form->DialogOpciones();
  d.Abrir();
  EXPECT_TRUE(d.List2[1].Items.empty());
  d.FocoEn(C::List2_0);
  d.FocoEn(C::List2_1);
  d.List2_KeyDown(1, vbKeyF1, 0);
  d.FocoEn(C::List2_2);
  // Leaving an empty list has no row to commit, so the index stays at -1 and the category keeps
  // neither file nor text.
  EXPECT_EQ(d.List2[1].ListIndex, -1);
  EXPECT_EQ(d.FicheroElegido[0], "");
  EXPECT_EQ(d.List2[2].Items[0], kNoEsp);
  ASSERT_EQ(vacio.ventanas.cajas.size(), 1u);
  EXPECT_TRUE(vacio.ventanas.cajas[0].texto.ends_with(
      "esta categoría.\r\nNo se ha encontrado ningún fichero de preguntas en la carpeta "
      "preguntas, junto al programa."))
      << vacio.ventanas.cajas[0].texto;
  // Editing offers an empty text; OK still works.
  vacio.ventanas.entradas = {{false, false, "Cine"}};
  d.List2_KeyDown(2, vbKeyReturn, 0);
  EXPECT_EQ(vacio.ventanas.cajas.back().defecto, "");
  d.OKButton_Click();
  EXPECT_FALSE(d.Visible);
  EXPECT_EQ(vacio.form->Estado.FicheroTema[1], "");
  // OK appends one space to the text, so Cine is stored as "Cine ".
  EXPECT_EQ(vacio.form->Estado.EtiquetaTema[1], "Cine ");
}

TEST_F(Opciones, AyudaDeCadaLista) {
  DlgOpciones& d = Mostrar();
  // Row 2 is chosen so that the file list's help must say (3): the text counts categories from 1.
  d.List2_Click(0, 2);
  d.List1_KeyDown(0, vbKeyF1, 0);
  d.List1_KeyDown(1, vbKeyF1, vbShiftMask);
  d.List2_KeyDown(0, vbKeyF1, vbCtrlMask);
  d.List2_KeyDown(1, vbKeyF1, 0);
  d.List2_KeyDown(2, vbKeyF1, vbAltMask);
  const std::vector<std::string> textos = {
      "Seleccione el número de jugadores que van a participar. Pueden ser entre 1 y 6.",
      "Seleccione el número de \"quesitos\" que debe conseguir un jugador para poder enfrentarse a "
      "la prueba de la casilla central y ganar el juego.",
      "Seleccione una categoría para que sus datos se muestren en los otros cuadros de lista y "
      "poder modificarlos.",
      "Seleccione el fichero de preguntas que quiere utilizar para la categoría actualmente "
      "seleccionada (3). Utilice las flechas para recorrer la lista. Es posible utilizar el mismo "
      "fichero de preguntas para más de una categoría. El nombre del fichero de preguntas se "
      "introducirá como texto predeterminado para mostrarlo en las casillas de esta categoría.",
      "En esta lista se muestra el texto que aparecerá en las casillas del tablero. Para modificar "
      "el texto de una categoría, pulse F2 e introdúzcalo."};
  EXPECT_EQ(juego.ventanas.Textos(), textos);
  for (const Caja& c : juego.ventanas.cajas) {
    EXPECT_EQ(c.titulo, "Ruletra");
    EXPECT_EQ(c.botones, Botones::Aceptar);
    EXPECT_EQ(c.icono, Icono::Ninguno);
  }
  // Other keys say nothing; Enter, F2 and Delete belong to the text list.
  for (int i = 0; i < 2; ++i) {
    // The loop stops before list 2, the text list, where three of these keys do have an effect.
    for (int t : {int(vbKeyReturn), int(vbKeyF2), int(vbKeyDelete), int(vbKeyDown)}) {
      d.List1_KeyDown(i, t, 0);
      d.List2_KeyDown(i, t, 0);
    }
  }
  EXPECT_EQ(juego.ventanas.cajas.size(), 5u);
  EXPECT_EQ(d.Foco, C::List1_0);
}

TEST_F(Opciones, EditarElTextoDeUnaCasilla) {
  struct Caso {
    std::string antes;  // the row's text
    Entrada respuesta;
    std::string defecto;  // offered by the box
    std::string despues;
  };
  // With the placeholder in the row, the box offers the name selected in the file list. Blanks at
  // the ends and quotation marks are removed from an answer. Blanks alone differ from an empty
  // answer: "   " clears the text, while "" leaves the old one, like the answer whose first flag
  // is set.
  const Caso casos[] = {
      {kNoEsp, {false, false, "  Cine clásico  "}, "cine", "Cine clásico"},
      {"Cine ", {false, false, "Películas"}, "Cine ", "Películas"},
      {"Cine ", {false, false, "   "}, "Cine ", ""},
      {"Cine ", {false, false, ""}, "Cine ", "Cine "},
      {"Cine ", {true, false, ""}, "Cine ", "Cine "},
      {"Cine ", {false, false, " \"Cine\" de \"autor\""}, "Cine ", "Cine de autor"},
  };
  for (int tecla : {int(vbKeyF2), int(vbKeyReturn)}) {
    for (const auto& c : casos) {
      Juego otro;
      otro.carpeta.Escribir("preguntas/cine.tgf", "");
      DlgOpciones& d = otro.form->DialogOpciones();
      d.Abrir();
      d.FocoEn(C::List2_2);
      d.List2_Click(2, 3);
      // Written straight into the row, so no file is committed; the offered cine comes from the
      // file list's selection.
      d.List2[2].Items[3] = c.antes;
      otro.ventanas.entradas = {c.respuesta};
      d.List2_KeyDown(2, tecla, 0);
      ASSERT_EQ(otro.ventanas.cajas.size(), 1u);
      const Caja& caja = otro.ventanas.cajas[0];
      EXPECT_EQ(caja.tipo, Caja::Tipo::Entrada);
      EXPECT_EQ(caja.texto, "Escriba el texto a mostrar en las casillas de este tema:");
      EXPECT_EQ(caja.titulo, "Etiqueta de categoría");
      EXPECT_EQ(caja.defecto, c.defecto) << c.antes << "/" << c.respuesta.texto;
      EXPECT_EQ(d.List2[2].Items[3], c.despues) << c.respuesta.texto;
      // The text waits in the list; only OK takes it.
      EXPECT_EQ(otro.form->Estado.EtiquetaTema[4], "");
    }
  }
}

TEST_F(Opciones, SuprimirDejaLaCategoriaSinFichero) {
  DlgOpciones& d = Mostrar();
  d.FocoEn(C::List2_2);
  // A click in the text list also changes the current category, so the commit that follows goes to
  // category 1.
  d.List2_Click(2, 1);
  Confirmar(d, Fila(d, "historia"));
  d.FocoEn(C::List2_2);
  d.List2_KeyDown(2, vbKeyDelete, 0);
  EXPECT_EQ(d.List2[2].Items[1], kNoEsp);
  EXPECT_EQ(d.FicheroElegido[1], "");
  d.OKButton_Click();
  EXPECT_EQ(f().Estado.FicheroTema[2], "");
  // The placeholder is stored as the text, with the same added space as any other; it is the empty
  // file name that marks the category as having no file.
  EXPECT_EQ(f().Estado.EtiquetaTema[2], "(No especificado) ");
}

TEST_F(Opciones, AceptarNumeraLosFicheros) {
  struct Caso {
    std::array<std::string, 6> ficheros;
    std::array<int16_t, 7> numeros;
  };
  // Numbers are given in order of first appearance, and a repeated name takes the number it
  // already has: A B A C B D gives 1 2 1 3 2 4. Names are compared with case, so b and B differ,
  // and the empty name gets a number too. Slot 0 stays 0.
  const Caso casos[] = {
      {{"A", "B", "C", "D", "E", "F"}, {0, 1, 2, 3, 4, 5, 6}},
      {{"A", "A", "A", "A", "A", "A"}, {0, 1, 1, 1, 1, 1, 1}},
      {{"A", "B", "A", "C", "B", "D"}, {0, 1, 2, 1, 3, 2, 4}},
      {{"", "B", "", "b", "B", ""}, {0, 1, 2, 1, 3, 2, 1}},
  };
  for (const auto& c : casos) {
    Juego otro;
    DlgOpciones& d = otro.form->DialogOpciones();
    d.Abrir();
    // Filled directly, because names such as A are not in the folder. The focus is not in the file
    // list, so OK has no row to commit over them.
    d.FicheroElegido = c.ficheros;
    d.OKButton_Click();
    EXPECT_EQ(otro.form->Estado.NumFicheroTema, c.numeros) << c.ficheros[1] << c.ficheros[3];
    for (int t = 1; t <= 6; ++t) EXPECT_EQ(otro.form->Estado.FicheroTema[t], c.ficheros[t - 1]);
  }
}

TEST_F(Opciones, AceptarGuardaLosAjustes) {
  juego.Arrancar();
  // Hidden first, so that the later check can tell that the main window came back.
  f().MostrarPrincipal(false);
  DlgOpciones& d = Mostrar();
  d.List1_Click(0, 2);
  d.List1_Click(1, 3);
  const char* ficheros[] = {"cine", "Deportes", "historia", "cine", "sociales", "cotilleos"};
  d.FocoEn(C::List2_0);
  for (int r = 0; r < 6; ++r) {
    d.List2_Click(0, r);
    Confirmar(d, Fila(d, ficheros[r]));
  }
  // The first answer is trimmed to nothing and saved as the single added space. The second loses
  // its two final blanks and gets one back, and its comma is kept inside the quotation marks.
  juego.ventanas.entradas = {{false, false, "   "}, {false, false, "Gente, famosos  "}};
  d.FocoEn(C::List2_2);
  d.List2_Click(2, 2);
  d.List2_KeyDown(2, vbKeyF2, 0);
  d.List2_Click(2, 5);
  d.List2_KeyDown(2, vbKeyF2, 0);
  d.OKButton_Click();

  EXPECT_FALSE(d.Visible);
  EXPECT_TRUE(f().Principal);
  EXPECT_EQ(f().Estado.NumJugadores, 3);
  EXPECT_EQ(f().Estado.QuesitosParaGanar, 4);
  // The first line holds players and quesitos, then comes one line per category with file, text
  // and file number. The fourth category repeats cine and so repeats number 1, which leaves 4 for
  // sociales.
  EXPECT_EQ(juego.carpeta.Leer("Ruletra.ini"),
            Lineas({"3,4", "\"cine\",\"cine \",1", "\"Deportes\",\"Deportes \",2",
                    "\"historia\",\" \",3", "\"cine\",\"cine \",1", "\"sociales\",\"sociales \",4",
                    "\"cotilleos\",\"Gente, famosos \",5", ""}));
}

TEST_F(Opciones, AceptarOCancelarDesdeLaListaDeFicherosConfirma) {
  DlgOpciones& d = Mostrar();
  const int arte = Fila(d, "arte");
  const int cine = Fila(d, "cine");
  d.FocoEn(C::List2_0);
  d.List2_Click(0, 3);
  d.FocoEn(C::List2_1);
  d.List2_Click(1, cine);
  // Pressed by its access key: the focus has not moved yet.
  d.CancelButton_Click();
  EXPECT_FALSE(d.Visible);
  EXPECT_EQ(d.Foco, C::CancelButton);
  // Cancel moves the focus to itself first, so the file list is left and its row committed. That
  // changes the dialog alone; the game and the settings file stay as they were.
  EXPECT_EQ(d.FicheroElegido[3], "cine");
  EXPECT_EQ(f().Estado.FicheroTema[4], "");
  EXPECT_FALSE(juego.carpeta.Existe("Ruletra.ini"));

  DlgOpciones& otra = Mostrar();
  EXPECT_EQ(&otra, &d);
  EXPECT_EQ(d.Foco, C::CancelButton);
  EXPECT_EQ(d.List2[2].Items[3], "cine");
  // The kept dialog still has category 3 current, so this goes to the same row. OK must commit
  // arte before it copies the choices, or the game would receive cine.
  d.FocoEn(C::List2_1);
  d.List2_Click(1, arte);
  d.OKButton_Click();
  EXPECT_EQ(f().Estado.FicheroTema[4], "arte");
  EXPECT_EQ(f().Estado.EtiquetaTema[4], "arte ");
}

TEST_F(Opciones, CancelarNoCambiaNadaYLaSiguienteVezSigueIgual) {
  auto& e = f().Estado;
  e.QuesitosParaGanar = 2;
  e.FicheroTema[1] = "cine";
  e.EtiquetaTema[1] = "Cine ";
  // A copy, not a reference, since it is compared later with the live array.
  const auto antes = e.EtiquetaTema;
  DlgOpciones& d = Mostrar();
  d.List1_Click(0, 5);
  d.List1_Click(1, 5);
  juego.ventanas.entradas = {{false, false, "Otro"}};
  d.FocoEn(C::List2_2);
  d.List2_KeyDown(2, vbKeyReturn, 0);
  d.CancelButton_Click();
  EXPECT_EQ(e.NumJugadores, 1);
  EXPECT_EQ(e.QuesitosParaGanar, 2);
  EXPECT_EQ(e.EtiquetaTema, antes);
  EXPECT_FALSE(juego.carpeta.Existe("Ruletra.ini"));

  // A game changed meanwhile does not reach the kept dialog.
  e.QuesitosParaGanar = 1;
  Mostrar();
  // After Cancel the dialog is hidden with its contents, and opening it again does not read the
  // game. The rejected choices come back, even though the game never received them.
  EXPECT_EQ(d.List1[0].Text(), "SEIS");
  EXPECT_EQ(d.List1[1].Text(), "SEIS");
  EXPECT_EQ(d.List2[2].Items[0], "Otro");
}

TEST_F(Opciones, LaCasillaDeCierreDescartaElDialogo) {
  f().Estado.QuesitosParaGanar = 2;
  DlgOpciones& d = Mostrar();
  d.List1_Click(1, 5);
  d.FocoEn(C::List2_2);
  d.List2_KeyDown(2, vbKeyDelete, 0);
  d.IndiceFichero[0] = 3;
  // Unlike Cancel, the close box drops the dialog's contents, so the next opening loads them from
  // the game again.
  d.SolicitarCierre();
  EXPECT_FALSE(d.Visible);
  EXPECT_EQ(f().Estado.QuesitosParaGanar, 2);
  EXPECT_FALSE(juego.carpeta.Existe("Ruletra.ini"));

  f().Estado.QuesitosParaGanar = 4;
  f().Estado.EtiquetaTema[1] = "Cine ";
  Mostrar();
  // The test reads d again after the second opening, so the reference must stay valid: the dialog
  // may be reset, but not destroyed, on closing.
  EXPECT_EQ(d.Foco, C::List1_0);
  EXPECT_EQ(d.List1[1].Text(), "CUATRO");
  EXPECT_EQ(d.List2[2].Items[0], "Cine ");
  EXPECT_EQ(d.IndiceFichero[0], 0);
}

TEST_F(Opciones, AceptarCierraElFicheroDeUnaCategoriaQueCambia) {
  auto& e = f().Estado;
  for (int t = 1; t <= 6; ++t) {
    e.FicheroTema[t] = t == 1 ? "cine" : "historia";
    e.EtiquetaTema[t] = "x ";
    // File numbers are also the numbers under which the files are opened below: 1 for cine and 2
    // for historia, shared by five categories.
    e.NumFicheroTema[t] = int16_t(t == 1 ? 1 : 2);
  }
  juego.ficheros.AbrirLectura(1, juego.carpeta.Ruta() + "/preguntas/cine.tgf");
  juego.ficheros.AbrirLectura(2, juego.carpeta.Ruta() + "/preguntas/historia.tgf");
  e.Mazos[1].ClavesUsadas = "A]";
  e.Mazos[1].TotalPreguntas = 1;
  e.Mazos[2].ClavesUsadas = "B]";
  e.Mazos[2].TotalPreguntas = 1;

  DlgOpciones& d = Mostrar();
  d.FicheroElegido[0] = "arte";  // category 1 changes file, the others keep theirs
  d.OKButton_Click();
  // After OK, arte takes number 1. The open file under that number is still cine, so it has to be
  // closed and its question data emptied, or the game would go on reading the old file.
  EXPECT_FALSE(juego.ficheros.Abierto(1));
  EXPECT_EQ(e.Mazos[1].ClavesUsadas, "");
  EXPECT_EQ(e.Mazos[1].TotalPreguntas, 0);
  // Historia is again the second name to appear and keeps number 2, so its open file and progress
  // carry over.
  EXPECT_TRUE(juego.ficheros.Abierto(2));
  EXPECT_EQ(e.Mazos[2].ClavesUsadas, "B]");
  EXPECT_EQ(e.Mazos[2].TotalPreguntas, 1);
}

TEST_F(Opciones, UnFinDelProgramaEnUnaCajaNoTocaNada) {
  DlgOpciones& d = Mostrar();
  // The help box receives this answer, which tells its caller that the program is ending; the edit
  // that follows must then leave the row alone.
  juego.ventanas.respuestas = {Respuesta::Terminando};
  d.List1_KeyDown(0, vbKeyF1, 0);
  d.FocoEn(C::List2_2);
  d.List2_KeyDown(2, vbKeyF2, 0);  // the box answers at once: the program ends
  EXPECT_EQ(d.List2[2].Items[0], kNoEsp);
  EXPECT_TRUE(d.Visible);
}

// Starts from a game in progress, with values far from those of a new one, so that each test can
// see what was reset and what was left.
class NuevaPartida : public Opciones {
 protected:
  void SetUp() override {
    juego.Arrancar();
    f().Estado.NumJugadores = 3;
    f().Estado.QuesitosParaGanar = 2;
    // The tables must be sized for three players before the lines below write to players 2 and 3.
    f().Estado.DimensionarTablas(3);
    f().Estado.Quesitos(1, 2) = true;
    f().Estado.NumQuesitos[2] = 1;
    f().Estado.Acertadas(3, 3) = 4;
    f().PosicionFicha = {0, 5, 40, 12, 0, 0, 0};
    f().JugadorActual = 2;
    // This value and LeerAnexas are set so a test can check that a new game does not reset them.
    f().DireccionCentro = 4;
    f().LeerAnexas = false;
    // Drops the boxes shown while starting, so the tests can count from zero.
    juego.ventanas.cajas.clear();
  }
};

TEST_F(NuevaPartida, NoDejaLaPartida) {
  f().PosicionCursor = 40;
  juego.ventanas.respuestas = {Respuesta::No};
  juego.Tecla(vbKeyO, vbCtrlMask);
  // No dialog was shown at all: the question comes first, and No ends the command there.
  EXPECT_EQ(juego.ventanas.modales, 0);
  EXPECT_EQ(f().Estado.NumJugadores, 3);
  EXPECT_EQ(f().PosicionCursor, 40);
  EXPECT_EQ(f().JugadorActual, 2);
  EXPECT_TRUE(f().Estado.Quesitos(1, 2));
}

TEST_F(NuevaPartida, SiYCancelarDaUnJugador) {
  f().PosicionCursor = 40;
  juego.ventanas.respuestas = {Respuesta::Si};
  int jugadoresAlMostrar = 0;
  // The script runs while the dialog is shown as modal, so it must close the dialog itself.
  juego.ventanas.guiones.push_back([&](Ventana& v) {
    auto& d = static_cast<DlgOpciones&>(v);
    jugadoresAlMostrar = f().Estado.NumJugadores;
    // The number list shows the game as it stands when the dialog is built.
    EXPECT_EQ(d.List1[0].Text(), "UNO");
    EXPECT_EQ(d.List1[1].Text(), "DOS");
    d.List1_Click(0, 4);
    d.CancelButton_Click();
  });
  juego.Tecla(vbKeyO, vbCtrlMask);
  ASSERT_EQ(juego.ventanas.cajas.size(), 1u);
  EXPECT_EQ(juego.ventanas.cajas[0].titulo, "Modificar opciones");
  // The value was captured by the script, so this also proves that the script ran. The players are
  // reset to 1 before the dialog is built, which is why Cancel does not bring the three back.
  EXPECT_EQ(jugadoresAlMostrar, 1);
  EXPECT_EQ(f().Estado.NumJugadores, 1);
  EXPECT_EQ(f().Estado.QuesitosParaGanar, 2);
  EXPECT_EQ(f().Estado.Quesitos.Jugadores(), 1);
  // One slot per player plus the unused slot 0.
  EXPECT_EQ(f().Estado.NumQuesitos.size(), 2u);
  EXPECT_EQ(f().Estado.Acertadas.Jugadores(), 1);
  EXPECT_EQ(f().PosicionFicha, (std::array<int16_t, 7>{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(f().JugadorActual, 1);
  EXPECT_EQ(f().PosicionCursor, 0);
  EXPECT_EQ(f().DireccionCentro, 4);
  EXPECT_FALSE(f().LeerAnexas);
  EXPECT_TRUE(f().Text1.starts_with("Casilla central")) << f().Text1;
  EXPECT_FALSE(juego.carpeta.Existe("Ruletra.ini"));
}

TEST_F(NuevaPartida, SiYAceptarEmpiezaConLasNuevasOpciones) {
  juego.ventanas.respuestas = {Respuesta::Si};
  juego.ventanas.guiones.push_back([&](Ventana& v) {
    auto& d = static_cast<DlgOpciones&>(v);
    d.List1_Click(0, 3);
    d.List1_Click(1, 4);
    d.OKButton_Click();
  });
  juego.Tecla(vbKeyO, vbCtrlMask);
  ASSERT_EQ(juego.ventanas.cajas.size(), 1u);
  // Here the cursor stays where the start left it, not at 40 as in the test above, and the
  // question comes under another title.
  EXPECT_EQ(juego.ventanas.cajas[0].titulo, "Opciones Ruletra");
  EXPECT_EQ(f().Estado.NumJugadores, 4);
  EXPECT_EQ(f().Estado.QuesitosParaGanar, 5);
  // Every player of the new game starts with nothing.
  EXPECT_EQ(f().Estado.Quesitos.Jugadores(), 4);
  EXPECT_EQ(f().Estado.Preguntadas.Jugadores(), 4);
  EXPECT_EQ(f().Estado.NumQuesitos, std::vector<int16_t>(5, 0));
  EXPECT_FALSE(f().Estado.Quesitos(1, 2));
  EXPECT_EQ(f().Estado.Acertadas(3, 3), 0);
  EXPECT_TRUE(juego.carpeta.Leer("Ruletra.ini").starts_with("4,5\r\n"));
  EXPECT_TRUE(f().Text1.starts_with("Casilla central")) << f().Text1;
  // The welcome of the next start tells the new choices.
  EXPECT_TRUE(f().TextoBienvenida().starts_with(
      "Partida de 4 jugadores  que deben conseguir 5 quesitos. "));
}

TEST_F(NuevaPartida, ElFinDelProgramaEnElDialogoNoSigue) {
  juego.ventanas.respuestas = {Respuesta::Si};
  juego.ventanas.guiones.push_back([&](Ventana&) { juego.ventanas.Terminar(); });
  // Writes are counted instead of comparing the text, because writing the same text again would go
  // unnoticed.
  const auto escrituras = f().Text1Escrituras;
  juego.Tecla(vbKeyO, vbCtrlMask);
  EXPECT_EQ(f().Text1Escrituras, escrituras);
}

}  // namespace
}  // namespace ruletra
