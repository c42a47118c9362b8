// SPDX-License-Identifier: GPL-3.0-or-later
// Moodle's GIFT: questions apart by blank lines, the answers between
// braces, "=" the right one, "~" a wrong one, "#" its feedback, "####" the
// question's; "::title::", "//" comments, "$CATEGORY:" and the escapes
// \~ \= \# \{ \} \: \\ \n. Of its kinds only multiple choice and true or
// false fit a question of the game.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>

#include "plataforma/texto.h"
#include "questions/importar.h"

namespace ruletra {

namespace {

constexpr char kEscapada = '\x01';  // marks a character that was escaped

// Without blanks of any kind at either end.
std::string Pelado(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return "";
  return std::string(s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1));
}

// The escapes as the character they stand for, each marked so that it
// means nothing to the parser; Limpio takes the marks away.
std::string Marcar(std::string_view s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char c = s[++i];
      if (c == 'n') {
        r += '\n';
      } else {
        r += kEscapada;
        r += c;
      }
    } else {
      r += s[i];
    }
  }
  return r;
}

// The text without the marks, and the HTML of an [html] text as plain text.
std::string Limpio(std::string_view s, bool html) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == kEscapada) continue;
    if (html && s[i] == '<' && (i == 0 || s[i - 1] != kEscapada)) {
      const size_t fin = s.find('>', i);
      if (fin != std::string_view::npos) {
        // A tag that ends a block or a line parts words; <b> or <sub> does not.
        std::string nombre;
        for (size_t k = i + 1; k < fin && (std::isalnum(static_cast<unsigned char>(s[k])) ||
                                           (s[k] == '/' && k == i + 1));
             ++k) {
          if (s[k] != '/') nombre += char(std::tolower(static_cast<unsigned char>(s[k])));
        }
        static const std::set<std::string> kBloques = {"p",  "br", "div", "li", "ul",
                                                       "ol", "tr", "td",  "th", "h1",
                                                       "h2", "h3", "h4",  "h5", "h6"};
        if (kBloques.count(nombre)) r += ' ';
        i = fin;
        continue;
      }
    }
    r += s[i];
  }
  if (html) {
    static const std::pair<const char*, const char*> kEntidades[] = {
        {"&nbsp;", " "},   {"&lt;", "<"},     {"&gt;", ">"},     {"&quot;", "\""},
        {"&#39;", "'"},    {"&apos;", "'"},   {"&aacute;", "á"}, {"&eacute;", "é"},
        {"&iacute;", "í"}, {"&oacute;", "ó"}, {"&uacute;", "ú"}, {"&ntilde;", "ñ"},
        {"&amp;", "&"}};
    // &#233; and &#xE9;
    for (size_t p = r.find("&#"); p != std::string::npos; p = r.find("&#", p + 1)) {
      const size_t fin = r.find(';', p);
      if (fin == std::string::npos || fin - p > 10) continue;
      const bool hex = p + 2 < fin && (r[p + 2] == 'x' || r[p + 2] == 'X');
      const std::string cifras = r.substr(p + (hex ? 3 : 2), fin - p - (hex ? 3 : 2));
      if (cifras.empty() || cifras.find_first_not_of(hex ? "0123456789abcdefABCDEF"
                                                         : "0123456789") != std::string::npos) {
        continue;
      }
      const unsigned long c = std::stoul(cifras, nullptr, hex ? 16 : 10);
      if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) continue;
      std::string u;
      if (c < 0x80) {
        u = char(c);
      } else if (c < 0x800) {
        u = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
      } else if (c < 0x10000) {
        u = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
      } else {
        u = {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)),
             char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
      }
      r.replace(p, fin - p + 1, u);
    }
    // "&amp;" last: "&amp;lt;" is the text "&lt;".
    for (const auto& [e, c] : kEntidades) {
      for (size_t p = r.find(e); p != std::string::npos; p = r.find(e, p + std::strlen(c))) {
        r.replace(p, std::strlen(e), c);
      }
    }
  }
  return r;
}

// A question's text may start with its format: [html], [moodle], [plain],
// [markdown].
std::string_view SinMarcaDeFormato(std::string_view s, bool& html) {
  const std::string t = Pelado(s);
  html = false;
  for (const char* f : {"[html]", "[moodle]", "[plain]", "[markdown]"}) {
    const size_t donde = s.find(f);
    if (donde != std::string_view::npos && t.rfind(f, 0) == 0) {
      html = std::string_view(f) == "[html]";
      return s.substr(donde + std::strlen(f));
    }
  }
  return s;
}

struct Respuesta {
  bool correcta = false;
  bool peso = false;  // "%N%" was written
  double porcentaje = 0;
  std::string texto, comentario;
};

// Where the unmarked `c` is, from `desde`.
size_t Buscar(std::string_view s, char c, size_t desde = 0) {
  for (size_t i = desde; i < s.size(); ++i) {
    if (s[i] == kEscapada) {
      ++i;
    } else if (s[i] == c) {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

Importacion ImportarGift(const std::vector<std::string>& lineas) {
  Importacion imp;
  size_t i = 0;
  while (i < lineas.size()) {
    // A block: lines up to a blank one, comments and categories left out.
    std::string bloque;
    int linea = 0;
    for (; i < lineas.size() && !Pelado(lineas[i]).empty(); ++i) {
      const std::string t = Pelado(lineas[i]);
      if (t.rfind("//", 0) == 0 || t.rfind("$CATEGORY:", 0) == 0) continue;
      if (linea == 0) linea = int(i) + 1;
      bloque += lineas[i] + "\n";
    }
    ++i;
    if (linea == 0) continue;
    auto Mal = [&](std::string texto) { imp.problemas.push_back({linea, std::move(texto)}); };
    std::string s = Marcar(bloque);
    std::string_view v = s;
    // ::title::
    const size_t primero = v.find_first_not_of(" \t\n");
    if (v.substr(primero, 2) == "::") {
      size_t fin = primero + 2;
      while ((fin = Buscar(v, ':', fin)) != std::string_view::npos && v.substr(fin, 2) != "::") {
        ++fin;
      }
      if (fin == std::string_view::npos) {
        Mal("el título (::) no se cierra");
        continue;
      }
      v.remove_prefix(fin + 2);
    }
    const size_t abre = Buscar(v, '{');
    if (abre == std::string_view::npos) {
      Mal("no tiene respuestas entre llaves ({ })");
      continue;
    }
    const size_t cierra = Buscar(v, '}', abre);
    if (cierra == std::string_view::npos) {
      Mal("la llave ({) de las respuestas no se cierra");
      continue;
    }
    bool html = false;
    const std::string_view antes = SinMarcaDeFormato(v.substr(0, abre), html);
    const std::string_view despues = v.substr(cierra + 1);
    std::string respuestas(v.substr(abre + 1, cierra - abre - 1));

    PreguntaPaquete p;
    p.linea = linea;
    // Text after the braces: the answer fills a gap in the sentence.
    p.pregunta = Limpio(antes, html);
    if (!Pelado(Limpio(despues, html)).empty()) {
      p.pregunta = Pelado(p.pregunta) + " … " + Pelado(Limpio(despues, html));
    }
    // The question's own feedback, after "####".
    std::string general;
    for (size_t g = respuestas.find("####"); g != std::string::npos;
         g = respuestas.find("####", g + 1)) {
      if (g > 0 && respuestas[g - 1] == kEscapada) continue;
      general = Limpio(respuestas.substr(g + 4), html);
      respuestas.erase(g);
      break;
    }
    const std::string sola = Mayusculas(Pelado(
        Limpio(respuestas.substr(0, std::min(respuestas.size(), Buscar(respuestas, '#'))), false)));
    if (sola == "T" || sola == "TRUE" || sola == "F" || sola == "FALSE") {
      p.opciones = {"Verdadero", "Falso"};
      p.correcta = sola[0] == 'T' ? 0 : 1;
      // "{T#wrong#right}": the game says its comment after a right answer.
      const size_t h = Buscar(respuestas, '#');
      const size_t h2 = h == std::string::npos ? h : Buscar(respuestas, '#', h + 1);
      if (h2 != std::string::npos) p.comentario = Limpio(respuestas.substr(h2 + 1), html);
      if (!general.empty()) p.comentario = general;
      AnadirImportada(imp, std::move(p));
      continue;
    }
    std::vector<Respuesta> lista;
    bool hayOtra = false;  // a "~"
    std::string_view r = respuestas;
    if (Buscar(r, '=') == std::string_view::npos && Buscar(r, '~') == std::string_view::npos) {
      Mal(Pelado(r).empty() || Pelado(r)[0] == '#'
              ? "no es una pregunta de opción múltiple (es de respuesta libre o numérica)"
              : "no es una pregunta de opción múltiple (faltan «=» y «~»)");
      continue;
    }
    bool emparejar = false;
    for (size_t k = 0; k < r.size();) {
      const size_t a = std::min(Buscar(r, '=', k), Buscar(r, '~', k));
      if (a == std::string_view::npos) break;
      const size_t siguiente = std::min(Buscar(r, '=', a + 1), Buscar(r, '~', a + 1));
      std::string_view uno = r.substr(
          a + 1, siguiente == std::string_view::npos ? std::string_view::npos : siguiente - a - 1);
      Respuesta x;
      x.correcta = r[a] == '=';
      hayOtra = hayOtra || r[a] == '~';
      if (!uno.empty() && uno[0] == '%') {
        const size_t fin = Buscar(uno, '%', 1);
        if (fin != std::string_view::npos) {
          x.peso = true;
          x.porcentaje = std::atof(std::string(uno.substr(1, fin - 1)).c_str());
          uno.remove_prefix(fin + 1);
        }
      }
      const size_t h = Buscar(uno, '#');
      x.texto = Limpio(uno.substr(0, h), html);
      if (h != std::string_view::npos) x.comentario = Limpio(uno.substr(h + 1), html);
      if (x.texto.find("->") != std::string::npos) emparejar = true;
      lista.push_back(std::move(x));
      k = siguiente == std::string_view::npos ? r.size() : siguiente;
    }
    if (emparejar) {
      Mal("no es una pregunta de opción múltiple (es de emparejar)");
      continue;
    }
    if (!hayOtra) {
      Mal("no es una pregunta de opción múltiple (es de respuesta corta: no tiene «~»)");
      continue;
    }
    std::vector<size_t> buenas;
    for (size_t k = 0; k < lista.size(); ++k) {
      const auto& x = lista[k];
      // "=" is right unless given no credit; "~%50%" is partly right.
      if (x.peso ? x.porcentaje > 0 : x.correcta) {
        buenas.push_back(k);
      }
    }
    if (buenas.empty()) {
      Mal("no tiene respuesta correcta («=»)");
      continue;
    }
    if (buenas.size() > 1) {
      Mal("tiene más de una respuesta correcta: el juego admite una");
      continue;
    }
    for (const auto& x : lista) p.opciones.push_back(x.texto);
    p.correcta = int(buenas[0]);
    p.comentario = general.empty() ? lista[buenas[0]].comentario : general;
    AnadirImportada(imp, std::move(p));
  }
  return imp;
}

}  // namespace ruletra
