// SPDX-License-Identifier: GPL-3.0-or-later
// The real question dialog on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <deque>
#include <functional>

#include "doble/doble.h"
#include "qt/aplicacion.h"
#include "qt/vista_dialog1.h"
#include "questions/dialog1.h"

namespace ruletra {
namespace {

// Steps played on the modal window on top, from the event loop. A step is
// tried on every tick until it says it is done, so it can wait for the
// window it means.
class Pasos : public QObject {
 public:
  using Paso = std::function<bool(QWidget*)>;
  // Every 10 ms the front step is tried on the active modal window. The ticks also arrive while a
  // modal dialog blocks the test, because its nested event loop runs timers too.
  Pasos() {
    temporizador_.setInterval(10);
    QObject::connect(&temporizador_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      // A step that waits spins the event loop, so ticks arrive while it is still running. It is
      // still at the front of the queue then, and without this flag it would be started a second
      // time inside itself.
      if (!w || pasos.empty() || ocupado_) return;
      ocupado_ = true;
      // A step may open a nested box; the timer keeps ticking inside it.
      auto paso = pasos.front();
      // Removed only on true; after false the same step is tried again on the next tick.
      if (paso(w)) pasos.pop_front();
      ocupado_ = false;
    });
    temporizador_.start();
  }
  // Filled before the dialog is shown, since showing it blocks until it closes.
  std::deque<Paso> pasos;

 private:
  QTimer temporizador_;
  bool ocupado_ = false;
};

// Presses a key later, so the step that asks for it returns first.
void Pulsar(QWidget* w, Qt::Key tecla) {
  // A key that opens a box may not return until the box closes. Sent from inside the step, it
  // would keep ocupado_ set and the step for that box could never run. With w as context the key
  // is dropped if the window is destroyed first.
  QTimer::singleShot(0, w, [w, tecla] { QTest::keyClick(w, tecla); });
}

// Each test gets a fresh folder and a game whose category 1 points at the file "cine". A test
// queues its steps, then calls Mostrar, which returns once the dialog is gone.
class VistaPregunta : public ::testing::Test {
 protected:
  VistaPregunta() : juego(carpeta.Ruta()) {
    auto& e = juego.form.Estado;
    // The trailing blank is part of the label and shows up in the window title as "Cine . ".
    e.EtiquetaTema[1] = "Cine ";
    e.FicheroTema[1] = "cine";
    e.NumFicheroTema[1] = 1;
  }
  Dialog1& d() { return juego.form.DialogPregunta(); }
  // False when the program is ending.
  bool Mostrar() {
    d().NTema(1);
    return juego.ventanas.MostrarModal(d());
  }

  // Declared before the game, so the folder exists when the game is built on its path and is
  // destroyed after it.
  prueba::CarpetaTemporal carpeta;
  Aplicacion juego;
  Pasos pasos;
};

// Null for any other window, which the steps take as "not yet".
VistaDialog1* ComoVista(QWidget* w) { return qobject_cast<VistaDialog1*>(w); }

TEST_F(VistaPregunta, MuestraLaPreguntaYSeContestaConElTeclado) {
  // The file is in Windows-1252 bytes, while the expected texts are UTF-8. In the a> line, 2 is
  // the right option and the rest is the comment shown under the verdict.
  carpeta.Escribir("preguntas/cine.tgf",
                   "q>\xBFQui\xE9n dirigi\xF3 \"Psicosis\"?\r\n1.Orson Welles\r\n2.Alfred "
                   "Hitchcock\r\n3.Billy Wilder\r\na>2 Rodada en 1960\r\n\r\n");
  QString caja;
  pasos.pasos.push_back([&](QWidget* w) {
    auto* v = ComoVista(w);
    if (!v || v->Text2Widget()->text().isEmpty()) return false;
    EXPECT_EQ(v->windowTitle(),
              QString::fromUtf8("Pregunta de Cine . ¿Quién dirigió \"Psicosis\"?"));
    EXPECT_EQ(v->font().family(), "Verdana");
    EXPECT_EQ(v->Text1Widget()->toPlainText(), QString::fromUtf8("  ¿Quién dirigió \"Psicosis\"?"));
    const QTextCursor c = v->Text1Widget()->textCursor();
    // The text starts with two blanks and the selection starts at 1, so it takes in the second
    // blank and runs to the end.
    EXPECT_EQ(c.selectionStart(), 1);
    EXPECT_EQ(c.selectionEnd(), v->Text1Widget()->toPlainText().size());
    EXPECT_EQ(v->Text2Widget()->text(), "1. Orson Welles");
    EXPECT_TRUE(
        QTest::qWaitFor([v] { return QApplication::focusWidget() == v->Text2Widget(); }, 3000));
    // Typing, Backspace and Escape change nothing.
    QTest::keyClicks(v->Text2Widget(), "xyz1");
    QTest::keyClick(v->Text2Widget(), Qt::Key_Backspace);
    QTest::keyClick(v->Text2Widget(), Qt::Key_Escape);
    QTest::keyClick(v->Text2Widget(), Qt::Key_Left);
    EXPECT_EQ(v->Text2Widget()->text(), "1. Orson Welles");
    EXPECT_TRUE(v->isVisible());
    QTest::keyClick(v->Text2Widget(), Qt::Key_Down);
    EXPECT_EQ(v->Text2Widget()->text(), "2. Alfred Hitchcock");
    EXPECT_EQ(d().OpcionActual, 2);
    Pulsar(v->Text2Widget(), Qt::Key_Return);
    return true;
  });
  pasos.pasos.push_back([&](QWidget* w) {
    auto* caja_ = qobject_cast<QMessageBox*>(w);
    if (!caja_) return false;
    caja = caja_->text();
    EXPECT_EQ(caja_->windowTitle(), "Ruletra");
    Pulsar(caja_, Qt::Key_Return);
    return true;
  });
  Mostrar();
  // A step left over would mean that its window never came up.
  EXPECT_TRUE(pasos.pasos.empty());
  EXPECT_EQ(caja, "respuesta correcta.\nRodada en 1960");
  EXPECT_TRUE(d().PreguntaHecha());
  EXPECT_TRUE(d().RespuestaCorrecta());
  EXPECT_FALSE(d().Visible);
  EXPECT_EQ(juego.form.Estado.Mazos[1].PreguntasHechas, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(VistaPregunta, LaCajaDeCierreNoCierraLaPregunta) {
  carpeta.Escribir("preguntas/cine.tgf", "q>Una\r\n1.uno\r\n2.dos\r\na>1\r\n");
  QString caja;
  pasos.pasos.push_back([&](QWidget* w) {
    auto* v = ComoVista(w);
    if (!v || v->Text2Widget()->text().isEmpty()) return false;
    v->close();
    EXPECT_TRUE(v->isVisible());
    // Up on the first of two options wraps round to the last. Space then answers just as Return
    // does, and since a>1 makes "uno" right, this answer is wrong.
    QTest::keyClick(v->Text2Widget(), Qt::Key_Up);
    EXPECT_EQ(v->Text2Widget()->text(), "2. dos");
    Pulsar(v->Text2Widget(), Qt::Key_Space);
    return true;
  });
  pasos.pasos.push_back([&](QWidget* w) {
    auto* c = qobject_cast<QMessageBox*>(w);
    if (!c) return false;
    caja = c->text();
    Pulsar(c, Qt::Key_Return);
    return true;
  });
  Mostrar();
  EXPECT_EQ(caja, "La respuesta correcta era uno");
  EXPECT_FALSE(d().RespuestaCorrecta());
  EXPECT_TRUE(d().PreguntaHecha());
}

// Blocks with a text far past any real question (the whole question went
// into the window's title, past what the X server takes, and a line
// without blanks took minutes to lay out): passed over, the question after
// them on screen within a second.
TEST_F(VistaPregunta, UnTextoDeMegasSeSaltaYLaSiguienteSaleEnUnSegundo) {
  // 1 << 20 is 1,048,576 characters.
  const std::string mb(1 << 20, 'x');
  const std::string buena = "q>Corta\r\n1.Uno\r\n2.Dos\r\na>1\r\n\r\n";
  struct Caso {
    const char* que;
    std::string bloque;
  };
  const Caso casos[] = {
      {"una pregunta de 1 MB sin blancos", "q>" + mb + "\r\n1.a\r\n2.b\r\na>1\r\n\r\n"},
      {"una pregunta de 16 MB",
       "q>" + std::string(16 << 20, 'y') + "\r\n1.a\r\n2.b\r\na>1\r\n\r\n"},
      {"una opción de 1 MB", "q>Larga\r\n1." + mb + "\r\n2.b\r\na>1\r\n\r\n"},
      {"un comentario de 1 MB en la respuesta", "q>Larga\r\n1.a\r\n2.b\r\na>1 " + mb + "\r\n\r\n"},
      {"un comentario de mil líneas",
       [] {
         std::string s = "q>Larga\r\n1.a\r\n2.b\r\na>1\r\nc>nota\r\n";
         for (int i = 0; i < 1000; ++i) s += "una línea más de comentario\r\n";
         return s + "\r\n";
       }()},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.que);
    // The good question stands between two copies of the oversized block, so it is neither the
    // first nor the last in the file.
    carpeta.Escribir("preguntas/cine.tgf", caso.bloque + buena + caso.bloque);
    // The cases share one game and rewrite the same file name, so the deck kept from the previous
    // case has to go before the new file is used.
    juego.form.OlvidarMazo(1);
    QString titulo;
    pasos.pasos.push_back([&](QWidget* w) {
      auto* v = ComoVista(w);
      if (!v || v->Text2Widget()->text().isEmpty()) return false;
      titulo = v->windowTitle();
      Pulsar(v->Text2Widget(), Qt::Key_Return);
      return true;
    });
    pasos.pasos.push_back([&](QWidget* w) {
      auto* c = qobject_cast<QMessageBox*>(w);
      if (!c) return false;
      Pulsar(c, Qt::Key_Return);
      return true;
    });
    QElapsedTimer reloj;
    reloj.start();
    Mostrar();
    // The time covers the whole showing: reading the file, passing over the blocks, both steps and
    // closing the box.
    EXPECT_LT(reloj.elapsed(), 1000);
    EXPECT_TRUE(pasos.pasos.empty());
    // A failed expectation does not end the loop. A leftover step would run in the next case and
    // write to a titulo that no longer exists.
    pasos.pasos.clear();
    EXPECT_EQ(titulo, "Pregunta de Cine . Corta");
    EXPECT_TRUE(d().PreguntaHecha());
  }
}

// No cine.tgf is written here, so the first modal window the step meets has to be the warning box.
TEST_F(VistaPregunta, SinFicheroAvisaYSeCierraSinPreguntar) {
  QString caja;
  pasos.pasos.push_back([&](QWidget* w) {
    auto* c = qobject_cast<QMessageBox*>(w);
    if (!c) return false;
    caja = c->text();
    Pulsar(c, Qt::Key_Return);
    return true;
  });
  Mostrar();
  EXPECT_EQ(caja, QString::fromUtf8("No se encuentra el archivo correspondiente a esa categoría. "
                                    "Reajuste las opciones antes de continuar jugando"));
  EXPECT_FALSE(d().PreguntaHecha());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace ruletra
