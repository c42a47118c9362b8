#include "doble/doble.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "board/casilla.h"
#include "movement/dialog.h"

namespace ruletra::prueba {

Respuesta VentanasPrueba::MsgBox(const std::string& texto, Botones botones, Icono icono,
                                 const std::string& titulo) {
  cajas.push_back({Caja::Tipo::Mensaje, texto, titulo, botones, icono, {}});
  if (trasCadaEvento) trasCadaEvento();
  if (terminado) return Respuesta::Terminando;
  if (!respuestas.empty()) {
    const auto r = respuestas.front();
    respuestas.pop_front();
    if (r == Respuesta::Terminando) terminado = true;
    return r;
  }
  if (responder) {
    // An answer that ended the program is told as such, as every toolkit does.
    const auto r = responder(cajas.back());
    return terminado ? Respuesta::Terminando : r;
  }
  if (botones == Botones::SiNo) {
    ADD_FAILURE() << "caja Sí/No sin respuesta preparada: " << texto;
    return Respuesta::No;
  }
  return Respuesta::Aceptar;
}

Entrada VentanasPrueba::InputBox(const std::string& prompt, const std::string& titulo,
                                 const std::string& defecto) {
  cajas.push_back({Caja::Tipo::Entrada, prompt, titulo, Botones::Aceptar, Icono::Ninguno, defecto});
  if (terminado) return {true, true, {}};
  if (entradas.empty()) {
    ADD_FAILURE() << "caja de entrada sin respuesta preparada: " << prompt;
    return {true, false, {}};
  }
  auto e = entradas.front();
  entradas.pop_front();
  return e;
}

void VentanasPrueba::EjecutarModal(Ventana& ventana) {
  ++modales;
  if (guiones.empty() && guionSiempre) {
    guionSiempre(ventana);
  } else if (guiones.empty()) {
    ADD_FAILURE() << "ventana modal sin guion";
  } else {
    auto guion = std::move(guiones.front());
    guiones.pop_front();
    guion(ventana);
  }
  if (ventana.Visible && !terminado) {
    ADD_FAILURE() << "el guion dejó la ventana abierta";
  }
  if (trasCadaEvento) trasCadaEvento();
}

std::vector<std::string> VentanasPrueba::Textos() const {
  std::vector<std::string> t;
  for (const auto& c : cajas) t.push_back(c.texto);
  return t;
}

double GeneradorPrueba::Rnd() {
  if (!siguientes.empty()) {
    const double r = siguientes.front();
    siguientes.pop_front();
    return r;
  }
  return real_.Rnd();
}

void GeneradorPrueba::Randomize(int32_t semilla) {
  semillas.push_back(semilla);
  real_.Randomize(semilla);
}

CarpetaTemporal::CarpetaTemporal() {
  std::string plantilla = (std::filesystem::temp_directory_path() / "ruletra-XXXXXX").string();
  if (!mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp");
  ruta_ = plantilla;
}

CarpetaTemporal::~CarpetaTemporal() {
  std::error_code ec;
  // Give back write access first, in case a test took it away.
  std::filesystem::permissions(ruta_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(ruta_, ec);
}

void CarpetaTemporal::Escribir(const std::string& relativa, const std::string& bytes) const {
  const auto p = std::filesystem::path(ruta_) / relativa;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string CarpetaTemporal::Leer(const std::string& relativa) const {
  std::ifstream in(std::filesystem::path(ruta_) / relativa, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool CarpetaTemporal::Existe(const std::string& relativa) const {
  return std::filesystem::exists(std::filesystem::path(ruta_) / relativa);
}

std::vector<std::string> CarpetaTemporal::Nombres() const {
  std::vector<std::string> nombres;
  for (const auto& e : std::filesystem::directory_iterator(ruta_)) {
    nombres.push_back(e.path().filename().string());
  }
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

Juego::Juego() {
  form = std::make_unique<Form1>(
      Plataforma{ventanas, mediaPlayer1, mp2, reloj, generador, ficheros, carpeta.Ruta()});
}

void Juego::Arrancar() { form->Form_Load(); }

const NoFichero kNoFicheros[3] = {
    {"una carpeta", [](const std::string& r) { std::filesystem::create_directory(r); }},
    {"una tubería (FIFO)", [](const std::string& r) { ::mkfifo(r.c_str(), 0644); }},
    {"un dispositivo",
     [](const std::string& r) { std::filesystem::create_symlink("/dev/zero", r); }},
};

bool PulsarValor(Dialog& d, int valor) {
  for (int i = 0; i < Dialog::kBotones; ++i) {
    if (d.Command1[size_t(i)].Visible && d.ValorOpcion[size_t(i)] == valor) {
      d.Command1_Click(i);
      return true;
    }
  }
  return false;
}

std::vector<int> HaciaLaMeta(const Form1& f, const Dialog& d) {
  std::vector<int> buenos;
  if (d.ValorEnDado <= 0) return buenos;
  const int j = f.JugadorActual;
  const auto& e = f.Estado;
  for (int i = 0; i < Dialog::kBotones; ++i) {
    if (!d.Command1[size_t(i)].Visible || !d.Command1[size_t(i)].Enabled) continue;
    const int valor = d.ValorOpcion[size_t(i)];
    if (valor < 0 || valor >= kNumCasillas) continue;
    const Casilla& c = f.Tablero[size_t(valor)];
    if ((c.EsQuesito && !e.Quesitos(c.Tema, j)) ||
        (valor == 0 && e.NumQuesitos[size_t(j)] >= e.QuesitosParaGanar)) {
      buenos.push_back(i);
    }
  }
  return buenos;
}

std::string Fichero(std::initializer_list<std::string> lineas) {
  std::string s;
  for (const auto& l : lineas) s += l + "\r\n";
  return s;
}

std::string LeerDatos(const std::string& relativa) {
  std::ifstream in(std::string(RULETRA_DATOS) + "/" + relativa, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void SinPrivilegios(const std::function<bool()>& prueba) {
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
        std::_Exit(prueba() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

std::string Lineas(std::initializer_list<std::string> lineas) {
  std::string s;
  bool primera = true;
  for (const auto& l : lineas) {
    if (!primera) s += "\r\n";
    s += l;
    primera = false;
  }
  return s;
}

}  // namespace ruletra::prueba
