#include "plataforma/carpetas.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "plataforma/ficheros.h"
#include "plataforma/plataforma.h"

// Where an installed game keeps its data and its module, from the folder of
// its executable; the build gives them from the install layout.
#ifndef RULETRA_DATOS_INSTALADOS
#define RULETRA_DATOS_INSTALADOS "../share/games/ruletra"
#endif
#ifndef RULETRA_MODULOS_INSTALADOS
#define RULETRA_MODULOS_INSTALADOS "../lib/games/ruletra"
#endif

namespace ruletra {

namespace fs = std::filesystem;

namespace {

bool EsCarpeta(const std::string& ruta) {
  struct stat st {};
  return ::stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EsFichero(const std::string& ruta) {
  struct stat st {};
  return ::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A portable copy has its packs beside the executable; an installed game
// has them under the share folder of its prefix.
bool Instalado(const std::string& programa) {
  return !EsCarpeta(Ruta(programa, "preguntas")) &&
         EsCarpeta(Ruta(programa, RULETRA_DATOS_INSTALADOS));
}

std::string Normal(const std::string& ruta) { return fs::path(ruta).lexically_normal().string(); }

std::string CarpetaDelJugador(const Entorno& e) {
  // A relative XDG_DATA_HOME is no folder of the player's: ignored, as
  // every desktop program does.
  if (!e.xdgDataHome.empty() && e.xdgDataHome.front() == '/') return Ruta(e.xdgDataHome, "ruletra");
  if (!e.home.empty()) return Ruta(Ruta(e.home, ".local/share"), "ruletra");
  return {};
}

// Every missing folder of the path, each closed to others as the desktop's
// data folders are.
bool CrearCarpetas(const std::string& ruta) {
  fs::path hecho;
  for (const auto& parte : fs::path(ruta)) {
    hecho /= parte;
    if (::mkdir(hecho.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return EsCarpeta(ruta);
}

// The shipped settings in the player's folder, whole or not at all; the
// copy can be written whatever the permissions of the shipped file.
void CopiarAjustes(const std::string& origen, const std::string& destino) {
  struct stat st {};
  if (::lstat(destino.c_str(), &st) == 0 || errno != ENOENT) return;
  if (!EsFichero(origen)) return;
  std::ifstream entrada(origen, std::ios::binary);
  std::stringstream bytes;
  bytes << entrada.rdbuf();
  if (!entrada && !entrada.eof()) return;
  const std::string texto = bytes.str();
  std::string temporal = destino + ".XXXXXX";
  const int fd = ::mkstemp(temporal.data());
  if (fd < 0) return;
  bool bien = ::fchmod(fd, 0644) == 0;
  for (size_t hecho = 0; bien && hecho < texto.size();) {
    const ssize_t n = ::write(fd, texto.data() + hecho, texto.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    bien = n > 0;
    if (bien) hecho += size_t(n);
  }
  bien = ::fsync(fd) == 0 && bien;
  bien = ::close(fd) == 0 && bien;
  if (!bien || ::rename(temporal.c_str(), destino.c_str()) != 0) ::unlink(temporal.c_str());
}

}  // namespace

bool CarpetaEscribible(const std::string& carpeta) {
  struct stat st {};
  if (::stat(carpeta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  std::string prueba = Ruta(carpeta, ".ruletra-escribible-XXXXXX");
  const int fd = ::mkstemp(prueba.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(prueba.c_str());
  return true;
}

Carpetas CarpetasPara(const std::string& programa, const Entorno& entorno) {
  Carpetas c;
  if (Instalado(programa)) {
    c.datos = Normal(Ruta(programa, RULETRA_DATOS_INSTALADOS));
    c.modulos = Normal(Ruta(programa, RULETRA_MODULOS_INSTALADOS));
  } else {
    c.datos = programa;
    c.modulos = programa;
    if (CarpetaEscribible(programa)) {
      c.jugador = programa;
      return c;
    }
  }
  c.jugador = CarpetaDelJugador(entorno);
  c.portatil = false;
  // Without any home the game can only try its own folder.
  if (c.jugador.empty()) {
    c.jugador = c.datos;
    c.portatil = true;
  }
  return c;
}

bool PrepararCarpetaJugador(const Carpetas& c) {
  if (c.portatil) return true;
  if (!CrearCarpetas(Ruta(c.jugador, "preguntas"))) return false;
  CopiarAjustes(Ruta(c.datos, "Ruletra.ini"), Ruta(c.jugador, "Ruletra.ini"));
  return true;
}

Carpetas CarpetasDelJuego() {
  Entorno e;
  if (const char* v = std::getenv("XDG_DATA_HOME")) e.xdgDataHome = v;
  if (const char* v = std::getenv("HOME")) e.home = v;
  if (e.home.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) e.home = pw->pw_dir;
  }
  return CarpetasPara(CarpetaPrograma(), e);
}

std::string CarpetaModulos() {
  const std::string programa = CarpetaPrograma();
  if (Instalado(programa)) return Normal(Ruta(programa, RULETRA_MODULOS_INSTALADOS));
  return programa;
}

}  // namespace ruletra
