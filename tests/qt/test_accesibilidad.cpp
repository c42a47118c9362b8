// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen reader is given: the names and descriptions of the
// controls, the option box of a question, which changes reach the reader,
// and each announcement of the message area in a turn.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <memory>

#include "doble/doble.h"
#include "guion_qt.h"
#include "movement/dialog.h"
#include "qt/aplicacion.h"
#include "qt/caja_opcion.h"
#include "qt/vista_dialog.h"
#include "qt/vista_dialog1.h"
#include "qt/vista_modal.h"
#include "qt/vista_opciones.h"

namespace ruletra {
namespace {

using prueba_qt::Esperar;
using prueba_qt::GeneradorPara;
using prueba_qt::Guion;
using prueba_qt::Procesar;
using prueba_qt::Pulsar;

QString Nombre(QWidget* w) {
  return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

QString PrimeraLinea(const std::string& texto) {
  return QString::fromStdString(texto.substr(0, texto.find("\r\n")));
}

// A real game started with its greeting and warning closed, every sentence
// the main window announces recorded.
class Accesible : public ::testing::Test {
 protected:
  Accesible() : juego(carpeta.Ruta()) {}

  void SetUp() override {
    {
      Guion saludo;
      for (int i = 0; i < 2; ++i) saludo.Luego([](QWidget*) { Pulsar(Qt::Key_Return); });
      ASSERT_TRUE(juego.Iniciar());
      Esperar([] { return QApplication::activeModalWidget() == nullptr; });
    }
    Procesar();
    Preguntas();
    QObject::connect(juego.vista.AnunciadorWidget(), &Anunciador::Anunciado,
                     [this](const QString& t) { dichos << t; });
  }

  // Six one-question packs whose right answer is option 2.
  void Preguntas() {
    auto& e = juego.form.Estado;
    for (int i = 1; i <= 6; ++i) {
      const std::string nombre = "t" + std::to_string(i);
      carpeta.Escribir("preguntas/" + nombre + ".tgf",
                       "q>Pregunta " + std::to_string(i) + "?\r\n1.uno\r\n2.dos\r\na>2\r\n\r\n");
      e.FicheroTema[size_t(i)] = nombre;
      e.NumFicheroTema[size_t(i)] = int16_t(i);
    }
  }

  // The current player rolls `dado` from `casilla` with the board keys.
  void Tirar(int casilla, int dado) {
    juego.form.PosicionFicha[size_t(juego.form.JugadorActual)] = int16_t(casilla);
    juego.generador = GeneradorPara(dado);
    QTest::keyClick(juego.vista.TableroWidget(), Qt::Key_Space);
  }

  prueba::CarpetaTemporal carpeta;
  Aplicacion juego;
  prueba_qt::Vigia vigia{juego.ventanas, 15};
  QStringList dichos;
};

TEST_F(Accesible, ElTableroSeLlamaComoLaPrimeraLineaDeSuCasilla) {
  // Built-in names, labels as the options store them, labels with a blank
  // of their own in front.
  const std::vector<std::array<std::string, 7>> etiquetas = {
      {"", "", "", "", "", "", ""},
      {"", "Cine ", "Deportes ", "Historia ", "Literatura ", "Sociales ", "Cotilleos "},
      {"", " Cine", " Deportes", "", " Literatura", "", " Cotilleos"},
  };
  for (const auto& e : etiquetas) {
    juego.form.Estado.EtiquetaTema = e;
    for (int c = 0; c < kNumCasillas; ++c) {
      juego.form.PosicionCursor = int16_t(c);
      juego.form.DescribirCasilla();
      // While the description that begins with it is spoken the board
      // keeps quiet; once a box has come between, it names the square.
      Procesar();
      ASSERT_EQ(Nombre(juego.vista.TableroWidget()), "") << "casilla " << c;
      juego.vista.AntesDeCaja();
      ASSERT_EQ(Nombre(juego.vista.TableroWidget()), PrimeraLinea(juego.form.Text1))
          << "casilla " << c << " con la etiqueta 1 «" << e[1] << "»";
    }
  }
  EXPECT_EQ(juego.form.NombreCasilla(-1), "");
  EXPECT_EQ(juego.form.NombreCasilla(kNumCasillas), "");
}

TEST_F(Accesible, ElNombreDelTableroSigueAlCursorCuandoPasaElTurno) {
  auto& f = juego.form;
  f.Estado.NumJugadores = 2;
  f.Estado.DimensionarTablas(2);
  f.PosicionFicha[2] = 38;
  f.EscribirTexto1("Fallaste, pierdes el turno.");
  // The turn passes after the last write: the cursor moves on its own.
  f.PasarTurno(true);
  Procesar();
  EXPECT_EQ(f.PosicionCursor, 38);
  EXPECT_EQ(Nombre(juego.vista.TableroWidget()), "Casilla de dados");
  EXPECT_EQ(dichos.size(), 1);
}

TEST_F(Accesible, UnMensajeVacioNoSeAnunciaPeroLoEscritoAntesSi) {
  juego.form.EscribirTexto1("");
  Procesar();
  EXPECT_TRUE(dichos.isEmpty());
  // Emptied in the same event, what it held is heard all the same.
  juego.form.EscribirTexto1("PARTIDA GUARDADA");
  juego.form.EscribirTexto1("");
  Procesar();
  EXPECT_EQ(dichos, QStringList{"PARTIDA GUARDADA"});
}

TEST_F(Accesible, LaNotificacionLlevaSuTextoEnUnaEtiqueta) {
  // The reader speaks the notification's label and keeps its text in its
  // list of past notifications; a name would leave that list empty.
  Anunciador* a = juego.vista.AnunciadorWidget();
  juego.form.EscribirTexto1(" partida cargada. Turno del jugador 1");
  juego.form.EscribirTexto1("Casilla central");
  Procesar();
  ASSERT_EQ(dichos, QStringList{" partida cargada. Turno del jugador 1\nCasilla central"});
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(a);
  EXPECT_EQ(i->role(), QAccessible::Notification);
  EXPECT_EQ(i->text(QAccessible::Name), "");
  ASSERT_EQ(i->childCount(), 1);
  EXPECT_EQ(i->child(0)->role(), QAccessible::StaticText);
  EXPECT_EQ(i->child(0)->text(QAccessible::Name), dichos[0]);
  EXPECT_TRUE(a->isVisible());
  // A window coming back on screen shows its children: were the
  // notification among them, the reader would say its sentence again.
  juego.form.MostrarPrincipal(false);
  juego.form.MostrarPrincipal(true);
  Procesar();
  EXPECT_FALSE(a->isVisible());
  EXPECT_EQ(dichos.size(), 1);
}

TEST_F(Accesible, ElDialogoDeMovimientoTieneLaTiradaEnteraPorDescripcion) {
  Guion guion;
  QString titulo, descripcion, prompt, foco;
  guion.Luego([&](QWidget* w) {
    auto* d = qobject_cast<VistaDialog*>(w);
    ASSERT_NE(d, nullptr);
    titulo = d->windowTitle();
    descripcion = QAccessible::queryAccessibleInterface(d)->text(QAccessible::Description);
    prompt = d->Text1Widget()->toPlainText();
    foco = Nombre(d->focusWidget());
    Pulsar(Qt::Key_Return);
  });
  Tirar(39, 1);
  ASSERT_TRUE(Esperar([&] { return juego.form.PosicionFicha[1] != 39; }));
  EXPECT_EQ(titulo, "1");
  EXPECT_EQ(descripcion, prompt);
  EXPECT_EQ(
      descripcion,
      "Lanzas el dado y sacas un 1.\nPuedes ir a casillas de:\n casilla de dados  (derecha )\n"
      " Historia  (izquierda )\n\nElige una opción.");
  EXPECT_EQ(foco, " casilla de dados  (derecha )");
}

TEST(CajaDeOpcion, CadaOpcionNuevaMueveElCursorUnaVez) {
  // The reader reads the line after Up or Down only when the caret moves,
  // and twice when it moves twice.
  struct Caso {
    const char* antes;
    const char* despues;
  } casos[] = {
      {"", "1. Si"},
      {"1. Si", "2. No"},     // the same length: the caret would stay
      {"2. No", "3. Quizá"},  // longer
      {"3. Quizá", "1. Si"},  // shorter
  };
  CajaOpcion caja(nullptr);
  caja.setReadOnly(true);
  for (const Caso& c : casos) {
    caja.Mostrar(QString::fromUtf8(c.antes));
    const int antes = caja.cursorPosition();
    QSignalSpy movimientos(&caja, &QLineEdit::cursorPositionChanged);
    caja.Mostrar(QString::fromUtf8(c.despues));
    EXPECT_EQ(caja.text(), QString::fromUtf8(c.despues));
    EXPECT_EQ(movimientos.count(), 1) << c.antes << " -> " << c.despues;
    EXPECT_NE(caja.cursorPosition(), antes) << c.antes << " -> " << c.despues;
  }
  // The same option again moves nothing.
  QSignalSpy movimientos(&caja, &QLineEdit::cursorPositionChanged);
  caja.Mostrar(QStringLiteral("1. Si"));
  EXPECT_EQ(movimientos.count(), 0);
}

TEST(CajaDeOpcion, ElLectorLaLeeEnteraYSinNadaSeleccionado) {
  QWidget ventana;
  auto* otra = new QLineEdit(&ventana);
  auto* caja = new CajaOpcion(&ventana);
  caja->setReadOnly(true);
  caja->setAccessibleName(QStringLiteral("Respuesta"));
  auto* capa = new QVBoxLayout(&ventana);
  capa->addWidget(otra);
  capa->addWidget(caja);
  ventana.show();
  caja->Mostrar(QStringLiteral("2. Alfred Hitchcock"));

  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(caja);
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->role(), QAccessible::EditableText);
  EXPECT_TRUE(i->state().readOnly);
  EXPECT_EQ(i->text(QAccessible::Name), "Respuesta");
  EXPECT_EQ(i->text(QAccessible::Value), "2. Alfred Hitchcock");
  QAccessibleTextInterface* t = i->textInterface();
  ASSERT_NE(t, nullptr);
  const int n = t->characterCount();
  EXPECT_EQ(n, 19);
  // Every offset lies in one run that covers the whole line: the reader
  // walks the runs to find what it speaks.
  for (int pos = 0; pos <= n; ++pos) {
    int inicio = -9, fin = -9;
    t->attributes(pos, &inicio, &fin);
    EXPECT_EQ(inicio, 0) << pos;
    EXPECT_EQ(fin, n) << pos;
  }
  int inicio = -1, fin = -1;
  EXPECT_EQ(t->textAtOffset(t->cursorPosition(), QAccessible::LineBoundary, &inicio, &fin),
            "2. Alfred Hitchcock");
  EXPECT_EQ(t->text(3, 9), "Alfred");

  // Coming in by Tab selects nothing, so "selected" is never said.
  otra->setFocus();
  QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(caja, &entrada);
  EXPECT_FALSE(caja->hasSelectedText());
  EXPECT_EQ(t->selectionCount(), 0);
  t->setSelection(0, 0, 2);
  EXPECT_EQ(caja->selectedText(), "2.");
  EXPECT_EQ(t->selectionCount(), 1);

  // Any line edit, as the one of an input box with a name typed before.
  otra->setText(QStringLiteral("ensayo"));
  QAccessibleTextInterface* o = QAccessible::queryAccessibleInterface(otra)->textInterface();
  ASSERT_NE(o, nullptr);
  o->attributes(5, &inicio, &fin);
  EXPECT_EQ(inicio, 0);
  EXPECT_EQ(fin, 6);
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(otra)->state().editable);
}

TEST(LlegaAlLector, LosCambiosDeTextoDeUnaVentanaOcultaNoSeDicen) {
  QWidget visible;
  auto* enVisible = new QLineEdit(&visible);
  visible.show();
  // Hidden after being on screen, as the main window during a question.
  QWidget oculta;
  auto* enOculta = new QLineEdit(&oculta);
  oculta.show();
  oculta.hide();
  // Never on screen yet, as a dialog or a box being filled before it shows.
  prueba::Juego juego;
  juego.Arrancar();
  VistaModal nueva(juego.form->DialogMover(), nullptr);
  auto* enNueva = new QLineEdit(&nueva);
  QWidget caja;
  auto* enCaja = new QLineEdit(&caja);

  struct Caso {
    const char* nombre;
    std::function<std::unique_ptr<QAccessibleEvent>(QObject*)> evento;
    bool siOculta;  // passed on for a window not on screen
  };
  const Caso casos[] = {
      {"texto insertado",
       [](QObject* o) { return std::make_unique<QAccessibleTextInsertEvent>(o, 0, "x"); }, false},
      {"texto quitado",
       [](QObject* o) { return std::make_unique<QAccessibleTextRemoveEvent>(o, 0, "x"); }, false},
      {"texto cambiado",
       [](QObject* o) { return std::make_unique<QAccessibleTextUpdateEvent>(o, 0, "x", "y"); },
       false},
      {"cursor", [](QObject* o) { return std::make_unique<QAccessibleTextCursorEvent>(o, 1); },
       false},
      {"selección",
       [](QObject* o) { return std::make_unique<QAccessibleTextSelectionEvent>(o, 0, 1); }, false},
      {"nombre",
       [](QObject* o) { return std::make_unique<QAccessibleEvent>(o, QAccessible::NameChanged); },
       true},
      {"descripción",
       [](QObject* o) {
         return std::make_unique<QAccessibleEvent>(o, QAccessible::DescriptionChanged);
       },
       true},
      {"mostrarse",
       [](QObject* o) { return std::make_unique<QAccessibleEvent>(o, QAccessible::ObjectShow); },
       true},
  };
  for (const Caso& c : casos) {
    EXPECT_TRUE(LlegaAlLector(*c.evento(enVisible))) << c.nombre;
    EXPECT_EQ(LlegaAlLector(*c.evento(enOculta)), c.siOculta) << c.nombre;
    EXPECT_FALSE(LlegaAlLector(*c.evento(enNueva))) << c.nombre;
    EXPECT_FALSE(LlegaAlLector(*c.evento(enCaja))) << c.nombre;
  }
}

TEST(LlegaAlLector, SoloElControlConElFocoDiceQueLoTiene) {
  // A list that follows another's selection must not say it has the
  // focus: the reader would follow it and name the wrong list.
  QWidget ventana;
  auto* enfocada = new QListWidget(&ventana);
  auto* seguidora = new QListWidget(&ventana);
  for (auto* l : {enfocada, seguidora}) l->addItems({"UNO", "DOS"});
  auto* capa = new QVBoxLayout(&ventana);
  capa->addWidget(enfocada);
  capa->addWidget(seguidora);
  ventana.show();
  ventana.activateWindow();
  enfocada->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return enfocada->hasFocus(); }, 3000));
  QAccessibleEvent suyo(enfocada, QAccessible::Focus);
  suyo.setChild(1);
  QAccessibleEvent ajeno(seguidora, QAccessible::Focus);
  ajeno.setChild(1);
  EXPECT_TRUE(LlegaAlLector(suyo));
  EXPECT_FALSE(LlegaAlLector(ajeno));
  QAccessibleEvent nombre(seguidora, QAccessible::NameChanged);
  EXPECT_TRUE(LlegaAlLector(nombre));
}

TEST_F(Accesible, LasListasDeOpcionesDicenSuFilaElegidaAntesDelConsejo) {
  Guion guion;
  QString jugadores, jugadoresTrasBajar, categorias, nombre;
  guion.Luego([](QWidget* w) {
    ASSERT_NE(qobject_cast<QMessageBox*>(w), nullptr);
    Pulsar(Qt::Key_Return);  // yes, a new game
  });
  guion.Luego([&](QWidget* w) {
    auto* v = qobject_cast<VistaOpciones*>(w);
    ASSERT_NE(v, nullptr);
    QTimer::singleShot(0, v, [&, v] {
      auto descripcion = [](QWidget* l) {
        return QAccessible::queryAccessibleInterface(l)->text(QAccessible::Description);
      };
      nombre = Nombre(v->List1(0));
      jugadores = descripcion(v->List1(0));
      QTest::keyClick(v->List1(0), Qt::Key_Down);
      jugadoresTrasBajar = descripcion(v->List1(0));
      categorias = descripcion(v->List2(0));
      v->CancelButton()->click();
    });
  });
  QTest::keyClick(juego.vista.TableroWidget(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(Esperar([] { return QApplication::activeModalWidget() == nullptr; }));
  EXPECT_EQ(nombre, "Número de jugadores");
  EXPECT_EQ(jugadores, "UNO. Indique el número de jugadores que participarán en esta partida");
  EXPECT_EQ(jugadoresTrasBajar,
            "DOS. Indique el número de jugadores que participarán en esta partida");
  // The category list has no tooltip: its row alone.
  EXPECT_EQ(categorias, "UNO");
}

TEST_F(Accesible, UnaTiradaAnunciaCadaCambioDeMensajesUnaVezConSuTextoFinal) {
  Guion guion;
  QString caja;
  bool focoEnLaOpcion = false, seleccion = true;
  QAccessible::Role papel = QAccessible::NoRole;
  guion.Luego([](QWidget* w) {
    ASSERT_NE(qobject_cast<VistaDialog*>(w), nullptr);
    Pulsar(Qt::Key_Return);  // the first option: square 8
  });
  guion.Luego([&](QWidget* w) {
    auto* v = qobject_cast<VistaDialog1*>(w);
    ASSERT_NE(v, nullptr);
    // On a loaded machine the focus may land a moment after the window.
    focoEnLaOpcion =
        QTest::qWaitFor([v] { return QApplication::focusWidget() == v->Text2Widget(); }, 3000);
    seleccion = v->Text2Widget()->hasSelectedText();
    papel = QAccessible::queryAccessibleInterface(v->Text2Widget())->role();
    Pulsar(Qt::Key_Return);  // option 1, which is wrong
  });
  guion.Luego([&](QWidget* w) {
    auto* b = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(b, nullptr);
    caja = b->text();
    Pulsar(Qt::Key_Return);
  });
  const unsigned escriturasAntes = juego.form.Text1Escrituras;
  Tirar(0, 3);
  ASSERT_TRUE(Esperar([&] {
    return QApplication::activeModalWidget() == nullptr && guion.Hecho() && dichos.size() >= 2;
  }));
  Procesar();
  EXPECT_TRUE(focoEnLaOpcion);
  EXPECT_FALSE(seleccion);
  EXPECT_EQ(papel, QAccessible::EditableText);
  EXPECT_EQ(caja, "La respuesta correcta era dos");
  // Three writes (the square, the miss, the turn), two events, two
  // sentences: the square is spoken before the window makes way for the
  // question, the miss and the turn together once the answer is done.
  EXPECT_EQ(juego.form.Text1Escrituras - escriturasAntes, 3u);
  EXPECT_EQ(dichos,
            (QStringList{
                "Casilla de Historia \n Deportes y espectáculos arriba\n Literatura abajo\n"
                "\nFicha del jugador 1",
                "Fallaste, pierdes el turno.\nTurno del jugador 1. Pulsa espacio para lanzar "
                "los dados.",
            }));

  // A roll-again square: its description and "Vuelve a tirar" in one event,
  // one sentence with both.
  dichos.clear();
  guion.Luego([](QWidget*) { Pulsar(Qt::Key_Return); });
  Tirar(39, 1);
  ASSERT_TRUE(Esperar([&] { return juego.form.PosicionFicha[1] == 38 && !dichos.isEmpty(); }));
  Procesar();
  EXPECT_EQ(dichos,
            QStringList{"Casilla de dados\n Cine derecha\n Deportes y espectáculos izquierda\n"
                        "Ficha del jugador 1\nVuelve  a tirar los dados."});
}

}  // namespace
}  // namespace ruletra
