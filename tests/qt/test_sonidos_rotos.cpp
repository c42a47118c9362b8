// SPDX-License-Identifier: GPL-3.0-or-later
// Sound files a player replaced or broke: the player of the program never
// waits long for the end of a sound the game is waiting for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <QtEndian>
#include <chrono>
#include <cstdio>
#include <future>
#include <string>

#include "doble/doble.h"
#include "qt/reproductor_qt.h"

namespace ruletra {
namespace {

std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  qToLittleEndian<quint32>(v, s.data());
  return s;
}

std::string Le16(uint16_t v) {
  std::string s(2, '\0');
  qToLittleEndian<quint16>(v, s.data());
  return s;
}

// A PCM WAV with the byte rate and data length its header gives, and
// `bytes` bytes of sound after it.
std::string Wav(uint32_t porSegundo, uint32_t largoDatos, size_t bytes) {
  std::string fmt = Le16(1) + Le16(1) + Le32(22050) + Le32(porSegundo) + Le16(2) + Le16(16);
  return "RIFF" + Le32(uint32_t(36 + bytes)) + "WAVE" + "fmt " + Le32(16) + fmt + "data" +
         Le32(largoDatos) + std::string(bytes, '\x10');
}

TEST(SonidosRotos, LaDuracionEsLaDelSonidoYNuncaDeDias) {
  prueba::CarpetaTemporal c;
  struct Caso {
    const char* que;
    std::string bytes;
    int ms;
  };
  const Caso casos[] = {
      {"un segundo bien dicho", Wav(44100, 44100, 44100), 1000},
      {"la cabecera dice más datos de los que hay", Wav(44100, 0xFFFFFFFFu, 22050), 500},
      // These held the roll for days: the length over a byte rate of one.
      {"un byte por segundo", Wav(1, 2000000, 2000000), -1},
      {"ningún byte por segundo", Wav(0, 100, 100), -1},
      {"diez minutos de sonido", Wav(8000, 4800000, 4800000), kDuracionMaximaMs},
      {"vacío", "", -1},
      {"solo la cabecera RIFF", "RIFF" + Le32(4) + "WAVE", -1},
      {"un trozo que dice medir 4 GB", "RIFF" + Le32(4) + "WAVE" + "LIST" + Le32(0xFFFFFFFFu), -1},
      {"datos antes del formato", "RIFF" + Le32(12) + "WAVE" + "data" + Le32(4) + "abcd", -1},
      {"un fichero de texto", "q>Pregunta\r\n1.si\r\na>1\r\n", -1},
  };
  for (const auto& caso : casos) {
    c.Escribir("s.wav", caso.bytes);
    EXPECT_EQ(DuracionWavMs(QString::fromStdString(c.Ruta() + "/s.wav")), caso.ms) << caso.que;
  }
  std::printf(
      "[  CIFRAS  ] %zu sonidos con cabeceras WAV de toda forma: ninguno hace esperar más de %d "
      "s\n",
      std::size(casos), kDuracionMaximaMs / 1000);
}

// A FIFO or a device under a sound's name froze the first roll for good:
// it plays nothing, and is never waited on.
TEST(SonidosRotos, LoQueNoEsUnFicheroNoSeAbre) {
  for (const auto& no : prueba::kNoFicheros) {
    SCOPED_TRACE(no.que);
    prueba::CarpetaTemporal c;
    const std::string ruta = c.Ruta() + "/lanzardados.wav";
    no.poner(ruta);
    auto duracion =
        std::async(std::launch::async, [&] { return DuracionWavMs(QString::fromStdString(ruta)); });
    if (duracion.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
      ADD_FAILURE() << "se quedó esperando";
      // A writer lets the waiting reader go, so the test can end.
      const int fd = ::open(ruta.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
    EXPECT_EQ(duracion.get(), -1);
  }
}

}  // namespace
}  // namespace ruletra
