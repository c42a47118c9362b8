// Speaks a sentence through the screen reader: a notification shown again
// with the sentence in a label inside it, which screen readers speak
// whatever has the focus and keep in their list of past notifications.
#pragma once

#include <QWidget>
#include <functional>

class QAccessibleEvent;
class QLabel;

namespace ruletra {

class Anunciador : public QWidget {
  Q_OBJECT
 public:
  explicit Anunciador(QWidget* padre);
  void Anunciar(const QString& texto);
  int Anuncios() const { return anuncios_; }
  QString Ultimo() const { return ultimo_; }
  // Hears every sentence as it is announced (the tests listen here).
  std::function<void(const QString&)> Escucha;

  // Makes the game's own controls known to the accessibility layer (the
  // notification role, line edits read whole) and keeps the screen reader
  // from hearing windows that are not on screen.
  static void InstalarAccesibilidad();

 private:
  int anuncios_ = 0;
  QString ultimo_;
  QLabel* texto_;
};

// Whether a change is passed on to the screen reader. A change of text,
// caret or selection in a window that is not on screen is not: a dialog is
// filled before it shows, and the reader, which cannot tell that it is
// hidden, would read the new question and option before the dialog opens.
bool LlegaAlLector(const QAccessibleEvent& evento);

}  // namespace ruletra
