#include "plataforma/ficheros.h"

#include <sys/stat.h>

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
  std::string datos;     // the whole file, when read
  bool utf8 = false;     // decoded as UTF-8 rather than Windows-1252
  size_t pos = 0;        // 0-based
  std::FILE* salida = nullptr;
  int64_t escritos = 0;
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

Ficheros::~Ficheros() { CerrarTodos(); }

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
  std::error_code ec;
  if (fs::is_directory(ruta, ec)) Fallo(ErrorFichero::Tipo::Otro, ruta);
  std::FILE* fp = std::fopen(ruta.c_str(), "wb");
  if (!fp) Fallo(ErrorFichero::Tipo::Otro, ruta);
  auto f = std::make_unique<Abierto_>();
  f->escritura = true;
  f->salida = fp;
  abiertos_[n] = std::move(f);
}

void Ficheros::Cerrar(int n) {
  auto it = abiertos_.find(n);
  if (it == abiertos_.end()) return;
  auto f = std::move(it->second);
  abiertos_.erase(it);
  if (f->salida) {
    // A full disk often shows only when the buffer is written out.
    const bool fallo = std::fflush(f->salida) != 0 || std::ferror(f->salida);
    const bool cierre = std::fclose(f->salida) != 0;
    if (fallo || cierre) Fallo(ErrorFichero::Tipo::Otro, "no se pudo escribir el fichero");
  }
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
      linea += AWindows1252(*s);
      linea += '"';
    } else if (auto v = std::get_if<long long>(&e)) {
      linea += std::to_string(*v);
    } else {
      linea += std::get<bool>(e) ? "#TRUE#" : "#FALSE#";
    }
  }
  linea += CRLF;
  if (std::fwrite(linea.data(), 1, linea.size(), f.salida) != linea.size()) {
    Fallo(ErrorFichero::Tipo::Otro, "no se pudo escribir el fichero");
  }
  f.escritos += int64_t(linea.size());
}

bool Ficheros::Eof(int n) const {
  auto& f = Buscar(n);
  return f.escritura ? false : f.pos >= f.datos.size();
}

int64_t Ficheros::Lof(int n) const {
  auto& f = Buscar(n);
  return f.escritura ? f.escritos : int64_t(f.datos.size());
}

int64_t Ficheros::Posicion(int n) const {
  auto& f = Buscar(n);
  return (f.escritura ? f.escritos : int64_t(f.pos)) + 1;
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
