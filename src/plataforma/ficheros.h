// SPDX-License-Identifier: GPL-3.0-or-later
// Numbered sequential files on the real file system. Files are named by
// small numbers while open; a read position is the 1-based byte position of
// the raw file. Texts come and go as UTF-8; on disk they are Windows-1252,
// except that a file saved as UTF-8 is read as UTF-8.
//
// Writing never damages the file it replaces: what is written goes to a
// hidden temporary file in the same folder, and only a successful Cerrar
// puts it in the place of the old one. A failure, or Descartar, leaves the
// old file as it was and no temporary file behind.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ruletra {

class ErrorFichero : public std::runtime_error {
 public:
  enum class Tipo { NoExiste, FinDeFichero, Formato, Otro };
  // Why a file could not be written, as far as the player can act on it.
  enum class Causa {
    Otra,
    NombreNoValido,
    SinPermiso,
    SoloLectura,
    DiscoLleno,
    Protegido,
    NoEsFichero
  };
  ErrorFichero(Tipo tipo, const std::string& que, Causa causa = Causa::Otra)
      : std::runtime_error(que), tipo(tipo), causa(causa) {}
  Tipo tipo;
  Causa causa;
};

// One item of a written line: a text (quoted), an integer or a truth value.
using Elemento = std::variant<std::string, long long, bool>;

class Ficheros {
 public:
  static constexpr int kMaxNumero = 511;

  Ficheros();
  ~Ficheros();
  Ficheros(const Ficheros&) = delete;
  Ficheros& operator=(const Ficheros&) = delete;

  // Every operation on a number throws ErrorFichero on failure.
  void AbrirLectura(int n, const std::string& ruta);
  // The same for a file the game writes itself (the settings, a saved
  // game): read as UTF-8 when it starts with the UTF-8 mark or is valid
  // UTF-8 with a character beyond ASCII (an editor's UTF-8 without the
  // mark, "Matemáticas π"). The game writes a text whose Windows-1252
  // bytes would read so with the mark, so it comes back as it was written.
  void AbrirLecturaPropia(int n, const std::string& ruta);
  // Fails at once when the folder takes no new file or the file there is
  // protected against writing.
  void AbrirEscritura(int n, const std::string& ruta);
  // Frees the number. A file open for writing replaces the old one here; if
  // that fails the number is freed all the same, the old file is kept and
  // ErrorFichero is thrown.
  void Cerrar(int n);
  // Frees the number; what was written is thrown away. Never fails.
  void Descartar(int n);
  void CerrarTodos();
  bool Abierto(int n) const;
  // The lowest number not in use.
  int Libre() const;

  // The next line without its end (CR LF, a lone CR or a lone LF).
  std::string LeerLinea(int n);
  // The same, but only the first `maximo` bytes of a longer line are
  // decoded (the rest is still passed over): a line of megabytes costs no
  // more than a short one. `cortada` tells whether the line was longer.
  std::string LeerLinea(int n, size_t maximo, bool& cortada);
  // The same line's bytes as the file holds them, not decoded: a view that
  // lasts until the next read, into `apoyo` when the line runs past what is
  // in memory. For a reader that only measures lines, as the checker does.
  std::string_view LeerLineaCruda(int n, size_t maximo, bool& cortada, std::string& apoyo);
  // The bytes of the file open for reading from its read position on, as
  // many as are in memory, but at least `minimo` when the file has them and
  // they fit in the reading window: a view that lasts until the next read,
  // empty at the end. The read position stays; a reader that walks many
  // lines at once moves it with FijarPosicion.
  std::string_view VerDesde(int n, size_t minimo);
  // The next item, read by the item rules of the settings and saved games.
  std::string LeerTexto(int n);
  int16_t LeerEntero(int n);
  bool LeerBooleano(int n);
  // One line of items separated by commas, ended by CR LF. A double quote
  // inside a text could not be read back, so it is left out. The file is
  // Windows-1252; when that could not hold its texts, or would read back
  // as other text, it is written as UTF-8 with the mark instead.
  void EscribirElementos(int n, const std::vector<Elemento>& elementos);
  // UTF-8 text as it is, line ends included, in the file's encoding as
  // EscribirElementos chooses it: for a file other than the game's own.
  void EscribirTexto(int n, std::string_view texto);

  // The lines of the file at `ruta` whose text, as LeerLinea gives it from a
  // fresh opening, starts with `inicio` (ASCII letters in either case). The
  // file is read in pieces and nothing of it is kept: counting the
  // questions of a big pack costs about what reading it from the disk cache
  // costs. Fails like AbrirLectura.
  int64_t ContarLineasQueEmpiezanPor(const std::string& ruta, std::string_view inicio);
  // Whether the file open for reading under this number is the one at
  // `ruta` and is still, on disk, what was read: going back to its top then
  // gives the very bytes a new opening would read. False whenever that
  // cannot be told for sure (a file written in the instant it was read).
  bool SigueIgual(int n, const std::string& ruta) const;

  bool Eof(int n) const;
  int64_t Lof(int n) const;
  // Whether the file open for reading under this number is decoded as UTF-8.
  bool LeidoComoUtf8(int n) const;
  int64_t Posicion(int n) const;                // next byte to read or write, from 1
  void FijarPosicion(int n, int64_t posicion);  // from 1

  // Removes from the folder the hidden temporary files (".ruletra-PID-N.tmp")
  // left by a run of the game that was killed while saving: only files of
  // that very pattern, and only of a process that no longer runs.
  void BorrarTemporalesViejos(const std::string& carpeta) const;

  // An ordinary file: not a folder, not hidden, not a name the system refuses.
  // Here and wherever a file is read, a name that is not on the disk as
  // written (UTF-8) is also looked for in Windows-1252, as a pack copied
  // from Windows has it.
  bool ExisteFicheroNormal(const std::string& ruta) const;
  // Something is there under that name, but no ordinary file: a folder, a
  // FIFO, a device, a socket. A player is told it cannot be used, not that
  // it is missing.
  bool ExisteSinSerFichero(const std::string& ruta) const;
  // The names, as on the disk, of the ordinary files in a folder.
  std::vector<std::string> FicherosNormales(const std::string& carpeta) const;
  // Base names of the ordinary files in a folder with that extension
  // (".tgf"), in no particular order.
  std::vector<std::string> ListarFicheros(const std::string& carpeta,
                                          const std::string& extension) const;

 private:
  struct Abierto_;
  Abierto_& Buscar(int n) const;
  std::string ElementoCrudo(Abierto_& f, bool& entrecomillado);
  void Soltar(Abierto_& f) noexcept;
  std::map<int, std::unique_ptr<Abierto_>> abiertos_;
  // The file last looked up: a reader asks for the same one line after line.
  mutable int ultimoNumero_ = 0;
  mutable Abierto_* ultimo_ = nullptr;
  struct Contado_;
  std::unique_ptr<Contado_> contado_;
};

#ifndef _WIN32
// Opens a regular file for reading without ever waiting (a FIFO or a
// device in its place is refused, not waited on); the descriptor, or -1.
int AbrirFicheroNormal(const std::string& ruta);

// Whether the shared object at `ruta` is a regular file holding everything
// its own ELF headers say it holds: loading one cut short kills the
// program with SIGBUS the moment a missing page is touched.
bool ModuloCompleto(const std::string& ruta);
#endif

// Joins a folder and names with the system's separator.
std::string Ruta(const std::string& carpeta, const std::string& nombre);

}  // namespace ruletra
