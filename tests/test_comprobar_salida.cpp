// SPDX-License-Identifier: GPL-3.0-or-later
// ruletra-comprobar as a pack writer runs it: its exit status is what a
// script or an editor goes by, 0 for a pack without problems and 1 for one
// with any; what it says is UTF-8, names of files included.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

#include <cstdio>
#include <string>
#include <vector>

#include "doble/doble.h"

namespace ruletra {
namespace {

struct Salida {
  int estado = -1;
  std::string texto;
};

#ifndef _WIN32
Salida Comprobar(const std::vector<std::string>& ficheros) {
  std::string orden = "'" RULETRA_COMPROBAR "'";
  for (const auto& f : ficheros) orden += " '" + f + "'";
  orden += " 2>&1";
  Salida s;
  FILE* p = ::popen(orden.c_str(), "r");
  if (!p) return s;
  char trozo[512];
  for (size_t n; (n = std::fread(trozo, 1, sizeof trozo, p)) > 0;) s.texto.append(trozo, n);
  const int w = ::pclose(p);
  s.estado = WIFEXITED(w) ? WEXITSTATUS(w) : -1;  // a crash is no status
  return s;
}
#else
std::wstring Ancho(const std::string& utf8) {
  const auto u = prueba::RutaFs(utf8).wstring();
  return std::wstring(u.begin(), u.end());
}

// Started as Windows starts it, with the wide command line, both outputs
// into one pipe.
Salida Comprobar(const std::vector<std::string>& ficheros) {
  std::wstring orden = L"\"" + Ancho(RULETRA_COMPROBAR) + L"\"";
  for (const auto& f : ficheros) orden += L" \"" + Ancho(f) + L"\"";
  Salida s;
  SECURITY_ATTRIBUTES heredable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE leer = nullptr, escribir = nullptr;
  if (!::CreatePipe(&leer, &escribir, &heredable, 0)) return s;
  ::SetHandleInformation(leer, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW inicio{};
  inicio.cb = sizeof inicio;
  inicio.dwFlags = STARTF_USESTDHANDLES;
  inicio.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  inicio.hStdOutput = escribir;
  inicio.hStdError = escribir;
  PROCESS_INFORMATION p{};
  const bool arrancado = ::CreateProcessW(nullptr, orden.data(), nullptr, nullptr, TRUE,
                                          CREATE_NO_WINDOW, nullptr, nullptr, &inicio, &p);
  ::CloseHandle(escribir);
  if (arrancado) {
    char trozo[512];
    for (DWORD n = 0; ::ReadFile(leer, trozo, sizeof trozo, &n, nullptr) && n > 0;) {
      s.texto.append(trozo, n);
    }
    ::WaitForSingleObject(p.hProcess, INFINITE);
    DWORD codigo = 0;
    // A crash ends with an exception's code, no status.
    if (::GetExitCodeProcess(p.hProcess, &codigo) && codigo <= 255) s.estado = int(codigo);
    ::CloseHandle(p.hThread);
    ::CloseHandle(p.hProcess);
  }
  ::CloseHandle(leer);
  return s;
}
#endif

TEST(ComprobarSalida, CeroSinProblemasYUnoConAlguno) {
  prueba::CarpetaTemporal c;
  c.Escribir("limpio.tgf",
             "q>¿Sí?\r\n1.sí\r\n2.no\r\na>1\r\n\r\nq>¿No?\r\n1.sí\r\n2.no\r\na>2 Claro.\r\n");
  c.Escribir("sin_opciones.tgf", "q>¿Sí?\r\na>1\r\n\r\nq>¿No?\r\n1.sí\r\n2.no\r\na>2\r\n");
  c.Escribir("respuesta_mala.tgf", "q>¿Sí?\r\n1.sí\r\n2.no\r\na>3\r\n");
  c.Escribir("vacio.tgf", "");
  const std::string d = c.Ruta() + "/";
  const struct {
    std::vector<std::string> ficheros;
    int estado;
  } casos[] = {
      {{d + "limpio.tgf"}, 0},
      {{d + "limpio.tgf", d + "limpio.tgf"}, 0},
      {{std::string(RULETRA_DATOS) + "/preguntas/cine.tgf"}, 0},
      {{d + "sin_opciones.tgf"}, 1},
      {{d + "respuesta_mala.tgf"}, 1},
      {{d + "vacio.tgf"}, 1},
      {{d + "no_existe.tgf"}, 1},
      {{d + "limpio.tgf", d + "respuesta_mala.tgf"}, 1},
      {{d + "sin_opciones.tgf", d + "limpio.tgf"}, 1},
  };
  for (const auto& caso : casos) {
    const Salida s = Comprobar(caso.ficheros);
    EXPECT_EQ(s.estado, caso.estado) << caso.ficheros.back() << "\n" << s.texto;
  }
  EXPECT_NE(Comprobar({d + "limpio.tgf"})
                .texto.find("2 preguntas que el juego puede hacer, sin problemas."),
            std::string::npos);
}

// Spanish words and a name beyond ASCII come out as the same UTF-8 bytes
// on every system, through a pipe as an editor reads them: on Windows the
// name reaches the program whole, not in the system's code page, and is
// found on the disk by that very name.
TEST(ComprobarSalida, LosTextosYLosNombresSalenEnUtf8) {
  prueba::CarpetaTemporal c;
  const std::string nombre = "música y señales €.tgf";
  c.Escribir(nombre, "q>¿Sí?\r\n1.sí\r\n2.no\r\na>1\r\n");
  const std::string ruta = c.Ruta() + "/" + nombre;
  const Salida s = Comprobar({ruta});
  EXPECT_EQ(s.estado, 0) << s.texto;
  EXPECT_NE(s.texto.find(ruta + ": 1 pregunta que el juego puede hacer, sin problemas."),
            std::string::npos)
      << s.texto;

  const Salida falta = Comprobar({c.Ruta() + "/niño.tgf"});
  EXPECT_EQ(falta.estado, 1);
  EXPECT_EQ(falta.texto.find(c.Ruta() + "/niño.tgf: "), 0u) << falta.texto;

  const Salida ayuda = Comprobar({"--help"});
  EXPECT_EQ(ayuda.estado, 0);
  EXPECT_NE(
      ayuda.texto.find("Dice, línea a línea, lo que el juego no podría usar de cada fichero de"),
      std::string::npos)
      << ayuda.texto;
}

// What the command line asks for: help and version on stdout with 0; an
// option that does not exist or no file at all is an error with 2 and
// checks nothing; after "--" a name that starts with "-" is a file.
TEST(ComprobarSalida, LasOpciones) {
  prueba::CarpetaTemporal c;
  c.Escribir("-raro.tgf", "q>¿Sí?\r\n1.sí\r\n2.no\r\na>1\r\n");
  const std::string raro = c.Ruta() + "/-raro.tgf";
  const std::string cine = std::string(RULETRA_DATOS) + "/preguntas/cine.tgf";
  const struct {
    std::vector<std::string> argumentos;
    int estado;
    std::string dice;
  } casos[] = {
      {{"--version"}, 0, "ruletra-comprobar " RULETRA_VERSION "\n"},
      {{"--help"}, 0, "Uso: ruletra-comprobar [--help] [--version] [--] FICHERO.tgf...\n"},
      {{"-h"}, 0, "Uso: ruletra-comprobar"},
      {{cine, "--help"}, 0, "Uso: ruletra-comprobar"},
      {{}, 2, "ruletra-comprobar: no se indicó ningún fichero.\nUso: ruletra-comprobar"},
      {{"--"}, 2, "ruletra-comprobar: no se indicó ningún fichero."},
      {{"--estricta"}, 2, "ruletra-comprobar: opción desconocida «--estricta».\nUso:"},
      {{cine, "-x"}, 2, "ruletra-comprobar: opción desconocida «-x».\nUso:"},
      {{"--", raro}, 0, raro + ": 1 pregunta que el juego puede hacer, sin problemas."},
      {{"--", "--help"}, 1, "--help: "},
  };
  for (const auto& caso : casos) {
    const Salida s = Comprobar(caso.argumentos);
    std::string texto = s.texto;  // with Windows' line ends as Linux's
    std::erase(texto, '\r');
    const std::string orden = caso.argumentos.empty() ? "(nada)" : caso.argumentos.back();
    EXPECT_EQ(s.estado, caso.estado) << orden << "\n" << texto;
    EXPECT_NE(texto.find(caso.dice), std::string::npos) << orden << "\n" << texto;
    // An error checks nothing.
    if (caso.estado == 2) {
      EXPECT_EQ(texto.find("preguntas que el juego"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace ruletra
