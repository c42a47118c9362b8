// SPDX-License-Identifier: GPL-3.0-or-later
// Keys for the windows of a real game on the offscreen platform: a script
// of steps for the modal windows as they come up, and small waits.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "plataforma/generador.h"
#include "plataforma/ventanas.h"

// Texts in failure messages as the player would read them.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace ruletra::prueba_qt {

// Plays one step on each modal window that comes up, in order. A step
// says whether the window is its own; a step takes a window once, and must
// press its keys later (Pulsar, Cadena), so that the next window is seen
// too, and the window under a closed box is not taken for a new one.
class Guion : public QObject {
 public:
  using Paso = std::function<bool(QWidget*)>;

  Guion() {
    temporizador_.setInterval(10);
    QObject::connect(&temporizador_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || w == ultimo_ || pasos.empty()) return;
      if (!pasos.front()(w)) return;
      ultimo_ = w;
      pasos.pop_front();
    });
    temporizador_.start();
  }

  // The next window that comes up, whatever it is.
  template <class F>
  void Luego(F f) {
    pasos.push_back([f](QWidget* w) {
      f(w);
      return true;
    });
  }

  // The next window of type T; other windows are left alone.
  template <class T, class F>
  void Cuando(F f) {
    pasos.push_back([f](QWidget* w) {
      auto* t = qobject_cast<T*>(w);
      if (!t) return false;
      f(t);
      return true;
    });
  }

  bool Hecho() const { return pasos.empty(); }

  std::deque<Paso> pasos;

 private:
  QTimer temporizador_;
  // Null again once that window is gone, so that a new box built where
  // the last one was still counts as new.
  QPointer<QWidget> ultimo_;
};

// Actions run one after the other from the event loop, each once the one
// before has returned (and any box it opened has closed). Gone, it runs
// nothing more.
class Cadena : public QObject {
 public:
  Cadena& operator<<(std::function<void()> accion) {
    acciones_.push_back(std::move(accion));
    return *this;
  }
  void Empezar() { Siguiente(); }
  bool Hecha() const { return i_ >= acciones_.size(); }

 private:
  void Siguiente() {
    if (Hecha()) return;
    QTimer::singleShot(5, this, [this] {
      acciones_[i_++]();
      Siguiente();
    });
  }
  std::vector<std::function<void()>> acciones_;
  size_t i_ = 0;
};

// A key on whatever has the focus now.
inline void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mayus = Qt::NoModifier) {
  // A modal window's own focus child, which is there even before the
  // window is active (on a loaded machine the activation comes late).
  QWidget* w = QApplication::activeModalWidget();
  if (w && w->focusWidget()) w = w->focusWidget();
  if (!w) w = QApplication::focusWidget();
  if (w) QTest::keyClick(w, tecla, mayus);
}

// Ends a game that is stuck on a window no step answers: the test fails
// instead of hanging, and every open box and dialog closes.
class Vigia {
 public:
  Vigia(Ventanas& ventanas, int segundos) {
    temporizador_.setSingleShot(true);
    QObject::connect(&temporizador_, &QTimer::timeout, [&ventanas] {
      ADD_FAILURE() << "la partida se quedó en una ventana sin respuesta: "
                    << (QApplication::activeModalWidget()
                            ? QApplication::activeModalWidget()->windowTitle().toStdString()
                            : std::string("(ninguna)"));
      ventanas.Terminar();
    });
    temporizador_.start(segundos * 1000);
  }

 private:
  QTimer temporizador_;
};

inline void Procesar() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Waits until the condition holds or about three seconds have passed.
inline bool Esperar(const std::function<bool()>& condicion) {
  for (int i = 0; i < 300 && !condicion(); ++i) QTest::qWait(10);
  return condicion();
}

// Presses a key, from the event loop, on whatever has the focus then.
inline void Pulsar(Qt::Key tecla, Qt::KeyboardModifiers mayus = Qt::NoModifier) {
  QTimer::singleShot(0, qApp, [tecla, mayus] { Tecla(tecla, mayus); });
}

// A generator whose first die shows `dado`.
inline GeneradorXoshiro GeneradorPara(int dado) {
  for (uint64_t s = 1;; ++s) {
    GeneradorXoshiro g(s);
    if (int(g.Rnd() * 6) + 1 == dado) return GeneradorXoshiro(s);
  }
}

}  // namespace ruletra::prueba_qt
