// SPDX-License-Identifier: GPL-3.0-or-later
// The program's folder and the player's on Linux: /proc/self/exe, the
// environment, folders closed to others.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "plataforma/carpetas.h"
#include "plataforma/disco.h"
#include "plataforma/ficheros.h"
#include "plataforma/plataforma.h"

namespace ruletra {

namespace fs = std::filesystem;

std::string CarpetaPrograma() {
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  // Without a readable link the working directory stands in; the error code overload keeps a
  // second failure from throwing and gives an empty path.
  if (ec) return fs::current_path(ec).string();
  return exe.parent_path().string();
}

bool CarpetaEscribible(const std::string& carpeta) {
  struct stat st {};
  if (::stat(carpeta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  std::string prueba = Ruta(carpeta, ".ruletra-escribible-XXXXXX");
  // mkstemp writes the name it picked over the X's in prueba, so the unlink below removes that
  // very file.
  const int fd = ::mkstemp(prueba.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(prueba.c_str());
  return true;
}

namespace disco {

bool CrearCarpetas(const std::string& ruta, Causa* causa) {
  fs::path hecho;
  for (const auto& parte : fs::path(ruta)) {
    hecho /= parte;
    // For "/home/ana" this tries "/", "/home" and "/home/ana" in turn. Folders already there give
    // EEXIST and keep their permissions; only new ones get 0700.
    if (::mkdir(hecho.c_str(), 0700) != 0 && errno != EEXIST) {
      if (causa) *causa = CausaDelUltimoError();
      return false;
    }
  }
  // EEXIST is also what mkdir reports for a plain file, so the finished path must still prove to
  // be a folder.
  if (ClaseDe(ruta) == Clase::Carpeta) return true;
  if (causa) *causa = Causa::NoEsFichero;
  return false;
}

void CopiarSiFalta(const std::string& origen, const std::string& destino) {
  struct stat st {};
  // lstat does not follow links, so even a dangling link at destino counts as present and is left
  // alone.
  if (::lstat(destino.c_str(), &st) == 0 || errno != ENOENT) return;
  if (ClaseDe(origen) != Clase::Fichero) return;
  std::ifstream entrada(origen, std::ios::binary);
  std::stringstream bytes;
  bytes << entrada.rdbuf();
  if (!entrada && !entrada.eof()) return;
  const std::string texto = bytes.str();
  // The temporary lies beside destino, so rename stays within one file system and destino appears
  // whole or not at all.
  std::string temporal = destino + ".XXXXXX";
  const int fd = ::mkstemp(temporal.data());
  if (fd < 0) return;
  bool bien = ::fchmod(fd, 0644) == 0;
  for (size_t hecho = 0; bien && hecho < texto.size();) {
    // A write may take only part: if 4 of 10 bytes go out, the next pass sends the other 6.
    const ssize_t n = ::write(fd, texto.data() + hecho, texto.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    bien = n > 0;
    if (bien) hecho += size_t(n);
  }
  // The call stands before bien so that it runs, and the descriptor below is closed, even after a
  // failed write.
  bien = ::fsync(fd) == 0 && bien;
  bien = ::close(fd) == 0 && bien;
  if (!bien || ::rename(temporal.c_str(), destino.c_str()) != 0) ::unlink(temporal.c_str());
}

Entorno EntornoDelJugador() {
  Entorno e;
  if (const char* v = std::getenv("XDG_DATA_HOME")) e.xdgDataHome = v;
  if (const char* v = std::getenv("HOME")) e.home = v;
  // A relative HOME would put the player's files under whatever folder
  // the game was started in.
  if (e.home.empty() || e.home.front() != '/') {
    e.home.clear();
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
      e.home = pw->pw_dir;
    }
  }
  return e;
}

}  // namespace disco

}  // namespace ruletra
