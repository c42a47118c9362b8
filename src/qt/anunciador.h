// Speaks a sentence through the screen reader: a notification shown again
// with the sentence as its name, which screen readers speak whatever has
// the focus.
#pragma once

#include <QWidget>

namespace ruletra {

class Anunciador : public QWidget {
  Q_OBJECT
 public:
  explicit Anunciador(QWidget* padre);
  void Anunciar(const QString& texto);
  int Anuncios() const { return anuncios_; }
  QString Ultimo() const { return ultimo_; }

  // Makes the notification role known to the accessibility layer.
  static void InstalarAccesibilidad();

 private:
  int anuncios_ = 0;
  QString ultimo_;
};

}  // namespace ruletra
