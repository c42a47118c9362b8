// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted platform the tests run the game on: guion.h's platform, whose
// unforeseen boxes and windows fail the test, a whole game in a fresh program
// folder, and the texts the tests look for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "doble/guion.h"
#include "plataforma/ficheros.h"
#include "shell/form1.h"

namespace ruletra::prueba {

// A Yes/No box needs an answer prepared, an input box one too, and every
// window that stays open a script that closes it.
class VentanasPrueba : public VentanasGuion {
 protected:
  void SinGuion(const std::string& que) override;
};

// A whole game on the scripted platform.
struct Juego {
  Juego();
  VentanasPrueba ventanas;
  RelojPrueba reloj;
  GeneradorPrueba generador;
  ReproductorPrueba mediaPlayer1;
  ReproductorPrueba mp2;
  // Before the files, so that none is still open when it is removed (on
  // Windows an open file keeps its folder).
  CarpetaTemporal carpeta;
  Ficheros ficheros;
  std::unique_ptr<Form1> form;

  // Start-up with the welcome box (and any warning) answered. False when
  // the program ended there.
  bool Arrancar();
  // Presses a key on the board.
  void Tecla(int tecla, int mayus = 0) { form->Form_KeyDown(tecla, mayus); }
};

// What the game says when a category's question file fails it.
inline const std::string kNoSeEncuentra =
    "No se encuentra el archivo correspondiente a esa categoría. Reajuste las opciones antes de "
    "continuar jugando";
inline const std::string kErrorAlAbrir =
    "Se produjo un error al abrir el archivo correspondiente a esa categoría. Reajuste las "
    "opciones antes de continuar jugando";
inline const std::string kNingunaValida =
    "No hay ninguna pregunta válida en el archivo correspondiente a esa categoría. Reajuste las "
    "opciones antes de continuar jugando";

// What the game says when something other than a file has a question
// file's name.
inline const std::string kNoEsFichero =
    "El archivo correspondiente a esa categoría no es un archivo que se pueda usar: es una "
    "carpeta, una tubería o un dispositivo. Reajuste las opciones antes de continuar jugando";

// Runs `prueba` in a child process that cannot write into folders without
// write access nor read protected files (as an ordinary user when the tests
// run as root); the child's exit code is the result. Not on Windows, where
// a folder is closed only by its access list, which wine does not enforce:
// the tests that need it are skipped there.
void SinPrivilegios(const std::function<bool()>& prueba);

// A test of what only POSIX has (file modes, another user, a limit on a
// file's size, FIFOs and devices in a folder) is skipped on Windows, and
// says why.
#ifdef _WIN32
#define RULETRA_SOLO_POSIX(porque) GTEST_SKIP() << (porque)
#else
#define RULETRA_SOLO_POSIX(porque) static_cast<void>(porque)
#endif

// The number of a process that has ended, and of one that still runs
// and is not this one.
uint64_t ProcesoTerminado();
uint64_t OtroProcesoVivo();

// What the game says about its settings file and saved games.
inline const std::string kDanada =
    "El fichero de opciones Ruletra.ini está dañado o no se puede leer, así que la partida empieza "
    "sin las opciones guardadas. Pulse Control o para elegir nuevas opciones.";
inline const std::string kNoGuardada =
    "No se pudieron guardar las opciones en el fichero Ruletra.ini. Las nuevas opciones valen para "
    "esta partida, pero no se conservarán la próxima vez que abra el juego.";
inline const std::string kPedirGuardar =
    "Introduzca un nombre para guardar la partida actual: (si existe otra partida con ese nombre "
    "se "
    "eliminará)";
inline const std::string kPedirCargar = "Introduzca el nombre de la partida que desea cargar:";
inline const std::string kErrorGuardar =
    "Se produjo un error al guardar la partida con ese nombre: Probablemente utilizó algún "
    "carácter "
    "no permitido. Introduzca un nombre nuevo o pulse en cancelar.";
// The name was good, the folder or the disk would not take the file.
inline std::string NoSeEscribio(const std::string& motivo) {
  return "No se pudo escribir la partida en la carpeta del juego porque " + motivo +
         ". La partida en juego sigue como estaba. Inténtelo de nuevo o pulse en cancelar.";
}
inline const std::string kNoEncontrada = "No se encuentra ese archivo de partida";
inline const std::string kErrorCargar =
    "Se produjo un error al cargar el archivo. Indique otro nombre de archivo o pulse en cancelar";

}  // namespace ruletra::prueba
