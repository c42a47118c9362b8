#include "plataforma/ficheros.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "plataforma/texto.h"

namespace ruletra {

namespace fs = std::filesystem;

struct Ficheros::Abierto_ {
  bool escritura = false;
  std::string datos;     // the whole file when read; what is written so far
  bool utf8 = false;     // decoded as UTF-8 rather than Windows-1252
  size_t pos = 0;        // 0-based
  int salida = -1;       // the temporary file, while writing
  std::string temporal;  // its name
  std::string destino;   // the file it replaces on closing
};

namespace {

[[noreturn]] void Fallo(ErrorFichero::Tipo t, const std::string& que) { throw ErrorFichero(t, que); }

// Many editors save UTF-8 now: a file with the byte-order mark, or valid
// UTF-8 holding at least one multi-byte character, is read as UTF-8.
bool EsFicheroUtf8(std::string_view d) {
  if (d.substr(0, 3) == "\xEF\xBB\xBF") return true;
  bool alto = false;
  for (char c : d) {
    if (uint8_t(c) >= 0x80) {
      alto = true;
      break;
    }
  }
  return alto && EsUtf8Valido(d);
}

std::string Decodificar(bool utf8, std::string_view bytes) {
  if (!utf8) return DesdeWindows1252(bytes);
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return std::string(bytes);
}

bool EsFinDeLinea(char c) { return c == '\r' || c == '\n'; }

std::string CarpetaDe(const std::string& ruta) {
  const auto carpeta = fs::path(ruta).parent_path().string();
  return carpeta.empty() ? std::string(".") : carpeta;
}

// A hidden name, so that no lookup of the game ever takes it for a question
// file or a saved game; short, so that it fits wherever the real name fits.
int CrearTemporal(const std::string& carpeta, std::string& nombre) {
  static std::atomic<unsigned> contador{0};
  for (int intento = 0; intento < 100; ++intento) {
    nombre = Ruta(carpeta, ".ruletra-" + std::to_string(::getpid()) + "-" +
                               std::to_string(contador++) + ".tmp");
    const int fd = ::open(nombre.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool EscribirTodo(int fd, const std::string& datos) {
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

// Moves past one line end (CR LF, CR or LF) at pos, if there is one.
void SaltarFinDeLinea(const std::string& d, size_t& pos) {
  if (pos < d.size() && d[pos] == '\r') {
    ++pos;
    if (pos < d.size() && d[pos] == '\n') ++pos;
  } else if (pos < d.size() && d[pos] == '\n') {
    ++pos;
  }
}

}  // namespace

Ficheros::Ficheros() = default;

Ficheros::~Ficheros() {
  // A file still open for writing was never finished: it replaces nothing.
  while (!abiertos_.empty()) Descartar(abiertos_.begin()->first);
}

Ficheros::Abierto_& Ficheros::Buscar(int n) const {
  auto it = abiertos_.find(n);
  if (it == abiertos_.end()) Fallo(ErrorFichero::Tipo::Otro, "número de fichero no abierto");
  return *it->second;
}

void Ficheros::AbrirLectura(int n, const std::string& ruta) {
  if (n < 1 || n > kMaxNumero) Fallo(ErrorFichero::Tipo::Otro, "número de fichero no válido");
  if (abiertos_.count(n)) Fallo(ErrorFichero::Tipo::Otro, "número de fichero en uso");
  if (!ExisteFicheroNormal(ruta)) Fallo(ErrorFichero::Tipo::NoExiste, ruta);
  std::ifstream in(ruta, std::ios::binary);
  if (!in) Fallo(ErrorFichero::Tipo::Otro, ruta);
  auto f = std::make_unique<Abierto_>();
  in.seekg(0, std::ios::end);
  const auto largo = in.tellg();
  if (largo < 0) Fallo(ErrorFichero::Tipo::Otro, ruta);
  in.seekg(0, std::ios::beg);
  f->datos.resize(size_t(largo));
  if (largo > 0 && !in.read(f->datos.data(), largo)) Fallo(ErrorFichero::Tipo::Otro, ruta);
  f->utf8 = EsFicheroUtf8(f->datos);
  abiertos_[n] = std::move(f);
}

void Ficheros::AbrirEscritura(int n, const std::string& ruta) {
  if (n < 1 || n > kMaxNumero) Fallo(ErrorFichero::Tipo::Otro, "número de fichero no válido");
  if (abiertos_.count(n)) Fallo(ErrorFichero::Tipo::Otro, "número de fichero en uso");
  if (ruta.empty()) Fallo(ErrorFichero::Tipo::Otro, "nombre vacío");
  struct stat st{};
  if (::stat(ruta.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) Fallo(ErrorFichero::Tipo::Otro, ruta);
    // A file its owner protected against writing is not replaced behind
    // their back.
    if (::access(ruta.c_str(), W_OK) != 0) Fallo(ErrorFichero::Tipo::Otro, ruta);
  } else if (errno != ENOENT) {
    Fallo(ErrorFichero::Tipo::Otro, ruta);
  }
  auto f = std::make_unique<Abierto_>();
  f->escritura = true;
  f->destino = ruta;
  f->salida = CrearTemporal(CarpetaDe(ruta), f->temporal);
  if (f->salida < 0) Fallo(ErrorFichero::Tipo::Otro, ruta);
  abiertos_[n] = std::move(f);
}

void Ficheros::Soltar(Abierto_& f) noexcept {
  if (f.salida >= 0) {
    ::close(f.salida);
    f.salida = -1;
  }
  if (!f.temporal.empty()) {
    ::unlink(f.temporal.c_str());
    f.temporal.clear();
  }
}

void Ficheros::Cerrar(int n) {
  auto it = abiertos_.find(n);
  if (it == abiertos_.end()) return;
  auto f = std::move(it->second);
  abiertos_.erase(it);
  if (!f->escritura) return;

  // Everything on the disk first, then the new file takes the old one's
  // place in one step: a full disk or a crash leaves the old one whole.
  bool bien = EscribirTodo(f->salida, f->datos) && ::fsync(f->salida) == 0;
  struct stat st{};
  if (bien && ::stat(f->destino.c_str(), &st) == 0) {
    ::fchmod(f->salida, st.st_mode & 07777);  // the replaced file's permissions stay
  }
  const int fd = f->salida;
  f->salida = -1;
  if (::close(fd) != 0) bien = false;
  if (bien && ::rename(f->temporal.c_str(), f->destino.c_str()) != 0) bien = false;
  if (!bien) {
    Soltar(*f);
    Fallo(ErrorFichero::Tipo::Otro, "no se pudo escribir el fichero");
  }
  f->temporal.clear();
  // So that the new name itself survives a power cut.
  const int carpeta = ::open(CarpetaDe(f->destino).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (carpeta >= 0) {
    ::fsync(carpeta);
    ::close(carpeta);
  }
}

void Ficheros::Descartar(int n) {
  auto it = abiertos_.find(n);
  if (it == abiertos_.end()) return;
  Soltar(*it->second);
  abiertos_.erase(it);
}

void Ficheros::CerrarTodos() {
  while (!abiertos_.empty()) {
    try {
      Cerrar(abiertos_.begin()->first);
    } catch (const ErrorFichero&) {
    }
  }
}

bool Ficheros::Abierto(int n) const { return abiertos_.count(n) != 0; }

int Ficheros::Libre() const {
  for (int n = 1; n <= kMaxNumero; ++n) {
    if (!abiertos_.count(n)) return n;
  }
  Fallo(ErrorFichero::Tipo::Otro, "demasiados ficheros abiertos");
}

std::string Ficheros::LeerLinea(int n) {
  auto& f = Buscar(n);
  if (f.escritura) Fallo(ErrorFichero::Tipo::Otro, "fichero abierto para escribir");
  if (f.pos >= f.datos.size()) Fallo(ErrorFichero::Tipo::FinDeFichero, "fin de fichero");
  const size_t inicio = f.pos;
  size_t fin = inicio;
  const auto& d = f.datos;
  while (fin < d.size() && !EsFinDeLinea(d[fin])) ++fin;
  f.pos = fin;
  SaltarFinDeLinea(d, f.pos);
  return Decodificar(f.utf8, std::string_view(d).substr(inicio, fin - inicio));
}

std::string Ficheros::ElementoCrudo(Abierto_& f, bool& entrecomillado) {
  if (f.escritura) Fallo(ErrorFichero::Tipo::Otro, "fichero abierto para escribir");
  const auto& d = f.datos;
  while (f.pos < d.size() && d[f.pos] == ' ') ++f.pos;
  if (f.pos >= d.size()) Fallo(ErrorFichero::Tipo::FinDeFichero, "fin de fichero");
  entrecomillado = d[f.pos] == '"';
  std::string_view valor;
  if (entrecomillado) {
    const size_t inicio = ++f.pos;
    size_t fin = d.find('"', inicio);
    if (fin == std::string::npos) fin = d.size();
    valor = std::string_view(d).substr(inicio, fin - inicio);
    f.pos = fin < d.size() ? fin + 1 : fin;
    // Past the next comma or line end.
    while (f.pos < d.size() && d[f.pos] != ',' && !EsFinDeLinea(d[f.pos])) ++f.pos;
    if (f.pos < d.size() && d[f.pos] == ',') {
      ++f.pos;
    } else {
      SaltarFinDeLinea(d, f.pos);
    }
  } else {
    const size_t inicio = f.pos;
    size_t fin = inicio;
    while (fin < d.size() && d[fin] != ',' && !EsFinDeLinea(d[fin])) ++fin;
    valor = std::string_view(d).substr(inicio, fin - inicio);
    f.pos = fin;
    if (f.pos < d.size() && d[f.pos] == ',') {
      ++f.pos;
    } else {
      SaltarFinDeLinea(d, f.pos);
    }
  }
  return Decodificar(f.utf8, valor);
}

std::string Ficheros::LeerTexto(int n) {
  bool comillas;
  auto s = ElementoCrudo(Buscar(n), comillas);
  return comillas ? s : Recortar(s);
}

int16_t Ficheros::LeerEntero(int n) {
  bool comillas;
  const auto s = Recortar(ElementoCrudo(Buscar(n), comillas));
  int valor = 0;
  const char* a = s.data();
  const char* b = s.data() + s.size();
  if (a != b && *a == '+') ++a;
  const auto r = std::from_chars(a, b, valor);
  if (s.empty() || r.ec != std::errc() || r.ptr != b || valor < INT16_MIN || valor > INT16_MAX) {
    Fallo(ErrorFichero::Tipo::Formato, "se esperaba un número");
  }
  return int16_t(valor);
}

bool Ficheros::LeerBooleano(int n) {
  bool comillas;
  const auto s = Mayusculas(Recortar(ElementoCrudo(Buscar(n), comillas)));
  if (s == "#TRUE#") return true;
  if (s == "#FALSE#") return false;
  Fallo(ErrorFichero::Tipo::Formato, "se esperaba #TRUE# o #FALSE#");
}

void Ficheros::EscribirElementos(int n, const std::vector<Elemento>& elementos) {
  auto& f = Buscar(n);
  if (!f.escritura) Fallo(ErrorFichero::Tipo::Otro, "fichero abierto para leer");
  std::string linea;
  for (size_t i = 0; i < elementos.size(); ++i) {
    if (i) linea += ',';
    const auto& e = elementos[i];
    if (auto s = std::get_if<std::string>(&e)) {
      linea += '"';
      for (char c : AWindows1252(*s)) {
        if (c != '"') linea += c;
      }
      linea += '"';
    } else if (auto v = std::get_if<long long>(&e)) {
      linea += std::to_string(*v);
    } else {
      linea += std::get<bool>(e) ? "#TRUE#" : "#FALSE#";
    }
  }
  linea += CRLF;
  // Kept until Cerrar: the lines a game writes are few and short.
  f.datos += linea;
}

bool Ficheros::Eof(int n) const {
  auto& f = Buscar(n);
  return f.escritura ? false : f.pos >= f.datos.size();
}

int64_t Ficheros::Lof(int n) const {
  auto& f = Buscar(n);
  return int64_t(f.datos.size());
}

int64_t Ficheros::Posicion(int n) const {
  auto& f = Buscar(n);
  return (f.escritura ? int64_t(f.datos.size()) : int64_t(f.pos)) + 1;
}

void Ficheros::FijarPosicion(int n, int64_t posicion) {
  auto& f = Buscar(n);
  if (f.escritura || posicion < 1) Fallo(ErrorFichero::Tipo::Otro, "posición no válida");
  f.pos = size_t(std::min<int64_t>(posicion - 1, int64_t(f.datos.size())));
}

bool Ficheros::ExisteFicheroNormal(const std::string& ruta) const {
  if (ruta.empty()) return false;
  const auto nombre = fs::path(ruta).filename().string();
  if (nombre.empty() || nombre[0] == '.') return false;  // hidden on this system
  struct stat st{};
  if (::stat(ruta.c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode);
}

std::vector<std::string> Ficheros::ListarFicheros(const std::string& carpeta,
                                                  const std::string& extension) const {
  std::vector<std::string> nombres;
  std::error_code ec;
  for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
    const auto& p = it->path();
    const auto nombre = p.filename().string();
    if (nombre.size() <= extension.size()) continue;
    // Exact case: the game opens the file by its base name and this extension.
    if (nombre.compare(nombre.size() - extension.size(), extension.size(), extension) != 0) continue;
    if (!ExisteFicheroNormal(p.string())) continue;
    nombres.push_back(DecodificarLinea(nombre.substr(0, nombre.size() - extension.size())));
  }
  return nombres;
}

std::string Ruta(const std::string& carpeta, const std::string& nombre) {
  if (carpeta.empty() || carpeta.back() == '/') return carpeta + nombre;
  return carpeta + "/" + nombre;
}

}  // namespace ruletra
