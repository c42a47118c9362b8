// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/vista_dialog1.h"

#include <QEvent>
#include <QKeyEvent>
#include <QRect>
#include <QTextCursor>

#include "qt/teclas_qt.h"
#include "qt/vista_form1.h"
#include "shell/teclas.h"

namespace ruletra {

namespace {

// The dialog as designed, in twips. The option box reaches below the
// designed client area, so the area is made tall enough to show it whole.
constexpr int kAncho = 10110;
constexpr int kAlto = 2650;
constexpr QRect kText1{100, 100, 10000, 1500};
constexpr QRect kText2{100, 1800, 10000, 750};
// Pixels per twip: half as large again as the design at 96 dots per inch.
constexpr double kEscala = 1.5 / 15.0;

QRect Escalar(const QRect& r) {
  return QRect(int(r.x() * kEscala), int(r.y() * kEscala), int(r.width() * kEscala),
               int(r.height() * kEscala));
}

// A UTF-8 text's first characters, counted as Qt counts them.
int PosicionQt(const std::string& utf8, int caracteres) {
  const QString q = QString::fromStdString(utf8);
  int pos = 0;
  for (int n = 0; n < caracteres && pos < q.size(); ++n) {
    pos += q.at(pos).isHighSurrogate() && pos + 1 < q.size() ? 2 : 1;
  }
  return pos;
}

}  // namespace

VistaDialog1::VistaDialog1(Dialog1& dialog, QWidget* padre)
    : VistaModal(dialog, padre), dialog_(dialog) {
  setObjectName("Dialog1");
  setFixedSize(int(kAncho * kEscala), int(kAlto * kEscala));
  QFont letra(QStringLiteral("Verdana"));
  letra.setPointSize(14);
  setFont(letra);

  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName("Text1");
  text1_->setAccessibleName(QStringLiteral("Pregunta"));
  text1_->setReadOnly(true);
  text1_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  text1_->setTabChangesFocus(true);
  text1_->setGeometry(Escalar(kText1));

  text2_ = new CajaOpcion(this);
  text2_->setObjectName("Text2");
  text2_->setAccessibleName(QStringLiteral("Respuesta"));
  // Nothing typed reaches it; the dialog writes the option shown.
  text2_->setReadOnly(true);
  text2_->setContextMenuPolicy(Qt::NoContextMenu);
  text2_->setGeometry(Escalar(kText2));
  text2_->installEventFilter(this);

  setTabOrder(text2_, text1_);
  text2_->setFocus();
}

void VistaDialog1::Actualizar() {
  const QString titulo = DesdeCrLf(dialog_.Caption).replace(QChar('\n'), QChar(' '));
  if (windowTitle() != titulo) setWindowTitle(titulo);

  const QString texto1 = QString::fromStdString(dialog_.Text1);
  const int desde = PosicionQt(dialog_.Text1, dialog_.Text1SelStart);
  const int hasta = PosicionQt(dialog_.Text1, dialog_.Text1SelStart + dialog_.Text1SelLength);
  const QTextCursor actual = text1_->textCursor();
  if (text1_->toPlainText() != texto1 || actual.anchor() != desde || actual.position() != hasta) {
    if (text1_->toPlainText() != texto1) text1_->setPlainText(texto1);
    QTextCursor c = text1_->textCursor();
    c.setPosition(desde);
    c.setPosition(hasta, QTextCursor::KeepAnchor);
    text1_->setTextCursor(c);
  }

  text2_->Mostrar(QString::fromStdString(dialog_.Text2),
                  QString::fromStdString(dialog_.Text2Lectura));
}

void VistaDialog1::showEvent(QShowEvent* evento) {
  VistaModal::showEvent(evento);
  text2_->setFocus();
}

bool VistaDialog1::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == text2_ && evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Tab still moves to the question box, so it can be read again.
    if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) return false;
    const int codigo = CodigoTecla(*tecla);
    const bool cifra = (codigo >= vbKey1 && codigo <= vbKey9) ||
                       (codigo >= vbKeyNumpad1 && codigo <= vbKeyNumpad9);
    if (codigo == vbKeyUp || codigo == vbKeyDown || codigo == vbKeyReturn || codigo == vbKeySpace ||
        codigo == vbKeyF5 || cifra) {
      dialog_.Text2_KeyDown(codigo, EstadoMayus(tecla->modifiers()));
    }
    return true;  // every other key, and every character, is dropped
  }
  if (objeto == text2_ && evento->type() == QEvent::ShortcutOverride) {
    // Copy, select-all and the like stay away from the option box too.
    evento->accept();
    return true;
  }
  return VistaModal::eventFilter(objeto, evento);
}

}  // namespace ruletra
