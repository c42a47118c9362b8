// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/anunciador.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVBoxLayout>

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
  if (const QObject* o = evento.object(); o && o->isWidgetType()) {
    // A window never yet on screen (each dialog and box is built anew for
    // its showing) is unknown to the reader: telling it of every caption
    // and row filled in before it shows only keeps the reader busy when
    // the window comes.
    const QWidget* ventana = static_cast<const QWidget*>(o)->window();
    if (!ventana->isVisible() && !ventana->testAttribute(Qt::WA_WState_ExplicitShowHide))
      return false;
  }
  if (evento.type() == QAccessible::Focus) {
    // Only the control that has the focus says it has it. A list that
    // follows another one's selection reports its new row as focused too,
    // and the reader would follow the last list to speak.
    const QObject* objeto = evento.object();
    if (objeto && objeto->isWidgetType()) {
      const auto* w = static_cast<const QWidget*>(objeto);
      return w->isWindow() || w->hasFocus();
    }
    return true;
  }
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
  // The notification itself has no name: the reader speaks and keeps the
  // text of its label, and would drop a label that repeats the name.
  texto_ = new QLabel(this);
  texto_->setTextFormat(Qt::PlainText);
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->addWidget(texto_);
  // Shown only to announce; the window hides it when it hides itself, so
  // that coming back on screen does not say the sentence a second time.
  hide();
}

void Anunciador::InstalarAccesibilidad() {
  QAccessible::installFactory(Fabrica);
  QAccessible::installFactory(FabricaLineas);
  QAccessible::installUpdateHandler(Filtro);
}

void Anunciador::Anunciar(const QString& texto, Turno) {
  // It stays on screen until the next sentence: the reader reads the label
  // when it comes to the notification, which may be a while later.
  hide();
  texto_->setText(texto);
  show();
  emit Anunciado(texto);
}

}  // namespace ruletra
