// The deck of a category: its question file read from a random start, in
// file order, from the top again at its end, reshuffled once nearly all of
// it has been asked.
#include <cmath>

#include "questions/dialog1.h"
#include "questions/lector.h"
#include "shell/form1.h"
#include "shell/textos.h"
#include "storage/configuracion.h"

namespace ruletra {

namespace {

constexpr const char* kNoSeEncuentra =
    "No se encuentra el archivo correspondiente a esa categoría. Reajuste las opciones antes de "
    "continuar jugando";
constexpr const char* kErrorAlAbrir =
    "Se produjo un error al abrir el archivo correspondiente a esa categoría. Reajuste las "
    "opciones "
    "antes de continuar jugando";
constexpr const char* kNingunaValida =
    "No hay ninguna pregunta válida en el archivo correspondiente a esa categoría. Reajuste las "
    "opciones antes de continuar jugando";
constexpr const char* kDandoLaVuelta = "Dando la vuelta al mazo de preguntas";

}  // namespace

int Dialog1::Numero() const { return form_.Estado.NumFicheroTema[Tema()]; }

bool Dialog1::Aviso(const char* texto) {
  return form_.P.ventanas.MsgBox(texto, Botones::Aceptar, Icono::Ninguno, kTituloPrograma) !=
         Respuesta::Terminando;
}

bool Dialog1::AbrirFicheroPreguntas(bool CargarPregunta, bool PosicionAleatoria) {
  auto& P = form_.P;
  const int n = Numero();
  if (!FicheroAbierto(P.ficheros, int16_t(n))) {
    const std::string ruta = RutaFicheroPreguntas(P.carpeta, form_.Estado.FicheroTema[Tema()]);
    const char* fallo = nullptr;
    if (!P.ficheros.ExisteFicheroNormal(ruta)) {
      fallo = kNoSeEncuentra;
    } else {
      try {
        P.ficheros.AbrirLectura(n, ruta);
      } catch (const ::ruletra::ErrorFichero& e) {
        fallo = e.tipo == ::ruletra::ErrorFichero::Tipo::NoExiste ? kNoSeEncuentra : kErrorAlAbrir;
      } catch (const std::exception&) {
        fallo = kErrorAlAbrir;
      }
    }
    if (fallo) {
      ErrorFichero = true;
      Aviso(fallo);
      return false;
    }
    if (PosicionAleatoria) {
      const auto largo = double(P.ficheros.Lof(n));
      P.ficheros.FijarPosicion(n, int64_t(std::floor(P.generador.Rnd() * largo)) + 1);
    }
  }
  if (!CargarPregunta) return true;
  return SiguientePregunta();
}

void Dialog1::ContarPreguntas() {
  auto& f = form_.P.ficheros;
  const int t = Tema();
  const int n = Numero();
  // From the top, even when another category is reading the same file.
  if (FicheroAbierto(f, int16_t(n))) f.Cerrar(n);
  if (!AbrirFicheroPreguntas(false, false)) return;
  int32_t cuenta = 0;
  try {
    while (!f.Eof(n)) {
      if (ClasificarLinea(f.LeerLinea(n)) == TipoLinea::Cabecera) ++cuenta;
    }
  } catch (const std::exception&) {
    // The file is in memory once open; nothing here should fail.
  }
  f.Cerrar(n);
  form_.Estado.TotalPreguntas[t] = cuenta;
  form_.Estado.PreguntasHechas[t] = 0;
}

bool Dialog1::Reabrir() {
  auto& f = form_.P.ficheros;
  if (FicheroAbierto(f, int16_t(Numero()))) f.Cerrar(Numero());
  return AbrirFicheroPreguntas(false, false);
}

bool Dialog1::SiguientePregunta() {
  auto& P = form_.P;
  auto& E = form_.Estado;
  auto& f = P.ficheros;
  const int t = Tema();
  const int n = Numero();
  if (Saltar == 0) Saltar = int(std::floor(P.generador.Rnd() * 10)) + 1;
  if (!FicheroAbierto(f, int16_t(n)) && !AbrirFicheroPreguntas(false, false)) return false;

  // The draw always ends. A pass is a read from the top of the file to its
  // end; it is complete when it looked at every header (Saltar 1). A
  // complete pass that shows nothing reshuffles the deck when it met a
  // question asked before, and otherwise means the file has none to ask.
  bool desdeArriba = false;
  bool completa = false;
  bool habiaUsadas = false;
  bool barajado = false;
  auto DesdeArriba = [&] {
    desdeArriba = true;
    completa = Saltar == 1;
    habiaUsadas = false;
  };
  auto Barajar = [&] {
    f.Cerrar(n);
    if (!Aviso(kDandoLaVuelta)) return false;
    E.ClavesUsadas[t].clear();
    E.PosicionesUsadas[t].clear();
    E.PreguntasHechas[t] = 0;
    barajado = true;
    if (!AbrirFicheroPreguntas(false, false)) return false;
    DesdeArriba();
    return true;
  };

  try {
    while (true) {
      Pregunta.clear();
      Comentario.clear();
      Opciones.assign(2, std::string());

      std::string cabecera;
      for (int i = 0; i < Saltar; ++i) {
        bool hallada = false;
        while (!f.Eof(n)) {
          std::string linea = f.LeerLinea(n);
          if (ClasificarLinea(linea) == TipoLinea::Cabecera) {
            cabecera = std::move(linea);
            hallada = true;
            break;
          }
        }
        if (!hallada) break;
      }

      // A header that is the file's last line has nothing to ask either.
      if (f.Eof(n)) {
        if (!desdeArriba || !completa) {
          // From the top; a file with fewer headers than Saltar is read
          // header by header from then on.
          if (desdeArriba) Saltar = 1;
          if (!Reabrir()) return false;
          DesdeArriba();
        } else if (habiaUsadas && !barajado) {
          if (!Barajar()) return false;
        } else {
          Aviso(kNingunaValida);
          return false;
        }
        continue;
      }

      const int64_t posicion = f.Posicion(n);
      auto& usadas = E.PosicionesUsadas[t];
      if (const auto it = usadas.find(posicion); it != usadas.end()) {
        if (it->second) habiaUsadas = true;
        const bool quedan =
            int64_t(E.TotalPreguntas[t]) * 95 >= int64_t(E.PreguntasHechas[t]) * 100;
        if (quedan || barajado) {
          Saltar = 1;
        } else if (!Barajar()) {
          return false;
        }
        continue;
      }

      E.ClavesUsadas[t] += ClavePregunta(posicion);
      Pregunta = DesdeCaracter(cabecera, 3);
      Bloque bloque = LeerBloque(f, n);
      const bool valida = bloque.Valida();
      usadas.emplace(posicion, valida);
      Opciones = std::move(bloque.Opciones);
      if (bloque.HayRespuesta) OpcionCorrecta = bloque.OpcionCorrecta;
      if (bloque.HayComentario) Comentario = std::move(bloque.Comentario);
      if (!valida) {
        // Without options or a right option it cannot be asked: passed
        // over, its key kept.
        Saltar = 1;
        continue;
      }
      MostrarPregunta();
      return true;
    }
  } catch (const std::exception&) {
    // The file layer failed under us: told like a file that cannot be opened.
    if (FicheroAbierto(f, int16_t(n))) f.Cerrar(n);
    ErrorFichero = true;
    Aviso(kErrorAlAbrir);
    return false;
  }
}

}  // namespace ruletra
