#include "qt/anunciador.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

#include "qt/caja_opcion.h"

namespace ruletra {

namespace {

QAccessibleInterface* Fabrica(const QString& clase, QObject* objeto) {
  if (clase == QLatin1String("ruletra::Anunciador") && objeto && objeto->isWidgetType()) {
    return new QAccessibleWidget(static_cast<QWidget*>(objeto), QAccessible::Notification);
  }
  return nullptr;
}

void Filtro(QAccessibleEvent* evento) {
  if (!LlegaAlLector(*evento)) return;
  // Qt hands a change to the platform only while no handler is set.
  QAccessible::installUpdateHandler(nullptr);
  if (evento->type() == QAccessible::TableModelChanged) {
    // Qt has told the list's interface of the change already; a second
    // telling would shift its rows twice. The platform only needs to know
    // that the list changed.
    const auto* cambio = static_cast<QAccessibleTableModelChangeEvent*>(evento);
    QAccessibleTableModelChangeEvent aviso(evento->accessibleInterface(),
                                           QAccessibleTableModelChangeEvent::DataChanged);
    aviso.setFirstRow(cambio->firstRow());
    aviso.setLastRow(cambio->lastRow());
    aviso.setFirstColumn(cambio->firstColumn());
    aviso.setLastColumn(cambio->lastColumn());
    QAccessible::updateAccessibility(&aviso);
  } else {
    QAccessible::updateAccessibility(evento);
  }
  QAccessible::installUpdateHandler(Filtro);
}

}  // namespace

bool LlegaAlLector(const QAccessibleEvent& evento) {
  switch (evento.type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
      break;
    default:
      // Names, states, showing and focus always go: the reader keeps
      // them and must know them when the window comes.
      return true;
  }
  const QObject* objeto = evento.object();
  if (!objeto || !objeto->isWidgetType()) return true;
  return static_cast<const QWidget*>(objeto)->window()->isVisible();
}

Anunciador::Anunciador(QWidget* padre) : QWidget(padre) {
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(1, 1);
  // Shown only to announce: a window coming back on screen must not show
  // it too, or the reader would say the sentence a second time.
  hide();
}

void Anunciador::InstalarAccesibilidad() {
  static bool hecho = false;
  if (!hecho) {
    QAccessible::installFactory(Fabrica);
    QAccessible::installFactory(FabricaLineas);
    QAccessible::installUpdateHandler(Filtro);
    hecho = true;
  }
}

void Anunciador::Anunciar(const QString& texto) {
  ++anuncios_;
  ultimo_ = texto;
  setAccessibleName(texto);
  hide();
  show();
  QTimer::singleShot(0, this, [this] { hide(); });
  if (Escucha) Escucha(texto);
}

}  // namespace ruletra
