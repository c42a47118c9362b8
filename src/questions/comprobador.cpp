#include "questions/comprobador.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "plataforma/ficheros.h"
#include "plataforma/texto.h"
#include "questions/lector.h"

namespace ruletra {

namespace {

// The raw bytes of each line, split as the game splits them.
std::vector<std::string> LineasCrudas(const std::string& datos) {
  std::vector<std::string> lineas;
  size_t i = 0;
  while (i < datos.size()) {
    size_t fin = i;
    while (fin < datos.size() && datos[fin] != '\r' && datos[fin] != '\n') ++fin;
    lineas.push_back(datos.substr(i, fin - i));
    i = fin;
    // CR LF, a lone CR or a lone LF ends the line.
    if (i < datos.size() && datos[i] == '\r') ++i;
    if (i < datos.size() && datos[i] == '\n') ++i;
  }
  return lineas;
}

// Bytes Windows-1252 leaves unassigned, and control characters that no
// editor puts in a text.
bool ByteExtrano(unsigned char b) {
  return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D || (b < 0x20 && b != '\t');
}

bool Utf8ConMultibyte(const std::string& datos) {
  if (datos.rfind("\xEF\xBB\xBF", 0) == 0) return true;
  return std::any_of(datos.begin(), datos.end(), [](char c) { return (unsigned char)c >= 0x80; }) &&
         EsUtf8Valido(datos);
}

std::string Num(int n) { return std::to_string(n); }

}  // namespace

InformeFichero ComprobarFichero(const std::string& ruta) {
  InformeFichero informe;
  Ficheros ficheros;
  std::vector<std::string> lineas;
  try {
    ficheros.AbrirLectura(1, ruta);
    while (!ficheros.Eof(1)) lineas.push_back(ficheros.LeerLinea(1));
    ficheros.Cerrar(1);
  } catch (const ErrorFichero& e) {
    informe.legible = false;
    informe.problemas.push_back(
        {0, e.tipo == ErrorFichero::Tipo::NoExiste ? "no se encuentra el fichero"
                                                   : "no se puede leer el fichero"});
    return informe;
  }

  // Text the game cannot decode shows as wrong letters to the player.
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream crudo;
  crudo << in.rdbuf();
  const std::string datos = crudo.str();
  if (!Utf8ConMultibyte(datos)) {
    const auto crudas = LineasCrudas(datos);
    for (size_t i = 0; i < crudas.size(); ++i) {
      if (std::any_of(crudas[i].begin(), crudas[i].end(),
                      [](char c) { return ByteExtrano((unsigned char)c); })) {
        informe.problemas.push_back(
            {int(i + 1), "hay caracteres que no son texto en Windows-1252 ni en UTF-8"});
      }
    }
  }

  // One pass from the top, the way a draw reads: a block runs from its
  // header to the line that ends it, and that line is consumed.
  const int n = int(lineas.size());
  int i = 0;
  bool hayCabecera = false;
  while (i < n) {
    if (ClasificarLinea(lineas[i]) != TipoLinea::Cabecera) {
      ++i;
      continue;
    }
    hayCabecera = true;
    const int cabecera = i;
    ++i;
    if (i >= n) {
      informe.problemas.push_back(
          {cabecera + 1, "la pregunta es la última línea del fichero: el juego nunca la hace"});
      break;
    }
    LectorBloque lector;
    int fin = -1;
    int comentario = -1;
    while (i < n) {
      if (comentario < 0 && ClasificarLinea(lineas[i]) == TipoLinea::Comentario) comentario = i;
      const bool sigue = lector.Anadir(lineas[i]);
      ++i;
      if (!sigue) {
        fin = i - 1;
        break;
      }
    }
    const Bloque& b = lector.bloque;
    const std::string donde = "la pregunta de la línea " + Num(cabecera + 1);
    if (!b.TieneOpciones()) {
      informe.problemas.push_back({cabecera + 1, donde + " no tiene opciones: el juego la salta"});
    } else if (!b.HayRespuesta) {
      informe.problemas.push_back(
          {cabecera + 1, donde + " no tiene línea de respuesta (a>): el juego la salta"});
    } else if (!b.Valida()) {
      informe.problemas.push_back(
          {cabecera + 1, donde + " tiene una respuesta que no es ninguna de sus " +
                             Num(b.NumOpciones()) + " opciones: el juego la salta"});
    } else {
      ++informe.preguntas;
    }
    if (fin >= 0 && ClasificarLinea(lineas[fin]) == TipoLinea::Cabecera) {
      if (comentario >= 0) {
        informe.problemas.push_back(
            {comentario + 1, "el comentario sigue hasta la pregunta de la línea " + Num(fin + 1) +
                                 ", que el juego se salta al pasar por aquí"});
      } else {
        informe.problemas.push_back(
            {fin + 1, "falta una línea en blanco antes de esta pregunta: el juego se la salta al "
                      "pasar por aquí"});
      }
      // That question is still read from its own header on other passes.
      i = fin;
    }
  }
  if (!hayCabecera) informe.problemas.push_back({0, "no hay ninguna pregunta (líneas q>)"});
  std::stable_sort(informe.problemas.begin(), informe.problemas.end(),
                   [](const Problema& a, const Problema& b) { return a.linea < b.linea; });
  return informe;
}

}  // namespace ruletra
