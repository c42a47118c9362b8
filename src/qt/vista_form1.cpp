// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/vista_form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "qt/teclas_qt.h"

namespace ruletra {

QString DesdeCrLf(const std::string& s) {
  QString q = QString::fromStdString(s);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(QChar('\r'), QChar('\n'));
  return q;
}

Picture1::Picture1(QWidget* padre) : QWidget(padre) {
  setFocusPolicy(Qt::StrongFocus);
  setObjectName("Picture1");
  setMinimumHeight(40);
}

VistaForm1::VistaForm1(Form1& form) : form_(form) {
  setObjectName("Form1");
  resize(800, 560);

  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName("Text1");
  text1_->setReadOnly(true);
  text1_->setAccessibleName(QStringLiteral("Mensajes"));
  // The message area in the selection colours, large type.
  QPalette pal = text1_->palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::Highlight));
  pal.setColor(QPalette::Text, pal.color(QPalette::HighlightedText));
  text1_->setPalette(pal);
  QFont letra = text1_->font();
  letra.setPointSize(16);
  text1_->setFont(letra);

  picture1_ = new Picture1(this);
  // In a status bar the reader reads the notification's label even when the
  // window has gone by then (it hides for a question right after speaking).
  auto* barra = new QStatusBar(this);
  barra->setSizeGripEnabled(false);
  anunciador_ = new Anunciador(barra);
  barra->addWidget(anunciador_);

  auto* capa = new QVBoxLayout(this);
  capa->addWidget(text1_, 1);
  capa->addWidget(picture1_);
  capa->addWidget(barra);

  text1_->installEventFilter(this);
  picture1_->installEventFilter(this);
  setFocusProxy(picture1_);

  form_.AlCambiar = [this] { Actualizar(); };
  Actualizar();
}

VistaForm1::~VistaForm1() { form_.AlCambiar = nullptr; }

void VistaForm1::Actualizar() {
  if (actualizando_) return;
  actualizando_ = true;
  const QString titulo = QString::fromStdString(form_.Caption);
  if (windowTitle() != titulo) setWindowTitle(titulo);
  if (form_.Text1Escrituras != escriturasMostradas_) {
    escriturasMostradas_ = form_.Text1Escrituras;
    const QString texto = DesdeCrLf(form_.Text1);
    if (text1_->toPlainText() != texto) text1_->setPlainText(texto);
  }
  if (!form_.PorDecir.empty() && !anuncioProgramado_) {
    // One announcement when the event has finished, however many writes
    // it made: every one of them, in order.
    anuncioProgramado_ = true;
    QTimer::singleShot(0, this, [this] {
      anuncioProgramado_ = false;
      AnunciarPendiente();
    });
  }
  NombrarTablero();
  if (form_.Principal != isVisible()) {
    if (form_.Principal) {
      show();
      activateWindow();
    } else {
      // What the message area says now (the square just landed on) is
      // spoken before the window goes away for the question.
      AnunciarPendiente();
      anunciador_->hide();
      hide();
    }
  }
  if (form_.Foco == Form1::Control::Picture1 && !picture1_->hasFocus()) picture1_->setFocus();
  actualizando_ = false;
}

void VistaForm1::NombrarTablero() {
  // The cursor may move without a change being told (a turn passing), so
  // this runs again when the event is over.
  const QString nombre = QString::fromStdString(form_.NombreTablero());
  if (picture1_->accessibleName() != nombre) picture1_->setAccessibleName(nombre);
}

void VistaForm1::AnunciarPendiente() {
  if (form_.Habla.Vacio() || !isVisible()) {
    NombrarTablero();
    return;
  }
  const std::optional<Anuncio> anuncio = form_.Habla.Tomar();
  NombrarTablero();
  if (anuncio) anunciador_->Anunciar(QString::fromStdString(anuncio->texto), anuncio->turno);
}

void VistaForm1::AntesDeCaja() {
  if (isVisible()) {
    const AlAbrir al = AntesDeAbrirVentana(form_.Habla, form_.P.ventanas.lector);
    if (al.ahora) anunciador_->Anunciar(QString::fromStdString(al.ahora->texto), al.ahora->turno);
  } else {
    // Coming back from the box, the board says where the cursor stands.
    form_.Habla.OlvidarDicho();
  }
  NombrarTablero();
}

void VistaForm1::showEvent(QShowEvent* evento) {
  QWidget::showEvent(evento);
  QTimer::singleShot(0, this, [this] { AnunciarPendiente(); });
}

bool VistaForm1::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::FocusIn && objeto == text1_) {
    form_.Foco = Form1::Control::Text1;
  } else if (evento->type() == QEvent::FocusIn && objeto == picture1_) {
    form_.Foco = Form1::Control::Picture1;
  }
  if (evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Tab keeps moving the focus, so the message area can be reached.
    if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) return false;
    form_.Form_KeyDown(CodigoTecla(*tecla), EstadoMayus(tecla->modifiers()));
    return true;
  }
  if (evento->type() == QEvent::ShortcutOverride) {
    // Keep the text box's own shortcuts (Ctrl+A selects all) away from
    // the board keys.
    evento->accept();
    return true;
  }
  return QWidget::eventFilter(objeto, evento);
}

void VistaForm1::closeEvent(QCloseEvent* evento) {
  form_.SolicitarCierre();
  evento->accept();
}

}  // namespace ruletra
