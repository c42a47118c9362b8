// SPDX-License-Identifier: GPL-3.0-or-later
// Speaks a sentence through the screen reader: a notification shown again
// with the sentence in a label inside it, which screen readers speak
// whatever has the focus and keep in their list of past notifications.
#pragma once

#include <QWidget>

#include "plataforma/habla.h"

class QAccessibleEvent;
class QLabel;

namespace ruletra {

class Anunciador : public QWidget {
  Q_OBJECT
 public:
  explicit Anunciador(QWidget* padre);
  // Orca has no way to say whether a notification interrupts: it speaks
  // each as it comes, and the turn is not needed.
  void Anunciar(const QString& texto, Turno turno = Turno::Espera);

  // Makes the game's own controls known to the accessibility layer (the
  // notification role, line edits read whole) and keeps the screen reader
  // from hearing windows that are not on screen. Once per program, right
  // after the QApplication is made.
  static void InstalarAccesibilidad();

 signals:
  // Every sentence, as it is announced.
  void Anunciado(const QString& texto);

 private:
  QLabel* texto_;
};

// Whether a change is passed on to the screen reader. A change of text,
// caret or selection in a window that is not on screen is not: a dialog is
// filled before it shows, and the reader, which cannot tell that it is
// hidden, would read the new question and option before the dialog opens.
bool LlegaAlLector(const QAccessibleEvent& evento);

}  // namespace ruletra
