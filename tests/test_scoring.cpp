// What answers do: wedges, the turn, the status report and the final test.
#include <gtest/gtest.h>

#include "doble/doble.h"

namespace ruletra {
namespace {

using prueba::Juego;
using prueba::Lineas;

class Informe : public ::testing::Test {
 protected:
  void SetUp() override {
    juego.Arrancar();
    juego.ventanas.cajas.clear();
    f().Estado.NumJugadores = 2;
    f().Estado.DimensionarTablas(2);
    f().JugadorActual = 2;
  }
  Form1& f() { return *juego.form; }
  Juego juego;
};

TEST_F(Informe, SinQuesitosNiRespuestas) {
  f().MostrarEstadisticas();
  ASSERT_EQ(juego.ventanas.cajas.size(), 1u);
  EXPECT_EQ(juego.ventanas.cajas[0].titulo, "Ruletra");
  EXPECT_EQ(juego.ventanas.cajas[0].texto,
            Lineas({"Jugador 2.", "De momento no tienes ningún quesito.", "",
                    "Además, tus estadísticas de aciertos son: ", " Cine : 0/0 ",
                    " Deportes y espectáculos : 0/0 ", " Historia : 0/0 ", " Literatura : 0/0 ",
                    " Ciencias sociales : 0/0 ", " Cotilleos : 0/0 ", ""}));
}

TEST_F(Informe, ElEjemploDeDosQuesitos) {
  auto& e = f().Estado;
  e.Quesitos(1, 2) = e.Quesitos(3, 2) = true;
  e.NumQuesitos[2] = 2;
  e.Acertadas(1, 2) = 3;
  e.Preguntadas(1, 2) = 4;
  const std::string inicio =
      Lineas({"Jugador 2.", "Tienes 2 quesitos:  Cine ,  Historia . ", "",
              "Además, tus estadísticas de aciertos son: ", " Cine : 3/4  (75%) ",
              " Deportes y espectáculos : 0/0 ", ""});
  EXPECT_EQ(f().TextoEstadisticas().substr(0, inicio.size()), inicio);
}

TEST_F(Informe, UnQuesitoConEtiqueta) {
  auto& e = f().Estado;
  e.EtiquetaTema[5] = "Geografía ";
  e.Quesitos(5, 2) = true;
  e.NumQuesitos[2] = 1;
  const auto s = f().TextoEstadisticas();
  EXPECT_NE(s.find("\r\nTienes un quesito: Geografía . \r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("\r\nGeografía : 0/0 \r\n"), std::string::npos) << s;
}

TEST_F(Informe, PorcentajesRedondeadosAlPar) {
  struct Caso {
    int acertadas, preguntadas;
    const char* texto;
  };
  const Caso casos[] = {{1, 8, "(12%) "}, {3, 8, "(38%) "}, {5, 8, "(62%) "}, {7, 8, "(88%) "},
                        {2, 3, "(67%) "}, {4, 4, "(100%) "}, {0, 5, "(0%) "}, {1, 200, "(0%) "},
                        {1, 3, "(33%) "}};
  for (const auto& c : casos) {
    f().Estado.Acertadas(4, 2) = int16_t(c.acertadas);
    f().Estado.Preguntadas(4, 2) = int16_t(c.preguntadas);
    const std::string linea = " Literatura : " + std::to_string(c.acertadas) + "/" +
                              std::to_string(c.preguntadas) + "  " + c.texto + "\r\n";
    EXPECT_NE(f().TextoEstadisticas().find(linea), std::string::npos) << linea;
  }
}

}  // namespace
}  // namespace ruletra
