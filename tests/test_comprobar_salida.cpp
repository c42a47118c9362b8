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
#include "questions/consejos.h"

namespace ruletra {
namespace {

struct Salida {
  int estado = -1;
  std::string texto;
};

#ifndef _WIN32
Salida Ejecutar(const std::string& programa, const std::vector<std::string>& ficheros) {
  std::string orden = "'" + programa + "'";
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
Salida Ejecutar(const std::string& programa, const std::vector<std::string>& ficheros) {
  std::wstring orden = L"\"" + Ancho(programa) + L"\"";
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

Salida Comprobar(const std::vector<std::string>& ficheros) {
  return Ejecutar(RULETRA_COMPROBAR, ficheros);
}

TEST(ComprobarSalida, CeroSinProblemasYUnoConAlguno) {
  prueba::CarpetaTemporal c;
  c.Escribir("limpio.tgf",
             "q>¿Sí?\r\n1.sí\r\n2.no\r\na>1\r\n\r\nq>¿No?\r\n1.sí\r\n2.no\r\na>2 Claro.\r\n");
  c.Escribir("sin_opciones.tgf", "q>¿Sí?\r\na>1\r\n\r\nq>¿No?\r\n1.sí\r\n2.no\r\na>2\r\n");
  c.Escribir("respuesta_mala.tgf", "q>¿Sí?\r\n1.sí\r\n2.no\r\na>3\r\n");
  c.Escribir("vacio.tgf", "");
  // Windows-1252 questions, then a friend's in UTF-8 with the mark, in one
  // file: the game reads it all as Windows-1252 and garbles the friend's.
  const std::string valida =
      "q>\xBF"
      "S\xED?\r\n1.s\xED\r\n2.no\r\na>1\r\n\r\n";
  const std::string amigo = "\xEF\xBB\xBFq>\xC2\xBFs\xC3\xAD?\r\n1.s\xC3\xAD\r\na>1\r\n\r\n";
  c.Escribir("valida.tgf", valida);
  c.Escribir("amigo.tgf", amigo);
  c.Escribir("junto.tgf", valida + amigo);
  c.Escribir("mezcla.tgf",
             "q>\xC2\xBF"
             "A\xC3\xB1o?\r\n1.s\xC3\xAD\r\na>1\r\n\r\nq>\xBF"
             "A\xF1o?\r\n1.s\xED\r\na>1\r\n");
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
      {{d + "valida.tgf"}, 0},
      {{d + "amigo.tgf"}, 0},
      {{d + "junto.tgf"}, 1},
      {{d + "mezcla.tgf"}, 1},
  };
  for (const auto& caso : casos) {
    const Salida s = Comprobar(caso.ficheros);
    EXPECT_EQ(s.estado, caso.estado) << caso.ficheros.back() << "\n" << s.texto;
  }
  EXPECT_NE(Comprobar({d + "limpio.tgf"})
                .texto.find("2 preguntas que el juego puede hacer, sin problemas."),
            std::string::npos);
}

// Advice is said, and fails a pack only with --estricto (before or after
// the files), which also fails a pack too big to be advised on.
TEST(ComprobarSalida, LosConsejosFallanSoloConEstricto) {
  prueba::CarpetaTemporal c;
  c.Escribir("limpio.tgf",
             "q>¿Sí?\r\n1.sí\r\n2.no\r\na>1\r\n\r\nq>¿No?\r\n1.sí\r\n2.no\r\na>2\r\n");
  c.Escribir("delata.tgf",
             "q>¿Qué película transcurre en un patio visto desde una ventana?\r\n1.Rebeca\r\n2.La "
             "ventana indiscreta\r\n3.Vértigo\r\na>2\r\n");
  c.Escribir("respuesta_mala.tgf", "q>¿Sí?\r\n1.sí\r\n2.no\r\na>3\r\n");
  std::string enorme;
  for (int i = 0; i <= kMaxPreguntasConsejos; ++i) {
    enorme += "q>¿" + std::to_string(i) + "?\r\n1.sí\r\n2.no\r\na>1\r\n\r\n";
  }
  c.Escribir("enorme.tgf", enorme);
  const std::string d = c.Ruta() + "/";
  const struct {
    std::vector<std::string> argumentos;
    int estado;
  } casos[] = {
      {{d + "limpio.tgf"}, 0},
      {{"--estricto", d + "limpio.tgf"}, 0},
      {{d + "delata.tgf"}, 0},
      {{"--estricto", d + "delata.tgf"}, 1},
      {{d + "limpio.tgf", d + "delata.tgf", "--estricto"}, 1},
      {{"--estricto", d + "respuesta_mala.tgf"}, 1},
      {{d + "enorme.tgf"}, 0},
      {{"--estricto", d + "enorme.tgf"}, 1},
  };
  for (const auto& caso : casos) {
    const Salida s = Comprobar(caso.argumentos);
    EXPECT_EQ(s.estado, caso.estado) << caso.argumentos.back() << "\n" << s.texto;
  }
  const Salida s = Comprobar({d + "delata.tgf"});
  EXPECT_NE(s.texto.find(d + "delata.tgf:1: consejo: la pregunta dice «ventana» de la respuesta"),
            std::string::npos)
      << s.texto;
  EXPECT_NE(s.texto.find(d + "delata.tgf: 1 consejo."), std::string::npos) << s.texto;
  EXPECT_NE(Comprobar({d + "limpio.tgf"}).texto.find(d + "limpio.tgf: sin consejos."),
            std::string::npos);
  EXPECT_NE(Comprobar({d + "enorme.tgf"}).texto.find("no se dan consejos"), std::string::npos);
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

// ruletra-importar the same way: 0 when all was used, 1 when a line was not
// (its number said) or nothing was written, 2 for an order it cannot follow;
// the pack written beside the source passes the checker.
TEST(ImportarSalida, EstadoYLineas) {
  prueba::CarpetaTemporal c;
  c.Escribir("bien.csv", "¿Sí?;sí;no;1\r\n¿No?;sí;no;2\r\n");
  c.Escribir("mal.csv", "¿Sí?;sí;no;1\r\n¿Fuera?;sí;no;7\r\n");
  c.Escribir("examen.txt", "¿Sí?\r\nA. sí\r\nB. no\r\nANSWER: A\r\n");
  const std::string d = c.Ruta() + "/";
  const struct {
    std::vector<std::string> argumentos;
    int estado;
    std::string dice;
  } casos[] = {
      {{d + "bien.csv"}, 0, d + "bien.tgf: 2 preguntas escritas, en Windows-1252."},
      {{d + "bien.csv"}, 1, d + "bien.tgf ya existe: para reemplazarlo, use --sobrescribir"},
      {{"--sobrescribir", d + "bien.csv"}, 0, d + "bien.tgf: 2 preguntas escritas"},
      {{d + "mal.csv", d + "otro.tgf"},
       1,
       d + "mal.csv:2: la respuesta correcta («7») no es ninguna de las opciones"},
      {{"--formato", "aiken", d + "examen.txt"}, 0, d + "examen.tgf: 1 pregunta escrita"},
      {{"--formato", "xml", d + "examen.txt"}, 2, "el formato es csv, gift o aiken, no «xml»"},
      {{d + "no_existe.csv"}, 1, "no se encuentra " + d + "no_existe.csv"},
      {{}, 2, "Uso: ruletra-importar"},
      {{"--help"}, 0, "Hace un fichero de preguntas del juego (.tgf)"},
  };
  for (const auto& caso : casos) {
    const Salida s = Ejecutar(RULETRA_IMPORTAR, caso.argumentos);
    EXPECT_EQ(s.estado, caso.estado) << s.texto;
    EXPECT_NE(s.texto.find(caso.dice), std::string::npos) << s.texto;
  }
  for (const char* hecho : {"bien.tgf", "otro.tgf", "examen.tgf"}) {
    const Salida s = Comprobar({"--estricto", d + hecho});
    EXPECT_NE(s.texto.find("que el juego puede hacer, sin problemas."), std::string::npos)
        << s.texto;
  }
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
      {{"--help"},
       0,
       "Uso: ruletra-comprobar [--help] [--version] [--estricto] [--] FICHERO.tgf...\n"},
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
