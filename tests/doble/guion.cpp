// SPDX-License-Identifier: GPL-3.0-or-later
#include "doble/guion.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "board/casilla.h"
#include "movement/dialog.h"
#include "plataforma/texto.h"

namespace ruletra::prueba {

// Callers raise their counter first, so the current box counts: with tope 100 the hundredth box
// ends the run. It aborts rather than throws, so no handler in the game can catch it and go on.
void VentanasGuion::Contar(const std::string& que) {
  if (tope != 0 && (size_t(vistas) >= tope || size_t(modales) >= tope)) {
    std::fprintf(stderr, "\n*** Sin fin: %s\n", que.c_str());
    std::fflush(stderr);
    std::abort();
  }
}

// Answers are looked for in a fixed order: the end of the program, the queue, responder, then siNo
// for a Yes/No box and Aceptar for the rest. A Yes/No box that finds none of them is reported to
// SinGuion and answered No.
Respuesta VentanasGuion::MsgBox(const std::string& texto, Botones botones, Icono icono,
                                const std::string& titulo) {
  ++vistas;
  Contar("cajas sin fin: " + texto);
  if (grabar) cajas.push_back({Caja::Tipo::Mensaje, texto, titulo, botones, icono, {}});
  if (trasCadaEvento) trasCadaEvento();
  // Once the program has ended, queued answers stay in the queue.
  if (terminado) return Respuesta::Terminando;
  if (!respuestas.empty()) {
    const auto r = respuestas.front();
    respuestas.pop_front();
    // Remembered, so that the boxes after this one and Terminando() also see the program as ended.
    if (r == Respuesta::Terminando) terminado = true;
    return r;
  }
  // With grabar off the box is not in cajas, so one is built just for the call.
  if (responder) {
    // An answer that ended the program is told as such, as every toolkit does.
    const auto r = responder(grabar ? cajas.back()
                                    : Caja{Caja::Tipo::Mensaje, texto, titulo, botones, icono, {}});
    return terminado ? Respuesta::Terminando : r;
  }
  if (botones == Botones::SiNo) {
    if (!siNo) {
      SinGuion("caja Sí/No sin respuesta preparada: " + texto);
      return Respuesta::No;
    }
    if (*siNo == Respuesta::Terminando) terminado = true;
    return *siNo;
  }
  return Respuesta::Aceptar;
}

Entrada VentanasGuion::InputBox(const std::string& prompt, const std::string& titulo,
                                const std::string& defecto) {
  ++vistas;
  Contar("cajas sin fin: " + prompt);
  if (grabar) {
    cajas.push_back(
        {Caja::Tipo::Entrada, prompt, titulo, Botones::Aceptar, Icono::Ninguno, defecto});
  }
  // After the end the box comes back cancelled and takes nothing from entradas.
  if (terminado) return {true, true, {}};
  if (entradas.empty()) {
    SinGuion("caja de entrada sin respuesta preparada: " + prompt);
    return {true, false, {}};
  }
  auto e = std::move(entradas.front());
  entradas.pop_front();
  return e;
}

// Queued scripts go before guionSiempre, which plays only when the queue is empty. The window must
// be hidden when the script returns, unless the program has ended.
void VentanasGuion::EjecutarModal(Ventana& ventana) {
  ++modales;
  Contar("ventanas modales sin fin");
  if (guiones.empty() && guionSiempre) {
    guionSiempre(ventana);
  } else if (guiones.empty()) {
    SinGuion("ventana modal sin guion");
  } else {
    // Taken off the queue before it runs: a script may open another modal window, and that one
    // must get the next script, not this one again.
    auto guion = std::move(guiones.front());
    guiones.pop_front();
    guion(ventana);
  }
  if (ventana.Visible && !terminado) SinGuion("el guion dejó la ventana abierta");
  if (trasCadaEvento) trasCadaEvento();
}

// Prompts of input boxes are among them, since cajas keeps both kinds. With grabar off there is
// nothing to return.
std::vector<std::string> VentanasGuion::Textos() const {
  std::vector<std::string> t;
  for (const auto& c : cajas) t.push_back(c.texto);
  return t;
}

// Queued values do not advance the real generator, so once they run out its sequence goes on as if
// they had not been there.
double GeneradorPrueba::Rnd() {
  if (!siguientes.empty()) {
    const double r = siguientes.front();
    siguientes.pop_front();
    return r;
  }
  return real_.Rnd();
}

// Values still queued in siguientes survive a new seed and are given out first.
void GeneradorPrueba::Randomize(int32_t semilla) {
  semillas.push_back(semilla);
  real_.Randomize(semilla);
}

std::string NombreWindows1252(const std::string& utf8) {
#ifdef _WIN32
  return utf8;
#else
  return AWindows1252(utf8);
#endif
}

// A failure to make the folders is not checked by itself: the file then does not open, and the
// stream's state gives false.
bool EscribirFichero(const std::filesystem::path& ruta, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::create_directories(ruta.parent_path(), ec);
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return out.good();
}

// A file that cannot be opened reads as an empty string, just like an empty file; Existe tells the
// two apart.
std::string LeerFichero(const std::filesystem::path& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

#ifndef _WIN32
CarpetaTemporal::CarpetaTemporal() {
  // mkdtemp writes the name it picks over the six X, so it needs a buffer of its own that it may
  // change.
  std::string plantilla = (std::filesystem::temp_directory_path() / "ruletra-XXXXXX").string();
  if (!mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp");
  ruta_ = plantilla;
}
#else
// A new folder of a name no other test takes, made only if it is not there.
CarpetaTemporal::CarpetaTemporal() {
  // Shared by all the folders of this process, so a process numbered 812 makes ruletra-812-0, then
  // ruletra-812-1. The process number keeps test programs running side by side apart.
  static unsigned contador = 0;
  for (int intento = 0; intento < 1000; ++intento) {
    const auto ruta =
        std::filesystem::temp_directory_path() /
        ("ruletra-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(contador++));
    // False means the name is already there, perhaps left by an earlier run, and the next number
    // is tried.
    if (std::filesystem::create_directory(ruta)) {
      ruta_ = Utf8(ruta);
      return;
    }
  }
  throw std::runtime_error("CarpetaTemporal");
}
#endif

#ifndef _WIN32
CarpetaTemporal::~CarpetaTemporal() {
  std::error_code ec;
  // Give back write access first, in case a test took it away.
  std::filesystem::permissions(RutaFs(ruta_), std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  // With an error code it does not throw, which a destructor must not do.
  std::filesystem::remove_all(RutaFs(ruta_), ec);
}
#else
namespace {
// What remove_all does, one entry at a time and never again: on Windows a
// file still open is only marked for deletion, its folder cannot go, and
// remove_all would look at it for ever. A read-only file cannot be removed
// either until the mark is taken off.
void BorrarTodo(const std::filesystem::path& ruta) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The status of the link itself: a link to a folder is removed as a link, and what it points to
  // is left alone.
  if (fs::is_directory(fs::symlink_status(ruta, ec))) {
    // The names are gathered first, so nothing is deleted from a folder while it is still being
    // walked.
    std::vector<fs::path> dentro;
    for (fs::directory_iterator it(ruta, ec), fin; !ec && it != fin; it.increment(ec)) {
      dentro.push_back(it->path());
    }
    for (const auto& d : dentro) BorrarTodo(d);
  }
  fs::permissions(ruta, fs::perms::owner_write, fs::perm_options::add, ec);
  fs::remove(ruta, ec);
}
}  // namespace

CarpetaTemporal::~CarpetaTemporal() { BorrarTodo(RutaFs(ruta_)); }
#endif

void CarpetaTemporal::Escribir(const std::string& relativa, const std::string& bytes) const {
  EscribirFichero(RutaFs(ruta_) / RutaFs(relativa), bytes);
}

std::string CarpetaTemporal::Leer(const std::string& relativa) const {
  return LeerFichero(RutaFs(ruta_) / RutaFs(relativa));
}

bool CarpetaTemporal::Existe(const std::string& relativa) const {
  return std::filesystem::exists(RutaFs(ruta_) / RutaFs(relativa));
}

std::vector<std::string> CarpetaTemporal::Nombres() const {
  std::vector<std::string> nombres;
  for (const auto& e : std::filesystem::directory_iterator(RutaFs(ruta_))) {
    nombres.push_back(Utf8(e.path().filename()));
  }
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

// Each function expects a free name in a folder that exists.
const std::vector<NoFichero> kNoFicheros = {
    {"una carpeta", [](const std::string& r) { std::filesystem::create_directory(RutaFs(r)); }},
#ifndef _WIN32
    {"una tubería (FIFO)", [](const std::string& r) { ::mkfifo(r.c_str(), 0644); }},
    {"un dispositivo",
     [](const std::string& r) { std::filesystem::create_symlink("/dev/zero", r); }},
#endif
};

// Looks only at whether a button is shown, not at whether it is enabled. It returns right after
// the click, since the click may change the buttons it was searching.
bool PulsarValor(Dialog& d, int valor) {
  for (int i = 0; i < Dialog::kBotones; ++i) {
    if (d.Command1[size_t(i)].Visible && d.ValorOpcion[size_t(i)] == valor) {
      d.Command1_Click(i);
      return true;
    }
  }
  return false;
}

// Gives button indices for Command1_Click, not board squares.
std::vector<int> HaciaLaMeta(const Form1& f, const Dialog& d) {
  std::vector<int> buenos;
  if (d.ValorEnDado <= 0) return buenos;
  const int j = f.JugadorActual;
  const auto& e = f.Estado;
  for (int i = 0; i < Dialog::kBotones; ++i) {
    if (!d.Command1[size_t(i)].Visible || !d.Command1[size_t(i)].Enabled) continue;
    const int valor = d.ValorOpcion[size_t(i)];
    // Has to come before the board is read, since the value is used as its index.
    if (valor < 0 || valor >= kNumCasillas) continue;
    const Casilla& c = f.Tablero[size_t(valor)];
    // With six wedges needed, a button to square 0 counts at six but not at five. A wedge square
    // stops counting once the player has the wedge of its theme.
    if ((c.EsQuesito && !e.Quesitos(c.Tema, j)) ||
        (valor == 0 && e.NumQuesitos[size_t(j)] >= e.QuesitosParaGanar)) {
      buenos.push_back(i);
    }
  }
  return buenos;
}

// The last line gets its CR LF too: "a" and "b" give a CR LF b CR LF, where Lineas gives a CR LF
// b.
std::string Fichero(std::initializer_list<std::string> lineas) {
  std::string s;
  for (const auto& l : lineas) s += l + "\r\n";
  return s;
}

std::string LeerDatos(const std::string& relativa) {
  return LeerFichero(RutaFs(std::string(RULETRA_DATOS) + "/" + relativa));
}

std::string Lineas(std::initializer_list<std::string> lineas) {
  std::string s;
  // A flag and not a test for an empty s: with an empty first line followed by "a", s is still
  // empty at the second, and the CR LF between them would be lost.
  bool primera = true;
  for (const auto& l : lineas) {
    if (!primera) s += "\r\n";
    s += l;
    primera = false;
  }
  return s;
}

}  // namespace ruletra::prueba
