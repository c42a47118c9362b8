// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/vista_opciones.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "qt/teclas_qt.h"

namespace ruletra {

namespace {

using C = DlgOpciones::Control;

// The layout is drawn in twips, 15 to a pixel at 96 dots per inch.
QRect Twips(int izquierda, int arriba, int ancho, int alto) {
  auto px = [](int t) { return (t + 7) / 15; };
  return {px(izquierda), px(arriba), px(ancho), px(alto)};
}

QString Q(const char* s) { return QString::fromUtf8(s); }

// A caption's text as a screen reader names the control: no access mark.
QString SinMarca(const char* s) { return Q(s).remove(QLatin1Char('&')); }

// Qt's lists do not tell the screen reader which row is selected when the
// list takes the focus: the reader would say the list's name and its size,
// but not the choice it holds. The description leads with that row, then
// the tooltip.
void Describir(QListWidget* w, const ListaOpciones& l) {
  QString d = QString::fromStdString(l.Text());
  const QString consejo = w->toolTip();
  if (!consejo.isEmpty()) d = d.isEmpty() ? consejo : d + QStringLiteral(". ") + consejo;
  if (w->accessibleDescription() != d) w->setAccessibleDescription(d);
}

void Sincronizar(QListWidget* w, const ListaOpciones& l) {
  if (w->count() != l.ListCount()) {
    w->clear();
    for (const auto& t : l.Items) w->addItem(QString::fromStdString(t));
  } else {
    for (int i = 0; i < l.ListCount(); ++i) {
      const QString t = QString::fromStdString(l.Items[size_t(i)]);
      if (w->item(i)->text() != t) w->item(i)->setText(t);
    }
  }
  if (l.ListIndex < 0) {
    if (w->currentRow() != -1) w->setCurrentRow(-1);
  } else if (w->currentRow() != l.ListIndex || !w->item(l.ListIndex)->isSelected()) {
    w->setCurrentRow(l.ListIndex);
  }
}

}  // namespace

VistaOpciones::VistaOpciones(DlgOpciones& dlg, QWidget* padre) : VistaModal(dlg, padre), dlg_(dlg) {
  setObjectName("DlgOpciones");
  setWindowTitle(Q(kTituloOpciones));
  setFixedSize(Twips(0, 0, 8900, 6075).size());

  QFont letraLista(QStringLiteral("Verdana"));
  letraLista.setPointSizeF(12);
  QFont letraEtiqueta(QStringLiteral("Verdana"));
  letraEtiqueta.setPointSizeF(9.75);
  QFont letraBoton(QStringLiteral("MS Sans Serif"));
  letraBoton.setPointSizeF(8.25);

  auto etiqueta = [&](const char* texto, QRect donde, QListWidget* lista) {
    auto* l = new QLabel(Q(texto), this);
    l->setFont(letraEtiqueta);
    l->setGeometry(donde);
    l->setBuddy(lista);
    return l;
  };
  auto lista = [&](const char* nombre, QRect donde, const char* etiquetaTexto,
                   const char* consejo) {
    auto* w = new QListWidget(this);
    w->setObjectName(QString::fromLatin1(nombre));
    w->setFont(letraLista);
    w->setGeometry(donde);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setFocusPolicy(Qt::StrongFocus);
    // A list view is named only by what it is told, never by its label.
    w->setAccessibleName(SinMarca(etiquetaTexto));
    if (consejo) w->setToolTip(Q(consejo));
    w->installEventFilter(this);
    return w;
  };

  list1_[0] = lista("List1_0", Twips(1850, 600, 2500, 1680), kEtiquetaJugadores, kConsejoJugadores);
  list1_[1] = lista("List1_1", Twips(4550, 600, 2500, 1680), kEtiquetaQuesitos, kConsejoQuesitos);
  list2_[0] = lista("List2_0", Twips(100, 3000, 2500, 1680), kEtiquetaCategorias, nullptr);
  list2_[1] = lista("List2_1", Twips(2700, 3000, 3500, 1680), kEtiquetaFicheros, kConsejoFicheros);
  list2_[2] = lista("List2_2", Twips(6300, 3000, 2500, 1680), kEtiquetaTextos, kConsejoTextos);
  etiqueta(kEtiquetaJugadores, Twips(1850, 100, 2500, 500), list1_[0]);
  etiqueta(kEtiquetaQuesitos, Twips(4550, 100, 2500, 500), list1_[1]);
  etiqueta(kEtiquetaCategorias, Twips(100, 2500, 2500, 500), list2_[0]);
  etiqueta(kEtiquetaFicheros, Twips(2700, 2500, 3500, 500), list2_[1]);
  etiqueta(kEtiquetaTextos, Twips(6300, 2500, 2500, 500), list2_[2]);

  lbAyuda_ = new QLabel(Q(kTextoLbAyuda), this);
  lbAyuda_->setObjectName("LbAyuda");
  lbAyuda_->setFont(letraEtiqueta);
  lbAyuda_->setGeometry(Twips(0, 5700, 8900, 375));
  lbAyuda_->setAutoFillBackground(true);
  QPalette pal = lbAyuda_->palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
  pal.setColor(QPalette::WindowText, pal.color(QPalette::HighlightedText));
  lbAyuda_->setPalette(pal);

  auto boton = [&](const char* nombre, const char* texto, QRect donde) {
    auto* b = new QPushButton(Q(texto), this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setFont(letraBoton);
    b->setGeometry(donde);
    // Neither is the default: Enter presses a button only while it has
    // the focus.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setFocusPolicy(Qt::StrongFocus);
    b->installEventFilter(this);
    return b;
  };
  ok_ = boton("OKButton", kBotonAceptar, Twips(4550, 5000, 1215, 375));
  cancel_ = boton("CancelButton", kBotonCancelar, Twips(3150, 5000, 1200, 375));

  setTabOrder(list1_[0], list1_[1]);
  setTabOrder(list1_[1], list2_[0]);
  setTabOrder(list2_[0], list2_[1]);
  setTabOrder(list2_[1], list2_[2]);
  setTabOrder(list2_[2], ok_);
  setTabOrder(ok_, cancel_);

  for (int i = 0; i < 2; ++i) {
    connect(list1_[size_t(i)], &QListWidget::currentRowChanged, this, [this, i](int fila) {
      if (!actualizando_ && fila >= 0) dlg_.List1_Click(i, fila);
    });
  }
  for (int i = 0; i < 3; ++i) {
    connect(list2_[size_t(i)], &QListWidget::currentRowChanged, this, [this, i](int fila) {
      if (!actualizando_ && fila >= 0) dlg_.List2_Click(i, fila);
    });
  }
  connect(ok_, &QPushButton::clicked, this, [this] { dlg_.OKButton_Click(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { dlg_.CancelButton_Click(); });

  // The window loads before it is shown, so it first appears filled in.
  dlg_.Form_Load();
}

QWidget* VistaOpciones::Widget(DlgOpciones::Control c) const {
  switch (c) {
    case C::List1_0:
      return list1_[0];
    case C::List1_1:
      return list1_[1];
    case C::List2_0:
      return list2_[0];
    case C::List2_1:
      return list2_[1];
    case C::List2_2:
      return list2_[2];
    case C::OKButton:
      return ok_;
    case C::CancelButton:
      return cancel_;
  }
  return nullptr;
}

bool VistaOpciones::ControlDe(QObject* objeto, DlgOpciones::Control& c) const {
  for (C k :
       {C::List1_0, C::List1_1, C::List2_0, C::List2_1, C::List2_2, C::OKButton, C::CancelButton}) {
    if (Widget(k) == objeto) {
      c = k;
      return true;
    }
  }
  return false;
}

void VistaOpciones::Actualizar() {
  if (actualizando_) return;
  actualizando_ = true;
  Sincronizar(list1_[0], dlg_.List1[0]);
  Sincronizar(list1_[1], dlg_.List1[1]);
  for (size_t i = 0; i < 3; ++i) Sincronizar(list2_[i], dlg_.List2[i]);
  for (size_t i = 0; i < 2; ++i) Describir(list1_[i], dlg_.List1[i]);
  for (size_t i = 0; i < 3; ++i) Describir(list2_[i], dlg_.List2[i]);
  actualizando_ = false;
  if (!enFoco_) AplicarFoco();
}

void VistaOpciones::AplicarFoco() {
  QWidget* w = Widget(dlg_.Foco);
  // While a box is open over the dialog this only marks the control that
  // takes the focus back when the dialog is active again.
  if (w && focusWidget() != w) w->setFocus(Qt::OtherFocusReason);
}

bool VistaOpciones::eventFilter(QObject* objeto, QEvent* evento) {
  DlgOpciones::Control c;
  if (!ControlDe(objeto, c)) return VistaModal::eventFilter(objeto, evento);

  if (evento->type() == QEvent::FocusIn) {
    enFoco_ = true;
    dlg_.FocoEn(c);
    enFoco_ = false;
    // The dialog may send the focus on (to OK once all six categories have
    // a file): only after this focus change has finished.
    if (dlg_.Foco != c) QTimer::singleShot(0, this, [this] { AplicarFoco(); });
    return false;
  }
  if (evento->type() != QEvent::KeyPress) return false;

  auto* tecla = static_cast<QKeyEvent*>(evento);
  const int k = tecla->key();
  const bool intro = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (c == C::OKButton || c == C::CancelButton) {
    if (!intro) return false;
    static_cast<QPushButton*>(objeto)->click();
    return true;
  }
  if (!intro && k != Qt::Key_F1 && k != Qt::Key_F2 && k != Qt::Key_Delete) return false;
  const int codigo = CodigoTecla(*tecla);
  const int mayus = EstadoMayus(tecla->modifiers());
  switch (c) {
    case C::List1_0:
      dlg_.List1_KeyDown(0, codigo, mayus);
      break;
    case C::List1_1:
      dlg_.List1_KeyDown(1, codigo, mayus);
      break;
    case C::List2_0:
      dlg_.List2_KeyDown(0, codigo, mayus);
      break;
    case C::List2_1:
      dlg_.List2_KeyDown(1, codigo, mayus);
      break;
    case C::List2_2:
      dlg_.List2_KeyDown(2, codigo, mayus);
      break;
    default:
      break;
  }
  // A help or input box has come and gone. Without a window manager nobody
  // gives the dialog its activation back, and the access keys need it.
  QTimer::singleShot(0, this, [this] {
    if (isVisible() && !isActiveWindow()) activateWindow();
  });
  return true;
}

}  // namespace ruletra
