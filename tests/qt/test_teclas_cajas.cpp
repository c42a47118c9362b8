// SPDX-License-Identifier: GPL-3.0-or-later
// A Windows player's habits in the real windows: Shift with a digit jumps
// to a token, S and N answer a Yes/No box; and what ships loads: the sound
// module beside the program and Qt's Spanish texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "doble/doble.h"
#include "qt/aplicacion.h"
#include "qt/reproductor_diferido.h"
#include "qt/teclas_qt.h"
#include "qt/ventanas_qt.h"

namespace ruletra {
namespace {

// The key as the X server gives it: the symbol the layout makes of it,
// and the key's own number.
QKeyEvent Evento(int tecla, Qt::KeyboardModifiers mayus, quint32 escaneo) {
  return QKeyEvent(QEvent::KeyPress, tecla, mayus, escaneo, 0, 0);
}

TEST(Teclas, ElDigitoDeLaFilaPrincipalConMayusculas) {
  const struct {
    int tecla;
    Qt::KeyboardModifiers mayus;
    quint32 escaneo;
    int codigo;
  } casos[] = {
      {Qt::Key_Exclam, Qt::ShiftModifier, 10, '1'},    // Spanish and US
      {Qt::Key_QuoteDbl, Qt::ShiftModifier, 11, '2'},  // Spanish
      {Qt::Key_At, Qt::ShiftModifier, 11, '2'},        // US
      {Qt::Key_periodcentered, Qt::ShiftModifier | Qt::ControlModifier, 12, '3'},
      {Qt::Key_Dollar, Qt::ShiftModifier, 13, '4'},
      {Qt::Key_Percent, Qt::ShiftModifier, 14, '5'},
      {Qt::Key_Ampersand, Qt::ShiftModifier, 15, '6'},    // Spanish
      {Qt::Key_AsciiCircum, Qt::ShiftModifier, 15, '6'},  // US
      {Qt::Key_ParenRight, Qt::ShiftModifier, 19, '0'},
      {Qt::Key_2, Qt::NoModifier, 11, '2'},
      {Qt::Key_2, Qt::KeypadModifier, 88, 98},    // the keypad stays apart
      {Qt::Key_Exclam, Qt::ShiftModifier, 0, 0},  // no key number: no digit
      {Qt::Key_S, Qt::ShiftModifier, 39, 'S'},
  };
  for (const auto& c : casos) {
    const QKeyEvent e = Evento(c.tecla, c.mayus, c.escaneo);
    EXPECT_EQ(CodigoTecla(e), c.codigo) << std::hex << c.tecla;
  }
}

// Answers the next box with a key, from the event loop.
void ResponderCon(Qt::Key tecla, Qt::KeyboardModifiers mayus = Qt::NoModifier) {
  auto* t = new QTimer(qApp);
  t->setInterval(10);
  QObject::connect(t, &QTimer::timeout, [t, tecla, mayus] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    QWidget* foco = w->focusWidget() ? w->focusWidget() : w;
    QTest::keyClick(foco, tecla, mayus);
    t->stop();
    t->deleteLater();
    // A key the box ignores must not hang the test: Esc closes it later.
    QPointer<QWidget> caja = w;
    QTimer::singleShot(1500, qApp, [caja] {
      if (caja && caja->isVisible()) QTest::keyClick(caja, Qt::Key_Escape);
    });
  });
  t->start();
}

TEST(Cajas, SiYNoConLasLetrasSYN) {
  prueba::CarpetaTemporal carpeta;
  VentanasQt ventanas(QString::fromStdString(carpeta.Ruta()));
  const struct {
    Qt::Key tecla;
    Qt::KeyboardModifiers mayus;
    Respuesta respuesta;
  } casos[] = {
      {Qt::Key_S, Qt::NoModifier, Respuesta::Si},
      {Qt::Key_N, Qt::NoModifier, Respuesta::No},
      {Qt::Key_S, Qt::ShiftModifier, Respuesta::Si},
      {Qt::Key_N, Qt::ShiftModifier, Respuesta::No},
      {Qt::Key_Return, Qt::NoModifier, Respuesta::Si},
      {Qt::Key_Escape, Qt::NoModifier, Respuesta::No},
  };
  for (const auto& c : casos) {
    ResponderCon(c.tecla, c.mayus);
    EXPECT_EQ(ventanas.MsgBox("¿Desea continuar?", Botones::SiNo, Icono::Ninguno, "Ruletra"),
              c.respuesta)
        << c.tecla;
  }
  // In a box with only OK, S and N do nothing; Enter closes it.
  ResponderCon(Qt::Key_N);
  ResponderCon(Qt::Key_Return);
  EXPECT_EQ(ventanas.MsgBox("Hola.", Botones::Aceptar, Icono::Ninguno, "Ruletra"),
            Respuesta::Aceptar);
}

// The module that ships in the program's folder loads, and one that does
// not is told on standard error.
TEST(LoQueSeEntrega, ElModuloDeSonidoCarga) {
  EXPECT_NE(ReproductorDiferido::CargarModulo(RULETRA_CARPETA), nullptr)
      << "no carga " RULETRA_CARPETA "/libruletra-sonido.so";
  prueba::CarpetaTemporal roto;
  roto.Escribir("libruletra-sonido.so", "no es una biblioteca");
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReproductorDiferido::CargarModulo(roto.Ruta()), nullptr);
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find("ruletra: no se pudo cargar el módulo de sonido"), std::string::npos)
      << error;
  EXPECT_NE(error.find("libruletra-sonido.so"), std::string::npos) << error;

  // The shipped module with one byte changed passes every check of its
  // headers, but is not the one built with the program.
  std::ifstream entrada(RULETRA_CARPETA "/libruletra-sonido.so", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 4096u);
  bytes[bytes.size() / 2] = char(~bytes[bytes.size() / 2]);
  roto.Escribir("libruletra-sonido.so", bytes);
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReproductorDiferido::CargarModulo(roto.Ruta()), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "no es el módulo que se compiló con esta versión del juego"),
            std::string::npos);
}

TEST(LoQueSeEntrega, LaTraduccionAlEspanolCarga) {
  testing::internal::CaptureStderr();
  const bool cargada = CargarTraducciones();
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(cargada) << error;
  EXPECT_EQ(error, "");
}

// On a real X server, with the layout the running check set: Shift or
// Ctrl+Shift with a main-row digit moves the cursor to that token. Run by
// teclado_x11.py under Xvfb with the Spanish and the US layouts.
TEST(TecladoX11, DISABLED_MayusculasConUnDigitoVaALaFicha) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  prueba::CarpetaTemporal carpeta;
  Aplicacion juego(carpeta.Ruta());
  // The start-up boxes, closed as they come.
  QTimer cerrar;
  QObject::connect(&cerrar, &QTimer::timeout, [] {
    if (QWidget* w = QApplication::activeModalWidget()) QTest::keyClick(w, Qt::Key_Return);
  });
  cerrar.start(50);
  const bool sigue = juego.Iniciar();
  cerrar.stop();
  ASSERT_TRUE(sigue);
  ASSERT_TRUE(juego.vista.isVisible());
  for (int p = 1; p <= 6; ++p) juego.form.PosicionFicha[size_t(p)] = int16_t(10 * p);
  const QString ventana = QString::number(juego.vista.winId());
  auto xdotool = [](const QStringList& argumentos) {
    return QProcess::execute(QStringLiteral("xdotool"), argumentos);
  };
  // What the layout made of each key, for the failure message.
  struct Simbolos : QObject {
    QString vistos;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (!k->text().isEmpty() && !vistos.endsWith(k->text() + " ")) vistos += k->text() + " ";
      }
      return false;
    }
  } simbolos;
  qApp->installEventFilter(&simbolos);
  ASSERT_EQ(xdotool({"windowfocus", "--sync", ventana}), 0);
  QTest::qWait(200);
  int esperado = 0;
  for (const QString mayus : {"shift", "ctrl+shift"}) {
    for (int p = 1; p <= 6; ++p) {
      const QString tecla = mayus + "+" + QString::number(p);
      ASSERT_EQ(xdotool({"key", tecla}), 0);
      esperado = 10 * p;
      for (int i = 0; i < 200 && juego.form.PosicionCursor != esperado; ++i) QTest::qWait(10);
      EXPECT_EQ(juego.form.PosicionCursor, esperado)
          << tecla.toStdString() << " con la disposición "
          << (std::getenv("RULETRA_DISPOSICION") ?: "?") << ": " << simbolos.vistos.toStdString();
      // Back to the centre, so that each key shows its own move.
      juego.form.PosicionCursor = 0;
    }
  }
  // S and N typed on the real keyboard in the Yes/No box of Ctrl+O: the
  // keys go while the box runs, from a process of their own.
  const struct {
    const char* teclas;
    int cursor;  // Yes starts a new game: the cursor goes to the centre
  } respuestas[] = {{"n", 40}, {"s alt+e", 0}, {"N", 40}, {"Return alt+e", 0}};
  for (const auto& r : respuestas) {
    juego.form.PosicionCursor = 40;
    QProcess::startDetached(
        QStringLiteral("sh"),
        {"-c", QStringLiteral("sleep 0.8; for t in %1; do xdotool key $t; sleep 0.8; done; "
                              // A box the letter left open fails, not hangs.
                              "sleep 1; xdotool key Escape")
                   .arg(r.teclas)});
    ASSERT_EQ(xdotool({"key", "ctrl+o"}), 0);
    for (int i = 0;
         i < 300 && (QApplication::activeModalWidget() || juego.form.PosicionCursor == 40); ++i) {
      QTest::qWait(10);
      if (r.cursor == 40 && i > 250) break;
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << r.teclas;
    EXPECT_EQ(juego.form.PosicionCursor, r.cursor) << r.teclas;
    if (QWidget* w = QApplication::activeModalWidget()) QTest::keyClick(w, Qt::Key_Escape);
    QTest::qWait(1200);
  }
  qApp->removeEventFilter(&simbolos);
  // The layout really was in force: what Shift made of the digits.
  const std::string disposicion = std::getenv("RULETRA_DISPOSICION") ?: "";
  if (disposicion == "es") {
    EXPECT_TRUE(simbolos.vistos.startsWith("! \" · $ % & ")) << simbolos.vistos.toStdString();
  }
  if (disposicion == "us") {
    EXPECT_TRUE(simbolos.vistos.startsWith("! @ # $ % ^ ")) << simbolos.vistos.toStdString();
  }
}

}  // namespace
}  // namespace ruletra
