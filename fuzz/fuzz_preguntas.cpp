// SPDX-License-Identifier: GPL-3.0-or-later
// The question reader over any file: the count, the random start, the
// draws, the wrap at the end and the reshuffle, through the question dialog
// as the game shows it. Input: one byte of settings, one byte of seed, then
// the question file.
//
// After every showing: the dialog is closed, at most two boxes were shown,
// a question shown can be judged, one that was not has been explained, and
// a file in which the checker finds a question the game can ask never
// leaves a showing without one; and a game that reads every block line by
// line instead of passing blocks over on the bytes shows and keeps just
// the same.
#include <cstdint>
#include <string>

#include "doble/invariantes.h"
#include "fuzz/plataforma_fuzz.h"
#include "plataforma/texto.h"
#include "questions/comprobador.h"
#include "questions/dialog1.h"
#include "questions/lector.h"
#include "shell/teclas.h"

using namespace ruletra;
using namespace ruletra::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  if (largo < 2) return 0;
  const uint8_t ajustes = datos[0];
  const std::string carpeta = CarpetaFija("preguntas");
  const std::string ruta = carpeta + "/preguntas/f.tgf";
  EscribirFichero(ruta, datos + 2, largo - 2);
  const InformeFichero informe = ComprobarFichero(ruta);

  // Either every category on one open file, sharing its place in it, or
  // each with its own number on the same file.
  const bool compartido = ajustes & 1;
  int bajadas = 0;
  auto Preparar = [&](Mundo& mundo) {
    EstadoJuego& e = mundo.form->Estado;
    e.DimensionarTablas(1);
    for (int t = 1; t <= 6; ++t) {
      e.FicheroTema[t] = "f";
      e.EtiquetaTema[t] = "Tema " + std::to_string(t) + " ";
      e.NumFicheroTema[t] = int16_t(compartido ? 1 : t);
    }
    Dialog1& dialogo = mundo.form->DialogPregunta();
    mundo.ventanas.guionSiempre = [&dialogo, &bajadas](Ventana&) {
      for (int i = 0; i < bajadas; ++i) dialogo.Text2_KeyDown(vbKeyDown, 0);
      dialogo.Text2_KeyDown(vbKeyReturn, 0);
    };
  };
  Mundo m(carpeta, datos[1]);
  Preparar(m);
  Mundo lento(carpeta, datos[1]);
  Preparar(lento);
  lento.form->DialogPregunta().PasarEnBloque = false;
  Form1& f = *m.form;
  EstadoJuego& e = f.Estado;
  Dialog1& d = f.DialogPregunta();
  // What a showing leaves that the player or a later draw can see.
  auto Huella = [](Mundo& mundo, int t, size_t desde) {
    const Dialog1& dd = mundo.form->DialogPregunta();
    const Mazo& mazo = mundo.form->Estado.Mazos[t];
    std::string h = std::to_string(dd.PreguntaHecha()) + "|" + dd.Pregunta + "|" +
                    std::to_string(dd.OpcionCorrecta) + "|" + dd.Comentario + "|" +
                    std::to_string(dd.Saltar) + "|" + mazo.ClavesUsadas + "|" +
                    std::to_string(mazo.TotalPreguntas) + "|" +
                    std::to_string(mazo.PreguntasHechas) + "|" + std::to_string(mazo.SinPreguntas);
    for (const auto& o : dd.Opciones) h += "|" + o;
    const int n = mundo.form->Estado.NumFicheroTema[t];
    h += "|" + std::to_string(mundo.ficheros.Abierto(n) ? mundo.ficheros.Posicion(n) : -1);
    for (size_t c = desde; c < mundo.ventanas.cajas.size(); ++c)
      h += "\n" + mundo.ventanas.cajas[c].texto;
    return h;
  };

  const int mostradas = 1 + ((ajustes >> 1) & 15);
  uint32_t azar = datos[1] * 2654435761u + 1;
  for (int k = 0; k < mostradas; ++k) {
    azar = azar * 1103515245u + 12345u;
    const int t = 1 + int((azar >> 16) % 3);
    bajadas = int((azar >> 8) % 4);
    const size_t cajasAntes = m.ventanas.cajas.size();
    const int32_t hechasAntes = e.Mazos[t].PreguntasHechas;
    d.NTema(t);
    const bool sigue = m.ventanas.MostrarModal(d);
    const size_t cajasLento = lento.ventanas.cajas.size();
    lento.form->DialogPregunta().NTema(t);
    const bool sigueLento = lento.ventanas.MostrarModal(lento.form->DialogPregunta());

    const std::string donde =
        " (mostrada " + std::to_string(k + 1) + ", tema " + std::to_string(t) + ")";
    EXIGIR(sigue, "el programa terminó" + donde);
    EXIGIR(sigueLento && Huella(m, t, cajasAntes) == Huella(lento, t, cajasLento),
           "línea a línea: " + Huella(lento, t, cajasLento) +
               "\nsobre los bytes: " + Huella(m, t, cajasAntes) + donde);
    const size_t cajas = m.ventanas.cajas.size() - cajasAntes;
    EXIGIR(!d.Visible, "el diálogo sigue abierto" + donde);
    EXIGIR(cajas <= 2, std::to_string(cajas) + " cajas en una pregunta" + donde);
    if (d.PreguntaHecha()) {
      EXIGIR(d.NumOpciones() >= 1 && !d.Opciones[1].empty(), "pregunta sin opciones" + donde);
      EXIGIR(d.OpcionCorrecta >= 1 && d.OpcionCorrecta <= d.NumOpciones(),
             "respuesta " + std::to_string(d.OpcionCorrecta) + " de " +
                 std::to_string(d.NumOpciones()) + donde);
      EXIGIR(d.Text1 == "  " + d.Pregunta, "el cuadro no muestra la pregunta" + donde);
      bool utf8 = EsUtf8Valido(d.Pregunta) && EsUtf8Valido(d.Comentario);
      for (const auto& o : d.Opciones) utf8 = utf8 && EsUtf8Valido(o);
      EXIGIR(utf8, "una pregunta que no es UTF-8" + donde);
      EXIGIR(cajas >= 1, "respuesta sin veredicto" + donde);
      const std::string& veredicto = m.ventanas.cajas.back().texto;
      EXIGIR(veredicto.rfind("respuesta correcta", 0) == 0 ||
                 veredicto == "La respuesta correcta era " + d.Opciones[size_t(d.OpcionCorrecta)],
             "veredicto: " + veredicto + donde);
      // One more answer, or the first after a count or a reshuffle.
      EXIGIR(e.Mazos[t].PreguntasHechas == hechasAntes + 1 || e.Mazos[t].PreguntasHechas == 1,
             "PreguntasHechas " + std::to_string(e.Mazos[t].PreguntasHechas) + donde);
    } else {
      EXIGIR(cajas >= 1, "ninguna pregunta y ninguna explicación" + donde);
      EXIGIR(informe.preguntas == 0,
             "el comprobador cuenta " + std::to_string(informe.preguntas) +
                 " preguntas y no se hizo ninguna: " + m.ventanas.cajas.back().texto + donde);
      EXIGIR(e.Mazos[t].PreguntasHechas == hechasAntes || e.Mazos[t].PreguntasHechas == 0,
             "una pregunta no hecha contó" + donde);
    }
    const std::string rota = ReglaRota(f);
    EXIGIR(rota.empty(), rota + donde);
    for (int n = 1; n <= 6; ++n) {
      EXIGIR(!m.ficheros.Abierto(n) || n == 1 || !compartido,
             "número " + std::to_string(n) + " abierto" + donde);
    }
  }
  return 0;
}
