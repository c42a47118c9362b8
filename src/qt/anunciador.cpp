#include "qt/anunciador.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ruletra {

namespace {

QAccessibleInterface* Fabrica(const QString& clase, QObject* objeto) {
  if (clase == QLatin1String("ruletra::Anunciador") && objeto && objeto->isWidgetType()) {
    return new QAccessibleWidget(static_cast<QWidget*>(objeto), QAccessible::Notification);
  }
  return nullptr;
}

}  // namespace

Anunciador::Anunciador(QWidget* padre) : QWidget(padre) {
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(1, 1);
}

void Anunciador::InstalarAccesibilidad() {
  static bool hecho = false;
  if (!hecho) {
    QAccessible::installFactory(Fabrica);
    hecho = true;
  }
}

void Anunciador::Anunciar(const QString& texto) {
  ++anuncios_;
  ultimo_ = texto;
  setAccessibleName(texto);
  hide();
  show();
}

}  // namespace ruletra
