// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file; the main window's Form1::LeerConfiguracion and Form1::GuardarConfiguracion.
#include "storage/configuracion.h"

#include "plataforma/texto.h"
#include "shell/form1.h"
#include "shell/textos.h"
#include "storage/mensajes.h"

namespace ruletra {

namespace {

Elemento Entero(int v) { return Elemento{static_cast<long long>(v)}; }

// The whole file into a copy; false when it does not read as the options
// dialog writes it. The number is free again either way.
bool LeerAjustes(Ficheros& ficheros, const std::string& ruta, EstadoJuego& leido) {
  int n = 0;
  try {
    n = ficheros.Libre();
    ficheros.AbrirLecturaPropia(n, ruta);
    leido.NumJugadores = ficheros.LeerEntero(n);
    leido.QuesitosParaGanar = ficheros.LeerEntero(n);
    LeerCategorias(ficheros, n, leido);
    ficheros.Cerrar(n);
  } catch (const std::exception&) {
    ficheros.Descartar(n);
    return false;
  }
  // 0 wedges is what a game holds before any options were accepted.
  return leido.NumJugadores >= 1 && leido.NumJugadores <= 6 && leido.QuesitosParaGanar >= 0 &&
         leido.QuesitosParaGanar <= 6 && CategoriasValidas(leido);
}

}  // namespace

std::string RutaConfiguracion(const std::string& carpeta) { return Ruta(carpeta, "Ruletra.ini"); }

void EscribirCategorias(Ficheros& ficheros, int n, const EstadoJuego& e) {
  for (int i = 1; i <= 6; ++i) {
    ficheros.EscribirElementos(n,
                               {e.FicheroTema[i], e.EtiquetaTema[i], Entero(e.NumFicheroTema[i])});
  }
}

void LeerCategorias(Ficheros& ficheros, int n, EstadoJuego& e) {
  for (int i = 1; i <= 6; ++i) {
    e.FicheroTema[i] = ficheros.LeerTexto(n);
    e.EtiquetaTema[i] = ficheros.LeerTexto(n);
    e.NumFicheroTema[i] = ficheros.LeerEntero(n);
  }
}

namespace {

// A text the options dialog could have given: no control character (a
// file holding one is no text file), and short enough to be spoken on
// every square it names.
bool TextoDeOpciones(const std::string& s, size_t largoMaximo) {
  if (s.size() > largoMaximo) return false;
  for (char c : s) {
    if (uint8_t(c) < 0x20 && c != '\t') return false;
  }
  return true;
}

}  // namespace

bool NombrePaquete(const std::string& nombre) {
  // No folder separator of either system, no drive ("C:...") and no name
  // that stands for a folder: a settings file or a saved game may come from
  // the other system.
  if (nombre.find_first_of("/\\") != std::string::npos) return false;
  if (nombre.size() >= 2 && nombre[1] == ':') return false;
  if (nombre == "." || nombre == "..") return false;
#ifdef _WIN32
  // A colon names a drive or a stream of another file: never a pack there.
  if (nombre.find(':') != std::string::npos) return false;
#endif
  return true;
}

bool CategoriasValidas(const EstadoJuego& e) {
  for (int i = 1; i <= 6; ++i) {
    // File numbers 1-6 belong to the question files; 0 is a category
    // without a file, as in a game without options yet.
    if (e.NumFicheroTema[i] < 0 || e.NumFicheroTema[i] > 6) return false;
    // A named file under no number could never be opened.
    if (e.NumFicheroTema[i] == 0 && !e.FicheroTema[i].empty()) return false;
    // A question file is a name in the question folder, never a path.
    if (!NombrePaquete(e.FicheroTema[i])) return false;
    if (!TextoDeOpciones(e.FicheroTema[i], kLargoMaximoFichero) ||
        !TextoDeOpciones(e.EtiquetaTema[i], kLargoMaximoEtiqueta)) {
      return false;
    }
    // One number, one file: a category would otherwise ask the questions
    // of the file another category opened under that number.
    for (int k = 1; k < i; ++k) {
      if (e.NumFicheroTema[k] == e.NumFicheroTema[i] && e.FicheroTema[k] != e.FicheroTema[i]) {
        return false;
      }
    }
  }
  return true;
}

bool NombreFicheroGuardable(const std::string& nombre) {
  if (nombre.size() > kLargoMaximoFichero || !EnWindows1252(nombre) || !NombrePaquete(nombre))
    return false;
  for (char c : nombre) {
    if (uint8_t(c) < 0x20 || c == 0x7F || c == '"') return false;
  }
  return true;
}

std::string MotivoSinCarpeta(const SinCarpeta& sin) {
  if (sin.ruta.empty()) return kSinCasa;
  using C = ErrorFichero::Causa;
  const char* causa = kMotivoOtro;
  switch (sin.causa) {
    case C::SinPermiso:
      causa = kCrearSinPermiso;
      break;
    case C::SoloLectura:
      causa = kMotivoSoloLectura;
      break;
    case C::DiscoLleno:
      causa = kMotivoDiscoLleno;
      break;
    case C::NoEsFichero:
      causa = kCrearFichero;
      break;
    case C::NombreNoValido:
      causa = kCrearNombre;
      break;
    case C::Protegido:
    case C::Otra:
      break;
  }
  return std::string(kSinCarpetaCrear) + sin.ruta + kSinCarpetaYaQue + causa;
}

bool Form1::LeerConfiguracion() {
  // Without a player's folder the shipped settings are read (`carpeta` is
  // their folder), and the player learns once why nothing will be kept.
  if (P.sinCarpeta &&
      P.ventanas.MsgBox(kSinCarpetaInicio + MotivoSinCarpeta(*P.sinCarpeta) + kSinCarpetaInicioFin,
                        Botones::Aceptar, Icono::Aviso, kTituloAtencion) == Respuesta::Terminando) {
    return false;
  }
  const auto ruta = RutaConfiguracion(P.carpeta);
  // A folder, a FIFO or a device under its name is told like a damaged
  // file (and never opened: a FIFO would hold the start-up).
  const bool inservible = P.ficheros.ExisteSinSerFichero(ruta);
  if (!inservible && !P.ficheros.ExisteFicheroNormal(ruta)) return true;
  EstadoJuego leido;
  if (inservible || !LeerAjustes(P.ficheros, ruta, leido)) {
    // Nothing of a damaged file is used: the game starts as on a first run,
    // and the file stays as it is until new options are accepted. Told
    // before the welcome, which then describes the game really started.
    return P.ventanas.MsgBox(kConfiguracionDanada, Botones::Aceptar, Icono::Aviso,
                             kTituloAtencion) != Respuesta::Terminando;
  }
  Estado.NumJugadores = leido.NumJugadores;
  Estado.QuesitosParaGanar = leido.QuesitosParaGanar;
  Estado.FicheroTema = leido.FicheroTema;
  Estado.EtiquetaTema = leido.EtiquetaTema;
  Estado.NumFicheroTema = leido.NumFicheroTema;
  return true;
}

bool Form1::GuardarConfiguracion() {
  int n = 0;
  try {
    // Nowhere of the player's to write: the shipped folder is not.
    if (P.sinCarpeta) throw ErrorFichero(ErrorFichero::Tipo::Otro, P.carpeta);
    n = P.ficheros.Libre();
    P.ficheros.AbrirEscritura(n, RutaConfiguracion(P.carpeta));
    P.ficheros.EscribirElementos(n,
                                 {Entero(Estado.NumJugadores), Entero(Estado.QuesitosParaGanar)});
    EscribirCategorias(P.ficheros, n, Estado);
    P.ficheros.Cerrar(n);
  } catch (const std::exception&) {
    // The old file, if any, is still whole; the new options hold for this
    // game only.
    P.ficheros.Descartar(n);
    return P.ventanas.MsgBox(kConfiguracionNoGuardada, Botones::Aceptar, Icono::Aviso,
                             kTituloAtencion) != Respuesta::Terminando;
  }
  return true;
}

}  // namespace ruletra
