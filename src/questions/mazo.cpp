// SPDX-License-Identifier: GPL-3.0-or-later
// The deck of a category: its question file read from a random start, in
// file order, from the top again at its end, reshuffled once nearly all of
// it has been asked.
#include "questions/mazo.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "plataforma/recuento.h"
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
constexpr const char* kNoEsFichero =
    "El archivo correspondiente a esa categoría no es un archivo que se pueda usar: es una "
    "carpeta, una tubería o un dispositivo. Reajuste las opciones antes de continuar jugando";
constexpr const char* kErrorAlAbrir =
    "Se produjo un error al abrir el archivo correspondiente a esa categoría. Reajuste las "
    "opciones "
    "antes de continuar jugando";
constexpr const char* kNingunaValida =
    "No hay ninguna pregunta válida en el archivo correspondiente a esa categoría. Reajuste las "
    "opciones antes de continuar jugando";
constexpr const char* kDandoLaVuelta = "Dando la vuelta al mazo de preguntas";

// The questions a deck can ask: one for each header, but no more than fit
// in the file (the shortest block that can be asked, "q>", an option and
// an answer line, takes ten bytes). Headers are not questions: a file of
// millions of bare headers gets room for no more than its bytes allow.
int64_t PreguntasQueCaben(int64_t cabeceras, int64_t largo) {
  return std::max<int64_t>(std::min(cabeceras, largo / 10 + 1), 0);
}

// The bytes the keys of a whole deck can take: each key as long as the
// file's last position written in hexadecimal, and "]".
size_t SitioParaClaves(int64_t cabeceras, int64_t largo) {
  size_t digitos = 1;
  for (int64_t p = largo + 1; p >= 16; p /= 16) ++digitos;
  return size_t(PreguntasQueCaben(cabeceras, largo)) * (digitos + 1);
}

// Reads a question file with `leer`; what the player is told when it
// cannot be read, or nullptr.
template <class Leer>
const char* FalloAlLeer(const Ficheros& ficheros, const std::string& ruta, Leer leer) {
  if (!ficheros.ExisteFicheroNormal(ruta)) {
    return ficheros.ExisteSinSerFichero(ruta) ? kNoEsFichero : kNoSeEncuentra;
  }
  try {
    leer();
  } catch (const ::ruletra::ErrorFichero& e) {
    return e.tipo == ::ruletra::ErrorFichero::Tipo::NoExiste ? kNoSeEncuentra : kErrorAlAbrir;
  } catch (const std::exception&) {
    return kErrorAlAbrir;
  }
  return nullptr;
}

// What a run of blocks passed over at once leaves for the draw.
struct Pasados {
  bool nuevo = false;  // a block was met for the first time
  bool usada = false;  // a question shown before was met
};

// The draw's walk with Saltar 1 done on the bytes of the file, a window at a
// time, for as long as it only passes blocks over: the walk line by line
// took seconds over a pack of millions of bare headers. Exactly as that
// walk: a header met before is passed by unread, a new one has its block
// read and noted as passed over, and each block read with an answer line
// leaves its number in `opcionCorrecta`. It stops, the file at the start of
// the line where the walk line by line goes on, at a header whose block
// holds an option with text (it may be asked), at a header met before when
// `pararEnConocida`, at a header that is the file's last line, at a line
// longer than the window, and at the end of the file.
void PasarBloques(Ficheros& f, int n, RegistroPosiciones& usadas, bool pararEnConocida,
                  int& opcionCorrecta, Pasados& pasados) {
  const bool utf8 = f.LeidoComoUtf8(n);
  const int64_t largo = f.Lof(n);
  enum class Estado { Fuera, Bloque, Comentario };
  Estado estado = Estado::Fuera;
  int64_t cabecera = 0;  // where the header of the block being read starts, from 0
  int64_t clave = 0;
  bool hayRespuesta = false;
  int respuesta = -1;
  auto Terminar = [&] {
    usadas.Anotar(clave, false);
    pasados.nuevo = true;
    if (hayRespuesta) opcionCorrecta = respuesta;
    estado = Estado::Fuera;
  };
  // A short rest of the window is read again with what follows it.
  constexpr size_t kMinimo = 4096;
  size_t pedir = kMinimo;
  while (true) {
    const int64_t pos = f.Posicion(n) - 1;
    if (pos >= largo) break;
    const std::string_view d = f.VerDesde(n, pedir);
    const bool ultimo = pos + int64_t(d.size()) >= largo;
    const char* const p = d.data();
    const size_t tam = d.size();
    // The line ends of p[base, base + 64), those before `desde` cleared.
    size_t base = 0;
    uint64_t fines = 0;
    auto Cargar = [&](size_t b) {
      base = b;
      if (b + 64 <= tam) {
        fines = FinesDeLinea64(p + b);
      } else {
        fines = 0;
        for (size_t k = b; k < tam; ++k) {
          if (p[k] == '\r' || p[k] == '\n') fines |= uint64_t(1) << (k - b);
        }
      }
    };
    // The first line end at or after `desde`, or tam.
    auto Fin = [&](size_t desde) {
      while (true) {
        if (desde - base < 64) {
          const uint64_t m = fines & (~uint64_t(0) << (desde - base));
          if (m != 0) return base + size_t(std::countr_zero(m));
          desde = base + 64;
        }
        if (desde >= tam) return tam;
        Cargar(desde);
      }
    };
    auto Parar = [&](int64_t inicio) { f.FijarPosicion(n, inicio + 1); };
    Cargar(0);
    size_t i = 0;  // the start of the line looked at
    while (i < tam) {
      const size_t fin = Fin(i);
      // As a read of the line finds its end: a CR at the window's end may
      // have its LF in the next one.
      if (fin + 1 >= tam && !ultimo) break;
      size_t siguiente = fin < tam ? fin + 1 : tam;
      if (siguiente < tam && p[fin] == '\r' && p[siguiente] == '\n') ++siguiente;
      const std::string_view linea(p + i, fin - i);
      const TipoLinea tipo = ClasificarCruda(linea, utf8);
      switch (estado) {
        case Estado::Fuera:
          if (tipo == TipoLinea::Cabecera) {
            const int64_t despues = pos + int64_t(siguiente);
            if (despues >= largo) return Parar(pos + int64_t(i));
            const int64_t posicion = despues + 1;
            if (const bool* mostrada = usadas.Buscar(posicion)) {
              if (pararEnConocida) return Parar(pos + int64_t(i));
              if (*mostrada) pasados.usada = true;
            } else {
              estado = Estado::Bloque;
              cabecera = pos + int64_t(i);
              clave = posicion;
              hayRespuesta = false;
              respuesta = -1;
            }
          }
          break;
        case Estado::Bloque:
          switch (tipo) {
            case TipoLinea::Opcion: {
              // An option of two bytes or fewer has no text (it starts at the
              // third character) and the block stays as it was; any other
              // may make it one to ask.
              std::string_view texto = linea;
              if (utf8 && texto.substr(0, 3) == "\xEF\xBB\xBF") texto.remove_prefix(3);
              if (texto.size() > 2) return Parar(cabecera);
              break;
            }
            case TipoLinea::Respuesta: {
              // The number as the block reads it: from the line's first
              // bytes, without the mark of a UTF-8 file.
              std::string_view texto = linea.substr(0, kLargoMaximoLinea);
              if (utf8 && texto.substr(0, 3) == "\xEF\xBB\xBF") texto.remove_prefix(3);
              hayRespuesta = true;
              respuesta = NumeroRespuesta(texto);
              break;
            }
            case TipoLinea::Comentario:
              estado = Estado::Comentario;
              break;
            case TipoLinea::Cabecera:
            case TipoLinea::Otra:
              Terminar();
              break;
          }
          break;
        case Estado::Comentario:
          if (tipo == TipoLinea::Cabecera) Terminar();
          break;
      }
      i = siguiente;
    }
    if (i == 0) {
      // Not one whole line: the window again from here, or, when no
      // window holds the line, the walk line by line from it.
      if (pedir > tam) return Parar(estado == Estado::Fuera ? pos : cabecera);
      pedir = tam + 1;
      continue;
    }
    f.FijarPosicion(n, pos + int64_t(i) + 1);
    pedir = kMinimo;
  }
  // A block the file's end closes.
  if (estado != Estado::Fuera) Terminar();
}

}  // namespace

void Mazo::HacerSitio(int64_t largo) {
  // Only the lists of pieces: a piece of the positions is taken when an
  // entry is written in it. The keys get their room with the first
  // question shown past the few that fit in the string itself (in the
  // draw), so a file that has none to ask holds no room for keys.
  PosicionesUsadas.reserve(size_t(PreguntasQueCaben(TotalPreguntas, largo)), largo);
}

int Dialog1::Numero() const { return form_.Estado.NumFicheroTema[Tema()]; }

bool Dialog1::Aviso(const char* texto) {
  return form_.P.ventanas.MsgBox(texto, Botones::Aceptar, Icono::Ninguno, kTituloPrograma) !=
         Respuesta::Terminando;
}

bool Dialog1::AbrirFicheroPreguntas(bool CargarPregunta, bool PosicionAleatoria) {
  auto& P = form_.P;
  const int n = Numero();
  if (!FicheroAbierto(P.ficheros, int16_t(n))) {
    const std::string ruta = form_.RutaPreguntas(form_.Estado.FicheroTema[Tema()]);
    // The deck gets its room with the file: the count is known by now.
    if (const char* fallo = FalloAlLeer(P.ficheros, ruta, [&] {
          P.ficheros.AbrirLectura(n, ruta);
          try {
            form_.Estado.Mazos[Tema()].HacerSitio(P.ficheros.Lof(n));
          } catch (...) {
            // Without room for its deck the file is not left open.
            P.ficheros.Cerrar(n);
            throw;
          }
        })) {
      ErrorFichero = true;
      return Aviso(fallo);
    }
    if (PosicionAleatoria) {
      const auto largo = double(P.ficheros.Lof(n));
      P.ficheros.FijarPosicion(n, int64_t(std::floor(P.generador.Rnd() * largo)) + 1);
    }
  }
  if (!CargarPregunta) return true;
  return SiguientePregunta();
}

bool Dialog1::ContarPreguntas() {
  auto& P = form_.P;
  auto& f = P.ficheros;
  const int t = Tema();
  const int n = Numero();
  // From the top, even when another category is reading the same file.
  if (FicheroAbierto(f, int16_t(n))) f.Cerrar(n);
  // The file is read straight from the disk in pieces, not opened under
  // its number: a pack of 100,000 questions is counted about as fast as
  // the disk cache gives it, and told the same as an opening when it fails.
  const std::string ruta = form_.RutaPreguntas(form_.Estado.FicheroTema[t]);
  int64_t cuenta = 0;
  if (const char* fallo = FalloAlLeer(f, ruta, [&] {
        // A number no file can be opened under fails here as the opening would.
        if (n < 1 || n > Ficheros::kMaxNumero) {
          throw ::ruletra::ErrorFichero(::ruletra::ErrorFichero::Tipo::Otro,
                                        "número de fichero no válido");
        }
        cuenta = f.ContarLineasQueEmpiezanPor(ruta, kMarcaCabecera);
      })) {
    ErrorFichero = true;
    return Aviso(fallo);
  }
  Mazo& mazo = form_.Estado.Mazos[t];
  mazo.TotalPreguntas = int32_t(std::min<int64_t>(cuenta, INT32_MAX));
  mazo.PreguntasHechas = 0;
  // Its room is made when the file is opened, which tells its length.
  return true;
}

bool Dialog1::Reabrir(bool& abierto) {
  auto& f = form_.P.ficheros;
  const int n = Numero();
  if (FicheroAbierto(f, int16_t(n))) {
    // The file as read is still the file on disk: its top again, without
    // reading a big pack once more in the middle of a draw.
    if (f.SigueIgual(n, form_.RutaPreguntas(form_.Estado.FicheroTema[Tema()]))) {
      f.FijarPosicion(n, 1);
      abierto = true;
      return true;
    }
    f.Cerrar(n);
  }
  const bool sigue = AbrirFicheroPreguntas(false, false);
  abierto = FicheroAbierto(f, int16_t(n));
  return sigue;
}

bool Dialog1::SiguientePregunta() {
  auto& P = form_.P;
  auto& f = P.ficheros;
  Mazo& mazo = form_.Estado.Mazos[Tema()];
  const int n = Numero();
  // The record is drawn afresh: no question waits for its answer meanwhile.
  preguntaMostrada_ = false;
  if (Saltar == 0) Saltar = int(std::floor(P.generador.Rnd() * 10)) + 1;
  if (!FicheroAbierto(f, int16_t(n))) {
    if (!AbrirFicheroPreguntas(false, false)) return false;
    if (!FicheroAbierto(f, int16_t(n))) return true;  // the player was told why
  }
  // A pack of millions of bare headers took seconds a draw to say so again.
  if (mazo.SinPreguntas) {
    if (f.SigueIgual(n, form_.RutaPreguntas(form_.Estado.FicheroTema[Tema()]))) {
      return Aviso(kNingunaValida);
    }
    mazo.SinPreguntas = false;
  }

  // The draw always ends. A pass is a read from the top of the file to its
  // end; it is complete when it looked at every header (Saltar 1). A
  // complete pass that shows nothing reshuffles the deck when it met a
  // question asked before, and otherwise means the file has none to ask.
  // But a block passed over may have swallowed the header after it, which
  // the next pass reaches by skipping that block unread: a pass that met a
  // block for the first time is followed by another. Every header after a
  // known block is met in the pass after, so this ends within two more.
  bool desdeArriba = false;
  bool completa = false;
  bool habiaUsadas = false;
  bool conocioOtra = false;
  bool barajado = false;
  // Whether the game goes on: false once a box said the program is ending.
  bool sigue = true;
  auto DesdeArriba = [&] {
    desdeArriba = true;
    completa = Saltar == 1;
    habiaUsadas = false;
    conocioOtra = false;
  };
  // The file from its top; false when it could not be opened again.
  auto Reabierto = [&] {
    bool abierto = false;
    sigue = Reabrir(abierto);
    return sigue && abierto;
  };
  auto Barajar = [&] {
    if (!Aviso(kDandoLaVuelta)) {
      f.Cerrar(n);
      sigue = false;
      return false;
    }
    mazo.Barajar();
    barajado = true;
    if (!Reabierto()) return false;
    DesdeArriba();
    return true;
  };

  try {
    // One walk goes on from block to block as long as the file is read on
    // from where it stands: a pack of millions of blocks passed over is not
    // walked anew for each of them.
    std::optional<RecorridoBloques<MedidaTexto>> paseo;
    while (true) {
      Pregunta.clear();
      Comentario.clear();
      Opciones.assign(2, std::string());

      // Headers are found without decoding a line: only the question
      // drawn is decoded.
      if (!paseo) paseo.emplace(f, n);
      auto& recorrido = *paseo;
      if (Saltar == 1 && PasarEnBloque) {
        Pasados pasados;
        PasarBloques(f, n, mazo.PosicionesUsadas, mazo.Agotado() && !barajado, OpcionCorrecta,
                     pasados);
        if (pasados.nuevo) conocioOtra = true;
        if (pasados.usada) habiaUsadas = true;
      }
      for (int i = 0; i < Saltar; ++i) {
        if (!recorrido.Cabecera()) break;
      }

      // A header that is the file's last line has nothing to ask either.
      if (recorrido.AlFinal()) {
        paseo.reset();  // the file is read from its top again, or the draw ends
        if (!desdeArriba || !completa || conocioOtra) {
          // From the top; a file with fewer headers than Saltar is read
          // header by header from then on.
          if (desdeArriba) Saltar = 1;
          if (!Reabierto()) return sigue;
          DesdeArriba();
        } else if (habiaUsadas && !barajado) {
          if (!Barajar()) return sigue;
        } else {
          mazo.SinPreguntas = true;
          return Aviso(kNingunaValida);
        }
        continue;
      }

      const int64_t posicion = recorrido.Posicion();
      auto& usadas = mazo.PosicionesUsadas;
      if (const bool* mostrada = usadas.Buscar(posicion)) {
        if (*mostrada) habiaUsadas = true;
        if (!mazo.Agotado() || barajado) {
          Saltar = 1;
        } else {
          paseo.reset();
          if (!Barajar()) return sigue;
        }
        continue;
      }

      Bloque& bloque = recorrido.Bloque().bloque;
      Pregunta = std::move(bloque.Pregunta);
      const bool valida = bloque.Valida();
      usadas.Anotar(posicion, valida);
      // Only a question shown gets a key: a file of millions of broken
      // headers would otherwise hold a key for each.
      if (valida) {
        auto& claves = mazo.ClavesUsadas;
        const std::string clave = ClavePregunta(posicion);
        if (claves.size() + clave.size() > claves.capacity()) {
          // Room at once for every question the file can hold, reserved and
          // not written (its pages come as keys are added), not doubled and
          // copied again and again in the middle of draws; a deck copied
          // keeps only what it holds and gets it here too.
          claves.reserve(
              std::max(claves.capacity() * 2, SitioParaClaves(mazo.TotalPreguntas, f.Lof(n))));
        }
        claves += clave;
      }
      conocioOtra = true;
      Opciones = std::move(bloque.Opciones);
      if (bloque.HayRespuesta) OpcionCorrecta = bloque.OpcionCorrecta;
      if (bloque.HayComentario) Comentario = std::move(bloque.Comentario);
      if (!valida) {
        // Without options or a right option it cannot be asked: passed
        // over, its position kept.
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
    return Aviso(kErrorAlAbrir);
  }
}

}  // namespace ruletra
