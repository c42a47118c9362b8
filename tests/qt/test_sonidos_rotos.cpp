// SPDX-License-Identifier: GPL-3.0-or-later
// Sound files a player replaced or broke: the player of the program never
// waits long for the end of a sound the game is waiting for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAudioFormat>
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

// What the audio output is fed: the samples as the header places them, in
// whole frames, and nothing from a file the output would play as noise.
TEST(SonidosRotos, LasMuestrasSonLasDelFicheroYNadaMas) {
  prueba::CarpetaTemporal c;
  // A WAV of the given type, channels and bits, with `bytes` bytes of sound.
  auto wav = [](uint16_t tipo, uint16_t canales, uint16_t bits, size_t bytes, bool extensible) {
    const uint16_t bloque = uint16_t(canales * bits / 8);
    std::string fmt = Le16(extensible ? 0xFFFE : tipo) + Le16(canales) + Le32(22050) +
                      Le32(22050u * bloque) + Le16(bloque) + Le16(bits);
    if (extensible) fmt += Le16(22) + Le16(bits) + Le32(0) + Le16(tipo) + std::string(14, 'g');
    return "RIFF" + Le32(uint32_t(20 + fmt.size() + bytes)) + "WAVE" + "fmt " +
           Le32(uint32_t(fmt.size())) + fmt + "data" + Le32(uint32_t(bytes)) +
           std::string(bytes, '\x10');
  };
  struct Caso {
    const char* que;
    std::string bytes;
    QAudioFormat::SampleFormat muestra;  // Unknown: not played
    int canales;
    qsizetype largo;
  };
  const Caso casos[] = {
      {"16 bits mono", wav(1, 1, 16, 1000, false), QAudioFormat::Int16, 1, 1000},
      {"8 bits estéreo", wav(1, 2, 8, 1000, false), QAudioFormat::UInt8, 2, 1000},
      {"coma flotante", wav(3, 1, 32, 400, false), QAudioFormat::Float, 1, 400},
      {"extensible de 16 bits", wav(1, 2, 16, 400, true), QAudioFormat::Int16, 2, 400},
      {"medio fotograma al final", wav(1, 2, 16, 1003, false), QAudioFormat::Int16, 2, 1000},
      {"la cabecera dice más datos de los que hay", Wav(44100, 0xFFFFFFFFu, 2000),
       QAudioFormat::Int16, 1, 2000},
      {"24 bits", wav(1, 1, 24, 300, false), QAudioFormat::Unknown, 0, 0},
      {"ADPCM", wav(2, 1, 4, 300, false), QAudioFormat::Unknown, 0, 0},
      {"sin canales", wav(1, 0, 16, 300, false), QAudioFormat::Unknown, 0, 0},
      {"datos antes del formato", "RIFF" + Le32(12) + "WAVE" + "data" + Le32(4) + "abcd",
       QAudioFormat::Unknown, 0, 0},
      {"un formato que dice medir 4 GB", "RIFF" + Le32(4) + "WAVE" + "fmt " + Le32(0xFFFFFFF0u),
       QAudioFormat::Unknown, 0, 0},
      {"vacío", "", QAudioFormat::Unknown, 0, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.que);
    c.Escribir("s.wav", caso.bytes);
    QAudioFormat formato;
    QByteArray muestras;
    const bool leido =
        LeerMuestrasWav(QString::fromStdString(c.Ruta() + "/s.wav"), formato, muestras);
    EXPECT_EQ(leido, caso.muestra != QAudioFormat::Unknown);
    if (!leido) continue;
    EXPECT_EQ(formato.sampleFormat(), caso.muestra);
    EXPECT_EQ(formato.channelCount(), caso.canales);
    EXPECT_EQ(formato.sampleRate(), 22050);
    EXPECT_EQ(muestras.size(), caso.largo);
    EXPECT_EQ(muestras, QByteArray(caso.largo, '\x10'));
  }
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
    QAudioFormat formato;
    QByteArray muestras;
    EXPECT_FALSE(LeerMuestrasWav(QString::fromStdString(ruta), formato, muestras));
  }
}

}  // namespace
}  // namespace ruletra
