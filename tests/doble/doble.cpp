#include "doble/doble.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace ruletra::prueba {

void VentanasPrueba::SinGuion(const std::string& que) { ADD_FAILURE() << que; }

Juego::Juego() {
  form = std::make_unique<Form1>(
      Plataforma{ventanas, mediaPlayer1, mp2, reloj, generador, ficheros, carpeta.Ruta()});
}

bool Juego::Arrancar() { return form->Form_Load(); }

void SinPrivilegios(const std::function<bool()>& prueba) {
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
        std::_Exit(prueba() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace ruletra::prueba
