// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog of a new game: how many players, how many wedges, and
// for each category its question file and the text of its squares. Its
// lists, selections and focus are plain state; the view shows them and
// hands every selection, focus change, key and button back here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plataforma/ventana.h"

namespace ruletra {

class Form1;

// The dialog's captions, tooltips and help texts.
inline constexpr const char* kTituloOpciones = "Opciones";
inline constexpr const char* kEtiquetaJugadores = "&Número de jugadores";
inline constexpr const char* kEtiquetaQuesitos = "&Quesitos a conseguir";
inline constexpr const char* kEtiquetaCategorias = "&Categorías";
inline constexpr const char* kEtiquetaFicheros = "&Ficheros de preguntas";
inline constexpr const char* kEtiquetaTextos = "&Texto de la casilla";
inline constexpr const char* kTextoLbAyuda = "Pulse F1 para ayuda sobre el elemento seleccionado.";
inline constexpr const char* kBotonAceptar = "&Aceptar";
inline constexpr const char* kBotonCancelar = "Canc&elar";

inline constexpr const char* kConsejoJugadores =
    "Indique el número de jugadores que participarán en esta partida";
inline constexpr const char* kConsejoQuesitos =
    "Indique el número de quesitos a conseguir antes de poder subir a la casilla central a "
    "contestar las preguntas finales antes de ganar el juego.";
inline constexpr const char* kConsejoFicheros =
    "Seleccione el archivo que proporcionará las preguntas para esta categoría";
inline constexpr const char* kConsejoTextos =
    "Pulse F2 o enter para establecer el texto que se mostrará en las casillas de la categoría "
    "correspondiente";

inline constexpr const char* kAyudaJugadores =
    "Seleccione el número de jugadores que van a participar. Pueden ser entre 1 y 6.";
inline constexpr const char* kAyudaQuesitos =
    "Seleccione el número de \"quesitos\" que debe conseguir un jugador para poder enfrentarse a "
    "la prueba de la casilla central y ganar el juego.";
inline constexpr const char* kAyudaCategorias =
    "Seleccione una categoría para que sus datos se muestren en los otros cuadros de lista y poder "
    "modificarlos.";
inline constexpr const char* kAyudaFicherosAntes =
    "Seleccione el fichero de preguntas que quiere utilizar para la categoría actualmente "
    "seleccionada (";
inline constexpr const char* kAyudaFicherosDespues =
    "). Utilice las flechas para recorrer la lista. Es posible utilizar el mismo fichero de "
    "preguntas para más de una categoría. El nombre del fichero de preguntas se introducirá como "
    "texto predeterminado para mostrarlo en las casillas de esta categoría.";
inline constexpr const char* kAyudaSinFicheros =
    "No se ha encontrado ningún fichero de preguntas en la carpeta preguntas, junto al programa.";
inline constexpr const char* kAyudaTextos =
    "En esta lista se muestra el texto que aparecerá en las casillas del tablero. Para modificar "
    "el texto de una categoría, pulse F2 e introdúzcalo.";

inline constexpr const char* kPreguntaEtiqueta =
    "Escriba el texto a mostrar en las casillas de este tema:";
inline constexpr const char* kTituloEtiqueta = "Etiqueta de categoría";

// A list box: its rows and the one selected (-1: none).
struct ListaOpciones {
  std::vector<std::string> Items;
  int ListIndex = -1;

  int ListCount() const { return int(Items.size()); }
  // The selected row's text; empty without a selection.
  std::string Text() const;
  // Selects the row when the list has it; otherwise nothing changes.
  void Seleccionar(int fila);
};

// Base names of question files, sorted as a player reads them: without
// regard to case or accents, ñ after n.
bool AntesSinMayusculas(const std::string& a, const std::string& b);
// The same order for a whole list, each name weighed once: the question
// folder may hold a hundred thousand packs.
void OrdenarSinMayusculas(std::vector<std::string>& nombres);

class DlgOpciones : public Ventana {
 public:
  // The controls that take the focus, in tab order.
  enum class Control { List1_0, List1_1, List2_0, List2_1, List2_2, OKButton, CancelButton };

  explicit DlgOpciones(Form1& form) : form_(form) {}

  // Built at the first showing (or the first after the close box); later
  // showings find everything as it was left. The toolkit loads the window
  // before it shows it; activation loads it too when nothing did.
  void Form_Load();
  void Activar() override;
  // The close box (Alt+F4): the dialog is dropped without applying anything;
  // the next showing builds it anew from the game.
  void SolicitarCierre() override;

  // --- Events ---
  // The player selected a row (arrow keys, mouse, typing).
  void List1_Click(int indice, int fila);
  void List2_Click(int indice, int fila);
  void List1_KeyDown(int indice, int tecla, int mayus);
  void List2_KeyDown(int indice, int tecla, int mayus);
  // The focus moved to a control of the dialog.
  void FocoEn(Control c);
  void OKButton_Click();
  void CancelButton_Click();

  // --- Building ---
  void LlenarListaFicheros();
  void MostrarOpcionesActuales();

  // --- The controls, as plain state ---
  std::array<ListaOpciones, 2> List1;  // 0 players, 1 wedges
  std::array<ListaOpciones, 3> List2;  // 0 categories, 1 question files, 2 square texts
  Control Foco = Control::List1_0;

  // --- The dialog's own state; row r is category r + 1 ---
  std::array<std::string, 6> FicheroElegido;
  std::array<int16_t, 6> IndiceFichero{};  // file-list row last committed
  int16_t TemasConFichero = 0;
  std::array<int16_t, 6> NumeroAsignado{};

 private:
  void Crear();
  void List2_GotFocus();
  // The file chosen in the file list becomes the category's.
  void List2_LostFocus(int indice);
  // Shows the file and text rows of the selected category.
  void SeguirCategoria(int fila);
  void Ayuda(const std::string& texto);
  void EditarTexto();
  // A button is pressed: it takes the focus first, so a choice left in the
  // file list is committed even when the button was pressed by its key.
  void Pulsar(Control boton);

  Form1& form_;
  bool creado_ = false;
};

}  // namespace ruletra
