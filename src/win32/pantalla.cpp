// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/pantalla.h"

#include <map>
#include <string>
#include <utility>

namespace ruletra {

namespace {

// Read once and kept for the whole run; 96, the unscaled value, stands in when the screen gives
// none.
int Puntos() {
  static const int ppp = [] {
    HDC dc = GetDC(nullptr);
    const int v = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return v > 0 ? v : 96;
  }();
  return ppp;
}

}  // namespace

// MulDiv rounds to the nearest: at 144 dots per inch 10 becomes 15, at 120 dots 5 becomes 6.
int Px(int pixeles) { return MulDiv(pixeles, Puntos(), 96); }

HFONT Letra(const wchar_t* cara, double puntos) {
  static std::map<std::pair<std::wstring, int>, HFONT> hechas;
  // Hundredths of a point, so fractional sizes get their own key: 8.25 gives 825, and at 96 dots
  // 825 * 96 / 7200 makes a height of 11 pixels.
  const int decimas = int(puntos * 100 + 0.5);
  auto& f = hechas[{cara, decimas}];
  if (!f) {
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(decimas, Puntos(), 7200);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(lf.lfFaceName, cara, LF_FACESIZE);
    f = CreateFontIndirectW(&lf);
  }
  // The map keeps the handle for later callers, so nobody may delete it.
  return f;
}

HFONT LetraMensajes() {
  static HFONT f = [] {
    NONCLIENTMETRICSW m{};
    m.cbSize = sizeof m;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) {
      return CreateFontIndirectW(&m.lfMessageFont);
    }
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }();
  return f;
}

SIZE MedirTexto(HFONT letra, const wchar_t* texto, int ancho) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ antes = SelectObject(dc, letra);
  RECT r{0, 0, ancho > 0 ? ancho : 100000, 0};
  UINT modo = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_EDITCONTROL;
  if (ancho > 0) modo |= DT_WORDBREAK;
  // An empty text is measured as a blank, so that it still takes the height of one line.
  DrawTextW(dc, *texto ? texto : L" ", -1, &r, modo);
  SelectObject(dc, antes);
  ReleaseDC(nullptr, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

HBRUSH ColoresResaltados(HDC dc) {
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
  // A system brush, which the caller must not delete.
  return GetSysColorBrush(COLOR_HIGHLIGHT);
}

std::wstring TextoDe(HWND h) {
  const int n = GetWindowTextLengthW(h);
  // One place more for the terminating null that GetWindowTextW writes; the resize below drops it.
  std::wstring s(size_t(n) + 1, L'\0');
  GetWindowTextW(h, s.data(), n + 1);
  s.resize(size_t(n));
  return s;
}

}  // namespace ruletra
