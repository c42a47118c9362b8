// SPDX-License-Identifier: GPL-3.0-or-later
// The numbered files: what is read and written, and how. What the system
// itself is asked lies in disco_posix.cpp and disco_win32.cpp.
#include "plataforma/ficheros.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <string_view>

#include "plataforma/disco.h"
#include "plataforma/recuento.h"
#include "plataforma/texto.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define RULETRA_CONTEO_AVX512 1
#endif

namespace ruletra {

namespace fs = std::filesystem;

namespace {

// The system copies a page of a file far more slowly (six times, on some
// processors) into a place a few bytes past the same place in a page than
// into one at the same place or well past it. A buffer for reading at any
// byte of a file starts at a page, and what is read from byte p goes to
// its place p % kPagina, the same as in the file's page.
constexpr size_t kPagina = 4096;
struct LiberarAlineado {
  void operator()(char* p) const { ::operator delete[](p, std::align_val_t(kPagina)); }
};
using BufferAlineado = std::unique_ptr<char[], LiberarAlineado>;
BufferAlineado CrearAlineado(size_t bytes) {
  return BufferAlineado(static_cast<char*>(::operator new[](bytes, std::align_val_t(kPagina))));
}

}  // namespace

struct Ficheros::Abierto_ {
  bool escritura = false;
  std::string datos;  // what is written so far
  // What is read: a window of the file from `base` on, `lleno` bytes. A
  // small file is read whole at once; a big pack keeps its descriptor and
  // only the window it is read through, so a category costs a few hundred
  // KiB however big its pack. Left uninitialised until read: a window is
  // not cleared first only to be overwritten.
  BufferAlineado leidos;  // capacidad bytes from `desfase` on
  size_t capacidad = 0;
  size_t desfase = 0;
  size_t base = 0;
  size_t lleno = 0;
  size_t largo = 0;        // the file's size when opened
  disco::Entrada entrada;  // open while the file is not all in the window
  std::string_view Bytes() const {
    return escritura ? std::string_view(datos) : std::string_view(Datos(), lleno);
  }
  bool Entero() const { return escritura || (base == 0 && lleno == largo); }
  // The bytes from `desde` to the end of the window, moved there if need
  // be; empty only at the end of the file. A file that got shorter since
  // it was opened fails like a file that cannot be read.
  std::string_view Desde(size_t desde) {
    if (escritura) return std::string_view(datos).substr(std::min(desde, datos.size()));
    if (desde >= largo) return {};
    if (desde < base || desde >= base + lleno) Leer(desde, std::min(capacidad, largo - desde));
    return std::string_view(Datos() + (desde - base), lleno - (desde - base));
  }
  const char* Datos() const { return leidos.get() + desfase; }
  void Leer(size_t desde, size_t bytes) {
    desfase = desde % kPagina;
    if (!entrada.Leer(leidos.get() + desfase, bytes, desde)) {
      lleno = 0;
      throw ErrorFichero(ErrorFichero::Tipo::Otro, "no se pudo leer el fichero");
    }
    base = desde;
    lleno = bytes;
  }
  // The whole file in the window, for the item readers (settings and saved
  // games are small).
  void Completar() {
    if (Entero()) return;
    if (capacidad < largo) {
      leidos = CrearAlineado(largo + kPagina);
      capacidad = largo;
    }
    Leer(0, largo);
  }
  bool utf8 = false;    // decoded as UTF-8 rather than Windows-1252
  size_t pos = 0;       // 0-based
  disco::Nuevo salida;  // the temporary file, while writing
  std::string destino;  // the file it replaces on closing
  // What was read, to tell later whether the file on disk is still that.
  std::string ruta;
  disco::Huella leido;
  bool fiable = false;  // written well before it was read
};

// The encoding the last count pass found, for the opening that follows it.
struct Ficheros::Contado_ {
  std::string ruta;
  disco::Huella visto;
  bool utf8 = false;
  // The count pass reads each piece here, after what it keeps of the piece
  // before: one buffer for every count, where the system copies fast (see
  // kPagina: the pieces start at pages of the file, and land 256 bytes
  // into a page).
  static constexpr size_t kAntes = 256;  // what is kept, before the piece
  static constexpr size_t kTrozo = size_t(1) << 17;
  BufferAlineado buffer;
  // The reading window of a big pack closed last, for the next one opened:
  // a fresh window costs a fault of the system for each of its pages.
  BufferAlineado ventana;
};

namespace {

[[noreturn]] void Fallo(ErrorFichero::Tipo t, const std::string& que,
                        ErrorFichero::Causa causa = ErrorFichero::Causa::Otra) {
  throw ErrorFichero(t, que, causa);
}

// The name a file has on the disk: as written, or else its last part in
// Windows-1252, which is how a pack copied from Windows keeps "música".
// On Windows a name has only its one spelling.
std::string EnDisco(const std::string& ruta) {
  if (!disco::kNombresEnBytes || disco::HayAlgo(ruta)) return ruta;
  const size_t barra = ruta.rfind('/');
  const size_t inicio = barra == std::string::npos ? 0 : barra + 1;
  const std::string_view nombre = std::string_view(ruta).substr(inicio);
  const bool ascii =
      std::all_of(nombre.begin(), nombre.end(), [](char c) { return uint8_t(c) < 0x80; });
  if (ascii || !EnWindows1252(nombre)) return ruta;
  std::string otra = ruta.substr(0, inicio) + AWindows1252(nombre);
  return disco::HayAlgo(otra) ? otra : ruta;
}

// Many editors save UTF-8 now: a file with the byte-order mark, or valid
// UTF-8 holding at least one multi-byte character, is read as UTF-8.
bool EsFicheroUtf8(std::string_view d) {
  if (d.substr(0, 3) == "\xEF\xBB\xBF") return true;
  size_t alto = 0;
  while (alto < d.size() && uint8_t(d[alto]) < 0x80) ++alto;
  // What comes before the first high byte is plain ASCII, valid either way.
  return alto < d.size() && EsUtf8Valido(d.substr(alto));
}

// A file the game wrote, or a player saved from an editor: see
// AbrirLecturaPropia.
bool EsFicheroPropioUtf8(std::string_view d) { return EsFicheroUtf8(d); }

std::string Decodificar(bool utf8, std::string_view bytes) { return DecodificarTexto(utf8, bytes); }

bool EsFinDeLinea(char c) { return c == '\r' || c == '\n'; }

// Where the first CR or LF of d is, or d.size(): sixteen bytes at a time.
size_t FinDeLinea(std::string_view d) {
  size_t i = 0;
#if defined(__GNUC__)
  using B16 = char __attribute__((vector_size(16)));
  B16 cr, lf;
  std::memset(&cr, '\r', sizeof cr);
  std::memset(&lf, '\n', sizeof lf);
  for (; i + 16 <= d.size(); i += 16) {
    B16 v;
    std::memcpy(&v, d.data() + i, 16);
    const B16 si = (v == cr) | (v == lf);
    uint64_t mitades[2];
    std::memcpy(mitades, &si, 16);
    if (mitades[0]) return i + size_t(__builtin_ctzll(mitades[0])) / 8;
    if (mitades[1]) return i + 8 + size_t(__builtin_ctzll(mitades[1])) / 8;
  }
#endif
  while (i < d.size() && !EsFinDeLinea(d[i])) ++i;
  return i;
}

constexpr std::string_view kMarcaOrden = "\xEF\xBB\xBF";

char MayusculaAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Whether the raw bytes at i start with `inicio`, letters in either case.
bool EmpiezaPor(std::string_view d, size_t i, std::string_view inicio) {
  if (d.size() - i < inicio.size()) return false;
  for (size_t k = 0; k < inicio.size(); ++k) {
    if (MayusculaAscii(d[i + k]) != MayusculaAscii(inicio[k])) return false;
  }
  return true;
}

bool EsLetraAscii(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

#if defined(__GNUC__)
using V16 = signed char __attribute__((vector_size(16)));
using U16 = unsigned char __attribute__((vector_size(16)));

V16 Cargar16(const char* p) {
  V16 v;
  std::memcpy(&v, p, 16);
  return v;
}

V16 Repetir16(int c) {
  V16 v;
  std::memset(&v, c, sizeof v);
  return v;
}

// The vector part of ContarTrasFinDeLinea for an `inicio` of N characters,
// each as a mask and a value; moves j past what it looked at.
template <size_t N>
int64_t ContarTrasFinDeLinea16(std::string_view d, size_t& j, size_t hasta, const V16* mascara,
                               const V16* valor) {
  int64_t cuenta = 0;
  U16 porCarril{};  // up to 255 each
  int vueltas = 0;
  auto vaciar = [&] {
    for (int k = 0; k < 16; ++k) cuenta += porCarril[k];
    porCarril = U16{};
    vueltas = 0;
  };
  for (; j + 16 <= hasta && j + 15 + N <= d.size(); j += 16) {
    const V16 antes = Cargar16(d.data() + j - 1);
    V16 si = (antes == '\r') | (antes == '\n');
    for (size_t k = 0; k < N; ++k) si &= (Cargar16(d.data() + j + k) & mascara[k]) == valor[k];
    porCarril -= U16(si);  // a true lane is all ones
    if (++vueltas == 255) vaciar();
  }
  vaciar();
  return cuenta;
}
#endif

#if RULETRA_CONTEO_AVX512
// The same sixty-four places at a time where the processor has AVX-512:
// each comparison gives a bit per byte, and the places are counted from
// the bits, so that looking at a pack costs less than reading it.
template <size_t N>
__attribute__((target("avx512bw,popcnt"))) int64_t ContarTrasFinDeLinea64(std::string_view d,
                                                                          size_t& desde,
                                                                          size_t hasta,
                                                                          std::string_view inicio) {
  __m512i mascara[N];
  __m512i valor[N];
  for (size_t k = 0; k < N; ++k) {
    // A letter matches in either case: the two differ only in the 0x20 bit.
    const bool letra = EsLetraAscii(inicio[k]);
    mascara[k] = _mm512_set1_epi8(char(letra ? 0x20 : 0));
    valor[k] = _mm512_set1_epi8(char(letra ? inicio[k] | 0x20 : inicio[k]));
  }
  const __m512i cr = _mm512_set1_epi8('\r');
  const __m512i lf = _mm512_set1_epi8('\n');
  const char* p = d.data();
  size_t j = desde;
  int64_t cuenta = 0;
  for (; j + 64 <= hasta && j + 63 + N <= d.size(); j += 64) {
    const __m512i antes = _mm512_loadu_si512(p + j - 1);
    __mmask64 si = _mm512_cmpeq_epi8_mask(antes, cr) | _mm512_cmpeq_epi8_mask(antes, lf);
    for (size_t k = 0; k < N; ++k) {
      const __m512i v = _mm512_or_si512(_mm512_loadu_si512(p + j + k), mascara[k]);
      si &= _mm512_cmpeq_epi8_mask(v, valor[k]);
    }
    cuenta += __builtin_popcountll(si);
  }
  desde = j;
  return cuenta;
}

__attribute__((target("avx512bw,popcnt"))) int64_t ContarTrasFinDeLinea64(std::string_view d,
                                                                          size_t& j, size_t hasta,
                                                                          std::string_view inicio) {
  switch (inicio.size()) {
    case 1:
      return ContarTrasFinDeLinea64<1>(d, j, hasta, inicio);
    case 2:
      return ContarTrasFinDeLinea64<2>(d, j, hasta, inicio);
    case 3:
      return ContarTrasFinDeLinea64<3>(d, j, hasta, inicio);
    case 4:
      return ContarTrasFinDeLinea64<4>(d, j, hasta, inicio);
    default:
      return 0;
  }
}
#endif

bool TieneAvx512() {
#if RULETRA_CONTEO_AVX512
  return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("popcnt");
#else
  return false;
#endif
}

// How many places j in [desde, hasta) follow a line end and start with
// `inicio` (ASCII, no line ends); desde >= 1. Sixteen places at a time,
// with no branch on the text: a big pack holds a line end every few bytes.
int64_t ContarTrasFinDeLinea(std::string_view d, size_t desde, size_t hasta,
                             std::string_view inicio) {
  size_t j = desde;
  int64_t cuenta = 0;
#if RULETRA_CONTEO_AVX512
  static const bool kAvx512 = TieneAvx512();
  if (kAvx512 && inicio.size() <= 4) cuenta += ContarTrasFinDeLinea64(d, j, hasta, inicio);
#endif
#if defined(__GNUC__)
  // Each character as a mask and a value: a letter and its other case
  // differ only in the 0x20 bit.
  V16 mascara[4];
  V16 valor[4];
  for (size_t k = 0; k < inicio.size() && k < 4; ++k) {
    mascara[k] = Repetir16(EsLetraAscii(inicio[k]) ? ~0x20 : ~0);
    valor[k] = Repetir16(MayusculaAscii(inicio[k]));
  }
  switch (inicio.size()) {
    case 1:
      cuenta += ContarTrasFinDeLinea16<1>(d, j, hasta, mascara, valor);
      break;
    case 2:
      cuenta += ContarTrasFinDeLinea16<2>(d, j, hasta, mascara, valor);
      break;
    case 3:
      cuenta += ContarTrasFinDeLinea16<3>(d, j, hasta, mascara, valor);
      break;
    case 4:
      cuenta += ContarTrasFinDeLinea16<4>(d, j, hasta, mascara, valor);
      break;
    default:
      break;  // longer: one place at a time below
  }
#endif
  for (; j < hasta; ++j) {
    if (EsFinDeLinea(d[j - 1]) && EmpiezaPor(d, j, inicio)) ++cuenta;
  }
  return cuenta;
}

// The same for lines that start with a byte-order mark before `inicio`.
int64_t ContarTrasMarca(std::string_view d, size_t desde, size_t hasta, std::string_view inicio) {
  int64_t cuenta = 0;
  for (size_t m = d.find(kMarcaOrden, desde); m != std::string_view::npos && m < hasta;
       m = d.find(kMarcaOrden, m + 1)) {
    if (EsFinDeLinea(d[m - 1]) && EmpiezaPor(d, m + 3, inicio)) ++cuenta;
  }
  return cuenta;
}

// Where the UTF-8 sequence left unfinished at the end of d starts; d.size()
// when the last one is complete (or no sequence at all).
size_t InicioSecuenciaAbierta(std::string_view d) {
  for (size_t atras = 1; atras <= 4 && atras <= d.size(); ++atras) {
    const auto c = uint8_t(d[d.size() - atras]);
    if ((c & 0xC0) == 0x80) continue;
    if (c >= 0xC0) {
      const size_t largo = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      if (largo > atras) return d.size() - atras;
    }
    break;
  }
  return d.size();
}

// The same for a file read through a window, piece by piece; a
// sequence cut by the window's end is looked at with the next piece.
template <class Abierto>
bool EsFicheroUtf8(Abierto& f, const std::string& ruta) {
  bool alto = false;
  size_t desde = 0;
  try {
    while (desde < f.largo) {
      f.Leer(desde, std::min(f.capacidad, f.largo - desde));
      std::string_view d = f.Bytes();
      if (desde == 0 && d.substr(0, 3) == kMarcaOrden) return true;
      const bool ultimo = desde + d.size() == f.largo;
      const size_t corte = ultimo ? d.size() : std::max<size_t>(InicioSecuenciaAbierta(d), 1);
      d = d.substr(0, corte);
      if (!alto) alto = std::any_of(d.begin(), d.end(), [](char c) { return uint8_t(c) >= 0x80; });
      if (!EsUtf8Valido(d)) return false;
      desde += corte;
    }
  } catch (const ErrorFichero&) {
    Fallo(ErrorFichero::Tipo::Otro, ruta);
  }
  return alto;
}

bool EsTextoAscii(std::string_view s) {
  for (char c : s) {
    if (uint8_t(c) >= 0x80 || EsFinDeLinea(c)) return false;
  }
  return true;
}

// Whole seconds, rounded down, as the system's clock counts them.
int64_t Segundos(int64_t nanosegundos) {
  constexpr int64_t kNs = 1000000000;
  return nanosegundos / kNs - (nanosegundos % kNs < 0 ? 1 : 0);
}

// A file up to this size is read whole when opened; a bigger one through a
// window of this size, moved along as it is read.
constexpr size_t kVentana = size_t(1) << 18;

std::string CarpetaDe(const std::string& ruta) {
  const auto carpeta = disco::Utf8(disco::RutaFs(ruta).parent_path());
  return carpeta.empty() ? std::string(".") : carpeta;
}

// A hidden name, so that no lookup of the game ever takes it for a question
// file or a saved game; short, so that it fits wherever the real name fits.
bool CrearTemporal(const std::string& carpeta, disco::Nuevo& nuevo, disco::Causa& causa) {
  static std::atomic<unsigned> contador{0};
  causa = disco::Causa::Otra;
  for (int intento = 0; intento < 100; ++intento) {
    const std::string nombre = Ruta(carpeta, ".ruletra-" + std::to_string(disco::ProcesoActual()) +
                                                 "-" + std::to_string(contador++) + ".tmp");
    const auto r = nuevo.Crear(nombre, causa);
    if (r != disco::Nuevo::Resultado::Existe) return r == disco::Nuevo::Resultado::Hecho;
  }
  return false;
}

// Moves past one line end (CR LF, CR or LF) at pos, if there is one.
void SaltarFinDeLinea(std::string_view d, size_t& pos) {
  if (pos < d.size() && d[pos] == '\r') {
    ++pos;
    if (pos < d.size() && d[pos] == '\n') ++pos;
  } else if (pos < d.size() && d[pos] == '\n') {
    ++pos;
  }
}

}  // namespace

Ficheros::Ficheros() { disco::PrepararEscrituras(); }

Ficheros::~Ficheros() {
  // A file still open for writing was never finished: it replaces nothing.
  while (!abiertos_.empty()) Descartar(abiertos_.begin()->first);
}

Ficheros::Abierto_& Ficheros::Buscar(int n) const {
  if (ultimo_ && n == ultimoNumero_) return *ultimo_;
  auto it = abiertos_.find(n);
  if (it == abiertos_.end()) Fallo(ErrorFichero::Tipo::Otro, "número de fichero no abierto");
  ultimoNumero_ = n;
  ultimo_ = it->second.get();
  return *ultimo_;
}

void Ficheros::AbrirLectura(int n, const std::string& ruta) {
  if (n < 1 || n > kMaxNumero) Fallo(ErrorFichero::Tipo::Otro, "número de fichero no válido");
  if (abiertos_.count(n)) Fallo(ErrorFichero::Tipo::Otro, "número de fichero en uso");
  if (!ExisteFicheroNormal(ruta)) Fallo(ErrorFichero::Tipo::NoExiste, ruta);
  // Never waits, even if a FIFO took the file's place since it was looked at.
  auto f = std::make_unique<Abierto_>();
  // Closed with f, whatever happens.
  if (!f->entrada.Abrir(EnDisco(ruta))) Fallo(ErrorFichero::Tipo::Otro, ruta);
  const disco::Huella& st = f->leido = f->entrada.huella();
  if (st.largo > SIZE_MAX) Fallo(ErrorFichero::Tipo::Otro, ruta);
  f->largo = size_t(st.largo);
  f->capacidad = std::max<size_t>(std::min(f->largo, kVentana), 1);
  if (f->capacidad == kVentana && contado_ && contado_->ventana) {
    f->leidos = std::move(contado_->ventana);
  } else {
    f->leidos = CrearAlineado(f->capacidad + kPagina);
  }
  if (f->largo <= kVentana) {
    // All of it now: nothing more is read from the disk.
    try {
      f->Leer(0, f->largo);
    } catch (const ErrorFichero&) {
      Fallo(ErrorFichero::Tipo::Otro, ruta);  // the file got shorter meanwhile
    }
    f->entrada.Cerrar();
    f->utf8 = EsFicheroUtf8(f->Bytes());
  } else if (contado_ && contado_->ruta == ruta && contado_->visto == st) {
    // Just counted, and the very same file: its encoding is known.
    f->utf8 = contado_->utf8;
  } else {
    f->utf8 = EsFicheroUtf8(*f, ruta);
  }
  f->ruta = ruta;
  // A file changed again within the clock's step keeps its times: only one
  // last written well before this reading can be told unchanged later.
  const int64_t ahora = Segundos(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count());
  f->fiable = ahora - Segundos(st.escrito) > 2 && ahora - Segundos(st.cambiado) > 2;
  abiertos_[n] = std::move(f);
}

void Ficheros::AbrirLecturaPropia(int n, const std::string& ruta) {
  AbrirLectura(n, ruta);
  auto& f = Buscar(n);
  // Read by items, so read whole: the encoding is judged on all of it.
  f.Completar();
  f.utf8 = EsFicheroPropioUtf8(f.Bytes());
}

void Ficheros::AbrirEscritura(int n, const std::string& ruta) {
  if (n < 1 || n > kMaxNumero) Fallo(ErrorFichero::Tipo::Otro, "número de fichero no válido");
  if (abiertos_.count(n)) Fallo(ErrorFichero::Tipo::Otro, "número de fichero en uso");
  if (ruta.empty()) Fallo(ErrorFichero::Tipo::Otro, "nombre vacío");
  using C = ErrorFichero::Causa;
  C causa = C::Otra;
  switch (disco::ClaseDe(ruta, &causa)) {
    case disco::Clase::Ninguna:
      break;
    case disco::Clase::Fichero:
      // A file its owner protected against writing is not replaced behind
      // their back.
      if (disco::Protegido(ruta, causa)) Fallo(ErrorFichero::Tipo::Otro, ruta, causa);
      break;
    case disco::Clase::Carpeta:
    case disco::Clase::Otra:
      Fallo(ErrorFichero::Tipo::Otro, ruta, C::NoEsFichero);
    case disco::Clase::Ilegible:
      Fallo(ErrorFichero::Tipo::Otro, ruta, causa);
  }
  auto f = std::make_unique<Abierto_>();
  f->escritura = true;
  f->destino = ruta;
  if (!CrearTemporal(CarpetaDe(ruta), f->salida, causa)) {
    Fallo(ErrorFichero::Tipo::Otro, ruta, causa);
  }
  abiertos_[n] = std::move(f);
}

void Ficheros::Soltar(Abierto_& f) noexcept { f.salida.Descartar(); }

void Ficheros::Cerrar(int n) {
  auto it = abiertos_.find(n);
  if (it == abiertos_.end()) return;
  auto f = std::move(it->second);
  abiertos_.erase(it);
  ultimo_ = nullptr;
  if (!f->escritura) {
    if (f->capacidad == kVentana && f->leidos) {
      if (!contado_) contado_ = std::make_unique<Contado_>();
      if (!contado_->ventana) contado_->ventana = std::move(f->leidos);
    }
    return;
  }

  // Everything on the disk first, then the new file takes the old one's
  // place in one step: a full disk or a crash leaves the old one whole.
  // The texts were kept as UTF-8: now the file's own encoding.
  std::string bytes = AWindows1252(f->datos);
  if (!EnWindows1252(f->datos) || EsFicheroPropioUtf8(bytes))
    bytes = std::string(kMarcaOrden) + f->datos;
  disco::Causa causa = disco::Causa::Otra;
  if (!f->salida.Colocar(bytes, f->destino, causa)) {
    Fallo(ErrorFichero::Tipo::Otro, "no se pudo escribir el fichero", causa);
  }
}

void Ficheros::Descartar(int n) {
  auto it = abiertos_.find(n);
  if (it == abiertos_.end()) return;
  Soltar(*it->second);
  abiertos_.erase(it);
  ultimo_ = nullptr;
}

void Ficheros::CerrarTodos() {
  while (!abiertos_.empty()) {
    try {
      Cerrar(abiertos_.begin()->first);
    } catch (const ErrorFichero&) {
    }
  }
}

bool Ficheros::Abierto(int n) const { return abiertos_.count(n) != 0; }

int Ficheros::Libre() const {
  for (int n = 1; n <= kMaxNumero; ++n) {
    if (!abiertos_.count(n)) return n;
  }
  Fallo(ErrorFichero::Tipo::Otro, "demasiados ficheros abiertos");
}

std::string Ficheros::LeerLinea(int n) {
  bool cortada = false;
  return LeerLinea(n, std::string::npos, cortada);
}

std::string Ficheros::LeerLinea(int n, size_t maximo, bool& cortada) {
  std::string apoyo;
  const std::string_view crudo = LeerLineaCruda(n, maximo, cortada, apoyo);
  return Decodificar(Buscar(n).utf8, crudo);
}

std::string_view Ficheros::LeerLineaCruda(int n, size_t maximo, bool& cortada, std::string& apoyo) {
  auto& f = Buscar(n);
  if (f.escritura) Fallo(ErrorFichero::Tipo::Otro, "fichero abierto para escribir");
  if (f.pos >= f.largo) Fallo(ErrorFichero::Tipo::FinDeFichero, "fin de fichero");
  {
    const std::string_view d = f.Desde(f.pos);
    const size_t fin = FinDeLinea(d);
    if (fin + 1 < d.size() || (fin < d.size() && f.base + f.lleno == f.largo)) {
      // The line and its end in the window, as nearly every line is: the
      // window stays as it is until the next read.
      cortada = fin > maximo;
      f.pos += fin + 1;
      if (d[fin] == '\r' && fin + 1 < d.size() && d[fin + 1] == '\n') ++f.pos;
      return d.substr(0, std::min(fin, maximo));
    }
  }
  apoyo.clear();
  size_t bytes = 0;
  while (true) {
    const std::string_view d = f.Desde(f.pos);
    if (d.empty()) break;
    const size_t fin = FinDeLinea(d);
    if (bytes < maximo) apoyo.append(d.substr(0, std::min(fin, maximo - bytes)));
    bytes += fin;
    f.pos += fin;
    if (fin < d.size()) break;
  }
  cortada = bytes > maximo;
  // CR LF, a lone CR or a lone LF, even across the window's end.
  if (f.pos < f.largo && f.Desde(f.pos)[0] == '\r') {
    ++f.pos;
    if (f.pos < f.largo && f.Desde(f.pos)[0] == '\n') ++f.pos;
  } else if (f.pos < f.largo && f.Desde(f.pos)[0] == '\n') {
    ++f.pos;
  }
  return apoyo;
}

std::string_view Ficheros::VerDesde(int n, size_t minimo) {
  auto& f = Buscar(n);
  if (f.escritura) Fallo(ErrorFichero::Tipo::Otro, "fichero abierto para escribir");
  if (f.pos >= f.largo) return {};
  std::string_view d = f.Desde(f.pos);
  if (d.size() < minimo && f.base + f.lleno < f.largo) {
    f.Leer(f.pos, std::min(f.capacidad, f.largo - f.pos));
    d = f.Desde(f.pos);
  }
  return d;
}

std::string Ficheros::ElementoCrudo(Abierto_& f, bool& entrecomillado) {
  if (f.escritura) Fallo(ErrorFichero::Tipo::Otro, "fichero abierto para escribir");
  f.Completar();
  const std::string_view d = f.Bytes();
  // The UTF-8 mark is not part of the first item, quoted or not.
  if (f.pos == 0 && f.utf8 && d.substr(0, 3) == kMarcaOrden) f.pos = 3;
  while (f.pos < d.size() && d[f.pos] == ' ') ++f.pos;
  if (f.pos >= d.size()) Fallo(ErrorFichero::Tipo::FinDeFichero, "fin de fichero");
  entrecomillado = d[f.pos] == '"';
  std::string_view valor;
  if (entrecomillado) {
    const size_t inicio = ++f.pos;
    size_t fin = d.find('"', inicio);
    if (fin == std::string::npos) fin = d.size();
    valor = std::string_view(d).substr(inicio, fin - inicio);
    f.pos = fin < d.size() ? fin + 1 : fin;
    // Past the next comma or line end.
    while (f.pos < d.size() && d[f.pos] != ',' && !EsFinDeLinea(d[f.pos])) ++f.pos;
    if (f.pos < d.size() && d[f.pos] == ',') {
      ++f.pos;
    } else {
      SaltarFinDeLinea(d, f.pos);
    }
  } else {
    const size_t inicio = f.pos;
    size_t fin = inicio;
    while (fin < d.size() && d[fin] != ',' && !EsFinDeLinea(d[fin])) ++fin;
    valor = std::string_view(d).substr(inicio, fin - inicio);
    f.pos = fin;
    if (f.pos < d.size() && d[f.pos] == ',') {
      ++f.pos;
    } else {
      SaltarFinDeLinea(d, f.pos);
    }
  }
  return Decodificar(f.utf8, valor);
}

std::string Ficheros::LeerTexto(int n) {
  bool comillas;
  auto s = ElementoCrudo(Buscar(n), comillas);
  return comillas ? s : Recortar(s);
}

int16_t Ficheros::LeerEntero(int n) {
  bool comillas;
  const auto s = Recortar(ElementoCrudo(Buscar(n), comillas));
  int valor = 0;
  const char* a = s.data();
  const char* b = s.data() + s.size();
  if (a != b && *a == '+') ++a;
  const auto r = std::from_chars(a, b, valor);
  if (s.empty() || r.ec != std::errc() || r.ptr != b || valor < INT16_MIN || valor > INT16_MAX) {
    Fallo(ErrorFichero::Tipo::Formato, "se esperaba un número");
  }
  return int16_t(valor);
}

bool Ficheros::LeerBooleano(int n) {
  bool comillas;
  const auto s = Mayusculas(Recortar(ElementoCrudo(Buscar(n), comillas)));
  if (s == "#TRUE#") return true;
  if (s == "#FALSE#") return false;
  Fallo(ErrorFichero::Tipo::Formato, "se esperaba #TRUE# o #FALSE#");
}

void Ficheros::EscribirElementos(int n, const std::vector<Elemento>& elementos) {
  auto& f = Buscar(n);
  if (!f.escritura) Fallo(ErrorFichero::Tipo::Otro, "fichero abierto para leer");
  std::string linea;
  for (size_t i = 0; i < elementos.size(); ++i) {
    if (i) linea += ',';
    const auto& e = elementos[i];
    if (auto s = std::get_if<std::string>(&e)) {
      linea += '"';
      for (char c : *s) {
        if (c != '"') linea += c;
      }
      linea += '"';
    } else if (auto v = std::get_if<long long>(&e)) {
      linea += std::to_string(*v);
    } else {
      linea += std::get<bool>(e) ? "#TRUE#" : "#FALSE#";
    }
  }
  linea += CRLF;
  // Kept until Cerrar: the lines a game writes are few and short.
  f.datos += linea;
}

void Ficheros::EscribirTexto(int n, std::string_view texto) {
  auto& f = Buscar(n);
  if (!f.escritura) Fallo(ErrorFichero::Tipo::Otro, "fichero abierto para leer");
  f.datos += texto;
}

int64_t Ficheros::ContarLineasQueEmpiezanPor(const std::string& ruta, std::string_view inicio) {
  if (inicio.empty() || !EsTextoAscii(inicio)) {
    // Not worth a way of its own: opened and read line by line.
    const int n = Libre();
    AbrirLectura(n, ruta);
    int64_t cuenta = 0;
    const std::string buscado = Mayusculas(inicio);
    while (!Eof(n)) {
      if (Mayusculas(LeerLinea(n)).compare(0, buscado.size(), buscado) == 0) ++cuenta;
    }
    Cerrar(n);
    return cuenta;
  }
  if (!ExisteFicheroNormal(ruta)) Fallo(ErrorFichero::Tipo::NoExiste, ruta);
  disco::Entrada entrada;
  if (!entrada.Abrir(EnDisco(ruta))) Fallo(ErrorFichero::Tipo::Otro, ruta);
  const disco::Huella st = entrada.huella();
  if (st.largo > SIZE_MAX) Fallo(ErrorFichero::Tipo::Otro, ruta);

  if (!contado_) contado_ = std::make_unique<Contado_>();
  if (!contado_->buffer) contado_->buffer = CrearAlineado(Contado_::kAntes + Contado_::kTrozo);
  char* const buffer = contado_->buffer.get();
  constexpr size_t kAntes = Contado_::kAntes;
  constexpr size_t kTrozo = Contado_::kTrozo;
  // Before the file, a line end: its first byte starts a line, and to the
  // UTF-8 check it is plain text before it.
  std::memset(buffer, '\n', kAntes);
  size_t quedan = size_t(st.largo);
  uint64_t leido = 0;
  int64_t simples = 0;   // lines that start with `inicio`
  int64_t conMarca = 0;  // lines that start with a mark and `inicio`
  bool marcaAlPrincipio = false;
  bool alto = false;         // a byte above ASCII was met
  bool valido = true;        // UTF-8 so far
  size_t contado = kAntes;   // line starts before this are counted
  size_t validado = kAntes;  // bytes before this are checked as UTF-8
  static const bool kAvx512 = TieneAvx512();
  for (bool primero = true;; primero = false) {
    const size_t pedir = std::min(kTrozo, quedan);
    // An error, or the file got shorter meanwhile, as when opening it.
    if (!entrada.Leer(buffer + kAntes, pedir, leido)) Fallo(ErrorFichero::Tipo::Otro, ruta);
    leido += pedir;
    quedan -= pedir;
    const bool fin = quedan == 0;
    const std::string_view d(buffer, kAntes + pedir);
    if (primero) marcaAlPrincipio = d.substr(kAntes, 3) == kMarcaOrden;
    // A line start is looked at once the bytes it needs are all here.
    const size_t necesarios = inicio.size() + 3;
    const size_t hasta = fin ? d.size() : d.size() - std::min(d.size(), necesarios);
    if (hasta > contado) {
      // A mark at the top settles the encoding: nothing left to check.
      const bool validar = valido && !marcaAlPrincipio;
      // The count and the UTF-8 check in one pass over whole blocks, where
      // the processor allows (for the count alone AVX-512 goes further).
      size_t parada = contado;
      bool juntos = false;  // counted and checked together, marks too
      if (validar || !kAvx512) {
        // Every sequence that ends before `contado` has been checked.
        juntos = validar && validado >= contado;
        PasoRecuento paso;
        parada = RecorrerBloques(d, contado, hasta, inicio, juntos, paso);
        simples += paso.lineas;
        conMarca += paso.conMarca;
        if (juntos && parada > contado) {
          alto = alto || paso.alto;
          valido = !paso.erroneo;
          // The sequence that may run on past the blocks is checked below.
          validado = parada;
          while (validado > parada - 4 && (uint8_t(d[validado - 1]) & 0xC0) == 0x80) --validado;
          if (validado > parada - 4) --validado;
        }
      }
      simples += ContarTrasFinDeLinea(d, parada, hasta, inicio);
      // Marks only count in a file read as UTF-8.
      if (valido || marcaAlPrincipio) {
        conMarca += ContarTrasMarca(d, juntos ? parada : contado, hasta, inicio);
      }
      contado = hasta;
    }
    if (valido && !marcaAlPrincipio) {
      const size_t corte = fin ? d.size() : std::max(validado, InicioSecuenciaAbierta(d));
      const std::string_view parte = d.substr(validado, corte - validado);
      if (!alto) {
        alto = std::any_of(parte.begin(), parte.end(), [](char c) { return uint8_t(c) >= 0x80; });
      }
      valido = EsUtf8Valido(parte);
      validado = corte;
    }
    if (fin) break;
    // What is still to be looked at goes right before the next piece, with
    // the block before the next line start: the vector check judges each
    // byte with the ones before it.
    const size_t desde = std::min(contado - std::min<size_t>(contado, 32),
                                  valido && !marcaAlPrincipio ? validado : contado);
    const size_t guardar = d.size() - desde;
    std::memmove(buffer + kAntes - guardar, buffer + desde, guardar);
    contado = contado - desde + kAntes - guardar;
    validado = validado - std::min(validado, desde) + kAntes - guardar;
  }
  // As the opening decides: a mark at the top, or valid UTF-8 with at
  // least one character beyond ASCII.
  const bool utf8 = marcaAlPrincipio || (alto && valido);
  // The opening that follows needs not read the file again to know it.
  contado_->ruta = ruta;
  contado_->visto = st;
  contado_->utf8 = utf8;
  return simples + (utf8 ? conMarca : 0);
}

bool Ficheros::SigueIgual(int n, const std::string& ruta) const {
  auto& f = Buscar(n);
  if (f.escritura || !f.fiable || f.ruta != ruta) return false;
  disco::Huella ahora;
  return disco::HuellaDe(EnDisco(ruta), ahora) && ahora == f.leido;
}

bool Ficheros::Eof(int n) const {
  auto& f = Buscar(n);
  return f.escritura ? false : f.pos >= f.largo;
}

int64_t Ficheros::Lof(int n) const {
  auto& f = Buscar(n);
  // While writing, what is written so far, counted as Windows-1252.
  return f.escritura ? int64_t(AWindows1252(f.datos).size()) : int64_t(f.largo);
}

bool Ficheros::LeidoComoUtf8(int n) const {
  auto& f = Buscar(n);
  return !f.escritura && f.utf8;
}

int64_t Ficheros::Posicion(int n) const {
  auto& f = Buscar(n);
  return (f.escritura ? int64_t(AWindows1252(f.datos).size()) : int64_t(f.pos)) + 1;
}

void Ficheros::FijarPosicion(int n, int64_t posicion) {
  auto& f = Buscar(n);
  if (f.escritura || posicion < 1) Fallo(ErrorFichero::Tipo::Otro, "posición no válida");
  f.pos = size_t(std::min<int64_t>(posicion - 1, int64_t(f.largo)));
}

void Ficheros::BorrarTemporalesViejos(const std::string& carpeta) const {
  for (const std::string& nombre : disco::Nombres(carpeta)) {
    // Exactly ".ruletra-" digits "-" digits ".tmp", as CrearTemporal names them.
    constexpr std::string_view kInicio = ".ruletra-";
    constexpr std::string_view kFin = ".tmp";
    if (nombre.size() <= kInicio.size() + kFin.size() ||
        nombre.compare(0, kInicio.size(), kInicio) != 0 ||
        nombre.compare(nombre.size() - kFin.size(), kFin.size(), kFin) != 0) {
      continue;
    }
    const std::string_view medio = std::string_view(nombre).substr(
        kInicio.size(), nombre.size() - kInicio.size() - kFin.size());
    const size_t guion = medio.find('-');
    if (guion == std::string_view::npos || guion == 0 || guion + 1 == medio.size() ||
        medio.find_first_not_of("0123456789-") != std::string_view::npos ||
        medio.find('-', guion + 1) != std::string_view::npos) {
      continue;
    }
    long long pid = 0;
    const auto r = std::from_chars(medio.data(), medio.data() + guion, pid);
    if (r.ec != std::errc() || pid <= 0 || pid > INT32_MAX ||
        uint64_t(pid) == disco::ProcesoActual()) {
      continue;
    }
    // Alive, or not ours to ask about: the file may be a save in progress.
    if (disco::ProcesoVivo(uint64_t(pid))) continue;
    const std::string ruta = Ruta(carpeta, nombre);
    if (disco::ClaseSinSeguir(ruta) != disco::Clase::Fichero) continue;
    disco::Borrar(ruta);
  }
}

bool Ficheros::ExisteFicheroNormal(const std::string& ruta) const {
  if (ruta.empty()) return false;
  // The last name of the path (a roll looks up six of these every time).
  const size_t barra = ruta.find_last_of(disco::kSeparadores);
  const std::string_view nombre = barra == std::string::npos
                                      ? std::string_view(ruta)
                                      : std::string_view(ruta).substr(barra + 1);
  if (nombre.empty() || nombre[0] == '.') return false;  // hidden, as on Linux
  // As written first: one call to the system, the usual case.
  const disco::Clase clase = disco::ClaseDe(ruta);
  if (clase != disco::Clase::Ninguna && clase != disco::Clase::Ilegible) {
    return clase == disco::Clase::Fichero;
  }
  const std::string enDisco = EnDisco(ruta);
  return enDisco != ruta && disco::ClaseDe(enDisco) == disco::Clase::Fichero;
}

bool Ficheros::ExisteSinSerFichero(const std::string& ruta) const {
  if (ruta.empty()) return false;
  const disco::Clase clase = disco::ClaseDe(EnDisco(ruta));
  return clase == disco::Clase::Carpeta || clase == disco::Clase::Otra;
}

std::vector<std::string> Ficheros::FicherosNormales(const std::string& carpeta) const {
  std::vector<std::string> nombres;
  for (std::string& nombre : disco::Nombres(carpeta)) {
    if (ExisteFicheroNormal(Ruta(carpeta, nombre))) nombres.push_back(std::move(nombre));
  }
  return nombres;
}

std::vector<std::string> Ficheros::ListarFicheros(const std::string& carpeta,
                                                  const std::string& extension) const {
  std::vector<std::string> nombres;
  for (const std::string& nombre : disco::Nombres(carpeta)) {
    if (nombre.size() <= extension.size()) continue;
    // The game opens the file by its base name and this extension: the case
    // must be exact where names are bytes; on Windows "HISTORIA.TGF" is
    // that very file.
    const std::string_view cola = std::string_view(nombre).substr(nombre.size() - extension.size());
    if (disco::kNombresEnBytes ? cola != extension
                               : Mayusculas(std::string(cola)) != Mayusculas(extension))
      continue;
    if (!ExisteFicheroNormal(Ruta(carpeta, nombre))) continue;
    nombres.push_back(DecodificarLinea(nombre.substr(0, nombre.size() - extension.size())));
  }
  return nombres;
}

std::string Ruta(const std::string& carpeta, const std::string& nombre) {
  if (carpeta.empty() ||
      std::string_view(disco::kSeparadores).find(carpeta.back()) != std::string_view::npos) {
    return carpeta + nombre;
  }
  return carpeta + "/" + nombre;
}

}  // namespace ruletra
