// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's own floor: a Qt Widgets program that shows one message box
// and nothing else. The start-up of the game is measured against it, showing
// the text given (the game's own welcome, as bench/comparar passes it).
#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMessageBox caja;
  caja.setWindowTitle(QStringLiteral("Ruletra"));
  caja.setTextFormat(Qt::PlainText);
  caja.setText(argc > 1 ? QString::fromUtf8(argv[1]) : QStringLiteral("Hola."));
  caja.addButton(QMessageBox::Ok);
  return caja.exec();
}
