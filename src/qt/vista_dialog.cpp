// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/vista_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QRect>

#include "qt/teclas_qt.h"
#include "qt/vista_form1.h"
#include "shell/teclas.h"

namespace ruletra {

namespace {

// The dialog as designed, in twips: its client area and each control.
constexpr int kAncho = 4905;
constexpr int kAlto = 4935;
constexpr QRect kText1{500, 100, 4000, 2500};
constexpr QRect kCommand1[Dialog::kBotones] = {
    {1750, 2800, 1500, 500},  // 0: middle of the first row
    {125, 2800, 1500, 500},   // 1: left
    {3325, 2800, 1500, 500},  // 2: right
    {1750, 3500, 1500, 500},  // 3: middle of the second row
    {125, 3500, 1500, 500},   // 4
    {3325, 3500, 1500, 500},  // 5
    {1750, 4200, 1500, 500},  // 6: the third row
};
// Pixels per twip: twice the size of the design at 96 dots per inch, so
// that the options can be read on screen.
constexpr double kEscala = 2.0 / 15.0;

QWidget* VentanaPrincipal(QWidget* padre) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<VistaForm1*>(w)) return w;
  }
  return padre ? padre->window() : nullptr;
}

}  // namespace

BotonOpcion::BotonOpcion(QWidget* padre) : QPushButton(padre) {
  setAutoDefault(false);
  setDefault(false);
}

void BotonOpcion::PonerTexto(const QString& texto) {
  // Only what differs: every change is an event the screen reader reads.
  if (texto == texto_ && puesto_) return;
  puesto_ = true;
  texto_ = texto;
  if (accessibleName() != texto_) setAccessibleName(texto_);
  Acortar();
}

void BotonOpcion::Acortar() {
  const int sitio = qMax(0, width() - 16);
  QString visible = fontMetrics().elidedText(texto_, Qt::ElideRight, sitio);
  // A "&" in a label is shown, not taken as an access key.
  visible.replace(QChar('&'), QStringLiteral("&&"));
  if (text() != visible) setText(visible);
}

void BotonOpcion::keyPressEvent(QKeyEvent* evento) {
  if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
      !evento->isAutoRepeat()) {
    click();
    return;
  }
  QPushButton::keyPressEvent(evento);
}

void BotonOpcion::resizeEvent(QResizeEvent* evento) {
  QPushButton::resizeEvent(evento);
  Acortar();
}

VistaDialog::VistaDialog(Dialog& dialog, QWidget* padre)
    : VistaModal(dialog, padre), dialog_(dialog) {
  setObjectName("Dialog");
  setFixedSize(int(kAncho * kEscala), int(kAlto * kEscala));

  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName("Text1");
  text1_->setAccessibleName(QStringLiteral("Mensaje"));
  text1_->setReadOnly(true);
  text1_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  text1_->setTabChangesFocus(true);
  QPalette pal = text1_->palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::Highlight));
  pal.setColor(QPalette::Text, pal.color(QPalette::HighlightedText));
  text1_->setPalette(pal);
  text1_->installEventFilter(this);

  for (int i = 0; i < Dialog::kBotones; ++i) {
    auto* b = new BotonOpcion(this);
    b->setObjectName(QStringLiteral("Command1_%1").arg(i));
    b->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, [this, i] { dialog_.Command1_Click(i); });
    command1_[size_t(i)] = b;
  }
  // Tab walks the prompt, then the options in their order, wherever they
  // stand on screen.
  setTabOrder(text1_, command1_[0]);
  for (int i = 1; i < Dialog::kBotones; ++i)
    setTabOrder(command1_[size_t(i - 1)], command1_[size_t(i)]);

  Colocar();
  Actualizar();
}

void VistaDialog::Colocar() {
  const double x = double(width()) / kAncho;
  const double y = double(height()) / kAlto;
  auto poner = [&](QWidget* w, const QRect& r) {
    w->setGeometry(int(r.left() * x), int(r.top() * y), int(r.width() * x), int(r.height() * y));
  };
  poner(text1_, kText1);
  for (int i = 0; i < Dialog::kBotones; ++i) poner(command1_[size_t(i)], kCommand1[i]);
}

void VistaDialog::resizeEvent(QResizeEvent* evento) {
  VistaModal::resizeEvent(evento);
  Colocar();
}

void VistaDialog::Actualizar() {
  const QString titulo = QString::fromStdString(dialog_.Caption);
  if (windowTitle() != titulo) setWindowTitle(titulo);
  const QString texto = DesdeCrLf(dialog_.Text1);
  if (text1_->toPlainText() != texto) text1_->setPlainText(texto);
  // The prompt (the die value and every option) is the dialog's
  // description: the screen reader says it with the title as the dialog
  // opens, before the focused option.
  if (accessibleDescription() != texto) setAccessibleDescription(texto);
  for (int i = 0; i < Dialog::kBotones; ++i) {
    const Dialog::Boton& estado = dialog_.Command1[size_t(i)];
    BotonOpcion* b = command1_[size_t(i)];
    b->PonerTexto(QString::fromStdString(estado.Caption));
    if (b->isHidden() == estado.Visible) b->setHidden(!estado.Visible);
    if (b->isEnabled() != estado.Enabled) b->setEnabled(estado.Enabled);
  }
  if (dialog_.SobreForm1 && !colocadoSobreForm1_) {
    colocadoSobreForm1_ = true;
    if (QWidget* principal = VentanaPrincipal(parentWidget())) move(principal->pos());
  }
  if (dialog_.Foco != focoAplicado_) {
    focoAplicado_ = dialog_.Foco;
    QWidget* destino = text1_;
    if (focoAplicado_ >= 0 && focoAplicado_ < Dialog::kBotones)
      destino = command1_[size_t(focoAplicado_)];
    if (!destino->isHidden() && destino->isEnabled()) destino->setFocus(Qt::TabFocusReason);
  }
}

bool VistaDialog::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_F5) {
      dialog_.Tecla(vbKeyF5);
      return true;
    }
    // The letters that tell the state of the game, as on the board; Ctrl
    // and Alt keep their own meaning.
    const int codigo = CodigoTecla(*tecla);
    const bool libre = !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (libre && (codigo == vbKeyQ || codigo == vbKeyF || codigo == vbKeyP || codigo == vbKeyC)) {
      dialog_.Tecla(codigo);
      return true;
    }
  }
  if (evento->type() == QEvent::FocusIn) {
    // The focus moved by Tab or the mouse: the dialog's state follows.
    int foco = -1;
    for (int i = 0; i < Dialog::kBotones; ++i) {
      if (objeto == command1_[size_t(i)]) foco = i;
    }
    if (objeto == text1_ || foco >= 0) {
      dialog_.Foco = foco;
      focoAplicado_ = foco;
    }
  }
  return VistaModal::eventFilter(objeto, evento);
}

}  // namespace ruletra
