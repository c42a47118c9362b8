// The scripted platform the tests run the game on: boxes answered from a
// queue and recorded, dialogs driven by scripts, a fixed clock, a seeded
// generator, sound players whose end the test triggers, and a fresh program
// folder on the real file system.
#pragma once

#include <sys/resource.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "plataforma/ficheros.h"
#include "plataforma/generador.h"
#include "plataforma/reloj.h"
#include "plataforma/reproductor.h"
#include "plataforma/ventana.h"
#include "plataforma/ventanas.h"
#include "shell/form1.h"

namespace ruletra {
class Dialog;
}

namespace ruletra::prueba {

// One box the game showed.
struct Caja {
  enum class Tipo { Mensaje, Entrada } tipo = Tipo::Mensaje;
  std::string texto;  // the text, or the prompt of an input box
  std::string titulo;
  Botones botones = Botones::Aceptar;
  Icono icono = Icono::Ninguno;
  std::string defecto;  // input boxes
};

class VentanasPrueba : public Ventanas {
 public:
  // Answers for the next boxes, in order. A message box with only OK needs
  // no answer; a Yes/No box without one fails the test.
  std::deque<Respuesta> respuestas;
  // Answers for input boxes; std::nullopt-like: cancelado = true.
  std::deque<Entrada> entradas;
  // Scripts for modal windows, taken in order, one per showing that stays
  // open. A script gets the window, already activated, and plays its keys
  // and buttons.
  std::deque<std::function<void(Ventana&)>> guiones;
  // Answers every box when `respuestas` is empty (a whole game, say).
  std::function<Respuesta(const Caja&)> responder;
  // Plays every showing when `guiones` is empty.
  std::function<void(Ventana&)> guionSiempre;
  // Called after every box and showing: a test checks its invariants here.
  std::function<void()> trasCadaEvento;

  std::vector<Caja> cajas;
  int pitidos = 0;
  // Windows that stayed open after they filled themselves, and ran.
  int modales = 0;
  bool terminado = false;

  Respuesta MsgBox(const std::string& texto, Botones botones, Icono icono,
                   const std::string& titulo) override;
  Entrada InputBox(const std::string& prompt, const std::string& titulo,
                   const std::string& defecto) override;
  void Beep() override { ++pitidos; }
  void Terminar() override { terminado = true; }
  bool Terminando() const override { return terminado; }

  // Texts of the message boxes shown, in order.
  std::vector<std::string> Textos() const;

 protected:
  void EjecutarModal(Ventana& ventana) override;
};

class RelojPrueba : public Reloj {
 public:
  HoraLocal hora{10, 20, 30};
  HoraLocal Ahora() const override { return hora; }
};

// A real generator from a fixed state, with the seeds and values recorded;
// values queued in `siguientes` come first.
class GeneradorPrueba : public Generador {
 public:
  std::deque<double> siguientes;
  std::vector<int32_t> semillas;
  double Rnd() override;
  void Randomize(int32_t semilla) override;

 private:
  GeneradorXoshiro real_{12345};
};

class ReproductorPrueba : public Reproductor {
 public:
  std::vector<std::string> abiertos;
  int estado = 0;
  void Open(const std::string& ruta) override {
    abiertos.push_back(ruta);
    estado = 3;
  }
  int PlayState() const override { return estado; }
  // The sound ends: the player reports its new state.
  void Terminar() {
    estado = 0;
    if (PlayStateChange) PlayStateChange();
  }
};

// A fresh program folder, removed at the end of the test.
class CarpetaTemporal {
 public:
  CarpetaTemporal();
  ~CarpetaTemporal();
  const std::string& Ruta() const { return ruta_; }
  // Writes a file under the folder (bytes as given), making its folders.
  void Escribir(const std::string& relativa, const std::string& bytes) const;
  std::string Leer(const std::string& relativa) const;
  bool Existe(const std::string& relativa) const;
  // Names in the folder, sorted, hidden ones included: no temporary file
  // may stay behind.
  std::vector<std::string> Nombres() const;

 private:
  std::string ruta_;
};

// A whole game on the scripted platform.
struct Juego {
  Juego();
  VentanasPrueba ventanas;
  RelojPrueba reloj;
  GeneradorPrueba generador;
  ReproductorPrueba mediaPlayer1;
  ReproductorPrueba mp2;
  Ficheros ficheros;
  CarpetaTemporal carpeta;
  std::unique_ptr<Form1> form;

  // Start-up with the welcome box (and any warning) answered.
  void Arrancar();
  // Presses a key on the board.
  void Tecla(int tecla, int mayus = 0) { form->Form_KeyDown(tecla, mayus); }
};

// While alive, no file of this process may grow past `bytes`: a full disk
// that even root meets. SIGXFSZ is left as it is: the game itself must
// keep it from killing the process.
class DiscoLleno {
 public:
  explicit DiscoLleno(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &antes_);
    rlimit r = antes_;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~DiscoLleno() { setrlimit(RLIMIT_FSIZE, &antes_); }

 private:
  rlimit antes_{};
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

// Things that are not files, put under a name: a folder, a FIFO, a device.
struct NoFichero {
  const char* que;
  void (*poner)(const std::string& ruta);
};
extern const NoFichero kNoFicheros[3];

// The move dialog as a player presses it. PulsarValor presses the shown
// button behind `valor` (false when none is); HaciaLaMeta gives the shown
// buttons that lead where the current player wants to go: a wedge square
// whose wedge he lacks, or the centre once he holds enough.
bool PulsarValor(Dialog& d, int valor);
std::vector<int> HaciaLaMeta(const Form1& f, const Dialog& d);

// CR LF joins, to write expected texts line by line.
std::string Lineas(std::initializer_list<std::string> lineas);
// Lines each ended by CR LF, as the game writes a file.
std::string Fichero(std::initializer_list<std::string> lineas);
// A file of the game's own data (datos/), as shipped.
std::string LeerDatos(const std::string& relativa);

// Answers for an input box: text typed and accepted, or cancelled.
inline Entrada Escribe(const std::string& texto) { return {false, false, texto}; }
inline Entrada Cancela() { return {true, false, {}}; }

// Runs `prueba` in a child process that cannot write into folders without
// write access nor read protected files (as an ordinary user when the tests
// run as root); the child's exit code is the result.
void SinPrivilegios(const std::function<bool()>& prueba);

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
