// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/caja_opcion.h"

#include <QFocusEvent>

namespace ruletra {

// Shows one option in a line edit and gives the screen reader its view of that and other line
// edits. Mostrar keeps a separate reading in lectura_, which AccesibleLinea hands out through
// Texto in place of the text shown. Caret and selection calls go straight to the QLineEdit, which
// holds that state. FabricaLineas ties the two together by making an AccesibleLinea for each line
// edit it is asked about.
CajaOpcion::CajaOpcion(QWidget* padre) : QLineEdit(padre) {}

void CajaOpcion::Mostrar(const QString& texto, const QString& lectura) {
  // Both must match: the same text with a new reading still has to move the caret to be read.
  if (text() == texto && lectura_ == lectura) return;
  // Set before setText, because the caret move there can make the reader ask for the line at once.
  lectura_ = lectura;
  const int antes = cursorPosition();
  setText(texto);  // the caret goes to the end
  // From "1. Si" with the caret at 5 to "2. No", setText leaves it at 5, so it goes to 0; the next
  // option takes it from 0 to the end.
  if (cursorPosition() == antes) setCursorPosition(0);
}

void CajaOpcion::focusInEvent(QFocusEvent* evento) {
  // The base class selects the whole text on Tab, so the selection can be dropped only afterwards.
  QLineEdit::focusInEvent(evento);
  if (hasSelectedText()) deselect();
}

AccesibleLinea::AccesibleLinea(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

QLineEdit* AccesibleLinea::Caja() const { return static_cast<QLineEdit*>(widget()); }

QString AccesibleLinea::Texto() const {
  if (const auto* opcion = qobject_cast<const CajaOpcion*>(widget())) {
    if (!opcion->Lectura().isEmpty()) return opcion->Lectura();
  }
  // displayText gives the mask characters of a password box, not what was typed.
  return Caja()->displayText();
}

QString AccesibleLinea::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return Texto();
  return QAccessibleWidget::text(t);
}

QAccessible::State AccesibleLinea::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  if (Caja()->isReadOnly()) {
    s.readOnly = true;
  } else {
    s.editable = true;
  }
  if (Caja()->echoMode() != QLineEdit::Normal) s.passwordEdit = true;
  s.selectableText = true;
  return s;
}

void* AccesibleLinea::interface_cast(QAccessible::InterfaceType t) {
  // The cast matters: the text interface is a second base at another address, and a void pointer
  // to the whole object would be misread.
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

void AccesibleLinea::selection(int indice, int* inicio, int* fin) const {
  *inicio = *fin = 0;
  // A line edit has at most one selection, index 0; otherwise both ends stay 0.
  if (indice != 0 || !Caja()->hasSelectedText()) return;
  *inicio = Caja()->selectionStart();
  *fin = *inicio + int(Caja()->selectedText().size());
}

int AccesibleLinea::selectionCount() const { return Caja()->hasSelectedText() ? 1 : 0; }

void AccesibleLinea::addSelection(int inicio, int fin) { setSelection(0, inicio, fin); }

void AccesibleLinea::removeSelection(int indice) {
  if (indice == 0) Caja()->deselect();
}

void AccesibleLinea::setSelection(int indice, int inicio, int fin) {
  // The interface gives an end, QLineEdit wants a length: 2 to 5 becomes start 2, length 3.
  if (indice == 0) Caja()->setSelection(inicio, fin - inicio);
}

int AccesibleLinea::cursorPosition() const { return Caja()->cursorPosition(); }

void AccesibleLinea::setCursorPosition(int posicion) { Caja()->setCursorPosition(posicion); }

QString AccesibleLinea::text(int inicio, int fin) const {
  // For 3 and 2 the length would be -1, which mid takes as the rest of the line.
  if (inicio > fin) return QString();
  return Texto().mid(inicio, fin - inicio);
}

int AccesibleLinea::characterCount() const { return int(Texto().size()); }

QRect AccesibleLinea::characterRect(int posicion) const {
  const QLineEdit* c = Caja();
  const QString t = c->displayText();
  if (posicion < 0 || posicion >= t.size()) return QRect();
  // Near enough for a reader that follows the mouse: the text starts at the
  // left of the contents and is centred in height.
  const QFontMetrics m = c->fontMetrics();
  const QRect dentro = c->contentsRect();
  const int x = dentro.left() + m.horizontalAdvance(t.left(posicion));
  const int y = dentro.top() + (dentro.height() - m.height()) / 2;
  const QRect local(x, y, m.horizontalAdvance(t.at(posicion)), m.height());
  // Only the corner needs mapping to the screen; the size stays the same.
  return QRect(c->mapToGlobal(local.topLeft()), local.size());
}

int AccesibleLinea::offsetAtPoint(const QPoint& punto) const {
  return Caja()->cursorPositionAt(Caja()->mapFromGlobal(punto));
}

void AccesibleLinea::scrollToSubstring(int inicio, int) { Caja()->setCursorPosition(inicio); }

QString AccesibleLinea::attributes(int posicion, int* inicio, int* fin) const {
  // One run of plain text over the whole line.
  const int n = characterCount();
  // The position just after the last character is valid too: in a line of 5, 0 to 5 all give the
  // run 0 to 5.
  if (posicion < 0 || posicion > n) {
    *inicio = *fin = -1;
    return QString();
  }
  *inicio = 0;
  *fin = n;
  return QString();
}

QAccessibleInterface* FabricaLineas(const QString& clase, QObject* objeto) {
  // Asked for each class of a widget, most derived first, and before Qt's
  // own factory, which would take any QLineEdit.
  if ((clase == QLatin1String("ruletra::CajaOpcion") || clase == QLatin1String("QLineEdit")) &&
      qobject_cast<QLineEdit*>(objeto)) {
    return new AccesibleLinea(static_cast<QWidget*>(objeto));
  }
  // Null leaves the object to the other factories.
  return nullptr;
}

}  // namespace ruletra
