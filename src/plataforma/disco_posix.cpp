// SPDX-License-Identifier: GPL-3.0-or-later
// The files on Linux and every POSIX system: paths are bytes, given as they
// are.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "plataforma/disco.h"

namespace ruletra::disco {

namespace fs = std::filesystem;

namespace {

// What the system said, in the words the player is told.
Causa CausaDe(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return Causa::SinPermiso;
    case EROFS:
      return Causa::SoloLectura;
    case ENOSPC:
    case EDQUOT:
    // Reaches here as an error only while SIGXFSZ is ignored, which PrepararEscrituras arranges.
    case EFBIG:
      return Causa::DiscoLleno;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL:
      return Causa::NombreNoValido;
    case EISDIR:
      return Causa::NoEsFichero;
    default:
      return Causa::Otra;
  }
}

Clase ClaseDeModo(mode_t modo) {
  if (S_ISREG(modo)) return Clase::Fichero;
  if (S_ISDIR(modo)) return Clase::Carpeta;
  // Given a mode from lstat, a symbolic link ends here too, whatever it leads to.
  return Clase::Otra;
}

int64_t Nanosegundos(const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

Huella HuellaDeStat(const struct stat& st) {
  return {uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size), Nanosegundos(st.st_mtim),
          Nanosegundos(st.st_ctim)};
}

// write may take only part of what it is given, so the loop goes on from the first byte not yet
// taken. On false, errno is still that of the failed write, and Colocar reads it.
bool EscribirTodo(int fd, std::string_view datos) {
  const char* p = datos.data();
  size_t quedan = datos.size();
  while (quedan > 0) {
    const ssize_t w = ::write(fd, p, quedan);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    quedan -= size_t(w);
  }
  return true;
}

std::string CarpetaDe(const std::string& ruta) {
  const auto carpeta = fs::path(ruta).parent_path().string();
  // A bare name such as "partida.sav" has no parent part; Colocar needs a folder it can open, so
  // the current one stands in.
  return carpeta.empty() ? std::string(".") : carpeta;
}

}  // namespace

Causa CausaDelUltimoError() {
  // A file where a folder of the path should be.
  if (errno == ENOTDIR || errno == EEXIST) return Causa::NoEsFichero;
  // Reads errno as it stands, so call this right after the failure, before another call can change
  // it.
  return CausaDe(errno);
}

Clase ClaseDe(const std::string& ruta, Causa* causa) {
  struct stat st {};
  if (::stat(ruta.c_str(), &st) == 0) return ClaseDeModo(st.st_mode);
  if (errno == ENOENT) return Clase::Ninguna;
  if (causa) *causa = CausaDe(errno);
  return Clase::Ilegible;
}

Clase ClaseSinSeguir(const std::string& ruta) {
  struct stat st {};
  if (::lstat(ruta.c_str(), &st) == 0) return ClaseDeModo(st.st_mode);
  return errno == ENOENT ? Clase::Ninguna : Clase::Ilegible;
}

bool HayAlgo(const std::string& ruta) {
  struct stat st {};
  return ::lstat(ruta.c_str(), &st) == 0;
}

bool HuellaDe(const std::string& ruta, Huella& huella) {
  struct stat st {};
  if (::stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  huella = HuellaDeStat(st);
  return true;
}

bool Protegido(const std::string& ruta, Causa& causa) {
  if (::access(ruta.c_str(), W_OK) == 0) return false;
  causa = errno == EROFS ? Causa::SoloLectura : Causa::Protegido;
  return true;
}

std::vector<std::string> Nombres(const std::string& carpeta) {
  std::vector<std::string> nombres;
  std::error_code ec;
  // With the error code given, nothing is thrown for a folder that cannot be read: the loop ends
  // and the names gathered so far are returned.
  for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
    nombres.push_back(it->path().filename().string());
  }
  return nombres;
}

bool Borrar(const std::string& ruta) { return ::unlink(ruta.c_str()) == 0; }

uint64_t ProcesoActual() { return uint64_t(::getpid()); }

// Signal 0 delivers nothing and only asks whether the process exists. The range check comes first
// because kill takes 0 as the caller's whole process group, and a larger number would not fit
// pid_t.
bool ProcesoVivo(uint64_t proceso) {
  // No process the system could name: left alone, as one still running.
  if (proceso == 0 || proceso > uint64_t(INT_MAX)) return true;
  // Not ours to signal counts as alive.
  return ::kill(pid_t(proceso), 0) == 0 || errno != ESRCH;
}

bool Entrada::Abrir(const std::string& ruta) {
  Cerrar();
  // O_NONBLOCK lets the open of a FIFO return without a writer. The type is then checked on the
  // descriptor, not the path, so the file examined is the one opened even if the name changes
  // hands in between.
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
    ::close(fd);
    return false;
  }
  descriptor_ = fd;
  abierta_ = true;
  huella_ = HuellaDeStat(st);
  return true;
}

void Entrada::Cerrar() noexcept {
  if (abierta_) ::close(int(descriptor_));
  abierta_ = false;
  descriptor_ = -1;
}

bool Entrada::Leer(char* destino, size_t bytes, uint64_t desde) {
  if (!abierta_) return false;
  size_t hechos = 0;
  while (hechos < bytes) {
    // pread takes its position from the call, so reads do not depend on the order of earlier ones.
    const ssize_t r =
        ::pread(int(descriptor_), destino + hechos, bytes - hechos, off_t(desde + hechos));
    if (r < 0 && errno == EINTR) continue;
    // Zero means the file ended early: asking 100 bytes at 50 of a 120-byte file gets 70, then 0,
    // and fails.
    if (r <= 0) return false;
    hechos += size_t(r);
  }
  return true;
}

Nuevo::Resultado Nuevo::Crear(const std::string& ruta, Causa& causa) {
  Descartar();
  // O_EXCL makes the check and the creation one step, so two processes cannot both get the same
  // name.
  const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return Resultado::Existe;
    causa = CausaDe(errno);
    return Resultado::Fallo;
  }
  descriptor_ = fd;
  creado_ = true;
  ruta_ = ruta;
  return Resultado::Hecho;
}

bool Nuevo::Colocar(std::string_view bytes, const std::string& destino, Causa& causa) {
  if (!creado_ || descriptor_ < 0) {
    causa = Causa::Otra;
    return false;
  }
  const int fd = int(descriptor_);
  int error = 0;
  // The bytes must be on the disk before the rename, or a power cut could leave the destination's
  // name on an incomplete file.
  bool bien = EscribirTodo(fd, bytes) && ::fsync(fd) == 0;
  // Kept now, because the calls that follow may overwrite errno.
  if (!bien) error = errno;
  struct stat st {};
  if (bien && ::stat(destino.c_str(), &st) == 0) {
    ::fchmod(fd, st.st_mode & 07777);  // the replaced file's permissions stay
  }
  // Forgotten before the close, even one that fails, so that Descartar does not close the same
  // number again.
  descriptor_ = -1;
  if (::close(fd) != 0 && bien) {
    bien = false;
    error = errno;
  }
  if (bien && ::rename(ruta_.c_str(), destino.c_str()) != 0) {
    bien = false;
    error = errno;
  }
  if (!bien) {
    Descartar();
    causa = CausaDe(error);
    return false;
  }
  // After the rename the temporary name is no longer ours; with this still set, the destructor
  // would unlink whatever had taken it.
  creado_ = false;
  ruta_.clear();
  // So that the new name itself survives a power cut.
  const int carpeta = ::open(CarpetaDe(destino).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The file is already in place, so a folder that cannot be opened or synced does not turn the
  // result into a failure.
  if (carpeta >= 0) {
    ::fsync(carpeta);
    ::close(carpeta);
  }
  return true;
}

void Nuevo::Descartar() noexcept {
  if (descriptor_ >= 0) ::close(int(descriptor_));
  descriptor_ = -1;
  // Only a file this object made is removed, never one that made Crear answer Existe.
  if (creado_) ::unlink(ruta_.c_str());
  creado_ = false;
  ruta_.clear();
}

void PrepararEscrituras() {
  // A write past the limit on a file's size then fails like a full disk
  // instead of killing the program in the middle of a save.
  static const bool ignorada = [] {
    struct sigaction ignorar {};
    ignorar.sa_handler = SIG_IGN;
    sigemptyset(&ignorar.sa_mask);
    return ::sigaction(SIGXFSZ, &ignorar, nullptr) == 0;
  }();
  (void)ignorada;
}

}  // namespace ruletra::disco
