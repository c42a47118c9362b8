// Provisional: the files layer for Windows is not written yet. Every
// operation fails as on a disk that holds nothing.
#include "plataforma/carpetas.h"
#include "plataforma/ficheros.h"
#include "plataforma/plataforma.h"

namespace ruletra {

namespace {
// Marked as never returning, so the methods below that have a result can end in this call without
// a return statement.
[[noreturn]] void NoHecho() {
  throw ErrorFichero(ErrorFichero::Tipo::Otro, "sin hacer en Windows");
}
}  // namespace

// Both nested types are complete, though empty, before the defaulted constructor and destructor,
// as a smart pointer member to either would need.
struct Ficheros::Abierto_ {};
struct Ficheros::Contado_ {};
Ficheros::Ficheros() = default;
Ficheros::~Ficheros() = default;
// Reports a missing file with its path, not the general error of NoHecho, so a caller can treat it
// as a file that is absent.
void Ficheros::AbrirLectura(int, const std::string& ruta) {
  throw ErrorFichero(ErrorFichero::Tipo::NoExiste, ruta);
}
void Ficheros::AbrirLecturaPropia(int n, const std::string& ruta) { AbrirLectura(n, ruta); }
void Ficheros::AbrirEscritura(int, const std::string&) { NoHecho(); }
// Closing and discarding do nothing instead of throwing: no opening ever succeeds, so cleanup
// after a failed one stays quiet.
void Ficheros::Cerrar(int) {}
void Ficheros::Descartar(int) {}
void Ficheros::CerrarTodos() {}
bool Ficheros::Abierto(int) const { return false; }
int Ficheros::Libre() const { return 1; }
std::string Ficheros::LeerLinea(int) { NoHecho(); }
std::string Ficheros::LeerLinea(int, size_t, bool&) { NoHecho(); }
std::string_view Ficheros::LeerLineaCruda(int, size_t, bool&, std::string&) { NoHecho(); }
std::string Ficheros::LeerTexto(int) { NoHecho(); }
int16_t Ficheros::LeerEntero(int) { NoHecho(); }
bool Ficheros::LeerBooleano(int) { NoHecho(); }
void Ficheros::EscribirElementos(int, const std::vector<Elemento>&) { NoHecho(); }
// Throws as AbrirLectura does; a result of 0 would look like a file that exists but has no
// matching line.
int64_t Ficheros::ContarLineasQueEmpiezanPor(const std::string& ruta, std::string_view) {
  throw ErrorFichero(ErrorFichero::Tipo::NoExiste, ruta);
}
bool Ficheros::SigueIgual(int, const std::string&) const { return false; }
// True from the start, so a loop that tests for the end before each read never reaches LeerLinea,
// which throws.
bool Ficheros::Eof(int) const { return true; }
int64_t Ficheros::Lof(int) const { return 0; }
bool Ficheros::LeidoComoUtf8(int) const { return false; }
int64_t Ficheros::Posicion(int) const { return 1; }
void Ficheros::FijarPosicion(int, int64_t) { NoHecho(); }
void Ficheros::BorrarTemporalesViejos(const std::string&) const {}
bool Ficheros::ExisteFicheroNormal(const std::string&) const { return false; }
bool Ficheros::ExisteSinSerFichero(const std::string&) const { return false; }
std::vector<std::string> Ficheros::FicherosNormales(const std::string&) const { return {}; }
std::vector<std::string> Ficheros::ListarFicheros(const std::string&, const std::string&) const {
  return {};
}

// An empty folder gives the bare name, not one at the root, and a final slash is not doubled:
// "datos" and "datos/" with "a.txt" both give "datos/a.txt".
std::string Ruta(const std::string& carpeta, const std::string& nombre) {
  if (carpeta.empty() || carpeta.back() == '/') return carpeta + nombre;
  return carpeta + "/" + nombre;
}

std::string CarpetaPrograma() { return "."; }
bool CarpetaEscribible(const std::string&) { return false; }
// The three folders are the program's own and the environment is ignored, so CarpetasDelJuego gets
// "." for each.
Carpetas CarpetasPara(const std::string& programa, const Entorno&) {
  return {programa, programa, programa, true};
}
bool PrepararCarpetaJugador(const Carpetas&) { return true; }
Carpetas CarpetasDelJuego() { return CarpetasPara(CarpetaPrograma(), {}); }
std::string CarpetaModulos() { return CarpetaPrograma(); }

}  // namespace ruletra
