// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/plataforma_fuzz.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace ruletra::fuzz {

namespace fs = std::filesystem;

// Gives fuzz targets a game to drive, an empty folder for its files and a stop on a broken rule.
// CarpetaFija yields the folder, EscribirFichero puts input bytes in it, and Mundo builds a Form1
// over that path. A failed write goes through EXIGIR to Violacion.
void Violacion(const std::string& que) {
  std::fprintf(stderr, "\n*** Regla rota: %s\n", que.c_str());
  std::fflush(stderr);
  std::abort();
}

Mundo::Mundo(const std::string& carpeta, uint64_t semilla) : generador(semilla) {
  ventanas.tope = 10000;
  // Built once the members it is handed exist; declared last in Mundo, it is destroyed before
  // them.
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
  // nombre counts only until the folder is made; later calls return the same one.
  if (carpeta.ruta.empty()) {
    // The fuzzer may end a process without its destructors: the folders of
    // processes that are gone are removed here.
    const std::string prefijo = "ruletra-fuzz-" + nombre + "-";
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path(), ec)) {
      const std::string n = e.path().filename().string();
      if (n.rfind(prefijo, 0) != 0) continue;
      const long pid = std::strtol(n.c_str() + prefijo.size(), nullptr, 10);
      // Signal 0 only probes: ESRCH means the process is gone, while EPERM means it lives and its
      // folder stays.
      if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) fs::remove_all(e.path(), ec);
    }
    carpeta.ruta = (fs::temp_directory_path() / (prefijo + std::to_string(::getpid()))).string();
    // An ended process with this same pid may have left files here.
    fs::remove_all(carpeta.ruta, ec);
    fs::create_directories(carpeta.ruta);
  }
  for (const auto& e : fs::directory_iterator(carpeta.ruta, ec)) fs::remove_all(e.path(), ec);
  return carpeta.ruta;
}

void EscribirFichero(const std::string& ruta, const uint8_t* datos, size_t largo) {
  EXIGIR(prueba::EscribirFichero(ruta, {reinterpret_cast<const char*>(datos), largo}),
         "no se pudo escribir " + ruta);
}

}  // namespace ruletra::fuzz
