// SPDX-License-Identifier: GPL-3.0-or-later
#include "questions/consejos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <new>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "plataforma/ficheros.h"
#include "plataforma/texto.h"
#include "questions/lector.h"

namespace ruletra {

namespace {

// One character of valid UTF-8 at `i`, which moves past it.
char32_t Siguiente(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  // The lead byte gives the number of bytes still to come: 0xC3 one, 0xE2 two, 0xF0 three. The
  // text must be valid UTF-8, since a stray continuation byte would be taken here for the start of
  // a two-byte sequence.
  const int mas = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
  // The mask keeps the lead byte's own bits, 0x1F, 0x0F or 0x07. For C3 B1, 0xC3 leaves 3, and 3
  // << 6 joined with 0x31 gives 0xF1, the letter ñ.
  char32_t c = b & (0x3F >> mas);
  // The check against the size stops a sequence cut short by the end of the text from being read
  // past it.
  for (int k = 0; k < mas && i < s.size(); ++k)
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return c;
}

// A character past ASCII as compared: its plain letters, or nullptr for a
// separator; nullptr with `propio` set keeps the character itself (a
// letter of another alphabet).
const char* Plegar(char32_t c, bool& propio) {
  // Indexed by c - 0xC0, capitals in the first two rows and small letters in the last two, so both
  // cases fold to the same letters. The empty entries are the signs × and ÷, which separate words.
  static const char* const kLatin1[64] = {
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};
  propio = false;
  // An empty entry becomes nullptr with `propio` false, which the caller takes for a separator.
  if (c >= 0xC0 && c <= 0xFF) return *kLatin1[c - 0xC0] ? kLatin1[c - 0xC0] : nullptr;
  switch (c) {
    case 0x152:
    case 0x153:
      return "oe";
    case 0x160:
    case 0x161:
      return "s";
    case 0x17D:
    case 0x17E:
      return "z";
    case 0x178:
      return "y";
    default:
      break;
  }
  // Symbols and punctuation of Latin-1 and of the general blocks.
  if (c < 0xC0 || (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F)) return nullptr;
  // Whatever is left, such as Greek or Cyrillic, has no plain form here and is compared as it is.
  propio = true;
  return nullptr;
}

// Splits what Normalizar returns, where a space is the only separator. An empty text gives no
// words.
std::vector<std::string> Palabras(std::string_view normal) {
  std::vector<std::string> r;
  size_t i = 0;
  while (i < normal.size()) {
    // find gives npos after the last word, and min turns that into the end of the text.
    const size_t fin = std::min(normal.find(' ', i), normal.size());
    if (fin > i) r.emplace_back(normal.substr(i, fin - i));
    i = fin + 1;
  }
  return r;
}

// Works on bytes: anything but a digit counts as a letter, including the bytes of other alphabets.
// An empty word has none.
bool TieneLetra(std::string_view palabra) {
  return std::any_of(palabra.begin(), palabra.end(), [](char c) { return c < '0' || c > '9'; });
}

// Words that say nothing of an answer, in their plain form (4+ letters).
bool Vacia(std::string_view w) {
  // Entries must be written as Normalizar leaves them, without capitals or accents ("despues"), or
  // they never match. Shorter words need no entry, because the callers drop those under four
  // characters first.
  static const std::set<std::string_view> kVacias = {
      "ademas",  "ahora",    "algo",     "algun",   "alguna",   "algunas", "alguno",   "algunos",
      "ante",    "antes",    "aquel",    "aquella", "aquellas", "aquello", "aquellos", "aqui",
      "aunque",  "bajo",     "bien",     "cada",    "casi",     "como",    "contra",   "cual",
      "cuales",  "cuando",   "cuanta",   "cuantas", "cuanto",   "cuantos", "cuya",     "cuyas",
      "cuyo",    "cuyos",    "desde",    "despues", "donde",    "durante", "ella",     "ellas",
      "ello",    "ellos",    "entre",    "eran",    "esas",     "esos",    "esta",     "estaba",
      "estan",   "estar",    "estas",    "este",    "esto",     "estos",   "estuvo",   "fuera",
      "fueron",  "haber",    "habia",    "hace",    "hacen",    "hacia",   "hasta",    "hizo",
      "hubo",    "luego",    "mediante", "menos",   "mientras", "misma",   "mismas",   "mismo",
      "mismos",  "mucha",    "muchas",   "mucho",   "muchos",   "nada",    "ningun",   "ninguna",
      "ninguno", "nosotros", "nuestra",  "nuestro", "nunca",    "otra",    "otras",    "otro",
      "otros",   "para",     "pero",     "poco",    "porque",   "pues",    "puede",    "pueden",
      "quien",   "quienes",  "sera",     "sido",    "siempre",  "segun",   "sino",     "sobre",
      "solo",    "suya",     "suyo",     "tambien", "tanto",    "tiene",   "tienen",   "toda",
      "todas",   "todo",     "todos",    "tras",    "tuvo",     "unas",    "unos",     "veces",
      "from",    "have",     "that",     "this",    "with",     "your"};
  return kVacias.count(w) > 0;
}

// The same word, or one of the same root: ventana and ventanas, olimpicos
// and olimpia. Numbers only when equal.
bool Parecidas(std::string_view a, std::string_view b) {
  if (a == b) return true;
  // Sharing a beginning means nothing for figures: 19361 and 19362 are different answers.
  if (!TieneLetra(a) || !TieneLetra(b)) return false;
  size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  // Five equal bytes at the start, which are five plain letters: "olimpicos" and "olimpia" share
  // six and match, while "casa" and "casas" share four and do not.
  return k >= 5;
}

// `frase` as whole words inside `texto`.
bool Contiene(const std::vector<std::string>& texto, const std::vector<std::string>& frase) {
  // std::search finds an empty phrase at the start of a text, so without this check an option with
  // no words would count as said.
  if (frase.empty() || frase.size() > texto.size()) return false;
  return std::search(texto.begin(), texto.end(), frase.begin(), frase.end()) != texto.end();
}

// Q(a, x), the regularised upper incomplete gamma function: the chance of
// a chi-square of 2a degrees of freedom reaching 2x.
double GammaSuperior(double a, double x) {
  // An even spread gives x = 0 and so a chance of 1. Returning here also keeps log(0) out of the
  // next line, and covers a = 0, which comes from questions with a single option.
  if (x <= 0) return 1.0;
  // The common factor x^a e^-x / Γ(a) is kept as a logarithm, so that its parts cannot overflow
  // before they cancel out.
  const double ln = -x + a * std::log(x) - std::lgamma(a);
  // Below a + 1 the power series converges fast. It sums the lower part, so the result is 1 minus
  // it, and max removes a tiny negative left by rounding. From a + 1 on, the continued fraction
  // gives the upper part directly.
  if (x < a + 1) {
    double termino = 1.0 / a, suma = termino;
    for (int n = 1; n < 500; ++n) {
      termino *= x / (a + n);
      suma += termino;
      if (std::fabs(termino) < std::fabs(suma) * 1e-15) break;
    }
    return std::max(0.0, 1.0 - suma * std::exp(ln));
  }
  // Lentz's continued fraction.
  const double kDiminuto = 1e-300;
  // c starts huge in place of a division by zero, and h gathers the product of the corrections.
  double b = x + 1 - a, c = 1 / kDiminuto, d = 1 / b, h = d;
  for (int i = 1; i < 500; ++i) {
    const double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    // A denominator that falls to almost zero is replaced by a tiny value, so the division below
    // stays finite.
    if (std::fabs(d) < kDiminuto) d = kDiminuto;
    c = b + an / c;
    if (std::fabs(c) < kDiminuto) c = kDiminuto;
    d = 1 / d;
    const double del = d * c;
    h *= del;
    // A correction factor of 1 no longer changes h, so the fraction has converged.
    if (std::fabs(del - 1) < 1e-15) break;
  }
  return std::exp(ln) * h;
}

// Writes a number with a decimal comma, as the Spanish messages need. snprintf cuts off at the
// size of the buffer instead of writing past it.
std::string Decimal(double v, int cifras) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", cifras, v);
  std::string s = b;
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// Only the plus has to be added, since a negative number brings its own sign: 2.92 gives "+2,9".
std::string ConSigno(double v) { return (v >= 0 ? "+" : "") + Decimal(v, 1); }

// Small values get four decimals, because with two 0.0035 would read as "0,00".
std::string Probabilidad(double p) {
  if (p < 0.0001) return "p < 0,0001";
  return "p = " + Decimal(p, p < 0.01 ? 4 : 2);
}

// A test is only as good as its counts: below this many expected, chance
// decides too much.
constexpr double kEsperadoMinimo = 5.0;
// Standard deviations from the expected count, to either side, past which a Recuento is reported
// as a pattern.
constexpr double kZ = 2.0;
// The positions of the answer are reported as a pattern when chance would give so uneven a spread
// less often than this.
constexpr double kP = 0.01;
// In characters, for the question and all its options together. Exactly 200 still passes.
constexpr size_t kLargoParaOir = 200;
// A word in the texts of no more questions than this ties two of them
// (more, and "color" or "disputa" tied questions that share nothing else).
constexpr int kPalabraRara = 3;

// A number said in words, as options often have it ("Once", "Veinte").
bool NumeroEnPalabra(std::string_view s, double& valor, std::string& resto) {
  // The keys are in the form Normalizar gives, so "Dieciséis" is found as "dieciseis".
  static const std::map<std::string, int> kPalabras = {
      {"cero", 0},         {"uno", 1},           {"una", 1},          {"dos", 2},
      {"tres", 3},         {"cuatro", 4},        {"cinco", 5},        {"seis", 6},
      {"siete", 7},        {"ocho", 8},          {"nueve", 9},        {"diez", 10},
      {"once", 11},        {"doce", 12},         {"trece", 13},       {"catorce", 14},
      {"quince", 15},      {"dieciseis", 16},    {"diecisiete", 17},  {"dieciocho", 18},
      {"diecinueve", 19},  {"veinte", 20},       {"veintiuno", 21},   {"veintidos", 22},
      {"veintitres", 23},  {"veinticuatro", 24}, {"veinticinco", 25}, {"veintiseis", 26},
      {"veintisiete", 27}, {"veintiocho", 28},   {"veintinueve", 29}, {"treinta", 30},
      {"cuarenta", 40},    {"cincuenta", 50},    {"sesenta", 60},     {"setenta", 70},
      {"ochenta", 80},     {"noventa", 90},      {"cien", 100},       {"mil", 1000}};
  // Only the first word is looked up, and what follows it goes to `resto`. When it is no number,
  // `valor` and `resto` stay untouched and Numero goes on to try digits.
  const size_t fin = std::min(s.find(' '), s.size());
  const auto it = kPalabras.find(Normalizar(s.substr(0, fin)));
  if (it == kPalabras.end()) return false;
  valor = it->second;
  resto = Recortar(s.substr(fin));
  return true;
}

// The start of an option read as a number (a sign, digits with groups of
// three after "." or a space, a decimal part after ","; or a word), and
// what follows it.
bool Numero(std::string_view s, double& valor, std::string& resto) {
  if (NumeroEnPalabra(s, valor, resto)) return true;
  size_t i = 0;
  bool negativo = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negativo = s[i] == '-';
    ++i;
  } else if (s.substr(0, 3) == "\xE2\x88\x92") {  // the minus sign
    // This minus sign takes three bytes in UTF-8, so the digits start at 3.
    negativo = true;
    i = 3;
  }
  // Answers false past the end, which lets the code below look several characters ahead without
  // checking the length each time.
  auto Cifra = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  if (!Cifra(i)) return false;
  std::string cifras;
  // Length of the last run of digits. Groups of three may only follow a run of one to three
  // digits, so a year such as "1936" takes no group after it.
  size_t grupo = 0;
  while (Cifra(i)) {
    cifras += s[i++];
    ++grupo;
  }
  while (grupo <= 3) {
    size_t sep = 0;
    if (i < s.size() && (s[i] == '.' || s[i] == ' ')) sep = 1;
    if (s.substr(i, 2) == "\xC2\xA0") sep = 2;  // a no-break space
    // Exactly three digits must follow the separator. "1.500.000" takes two groups and gives
    // 1500000, while "1.50" and "1.5000" stop at 1 and leave the rest in `resto`.
    if (sep == 0 || !Cifra(i + sep) || !Cifra(i + sep + 1) || !Cifra(i + sep + 2) ||
        Cifra(i + sep + 3)) {
      break;
    }
    cifras.append(s.substr(i + sep, 3));
    i += sep + 3;
    grupo = 3;
  }
  // A comma is decimal only with a digit right after it: "3,5" becomes "3.5" for strtod, while in
  // "3, 4" it stays in `resto`.
  if (i + 1 < s.size() && s[i] == ',' && Cifra(i + 1)) {
    cifras += '.';
    ++i;
    while (Cifra(i)) cifras += s[i++];
  }
  valor = std::strtod(cifras.c_str(), nullptr) * (negativo ? -1 : 1);
  // Usually the unit: "25 %" gives 25 and "%". Aconsejar compares these rests to know whether the
  // options can be ordered.
  resto = Recortar(s.substr(i));
  return true;
}

// Chance against what was seen: a count of questions where something
// happened, each with its own probability.
struct Recuento {
  int preguntas = 0;
  int vistas = 0;
  double esperado = 0;
  double varianza = 0;
  void Anotar(bool visto, double p) {
    ++preguntas;
    vistas += visto ? 1 : 0;
    // Each question is a trial of its own with chance p, so the expected counts and the variances
    // p(1 - p) simply add up.
    esperado += p;
    varianza += p * (1 - p);
  }
  // Must hold before Z() is called. The variance is zero when every p is 1, as with questions of
  // one option, and Z() would divide by it.
  bool Comparable() const { return esperado >= kEsperadoMinimo && varianza > 0; }
  // Distance from chance in standard deviations. For 40 questions of four options, 10 are expected
  // with a variance of 7.5, so seeing 18 gives 8 / 2.74, about 2.9.
  double Z() const { return (vistas - esperado) / std::sqrt(varianza); }
};

constexpr const char* kComoAlAzar = "como al azar";
constexpr const char* kPocas = "pocas preguntas para compararlo con el azar";

// The words of one question after Normalizar and Palabras, worked out once for all the checks.
// `opciones` keeps the order of the question's own options, so `correcta` indexes both.
struct Normales {
  std::vector<std::string> pregunta, comentario;
  std::vector<std::vector<std::string>> opciones;
};

}  // namespace

// Reduces a text to lower-case words without accents, joined by single spaces, so that texts
// compare equal whatever their case, accents or punctuation: "¿Qué río?" gives "que rio". The
// input must be valid UTF-8.
std::string Normalizar(std::string_view utf8) {
  std::string r;
  // A separator is only remembered, and written when the next letter arrives. That joins runs of
  // separators into one space and leaves none at the end.
  bool hueco = false;
  auto Letra = [&](std::string_view l) {
    if (hueco) r += ' ';
    hueco = false;
    r.append(l);
  };
  for (size_t i = 0; i < utf8.size();) {
    const size_t antes = i;
    const char32_t c = Siguiente(utf8, i);
    if (c < 0x80) {
      char a = char(c);
      if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
      if ((a >= 'a' && a <= 'z') || (a >= '0' && a <= '9')) {
        Letra(std::string_view(&a, 1));
      } else {
        // Separators before the first letter are dropped, so the result never starts with a space.
        hueco = !r.empty();
      }
      continue;
    }
    bool propio = false;
    const char* plano = Plegar(c, propio);
    if (plano) {
      Letra(plano);
    } else if (propio) {
      // Greek and Cyrillic capitals have their small letters at a fixed distance.
      char32_t minuscula = c;
      // For instance Α (0x391) becomes α (0x3B1). The next line moves the Cyrillic capitals from
      // 0x400 to 0x40F by 0x50 instead, as Ё (0x401) to ё (0x451).
      if ((c >= 0x391 && c <= 0x3A9) || (c >= 0x410 && c <= 0x42F)) minuscula = c + 0x20;
      if (c >= 0x400 && c <= 0x40F) minuscula = c + 0x50;
      if (minuscula == c) {
        Letra(utf8.substr(antes, i - antes));
      } else {
        // Both two bytes long in UTF-8.
        const char dos[2] = {char(0xC0 | (minuscula >> 6)), char(0x80 | (minuscula & 0x3F))};
        Letra(std::string_view(dos, 2));
      }
    } else {
      hueco = !r.empty();
    }
  }
  return r;
}

// Fills `preguntas` with the valid questions in file order and passes over the other blocks
// without a word. On a file error or lack of memory it returns false, and the vector may then hold
// only the part read so far.
bool LeerPreguntas(const std::string& ruta, std::vector<PreguntaPaquete>& preguntas) {
  preguntas.clear();
  Ficheros ficheros;
  try {
    ficheros.AbrirLectura(1, ruta);
    // One pass from the top, as the checker walks it.
    RecorridoBloques<MedidaTexto> recorrido(ficheros, 1);
    // Set when the block just read ended at the next question's header. That header is already in
    // hand, and calling Cabecera() again would look for a later one.
    bool pendiente = false;
    while (pendiente || recorrido.Cabecera()) {
      pendiente = false;
      if (recorrido.AlFinal()) break;
      // Taken before Bloque(), after which LineaCabecera() may already be the line of the next
      // header.
      const int linea = recorrido.LineaCabecera();
      const auto& leido = recorrido.Bloque();
      const Bloque& b = leido.bloque;
      if (b.Valida()) {
        PreguntaPaquete p;
        p.linea = linea;
        p.pregunta = Recortar(b.Pregunta);
        for (int k = 1; k <= b.NumOpciones(); ++k) p.opciones.push_back(Recortar(b.Opciones[k]));
        // The block numbers its options from 1, and PreguntaPaquete from 0.
        p.correcta = b.OpcionCorrecta - 1;
        p.comentario = Recortar(b.Comentario);
        preguntas.push_back(std::move(p));
        // Stops with one question more than the limit, so the size tells a pack that exceeds it
        // from one that just reaches it.
        if (preguntas.size() > size_t(kMaxPreguntasConsejos)) break;
      }
      pendiente = leido.finEnCabecera;
    }
    ficheros.Cerrar(1);
  } catch (const ErrorFichero&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Runs the checks on single questions first, then the statistics of the whole pack. Each
// `correcta` must be a valid index into its `opciones`, as LeerPreguntas ensures; it is used here
// without a check. An empty pack gives an empty report.
InformeConsejos Aconsejar(const std::vector<PreguntaPaquete>& preguntas) {
  InformeConsejos informe;
  auto Anotar = [&](int linea, std::string texto) {
    informe.porPregunta.push_back({linea, std::move(texto)});
  };
  const size_t n = preguntas.size();
  std::vector<Normales> normales(n);
  for (size_t i = 0; i < n; ++i) {
    const auto& p = preguntas[i];
    normales[i].pregunta = Palabras(Normalizar(p.pregunta));
    normales[i].comentario = Palabras(Normalizar(p.comentario));
    for (const auto& o : p.opciones) normales[i].opciones.push_back(Palabras(Normalizar(o)));
  }

  // The same question twice.
  std::unordered_map<std::string, int> vistas;
  for (const auto& p : preguntas) {
    const auto [donde, nueva] = vistas.emplace(Normalizar(p.pregunta), p.linea);
    if (!nueva) {
      Anotar(p.linea, "la misma pregunta que la de la línea " + std::to_string(donde->second));
    }
  }

  // A word of the answer in its question, and in no wrong option.
  for (size_t i = 0; i < n; ++i) {
    const auto& p = preguntas[i];
    const auto& nm = normales[i];
    bool dicho = false;
    for (const auto& w : nm.opciones[p.correcta]) {
      if (dicho) break;
      // Short and common words turn up in questions by chance and give nothing away.
      if (ContarCaracteres(w) < 4 || Vacia(w)) continue;
      const auto en = std::find_if(nm.pregunta.begin(), nm.pregunta.end(),
                                   [&](const std::string& x) { return Parecidas(w, x); });
      if (en == nm.pregunta.end()) continue;
      bool enOtra = false;
      // A word that a wrong option shares does not single out the right one.
      for (size_t k = 0; k < nm.opciones.size() && !enOtra; ++k) {
        if (int(k) == p.correcta) continue;
        for (const auto& y : nm.opciones[k]) enOtra = enOtra || Parecidas(w, y);
      }
      if (enOtra) continue;
      // One piece of advice per question is enough, even if more words of the answer are in it.
      dicho = true;
      Anotar(p.linea, "la pregunta dice «" + *en + "»" + (*en == w ? "" : ", como «" + w + "»") +
                          " de la respuesta, y ninguna otra opción lo dice: la delata");
    }
  }

  // An answer that another question says, in its text or in the comment
  // heard after it, beside a rare word of that other question: "Berlín
  // 1936" gives away which city held the Games of 1936, but "Pixar" in a
  // question about "Coco" does not tell who made "Toy Story".
  {
    std::unordered_map<std::string, int> frecuencia;  // questions whose texts have the word
    for (const auto& nm : normales) {
      std::set<std::string> suyas(nm.pregunta.begin(), nm.pregunta.end());
      // A set, so that a word in both the question and its comment counts once for that question.
      suyas.insert(nm.comentario.begin(), nm.comentario.end());
      for (const auto& w : suyas) ++frecuencia[w];
    }
    // Each question's rare words, and its answer as words joined by one
    // space, looked up for every run of words of another's texts.
    std::vector<std::vector<std::string>> raras(n);
    // A list for each answer, since several questions may share the same one.
    std::unordered_map<std::string, std::vector<size_t>> frases;
    size_t masLarga = 0;                   // in words
    constexpr size_t kPalabrasFrase = 12;  // no longer answer is said inside another question
    for (size_t b = 0; b < n; ++b) {
      const auto& frase = normales[b].opciones[preguntas[b].correcta];
      if (frase.empty() || frase.size() > kPalabrasFrase) continue;
      size_t letras = 0;
      for (const auto& w : frase) letras += ContarCaracteres(w);
      const bool numero = frase.size() == 1 && !TieneLetra(frase[0]);
      // Very short answers appear in other texts by accident: a lone number needs three digits, so
      // "12" is left out and "1936" is kept, and other answers need four characters in all.
      if (numero ? letras < 3 : letras < 4) continue;
      for (const auto& w : normales[b].pregunta) {
        // The count includes this question itself, so a rare word is in at most two others.
        if (ContarCaracteres(w) < 4 || Vacia(w) || frecuencia[w] > kPalabraRara) continue;
        // A word of the answer would be met wherever the answer is said, and so would prove no tie
        // between the questions.
        if (std::find(frase.begin(), frase.end(), w) != frase.end()) continue;
        raras[b].push_back(w);
      }
      if (raras[b].empty()) continue;
      std::string junta;
      // Must be joined exactly as the runs of words are further down, or the lookup finds nothing.
      for (const auto& w : frase) junta += (junta.empty() ? "" : " ") + w;
      frases[junta].push_back(b);
      masLarga = std::max(masLarga, frase.size());
    }
    for (size_t a = 0; a < n && !frases.empty(); ++a) {
      std::unordered_set<std::string> suyas(normales[a].pregunta.begin(),
                                            normales[a].pregunta.end());
      suyas.insert(normales[a].comentario.begin(), normales[a].comentario.end());
      std::set<size_t> dichas;
      for (const auto* texto : {&normales[a].pregunta, &normales[a].comentario}) {
        for (size_t k = 0; k < texto->size(); ++k) {
          std::string junta;
          // Grows the run one word at a time from k and looks up each length. Stopping at the
          // longest stored answer keeps the work in proportion to the length of the text.
          for (size_t l = k; l < texto->size() && l - k < masLarga; ++l) {
            junta += (l > k ? " " : "") + (*texto)[l];
            const auto it = frases.find(junta);
            if (it == frases.end()) continue;
            for (const size_t b : it->second) {
              // A question may say its own answer in its comment, and an answer said twice is
              // reported once.
              if (b == a || dichas.count(b)) continue;
              if (std::any_of(raras[b].begin(), raras[b].end(),
                              [&](const std::string& w) { return suyas.count(w) > 0; })) {
                dichas.insert(b);
              }
            }
          }
        }
      }
      for (const size_t b : dichas) {
        bool otra = false;
        // If the other text also names a wrong option of that question, hearing it does not tell
        // which one is right.
        for (size_t k = 0; k < normales[b].opciones.size() && !otra; ++k) {
          if (int(k) == preguntas[b].correcta) continue;
          otra = Contiene(normales[a].pregunta, normales[b].opciones[k]) ||
                 Contiene(normales[a].comentario, normales[b].opciones[k]);
        }
        if (otra) continue;
        // Placed at the line of the question that gives the answer away, with the line of the
        // other one in the text.
        Anotar(preguntas[a].linea, "la pregunta o su comentario dice «" +
                                       preguntas[b].opciones[preguntas[b].correcta] +
                                       "», la respuesta de la pregunta de la línea " +
                                       std::to_string(preguntas[b].linea) +
                                       ", y ninguna otra opción de aquella: la delata");
      }
    }
  }

  // Too long to listen to.
  for (const auto& p : preguntas) {
    size_t largo = ContarCaracteres(p.pregunta);
    for (const auto& o : p.opciones) largo += ContarCaracteres(o);
    if (largo > kLargoParaOir) {
      Anotar(p.linea, "la pregunta y sus opciones tienen " + std::to_string(largo) +
                          " caracteres (más de " + std::to_string(kLargoParaOir) +
                          "): es larga de escuchar");
    }
  }
  // The checks ran one after another over the pack. Sorting by line brings together what concerns
  // one question, and a stable sort keeps the order of the checks within it.
  std::stable_sort(informe.porPregunta.begin(), informe.porPregunta.end(),
                   [](const Consejo& a, const Consejo& b) { return a.linea < b.linea; });

  // The pack's patterns. The position of the right answer, among the
  // questions of each number of options.
  std::map<size_t, std::vector<int>> posiciones;
  for (const auto& p : preguntas) {
    auto& v = posiciones[p.opciones.size()];
    // Sizes the counts with zeros the first time and changes nothing afterwards, so positions that
    // never hold the answer are counted too.
    v.resize(p.opciones.size());
    ++v[size_t(p.correcta)];
  }
  for (const auto& [opciones, cuentas] : posiciones) {
    int total = 0;
    for (int c : cuentas) total += c;
    std::string linea = "posición de la respuesta en " + std::to_string(total) +
                        (total == 1 ? " pregunta" : " preguntas") + " de " +
                        std::to_string(opciones) + " opciones: ";
    for (size_t k = 0; k < cuentas.size(); ++k) {
      // Each share is rounded on its own, so they may not add up to 100: three equal ones show 33
      // % each.
      linea += (k ? ", " : "") + std::to_string(k + 1) + ": " +
               std::to_string(int(std::lround(100.0 * cuentas[k] / total))) + " %";
    }
    // Questions expected at each position if chance decided. Twelve questions of four options give
    // 3, too few to judge.
    const double esperado = double(total) / double(opciones);
    if (esperado < kEsperadoMinimo) {
      linea += std::string("; ") + kPocas;
    } else {
      double chi = 0;
      for (int c : cuentas) chi += (c - esperado) * (c - esperado) / esperado;
      // Chi-square with one degree of freedom fewer than the options, both halved as GammaSuperior
      // takes them. With 40 questions of four options and counts 20, 8, 6 and 6, chi is 13.6 and p
      // about 0.0035, under kP.
      const double p = GammaSuperior((double(opciones) - 1) / 2, chi / 2);
      if (p < kP) {
        ++informe.patrones;
        linea += "; lejos del azar (" + Probabilidad(p) + "): un jugador puede aprenderlo";
      } else {
        linea += std::string("; ") + kComoAlAzar + " (" + Probabilidad(p) + ")";
      }
    }
    informe.resumen.push_back(linea);
  }

  // The right option the only longest, the only shortest.
  Recuento larga, corta, numeros;
  for (const auto& p : preguntas) {
    std::vector<size_t> largos;
    for (const auto& o : p.opciones) largos.push_back(ContarCaracteres(o));
    const double azar = 1.0 / double(largos.size());
    const auto mayor = *std::max_element(largos.begin(), largos.end());
    const auto menor = *std::min_element(largos.begin(), largos.end());
    // With a tie for the longest no option stands out, so the question is left out of the count
    // altogether.
    if (std::count(largos.begin(), largos.end(), mayor) == 1) {
      larga.Anotar(largos[size_t(p.correcta)] == mayor, azar);
    }
    if (std::count(largos.begin(), largos.end(), menor) == 1) {
      corta.Anotar(largos[size_t(p.correcta)] == menor, azar);
    }
    // Numbers: the right value the smallest or the largest.
    if (p.opciones.size() < 3) continue;
    std::vector<double> valores;
    std::string resto, primero;
    for (const auto& o : p.opciones) {
      double v = 0;
      // Values only compare when what follows them is the same, so "5 km" and "300 m" do not mix.
      // Stopping here leaves `valores` short, and the size check below then skips the question.
      if (!Numero(o, v, resto) || (!valores.empty() && resto != primero)) break;
      if (valores.empty()) primero = resto;
      valores.push_back(v);
    }
    if (valores.size() != p.opciones.size()) continue;
    const double vmin = *std::min_element(valores.begin(), valores.end());
    const double vmax = *std::max_element(valores.begin(), valores.end());
    // Equal values have no smallest or largest, and every option would count as both.
    if (vmin == vmax) continue;
    const double v = valores[size_t(p.correcta)];
    // Two of the options are extremes: a chance of 0.5 with four options, 0.67 with three.
    numeros.Anotar(v == vmin || v == vmax, 2.0 / double(valores.size()));
  }
  // Writes the summary line of one Recuento, or none when no question qualified for it.
  auto Resumir = [&](const Recuento& r, const std::string& que, const std::string& donde) {
    if (r.preguntas == 0) return;
    std::string linea = que + " en " + std::to_string(r.vistas) + " de " +
                        std::to_string(r.preguntas) + " preguntas" + donde + "; al azar, " +
                        Decimal(r.esperado, 1);
    if (!r.Comparable()) {
      linea += std::string(": ") + kPocas;
    } else {
      const double z = r.Z();
      linea += " (z = " + ConSigno(z) + ")";
      // Both sides count: an answer that is hardly ever the longest lets a player rule that option
      // out.
      if (std::fabs(z) > kZ) {
        ++informe.patrones;
        linea += std::string(": ") + (z > 0 ? "más" : "menos") +
                 " que al azar, un jugador puede aprenderlo";
      } else {
        linea += std::string(": ") + kComoAlAzar;
      }
    }
    informe.resumen.push_back(linea);
  };
  Resumir(larga, "la respuesta es la opción más larga", " con una sola opción más larga");
  Resumir(corta, "la respuesta es la opción más corta", " con una sola opción más corta");
  Resumir(numeros, "la respuesta es el menor o el mayor número", " de 3 o más opciones numéricas");
  return informe;
}

// Turns the report into lines to print, each starting with the path: first the advice with its
// line number, then the summary, and last the total, which is written even when there is no
// advice.
std::vector<std::string> LineasDeConsejos(const std::string& ruta, const InformeConsejos& informe) {
  std::vector<std::string> lineas;
  for (const auto& c : informe.porPregunta) {
    lineas.push_back(ruta + ":" + std::to_string(c.linea) + ": consejo: " + c.texto);
  }
  for (const auto& r : informe.resumen) lineas.push_back(ruta + ": " + r);
  const int total = informe.Total();
  lineas.push_back(ruta + ": " +
                   (total == 0 ? std::string("sin consejos")
                               : std::to_string(total) + (total == 1 ? " consejo" : " consejos")) +
                   ".");
  return lineas;
}

}  // namespace ruletra
