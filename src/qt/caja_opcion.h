// SPDX-License-Identifier: GPL-3.0-or-later
// The option box of the question dialog: a read-only line that the screen
// reader reads whole, when it gets the focus and after every Up or Down.
#pragma once

#include <QAccessibleWidget>
#include <QLineEdit>

namespace ruletra {

class CajaOpcion : public QLineEdit {
  Q_OBJECT
 public:
  explicit CajaOpcion(QWidget* padre);

  // Shows an option. The caret moves exactly once with every new option:
  // the screen reader reads the line after Up or Down only when the caret
  // moves, and would read it twice if it moved twice.
  void Mostrar(const QString& texto, const QString& lectura = QString());
  // What the screen reader reads instead of the text shown, when set: the
  // option with its place among all.
  QString Lectura() const { return lectura_; }

 protected:
  // Coming in by Tab leaves nothing selected, so "selected" is not said
  // after every option.
  void focusInEvent(QFocusEvent* evento) override;

 private:
  QString lectura_;
};

// What the screen reader sees of a line edit: the option box and the text
// of every input box. Qt's own gives the reader's text-attribute walk runs
// of no length, and the reader then drops the last character of the line
// ("1. S" for "1. Si", a name typed before read without its last letter);
// this one gives the whole line as one run.
class AccesibleLinea : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccesibleLinea(QWidget* w);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  void selection(int indice, int* inicio, int* fin) const override;
  int selectionCount() const override;
  void addSelection(int inicio, int fin) override;
  void removeSelection(int indice) override;
  void setSelection(int indice, int inicio, int fin) override;
  int cursorPosition() const override;
  void setCursorPosition(int posicion) override;
  QString text(int inicio, int fin) const override;
  int characterCount() const override;
  QRect characterRect(int posicion) const override;
  int offsetAtPoint(const QPoint& punto) const override;
  void scrollToSubstring(int inicio, int fin) override;
  QString attributes(int posicion, int* inicio, int* fin) const override;

 private:
  QLineEdit* Caja() const;
  // The line as the reader gets it.
  QString Texto() const;
};

// The accessibility factory for every line edit of the program.
QAccessibleInterface* FabricaLineas(const QString& clase, QObject* objeto);

}  // namespace ruletra
