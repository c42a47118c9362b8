// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted platform the game runs on outside a window: boxes answered
// from queues, dialogs driven by scripts, a fixed clock, a seeded generator,
// sound players whose end the caller triggers, and real files. It needs no
// test framework, so the fuzz targets and the benchmarks link it as well;
// doble.h adds what only GoogleTest can do.
#pragma once

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

class VentanasGuion : public Ventanas {
 public:
  // Like Orca unless a test says otherwise: the statement of the move
  // dialog is its description, what is pending is said before a box.
  VentanasGuion() { lector = Lector{true, true}; }
  // Answers for the next boxes, in order. A message box with only OK needs
  // no answer; a Yes/No box without one gets `siNo`.
  std::deque<Respuesta> respuestas;
  // Answers for input boxes; without one the box is cancelled.
  std::deque<Entrada> entradas;
  // Scripts for modal windows, taken in order, one per showing that stays
  // open. A script gets the window, already activated, and plays its keys
  // and buttons.
  std::deque<std::function<void(Ventana&)>> guiones;
  // Answers every box when `respuestas` is empty (a whole game, say).
  std::function<Respuesta(const Caja&)> responder;
  // Plays every showing when `guiones` is empty.
  std::function<void(Ventana&)> guionSiempre;
  // Called after every message box and showing: a caller checks its
  // invariants here.
  std::function<void()> trasCadaEvento;
  // The answer to a Yes/No box nothing else answers; without one it is No,
  // after SinGuion.
  std::optional<Respuesta> siNo;
  // Boxes are kept in `cajas`; a timing run turns that off and only counts.
  bool grabar = true;
  // More boxes or showings than this is a game that never ends: told on
  // stderr, then abort(). 0: no limit.
  size_t tope = 0;

  std::vector<Caja> cajas;
  long vistas = 0;  // boxes shown, kept or not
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

  // Texts of the message boxes kept, in order.
  std::vector<std::string> Textos() const;

 protected:
  void EjecutarModal(Ventana& ventana) override;
  // Something the script did not foresee: a Yes/No or input box with no
  // answer, a window with no script, a script that left its window open.
  // The default answer follows; the tests fail here.
  virtual void SinGuion(const std::string& que) { (void)que; }

 private:
  void Contar(const std::string& que);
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
  explicit GeneradorPrueba(uint64_t estado = 12345) : real_(estado) {}
  std::deque<double> siguientes;
  std::vector<int32_t> semillas;
  double Rnd() override;
  void Randomize(int32_t semilla) override;

 private:
  GeneradorXoshiro real_;
};

class ReproductorPrueba : public Reproductor {
 public:
  std::vector<std::string> abiertos;
  // The state a sound is in once opened: 3 plays until Terminar, 0 ends at
  // once.
  int alAbrir = 3;
  bool grabar = true;
  int estado = 0;
  void Open(const std::string& ruta) override {
    if (grabar) abiertos.push_back(ruta);
    estado = alAbrir;
  }
  int PlayState() const override { return estado; }
  // The sound ends: the player reports its new state.
  void Terminar() {
    estado = 0;
    if (PlayStateChange) PlayStateChange();
  }
};

// A path of the game's (UTF-8) for std::filesystem, and back: on Windows a
// plain string would be read in the system's code page.
inline std::filesystem::path RutaFs(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string Utf8(const std::filesystem::path& ruta) {
  const std::u8string u = ruta.u8string();
  return std::string(u.begin(), u.end());
}

// A name as a folder copied from Windows holds it: on Linux its bytes in
// Windows-1252; on Windows, where a name is characters, the name itself.
std::string NombreWindows1252(const std::string& utf8);

// Writes the bytes to the file (making its folders), reads a whole file.
// Whether the write went through is the result.
bool EscribirFichero(const std::filesystem::path& ruta, std::string_view bytes);
std::string LeerFichero(const std::filesystem::path& ruta);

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

#ifndef _WIN32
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
#else
// Windows sets no limit on the size of a process's files: the tests of a
// full disk are skipped there (RULETRA_SOLO_POSIX) and never come here.
class DiscoLleno {
 public:
  explicit DiscoLleno(uint64_t) { std::abort(); }
};
#endif

// Things that are not files, put under a name: a folder, a FIFO, a device.
// Windows has only the folder: no FIFO nor device lies in a folder there.
struct NoFichero {
  const char* que;
  void (*poner)(const std::string& ruta);
};
extern const std::vector<NoFichero> kNoFicheros;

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

}  // namespace ruletra::prueba
