// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window on the offscreen platform.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "doble/doble.h"
#include "qt/anunciador.h"
#include "qt/aplicacion.h"
#include "qt/vista_modal.h"

namespace ruletra {
namespace {

// Closes every message box that opens, counting them.
class Cerrador : public QObject {
 public:
  // The interval is short because a modal box holds up the code that opened it in an event loop of
  // its own. The timer still fires inside that loop, so the box can be closed while its opener
  // waits.
  Cerrador() {
    temporizador_.setInterval(20);
    // No context object is given, so the connection lasts as long as temporizador_. As a member,
    // the timer dies with this object and the captured this never dangles.
    QObject::connect(&temporizador_, &QTimer::timeout, [this] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        // The title is read before the key is sent, since Return may close the box and leave w
        // unusable.
        titulos.push_back(w->windowTitle());
        QTest::keyClick(w, Qt::Key_Return);
      }
    });
    temporizador_.start();
  }
  std::vector<QString> titulos;

 private:
  QTimer temporizador_;
};

// One pass can queue further events, so several are made. None of them waits for a timer that is
// not yet due; tests that need time to pass use QTest::qWait.
void Procesar() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

class VentanaReal : public ::testing::Test {
 protected:
  VentanaReal() : juego(carpeta.Ruta()) {}
  void Arrancar() {
    // Must be alive before Iniciar and through Procesar: a modal box opened in either would
    // otherwise wait for a key that nobody presses.
    Cerrador cerrador;
    EXPECT_TRUE(juego.Iniciar());
    Procesar();
    titulos = cerrador.titulos;
  }
  // Declared before juego because members are built in this order and juego takes its path. The
  // folder also outlives the game on destruction.
  prueba::CarpetaTemporal carpeta;
  Aplicacion juego;
  std::vector<QString> titulos;
};

TEST_F(VentanaReal, ArrancaSaludaYMuestraElCentro) {
  Arrancar();
  ASSERT_EQ(titulos.size(), 2u);
  EXPECT_EQ(titulos[0], "Ruletra");
  EXPECT_EQ(titulos[1], "Atención");
  EXPECT_TRUE(juego.vista.isVisible());
  EXPECT_EQ(juego.vista.windowTitle(), "RULETRA - Jugador 1");
  EXPECT_TRUE(juego.vista.MensajesWidget()->toPlainText().endsWith("Todas las fichas."));
  EXPECT_TRUE(juego.vista.MensajesWidget()->isReadOnly());
}

TEST_F(VentanaReal, UnaTeclaLlegaAlTableroYCambiaLosMensajes) {
  Arrancar();
  QTest::keyClick(juego.vista.TableroWidget(), Qt::Key_Up);
  Procesar();
  EXPECT_EQ(juego.form.PosicionCursor, 1);
  EXPECT_TRUE(juego.vista.MensajesWidget()->toPlainText().startsWith("Casilla de Cine \n"));
  // A key pressed in the message area does its board command once.
  juego.vista.MensajesWidget()->setFocus();
  Procesar();
  QTest::keyClick(juego.vista.MensajesWidget(), Qt::Key_Down);
  Procesar();
  // Square 1 has 7 below it. If the key were handled twice, the cursor would go on to 8.
  EXPECT_EQ(juego.form.PosicionCursor, 7);
  EXPECT_EQ(juego.form.Foco, Form1::Control::Picture1);
}

TEST_F(VentanaReal, ElTituloSigueAlJugadorActual) {
  Arrancar();
  juego.form.Estado.NumJugadores = 2;
  juego.form.JugadorActual = 2;
  // The fields were set behind the window's back. This key has no effect on the board, yet
  // handling it is enough to bring the title up to date.
  QTest::keyClick(juego.vista.TableroWidget(), Qt::Key_Z);
  Procesar();
  EXPECT_EQ(juego.vista.windowTitle(), "RULETRA - Jugador 2");
}

TEST_F(VentanaReal, CadaCambioDeMensajesSeAnunciaUnaVezConSuTextoFinal) {
  // Connected before Arrancar, or the announcement made at the start would be missed. The counts
  // below are running totals: 1, 2, 3, then 5.
  QSignalSpy dichos(juego.vista.AnunciadorWidget(), &Anunciador::Anunciado);
  // Needs at least one recorded signal, as last() may not be called on an empty list.
  const auto ultimo = [&dichos] { return dichos.last().at(0).toString(); };
  Arrancar();
  // The centre's description, once the window is on screen.
  EXPECT_EQ(dichos.size(), 1);
  EXPECT_TRUE(ultimo().endsWith("Todas las fichas."));

  QTest::keyClick(juego.vista.TableroWidget(), Qt::Key_Right);
  Procesar();
  EXPECT_EQ(dichos.size(), 2);
  EXPECT_EQ(ultimo(), juego.vista.MensajesWidget()->toPlainText());
  // Two writes in one event: one announcement with both, in order.
  juego.form.EscribirTexto1("primero");
  // No event runs between the two writes, which is what lets them share one announcement.
  juego.form.EscribirTexto1("segundo");
  Procesar();
  EXPECT_EQ(dichos.size(), 3);
  EXPECT_EQ(ultimo(), "primero\nsegundo");

  // The same sentence again is spoken again.
  QTest::keyClick(juego.vista.TableroWidget(), Qt::Key_F2);
  // Keeps the two presses in separate turns of the event loop, so that each can be announced on
  // its own.
  Procesar();
  QTest::keyClick(juego.vista.TableroWidget(), Qt::Key_F2);
  Procesar();
  EXPECT_EQ(dichos.size(), 5);
  EXPECT_EQ(ultimo(), "leer casillas anexas  activado");

  // A key with no effect says nothing.
  QTest::keyClick(juego.vista.TableroWidget(), Qt::Key_Z);
  Procesar();
  EXPECT_EQ(dichos.size(), 5);
}

TEST_F(VentanaReal, ElAnunciadorEsUnaNotificacion) {
  Arrancar();
  // Qt owns the interface it returns, so it is not deleted here.
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(juego.vista.AnunciadorWidget());
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->role(), QAccessible::Notification);
  QAccessibleInterface* m = QAccessible::queryAccessibleInterface(juego.vista.MensajesWidget());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->text(QAccessible::Name), "Mensajes");
}

TEST(Sonido, DuracionDeLosWavDelJuego) {
  prueba::CarpetaTemporal c;
  EXPECT_EQ(DuracionWavMs(QString::fromStdString(c.Ruta() + "/no.wav")), -1);
  // The RIFF and WAVE marks are there, but the data stops after four more bytes, too short for a
  // chunk header. The result is the same -1 as for a missing file.
  c.Escribir("roto.wav", "RIFF1234WAVEjunk");
  EXPECT_EQ(DuracionWavMs(QString::fromStdString(c.Ruta() + "/roto.wav")), -1);
  const QString datos = QStringLiteral(RULETRA_DATOS) + "/sonidos/lanzardados.wav";
  const int ms = DuracionWavMs(datos);
  // The waits in the last test rely on this range.
  EXPECT_GE(ms, 800);
  EXPECT_LE(ms, 1300);
}

TEST(Sonido, UnFicheroQueFaltaTerminaEnseguidaDesdeElBucle) {
  ReproductorQt r;
  int finales = 0;
  r.PlayStateChange = [&] { ++finales; };
  r.Open("/no/existe.wav");
  EXPECT_EQ(finales, 0);  // never from inside the key handler
  // Runs the event loop, where the end of the missing sound is reported.
  QTest::qWait(50);
  EXPECT_EQ(finales, 1);
  EXPECT_EQ(r.PlayState(), 0);
}

TEST(Sonido, UnSonidoNuevoCancelaElFinDelAnterior) {
  ReproductorQt r;
  int finales = 0;
  r.PlayStateChange = [&] { ++finales; };
  const std::string datos = std::string(RULETRA_DATOS) + "/sonidos/lanzardados.wav";
  r.Open(datos);
  QTest::qWait(500);
  r.Open(datos);
  // The second sound is now about 700 ms in, less than the shortest length accepted above, so no
  // end is due from it. With a file of 1000 ms, the first would have ended at 1000 ms, before this
  // check at 1200.
  QTest::qWait(700);
  EXPECT_EQ(finales, 0);
  // This brings the second sound to about 1500 ms, past the longest accepted length of 1300, so
  // its single end must have arrived.
  QTest::qWait(800);
  EXPECT_EQ(finales, 1);
}

}  // namespace
}  // namespace ruletra
