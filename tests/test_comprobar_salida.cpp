// ruletra-comprobar as a pack writer runs it: its exit status is what a
// script or an editor goes by, 0 for a pack without problems and 1 for one
// with any.
#include <gtest/gtest.h>
#include <sys/wait.h>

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

}  // namespace
}  // namespace ruletra
