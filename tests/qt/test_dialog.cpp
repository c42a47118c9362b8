// SPDX-License-Identifier: GPL-3.0-or-later
// The real move dialog on the offscreen platform, opened by a roll.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "doble/doble.h"
#include "qt/anunciador.h"
#include "qt/aplicacion.h"
#include "qt/vista_dialog.h"

namespace ruletra {
namespace {

// Plays one step on each modal window that comes up, in order: a step gets
// the window and must do its keys later (from the event loop), so that the
// next window is seen too.
class Guion : public QObject {
 public:
  Guion() {
    temporizador_.setInterval(10);
    QObject::connect(&temporizador_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || w == ultimo_ || pasos.empty()) return;
      ultimo_ = w;
      auto paso = std::move(pasos.front());
      pasos.pop_front();
      paso(w);
    });
    temporizador_.start();
  }
  std::deque<std::function<void(QWidget*)>> pasos;

 private:
  QTimer temporizador_;
  // Null again once that window is gone, so that a new box built where
  // the last one was still counts as new.
  QPointer<QWidget> ultimo_;
};

// A seed whose first die shows `dado`.
uint64_t SemillaPara(int dado) {
  for (uint64_t s = 1;; ++s) {
    GeneradorXoshiro g(s);
    if (int(g.Rnd() * 6) + 1 == dado) return s;
  }
}

// Waits until the condition holds or about two seconds have passed.
bool Esperar(const std::function<bool()>& condicion) {
  for (int i = 0; i < 200 && !condicion(); ++i) QTest::qWait(10);
  return condicion();
}

class DialogoReal : public ::testing::Test {
 protected:
  DialogoReal() : juego(carpeta.Ruta()) {}

  void SetUp() override {
    {
      Guion saludo;
      for (int i = 0; i < 2; ++i) {
        saludo.pasos.push_back([](QWidget* w) {
          QTimer::singleShot(0, w, [w] { QTest::keyClick(w, Qt::Key_Return); });
        });
      }
      ASSERT_TRUE(juego.Iniciar());
      Esperar([] { return QApplication::activeModalWidget() == nullptr; });
    }
    for (int i = 1; i <= 6; ++i) {
      const std::string nombre = "tema" + std::to_string(i);
      juego.form.Estado.FicheroTema[size_t(i)] = nombre;
      carpeta.Escribir("preguntas/" + nombre + ".tgf", "q>x\r\n");
    }
  }

  // The current player rolls `dado` from `casilla` with the board keys.
  void Tirar(int casilla, int dado) {
    juego.form.PosicionFicha[size_t(juego.form.JugadorActual)] = int16_t(casilla);
    juego.generador = GeneradorXoshiro(SemillaPara(dado));
    QTest::keyClick(juego.vista.TableroWidget(), Qt::Key_Space);
  }

  prueba::CarpetaTemporal carpeta;
  Aplicacion juego;
};

TEST_F(DialogoReal, UnaTiradaAbreElDialogoYLaPrimeraOpcionMueveLaFicha) {
  Guion guion;
  QString titulo;
  QString nombreFoco;
  QPoint donde;
  std::vector<bool> visibles;
  guion.pasos.push_back([&](QWidget* w) {
    auto* d = qobject_cast<VistaDialog*>(w);
    ASSERT_NE(d, nullptr);
    titulo = d->windowTitle();
    donde = d->pos();
    for (int i = 0; i < 7; ++i) visibles.push_back(d->Command1Widget(i)->isVisible());
    QWidget* foco = d->focusWidget();
    nombreFoco = foco ? foco->accessibleName() : QString();
    QTimer::singleShot(0, d, [d] { QTest::keyClick(d->focusWidget(), Qt::Key_Space); });
  });
  Tirar(39, 1);
  ASSERT_TRUE(Esperar([&] { return juego.form.PosicionFicha[1] != 39; }));
  EXPECT_EQ(titulo, "1");
  // Two options: left and right of the first row, the first one focused.
  EXPECT_EQ(visibles, (std::vector<bool>{false, true, true, false, false, false, false}));
  EXPECT_EQ(nombreFoco, " casilla de dados  (derecha )");
  EXPECT_EQ(donde, juego.vista.pos());
  EXPECT_EQ(juego.form.PosicionFicha[1], 38);
  EXPECT_EQ(juego.form.PosicionCursor, 38);
  EXPECT_EQ(juego.vista.MensajesWidget()->toPlainText(), "Vuelve  a tirar los dados.");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DialogoReal, TabRecorreLasOpcionesEnSuOrdenYEscapeNoCierra) {
  Guion guion;
  std::vector<QString> focos;
  QRect boton0, boton1, boton2;
  bool resaltado = false;
  guion.pasos.push_back([&](QWidget* w) {
    auto* d = qobject_cast<VistaDialog*>(w);
    ASSERT_NE(d, nullptr);
    boton0 = d->Command1Widget(0)->geometry();
    boton1 = d->Command1Widget(1)->geometry();
    boton2 = d->Command1Widget(2)->geometry();
    const QPalette pal = d->Text1Widget()->palette();
    resaltado = pal.color(QPalette::Base) == pal.color(QPalette::Highlight) &&
                pal.color(QPalette::Text) == pal.color(QPalette::HighlightedText);
    QTimer::singleShot(0, d, [&, d] {
      auto anotar = [&] { focos.push_back(d->focusWidget()->objectName()); };
      anotar();
      QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
      anotar();
      QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
      anotar();
      QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
      anotar();  // past the last option: back to the prompt
      QTest::keyClick(d->focusWidget(), Qt::Key_Backtab);
      anotar();
      QTest::keyClick(d->focusWidget(), Qt::Key_Backtab);
      anotar();
      QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
      focos.push_back(d->isVisible() ? "abierto" : "cerrado");
      QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
  });
  Tirar(11, 6);
  ASSERT_TRUE(Esperar([&] { return juego.form.PosicionFicha[1] != 11; }));
  EXPECT_EQ(focos, (std::vector<QString>{"Command1_0", "Command1_1", "Command1_2", "Text1",
                                         "Command1_2", "Command1_1", "abierto"}));
  // Enter on the second option: roll-again square 73.
  EXPECT_EQ(juego.form.PosicionFicha[1], 73);
  // Option 1 in the middle of the first row, 2 on its left, 3 on its right.
  EXPECT_EQ(boton0.top(), boton1.top());
  EXPECT_EQ(boton0.top(), boton2.top());
  EXPECT_LT(boton1.right(), boton0.left());
  EXPECT_LT(boton0.right(), boton2.left());
  EXPECT_TRUE(resaltado);
}

TEST_F(DialogoReal, LasLetrasDelEstadoSeOyenDesdeLasOpciones) {
  // Each letter is said by the dialog itself, as the core has it, and the
  // focus stays on the option; Ctrl+C says nothing.
  Guion guion;
  QStringList dichos;
  QString foco;
  std::vector<int> destinos;
  guion.pasos.push_back([&](QWidget* w) {
    auto* d = qobject_cast<VistaDialog*>(w);
    ASSERT_NE(d, nullptr);
    auto* anunciador = d->findChild<Anunciador*>();
    ASSERT_NE(anunciador, nullptr);
    const Dialog& nucleo = juego.form.DialogMover();
    for (int i = 0; i < Dialog::kBotones; ++i) {
      if (nucleo.Command1[size_t(i)].Visible) destinos.push_back(nucleo.ValorOpcion[size_t(i)]);
    }
    QTimer::singleShot(0, d, [&, d, anunciador] {
      QSignalSpy spy(anunciador, &Anunciador::Anunciado);
      for (auto tecla : {Qt::Key_C, Qt::Key_Q, Qt::Key_F, Qt::Key_P}) {
        QTest::keyClick(d->focusWidget(), tecla);
        QTest::qWait(20);
      }
      QTest::keyClick(d->focusWidget(), Qt::Key_C, Qt::ControlModifier);
      QTest::qWait(20);
      for (const auto& args : spy) dichos.push_back(args.at(0).toString());
      foco = d->focusWidget()->objectName();
      // The second option is a roll-again square: no question follows.
      QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
      QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
  });
  auto& f = juego.form;
  Tirar(11, 6);
  ASSERT_TRUE(Esperar([&] { return f.PosicionFicha[1] != 11; }));
  EXPECT_EQ(f.PosicionFicha[1], 73);
  f.PosicionFicha[1] = 11;  // where it stood while the dialog was open
  const auto texto = [](const std::string& s) {
    return QString::fromStdString(s).replace("\r\n", "\n");
  };
  const std::string cercanos = f.TextoCercanos(&destinos);
  EXPECT_TRUE(cercanos.rfind("Destinos con quesito", 0) == 0 ||
              cercanos.rfind("Ningún destino", 0) == 0)
      << cercanos;
  EXPECT_EQ(dichos, (QStringList{texto(cercanos), texto(f.TextoQuesitos()), texto(f.TextoFichas()),
                                 texto(f.TextoAjustes())}));
  EXPECT_EQ(foco, "Command1_0");
}

TEST_F(DialogoReal, CerrarSinElegirPreguntaYConNoSigueAbierto) {
  Guion guion;
  QString pregunta;
  QString foco;
  guion.pasos.push_back([](QWidget* w) { QTimer::singleShot(0, w, [w] { w->close(); }); });
  guion.pasos.push_back([&](QWidget* w) {
    auto* caja = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(caja, nullptr);
    pregunta = caja->text();
    for (QAbstractButton* b : caja->buttons()) {
      if (b->text().remove(QLatin1Char('&')) == "No") QTimer::singleShot(0, b, [b] { b->click(); });
    }
  });
  guion.pasos.push_back([&](QWidget* w) {
    auto* d = qobject_cast<VistaDialog*>(w);
    ASSERT_NE(d, nullptr);
    QTimer::singleShot(0, d, [&, d] {
      foco = d->focusWidget()->objectName();
      QTest::keyClick(d->Command1Widget(1), Qt::Key_Space);
    });
  });
  Tirar(11, 6);
  ASSERT_TRUE(Esperar([&] { return juego.form.PosicionFicha[1] != 11; }));
  EXPECT_EQ(pregunta, "¿Realmente desea abandonar el juego?");
  EXPECT_EQ(foco, "Command1_0");
  EXPECT_FALSE(juego.ventanas.Terminando());
  EXPECT_EQ(juego.form.PosicionFicha[1], 73);
}

}  // namespace
}  // namespace ruletra
