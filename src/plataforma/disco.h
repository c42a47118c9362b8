// SPDX-License-Identifier: GPL-3.0-or-later
// What the numbered files (ficheros.cpp) and the program's folders ask of
// the system, written once per system: disco_posix.cpp and disco_win32.cpp.
// Paths and names are UTF-8 here; Windows gets them as UTF-16 at each call,
// so that a name in the folder is the name on the disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/carpetas.h"
#include "plataforma/ficheros.h"

namespace ruletra::disco {

using Causa = ErrorFichero::Causa;

// Whether a name on this system is bytes, as on Linux, where a pack copied
// from Windows may keep its names in Windows-1252, or characters, as on
// Windows, where a name has only one spelling.
#ifdef _WIN32
inline constexpr bool kNombresEnBytes = false;
inline constexpr const char* kSeparadores = "/\\";
#else
inline constexpr bool kNombresEnBytes = true;
inline constexpr const char* kSeparadores = "/";
#endif

// A UTF-8 path for std::filesystem and back: on Windows it would take a
// plain string in the system's code page.
inline std::filesystem::path RutaFs(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string Utf8(const std::filesystem::path& ruta) {
  const std::u8string u = ruta.u8string();
  return std::string(u.begin(), u.end());
}

enum class Clase {
  Ninguna,   // nothing under that name, nor the folder it would be in
  Fichero,   // an ordinary file
  Carpeta,   //
  Otra,      // a FIFO, a device, a socket
  Ilegible,  // the system could not tell (the cause says why)
};

// What tells that a file was not touched since it was looked at: the very
// same file, the same size, the same times (nanoseconds since 1970) of the
// last write and of the last change of the file or of what is said of it.
struct Huella {
  uint64_t volumen = 0;
  uint64_t indice = 0;
  uint64_t largo = 0;
  int64_t escrito = 0;
  int64_t cambiado = 0;
  bool operator==(const Huella&) const = default;
};

// What lies under the name, links followed; `causa` when Ilegible.
Clase ClaseDe(const std::string& ruta, Causa* causa = nullptr);
// The same, links not followed.
Clase ClaseSinSeguir(const std::string& ruta);
// Anything under the name itself, a link that leads nowhere too.
bool HayAlgo(const std::string& ruta);
// The file's Huella, links followed; false when it is no ordinary file.
bool HuellaDe(const std::string& ruta, Huella& huella);
// Whether the ordinary file there may not be replaced by the game, and
// why: its owner protected it against writing (Protegido) or its disk takes
// no writes (SoloLectura).
bool Protegido(const std::string& ruta, Causa& causa);
// The names in a folder, as on the disk, without "." and "..". Empty when
// it cannot be listed.
std::vector<std::string> Nombres(const std::string& carpeta);
// Removes a file; false when it could not.
bool Borrar(const std::string& ruta);

// This process, and whether another one still runs (or may run: one the
// system does not let us ask about counts as running).
uint64_t ProcesoActual();
bool ProcesoVivo(uint64_t proceso);

// A file open for reading. Opening never waits (a FIFO or a device in the
// place of the file is refused, not waited on).
class Entrada {
 public:
  Entrada() = default;
  ~Entrada() { Cerrar(); }
  Entrada(const Entrada&) = delete;
  Entrada& operator=(const Entrada&) = delete;

  // False when it is no ordinary file or cannot be opened.
  bool Abrir(const std::string& ruta);
  bool Abierta() const { return abierta_; }
  void Cerrar() noexcept;
  // What the system said of the file when it was opened.
  const Huella& huella() const { return huella_; }
  // Exactly `bytes` bytes from `desde`; false on an error or when the file
  // ends before them (it got shorter since it was opened).
  bool Leer(char* destino, size_t bytes, uint64_t desde);

 private:
  intptr_t descriptor_ = -1;  // a file descriptor, or a HANDLE
  bool abierta_ = false;
  Huella huella_;
};

// A new file the game writes, that takes the place of another only once all
// of it is on the disk.
class Nuevo {
 public:
  enum class Resultado { Hecho, Existe, Fallo };
  Nuevo() = default;
  ~Nuevo() { Descartar(); }
  Nuevo(const Nuevo&) = delete;
  Nuevo& operator=(const Nuevo&) = delete;

  // Makes the file at `ruta`, only when nothing is there yet.
  Resultado Crear(const std::string& ruta, Causa& causa);
  bool Creado() const { return creado_; }
  const std::string& Nombre() const { return ruta_; }
  // Writes `bytes`, puts them on the disk and then the file in the place
  // of `destino` in one step (the permissions of a replaced file stay).
  // False, with the cause, when any step failed: `destino` is then as it
  // was, and the new file is gone.
  bool Colocar(std::string_view bytes, const std::string& destino, Causa& causa);
  // Closes and removes the new file, if it is still there. Never fails.
  void Descartar() noexcept;

 private:
  intptr_t descriptor_ = -1;
  bool creado_ = false;
  std::string ruta_;
};

// The program's folders (carpetas.cpp). Every missing folder of the path
// made, each closed to others as the desktop's data folders are.
// False when a folder could not be made, and why in `causa`.
bool CrearCarpetas(const std::string& ruta, Causa* causa = nullptr);
// What the system said of the last call that failed, in the player's words.
Causa CausaDelUltimoError();
// The shipped settings copied into the player's folder when nothing is
// there yet under that name: whole or not at all, and the copy can be
// written whatever the shipped file's permissions.
void CopiarSiFalta(const std::string& origen, const std::string& destino);
// What the environment says about the player's home.
Entorno EntornoDelJugador();

// Once, before the first write: a write past the system's limit on a
// file's size must fail like a full disk, not end the program.
void PrepararEscrituras();

}  // namespace ruletra::disco
