#include "fuzz/plataforma_fuzz.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ruletra::fuzz {

namespace fs = std::filesystem;

void Violacion(const std::string& que) {
  std::fprintf(stderr, "\n*** Regla rota: %s\n", que.c_str());
  std::fflush(stderr);
  std::abort();
}

Respuesta VentanasFuzz::MsgBox(const std::string& texto, Botones botones, Icono icono,
                               const std::string& titulo) {
  cajas.push_back({false, texto, titulo, botones, icono, {}});
  EXIGIR(cajas.size() < 10000, "cajas sin fin: " + texto);
  if (terminado) return Respuesta::Terminando;
  if (botones == Botones::SiNo) {
    if (siNo == Respuesta::Terminando) terminado = true;
    return siNo;
  }
  return Respuesta::Aceptar;
}

Entrada VentanasFuzz::InputBox(const std::string& prompt, const std::string& titulo,
                               const std::string& defecto) {
  cajas.push_back({true, prompt, titulo, Botones::Aceptar, Icono::Ninguno, defecto});
  EXIGIR(cajas.size() < 10000, "cajas sin fin: " + prompt);
  if (terminado) return {true, true, {}};
  if (entradas.empty()) return {true, false, {}};
  Entrada e{false, false, entradas.front()};
  entradas.pop_front();
  return e;
}

void VentanasFuzz::EjecutarModal(Ventana& ventana) {
  ++modales;
  EXIGIR(modales < 10000, "ventanas modales sin fin");
  if (guion) guion(ventana);
}

Mundo::Mundo(const std::string& carpeta, uint64_t semilla) : generador(semilla) {
  form = std::make_unique<Form1>(
      Plataforma{ventanas, mediaPlayer1, mp2, reloj, generador, ficheros, carpeta});
}

namespace {

struct Carpeta {
  std::string ruta;
  ~Carpeta() {
    std::error_code ec;
    if (!ruta.empty()) fs::remove_all(ruta, ec);
  }
};

}  // namespace

std::string CarpetaFija(const std::string& nombre) {
  // One per process, so that parallel fuzzing jobs never share a file.
  static Carpeta carpeta;
  std::error_code ec;
  if (carpeta.ruta.empty()) {
    // The fuzzer may end a process without its destructors: the folders of
    // processes that are gone are removed here.
    const std::string prefijo = "ruletra-fuzz-" + nombre + "-";
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path(), ec)) {
      const std::string n = e.path().filename().string();
      if (n.rfind(prefijo, 0) != 0) continue;
      const long pid = std::strtol(n.c_str() + prefijo.size(), nullptr, 10);
      if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) fs::remove_all(e.path(), ec);
    }
    carpeta.ruta = (fs::temp_directory_path() / (prefijo + std::to_string(::getpid()))).string();
    fs::remove_all(carpeta.ruta, ec);
    fs::create_directories(carpeta.ruta);
  }
  for (const auto& e : fs::directory_iterator(carpeta.ruta, ec)) fs::remove_all(e.path(), ec);
  return carpeta.ruta;
}

void EscribirFichero(const std::string& ruta, const uint8_t* datos, size_t largo) {
  fs::create_directories(fs::path(ruta).parent_path());
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(datos), std::streamsize(largo));
  EXIGIR(out.good(), "no se pudo escribir " + ruta);
}

std::string LeerFichero(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace ruletra::fuzz
