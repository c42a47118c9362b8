// SPDX-License-Identifier: GPL-3.0-or-later
#include "questions/importar.h"

#include <algorithm>
#include <new>

#include "plataforma/ficheros.h"
#include "plataforma/texto.h"
#include "questions/lector.h"

namespace ruletra {

namespace {

// A record of a spreadsheet is seldom more than a few KiB; a longer line
// is no text anyone wrote.
constexpr size_t kLargoMaximoFuente = size_t(1) << 20;

// A text on one line of a .tgf: a line break, a tab or another control
// character becomes a space, runs of spaces one, none at the ends.
std::string EnUnaLinea(std::string_view s) {
  // The pending space is written only when another character follows, so trailing blanks never
  // reach the result, and `hueco` stays false while `r` is empty, so leading ones do not either: "
  // a\t\n b " gives "a b".
  std::string r;
  bool hueco = false;
  for (const char c : s) {
    // Without the cast, a plain char that is signed would make every byte from 0x80 negative,
    // below 0x20, and accented letters in UTF-8 would turn into spaces.
    if (static_cast<unsigned char>(c) < 0x20 || c == ' ' || c == 0x7F) {
      hueco = !r.empty();
      continue;
    }
    if (hueco) r += ' ';
    hueco = false;
    r += c;
  }
  return r;
}

std::string Opciones(size_t n) { return std::to_string(n) + (n == 1 ? " opción" : " opciones"); }

std::string Extension(const std::string& ruta) {
  // A dot before the last slash belongs to a directory: "packs.v2/lista" has no extension, while
  // "packs.v2/lista.CSV" gives "csv".
  const size_t barra = ruta.find_last_of("/\\");
  const size_t punto = ruta.rfind('.');
  if (punto == std::string::npos || (barra != std::string::npos && punto < barra)) return "";
  std::string e = ruta.substr(punto + 1);
  for (char& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
  return e;
}

// The line is left out of the comparison: one record comes from the source and the other from the
// written .tgf, where the same question stands elsewhere.
bool Iguales(const PreguntaPaquete& a, const PreguntaPaquete& b) {
  return a.pregunta == b.pregunta && a.opciones == b.opciones && a.correcta == b.correcta &&
         a.comentario == b.comentario;
}

}  // namespace

// Each call adds either one question or one problem, never both. Problems carry the line `p` came
// with, and `p` is moved away only at the very end, once no check can fail.
void AnadirImportada(Importacion& importacion, PreguntaPaquete p) {
  auto Problema = [&](std::string texto) {
    importacion.problemas.push_back({p.linea, std::move(texto)});
  };
  p.pregunta = EnUnaLinea(p.pregunta);
  p.comentario = EnUnaLinea(p.comentario);
  // An empty option has no number in the game: it is left out.
  std::vector<std::string> opciones;
  // Stays -1 when `p.correcta` matches no index of the options, which is how an unknown answer is
  // noticed below.
  int correcta = -1;
  for (size_t k = 0; k < p.opciones.size(); ++k) {
    std::string o = EnUnaLinea(p.opciones[k]);
    if (o.empty()) {
      // Dropping this option like the other empty ones would leave the question without its
      // answer, so the whole question is refused.
      if (int(k) == p.correcta) {
        Problema("la respuesta correcta es una opción vacía");
        return;
      }
      continue;
    }
    // The index is counted among the options kept so far: with "A", "", "C" and answer 2, only "A"
    // is in the list when "C" arrives, so the answer becomes 1.
    if (int(k) == p.correcta) correcta = int(opciones.size());
    opciones.push_back(std::move(o));
  }
  if (p.pregunta.empty()) {
    Problema("la pregunta está vacía");
  } else if (opciones.size() < 2) {
    Problema("tiene " + Opciones(opciones.size()) + ": hacen falta al menos 2");
  } else if (opciones.size() > size_t(kMaxOpcionesImportadas)) {
    Problema("tiene " + Opciones(opciones.size()) + ": el juego admite " +
             std::to_string(kMaxOpcionesImportadas) + " como mucho");
  } else if (correcta < 0) {
    Problema("no se sabe cuál es la respuesta correcta");
  } else {
    bool largo = ContarCaracteres(p.pregunta) > kLargoMaximoTexto ||
                 ContarCaracteres(p.comentario) > kLargoMaximoTexto;
    for (const auto& o : opciones) largo = largo || ContarCaracteres(o) > kLargoMaximoTexto;
    if (largo) {
      Problema("un texto pasa de " + std::to_string(kLargoMaximoTexto) +
               " caracteres: el juego no haría la pregunta");
      return;
    }
    p.opciones = std::move(opciones);
    p.correcta = correcta;
    importacion.preguntas.push_back(std::move(p));
  }
}

// Relies on texts already reduced to one line, since a break inside one would split the record.
// Options are numbered from 1 but `correcta` counts from 0: a value of 1 with the comment "Sí"
// writes "a>2 Sí".
std::string TextoTgf(const std::vector<PreguntaPaquete>& preguntas) {
  std::string t;
  for (const auto& p : preguntas) {
    t += "q>" + p.pregunta + CRLF;
    for (size_t k = 0; k < p.opciones.size(); ++k) {
      t += std::to_string(k + 1) + "." + p.opciones[k] + CRLF;
    }
    // The comment from the fifth character of the answer line.
    t += "a>" + std::to_string(p.correcta + 1) + (p.comentario.empty() ? "" : " " + p.comentario) +
         CRLF + CRLF;
  }
  return t;
}

std::optional<Formato> FormatoPorNombre(const std::string& nombre) {
  std::string n = nombre;
  for (char& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (n == "csv") return Formato::Csv;
  if (n == "gift") return Formato::Gift;
  if (n == "aiken") return Formato::Aiken;
  return std::nullopt;
}

// The extension decides when it is a known one; otherwise the lines do. An answer line settles it
// at once, while braces and separators are only remembered until the last line, because an answer
// line may still come. Braces win over separators, as commas are common in ordinary GIFT text.
std::optional<Formato> FormatoDe(const std::string& ruta, const std::vector<std::string>& lineas) {
  const std::string e = Extension(ruta);
  if (e == "csv" || e == "tsv") return Formato::Csv;
  if (e == "gift") return Formato::Gift;
  if (e == "aiken") return Formato::Aiken;
  // A .txt: Aiken has its answer lines, GIFT its braces.
  bool llave = false, separador = false;
  for (const auto& l : lineas) {
    const std::string m = Mayusculas(Recortar(l));
    if (m.rfind("ANSWER:", 0) == 0) return Formato::Aiken;
    // A line starting with "//" is a GIFT comment, so a brace in it proves nothing.
    if (l.find('{') != std::string::npos && Recortar(l).rfind("//", 0) != 0) llave = true;
    if (l.find_first_of(";,\t") != std::string::npos) separador = true;
  }
  if (llave) return Formato::Gift;
  if (separador) return Formato::Csv;
  return std::nullopt;
}

// Nothing is written until the source has been read and has given at least one question. `escrito`
// and `error` can both be set: the file was written but did not read back the same.
ResultadoImportacion ImportarFichero(const std::string& origen, const std::string& destino,
                                     std::optional<Formato> formato, bool sobrescribir) {
  ResultadoImportacion r;
  Ficheros ficheros;
  // Something at the destination that is not a file is refused even with `sobrescribir`; the
  // second test only picks the message for it.
  if (ficheros.ExisteSinSerFichero(destino) ||
      (!sobrescribir && ficheros.ExisteFicheroNormal(destino))) {
    r.error = destino + " ya existe: para reemplazarlo, use --sobrescribir";
    if (ficheros.ExisteSinSerFichero(destino)) r.error = destino + " no es un fichero";
    return r;
  }
  std::vector<std::string> lineas;
  try {
    if (!ficheros.ExisteFicheroNormal(origen)) {
      r.error = ficheros.ExisteSinSerFichero(origen) ? origen + " no es un fichero"
                                                     : "no se encuentra " + origen;
      return r;
    }
    ficheros.AbrirLectura(1, origen);
    while (!ficheros.Eof(1)) {
      bool cortada = false;
      lineas.push_back(ficheros.LeerLinea(1, kLargoMaximoFuente, cortada));
      if (cortada) {
        r.importacion.problemas.push_back(
            {int(lineas.size()), "la línea es demasiado larga (más de 1 MiB): no se lee"});
        // The line is emptied but kept, so that the lines after it keep their numbers in later
        // problems.
        lineas.back().clear();
      }
    }
    ficheros.Cerrar(1);
  } catch (const ErrorFichero&) {
    r.error = "no se puede leer " + origen;
    return r;
  } catch (const std::bad_alloc&) {
    r.error = "no hay memoria para leer " + origen;
    return r;
  }
  // The marks UTF-16 starts with, read as Windows-1252.
  if (!lineas.empty() && (lineas[0].rfind("\xC3\xBF\xC3\xBE", 0) == 0 ||
                          lineas[0].rfind("\xC3\xBE\xC3\xBF", 0) == 0)) {
    r.error = origen + " está en UTF-16: guárdelo en UTF-8 o en Windows-1252";
    return r;
  }
  if (!formato) formato = FormatoDe(origen, lineas);
  if (!formato) {
    r.error = "no se sabe si " + origen + " es CSV, GIFT o Aiken: dígalo con --formato";
    return r;
  }
  Importacion leida = *formato == Formato::Csv    ? ImportarCsv(lineas)
                      : *formato == Formato::Gift ? ImportarGift(lineas)
                                                  : ImportarAiken(lineas);
  auto& imp = r.importacion;
  imp.preguntas = std::move(leida.preguntas);
  // Added after the problems found while reading, not in their place; the stable sort then keeps
  // that order for problems on the same line.
  imp.problemas.insert(imp.problemas.end(), leida.problemas.begin(), leida.problemas.end());
  std::stable_sort(imp.problemas.begin(), imp.problemas.end(),
                   [](const Problema& a, const Problema& b) { return a.linea < b.linea; });
  if (imp.preguntas.empty()) {
    r.error = "no hay ninguna pregunta que se pueda usar en " + origen;
    return r;
  }
  try {
    // The source is wholly in memory and closed by now, so opening the destination cannot disturb
    // the reading.
    ficheros.AbrirEscritura(2, destino);
    ficheros.EscribirTexto(2, TextoTgf(imp.preguntas));
    ficheros.Cerrar(2);
  } catch (const ErrorFichero&) {
    r.error = "no se puede escribir " + destino;
    return r;
  }
  r.escrito = true;
  // What the game will read of it, checked.
  std::vector<PreguntaPaquete> vuelta;
  // The sizes are compared first, so the loop can index both lists; it stops at the first
  // difference.
  bool igual = LeerPreguntas(destino, vuelta) && vuelta.size() == imp.preguntas.size();
  for (size_t i = 0; igual && i < vuelta.size(); ++i) igual = Iguales(vuelta[i], imp.preguntas[i]);
  if (!igual) r.error = "el juego no leería " + destino + " como se ha escrito";
  // Opened again only to learn how the text is decoded; a failure here leaves `utf8` as it was and
  // does not undo the import.
  try {
    ficheros.AbrirLectura(1, destino);
    r.utf8 = ficheros.LeidoComoUtf8(1);
    ficheros.Cerrar(1);
  } catch (const ErrorFichero&) {
  }
  return r;
}

}  // namespace ruletra
