// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games; the main window's Form1::GuardarPartida, CargarPartida and PedirNombrePartida.
#include <algorithm>
#include <array>
#include <vector>

#include "plataforma/texto.h"
#include "shell/form1.h"
#include "shell/textos.h"
#include "storage/configuracion.h"
#include "storage/mensajes.h"

namespace ruletra {

namespace {

// A saved game is open under this number, and only while it is read or written.
constexpr int kFicheroPartida = 10;

Elemento Entero(int v) { return Elemento{static_cast<long long>(v)}; }

// Why the file could not be written; none when it was.
using Causa = ErrorFichero::Causa;
std::optional<Causa> EscribirPartida(const Form1& f, Ficheros& ficheros, const std::string& ruta) {
  const EstadoJuego& e = f.Estado;
  const int n = kFicheroPartida;
  try {
    ficheros.AbrirEscritura(n, ruta);
    ficheros.EscribirElementos(
        n, {Entero(e.NumJugadores), Entero(e.QuesitosParaGanar), Entero(f.JugadorActual)});
    EscribirCategorias(ficheros, n, e);
    for (int p = 1; p <= e.NumJugadores; ++p) {
      ficheros.EscribirElementos(n, {Entero(f.PosicionFicha[p]), Entero(e.NumQuesitos[p])});
      for (int c = 1; c <= 6; ++c) {
        ficheros.EscribirElementos(n, {Elemento{bool(e.Quesitos(c, p))}, Entero(e.Acertadas(c, p)),
                                       Entero(e.Preguntadas(c, p))});
      }
    }
    ficheros.Cerrar(n);
  } catch (const ErrorFichero& error) {
    ficheros.Descartar(n);
    return error.causa;
  } catch (const std::exception&) {
    ficheros.Descartar(n);
    return Causa::Otra;
  }
  return std::nullopt;
}

// What the save error says: a name the system refuses keeps the old words;
// any other failure says that the game could not be written, and why.
std::string ErrorAlGuardar(std::optional<Causa> causa) {
  const char* motivo = nullptr;
  switch (causa.value_or(Causa::NombreNoValido)) {
    case Causa::NombreNoValido:
      return kErrorGuardar;
    case Causa::SinPermiso:
      motivo = kMotivoSinPermiso;
      break;
    case Causa::SoloLectura:
      motivo = kMotivoSoloLectura;
      break;
    case Causa::DiscoLleno:
      motivo = kMotivoDiscoLleno;
      break;
    case Causa::Protegido:
      motivo = kMotivoProtegido;
      break;
    case Causa::NoEsFichero:
      motivo = kMotivoCarpeta;
      break;
    case Causa::Otra:
      motivo = kMotivoOtro;
      break;
  }
  return std::string(kNoSeEscribioPartida) + motivo + kNoSeEscribioPartidaFin;
}

// Saved games are named without regard to case, as on Windows: the first
// in sorted order of the files whose names differ from it only in case
// (the very name among them: save and load choose the same file however it
// is typed), else the name itself (a new file).
std::string BuscarPartida(const Ficheros& ficheros, const std::string& carpeta,
                          const std::string& ruta) {
  const std::string buscado = MayusculasWindows(ruta.substr(ruta.rfind('/') + 1));
  std::vector<std::string> iguales;
  for (const auto& nombre : ficheros.FicherosNormales(carpeta)) {
    if (MayusculasWindows(DecodificarLinea(nombre)) == buscado) iguales.push_back(nombre);
  }
  if (iguales.empty()) return ruta;
  return Ruta(carpeta, *std::min_element(iguales.begin(), iguales.end()));
}

// What a saved game holds, read apart from the running game.
struct PartidaLeida {
  EstadoJuego estado;
  int16_t JugadorActual = 1;
  std::array<int16_t, 7> PosicionFicha{};
};

bool PartidaValida(const PartidaLeida& l) {
  const EstadoJuego& e = l.estado;
  const int n = e.NumJugadores;
  if (e.QuesitosParaGanar < 0 || e.QuesitosParaGanar > 6) return false;
  if (l.JugadorActual < 1 || l.JugadorActual > n) return false;
  if (!CategoriasValidas(e)) return false;
  for (int p = 1; p <= n; ++p) {
    if (l.PosicionFicha[p] < 0 || l.PosicionFicha[p] > 78) return false;
    int conseguidos = 0;
    for (int c = 1; c <= 6; ++c) {
      if (e.Quesitos(c, p)) ++conseguidos;
      if (e.Acertadas(c, p) < 0 || e.Acertadas(c, p) > e.Preguntadas(c, p)) return false;
    }
    if (e.NumQuesitos[p] != conseguidos) return false;
  }
  return true;
}

// The whole file into `l`; false when it cannot be read or is no game the
// board can hold. The number is free again either way.
bool LeerPartida(Ficheros& ficheros, const std::string& ruta, PartidaLeida& l) {
  const int n = kFicheroPartida;
  EstadoJuego& e = l.estado;
  try {
    ficheros.AbrirLecturaPropia(n, ruta);
    e.NumJugadores = ficheros.LeerEntero(n);
    e.QuesitosParaGanar = ficheros.LeerEntero(n);
    l.JugadorActual = ficheros.LeerEntero(n);
    // The tables are sized by what was just read: it must fit them.
    if (e.NumJugadores < 1 || e.NumJugadores > 6)
      throw ErrorFichero(ErrorFichero::Tipo::Formato, ruta);
    e.DimensionarTablas(e.NumJugadores);
    LeerCategorias(ficheros, n, e);
    for (int p = 1; p <= e.NumJugadores; ++p) {
      l.PosicionFicha[p] = ficheros.LeerEntero(n);
      e.NumQuesitos[p] = ficheros.LeerEntero(n);
      for (int c = 1; c <= 6; ++c) {
        e.Quesitos(c, p) = ficheros.LeerBooleano(n);
        e.Acertadas(c, p) = ficheros.LeerEntero(n);
        e.Preguntadas(c, p) = ficheros.LeerEntero(n);
      }
    }
    ficheros.Cerrar(n);
  } catch (const std::exception&) {
    ficheros.Descartar(n);
    return false;
  }
  return PartidaValida(l);
}

}  // namespace

std::optional<std::string> RutaPartida(const std::string& carpeta, const std::string& tecleado) {
  std::string nombre = Recortar(tecleado);
  // Saved games lie in the program's folder and nowhere else; a name with
  // a leading dot would be hidden here, and a hidden file is never found.
  if (nombre.empty() || nombre[0] == '.' ||
      nombre.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
    return std::nullopt;
  }
  if (nombre.size() < 4 || Mayusculas(nombre.substr(nombre.size() - 4)) != ".SAV") nombre += ".sav";
  return Ruta(carpeta, nombre);
}

// Asks for a game's name, offering the one typed before. False when the
// player cancelled (told in the message area) or the program is ending.
bool Form1::PedirNombrePartida(const char* prompt, const char* titulo, std::string& tecleado) {
  const Entrada e = P.ventanas.InputBox(prompt, titulo, tecleado);
  if (e.terminando) return false;
  if (e.cancelado || Recortar(e.texto).empty()) {
    EscribirTexto1(kCancelado);
    return false;
  }
  tecleado = e.texto;
  return true;
}

void Form1::GuardarPartida() {
  std::string tecleado;
  for (;;) {
    if (!PedirNombrePartida(kPedirNombreGuardar, kTituloGuardar, tecleado)) return;
    const auto ruta = RutaPartida(P.carpeta, tecleado);
    std::string error;
    if (P.sinCarpeta) {
      // Nothing is written among the shipped files.
      error = std::string(kNoSeEscribioPartida) + MotivoSinCarpeta(*P.sinCarpeta) +
              kNoSeEscribioPartidaFin;
    } else {
      // A name that leads out of the folder is refused as the system would.
      const auto causa =
          ruta ? EscribirPartida(*this, P.ficheros, BuscarPartida(P.ficheros, P.carpeta, *ruta))
               : std::optional<Causa>(Causa::NombreNoValido);
      if (!causa) {
        EscribirTexto1(kPartidaGuardada);
        return;
      }
      error = ErrorAlGuardar(causa);
    }
    // Any earlier save of that name is still whole.
    if (P.ventanas.MsgBox(error, Botones::Aceptar, Icono::Ninguno, kTituloPrograma) ==
        Respuesta::Terminando) {
      return;
    }
  }
}

void Form1::CargarPartida() {
  std::string tecleado;
  for (;;) {
    if (!PedirNombrePartida(kPedirNombreCargar, kTituloCargar, tecleado)) return;
    auto ruta = RutaPartida(P.carpeta, tecleado);
    if (ruta) ruta = BuscarPartida(P.ficheros, P.carpeta, *ruta);
    const char* error = nullptr;
    PartidaLeida leida;
    if (ruta && P.ficheros.ExisteSinSerFichero(*ruta)) {
      error = kPartidaNoEsFichero;
    } else if (!ruta || !P.ficheros.ExisteFicheroNormal(*ruta)) {
      error = kPartidaNoEncontrada;
    } else if (!LeerPartida(P.ficheros, *ruta, leida)) {
      // Read apart: nothing of the running game has changed.
      error = kErrorCargar;
    }
    if (error) {
      if (P.ventanas.MsgBox(error, Botones::Aceptar, Icono::Ninguno, kTituloPrograma) ==
          Respuesta::Terminando) {
        return;
      }
      continue;
    }

    EstadoJuego& l = leida.estado;
    const auto ficheroAntes = Estado.FicheroTema;
    const auto numeroAntes = Estado.NumFicheroTema;
    Estado.NumJugadores = l.NumJugadores;
    Estado.QuesitosParaGanar = l.QuesitosParaGanar;
    Estado.FicheroTema = l.FicheroTema;
    Estado.EtiquetaTema = l.EtiquetaTema;
    Estado.NumFicheroTema = l.NumFicheroTema;
    Estado.Quesitos = std::move(l.Quesitos);
    Estado.NumQuesitos = std::move(l.NumQuesitos);
    Estado.Preguntadas = std::move(l.Preguntadas);
    Estado.Acertadas = std::move(l.Acertadas);
    JugadorActual = leida.JugadorActual;
    // The tokens of players beyond the loaded ones stay where they were.
    for (int p = 1; p <= Estado.NumJugadores; ++p) PosicionFicha[p] = leida.PosicionFicha[p];
    // A category that now reads another file starts that file's deck afresh.
    OlvidarMazosCambiados(ficheroAntes, numeroAntes);

    // A roll of the game left behind does not go on in the loaded one.
    tiradaPendiente_ = false;
    PosicionCursor = PosicionFicha[JugadorActual];
    EscribirTexto1(kPartidaCargada + std::to_string(JugadorActual));
    DescribirCasilla();
    PonerTitulo();
    return;
  }
}

}  // namespace ruletra
