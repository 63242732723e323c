/*
 * Draws the pixels behind file icons as 32-bit ARGB, row by row from the top: a rounded square in
 * a program's colour with its glyph blended towards white, and a two-tone folder. The glyph is
 * drawn with the device's own GDI text on a memory bitmap and read back as coverage, so its shape
 * follows the device's font.
 */
#include "file_icons/icon_art.h"

#include <algorithm>
#include <cmath>

#include "gdi/objects_api.h"

namespace icons {

namespace {

// Alpha goes in the top byte; each channel is expected in 0..255.
uint32_t Argb(int alpha, int r, int g, int b) {
  return (static_cast<uint32_t>(alpha) << 24) | (static_cast<uint32_t>(r) << 16) |
         (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

// How much of the pixel (x, y) lies inside a rounded square of the given size and corner
// radius: 0 outside, 1 inside, in between along the edge (the edge is smoothed).
double SquareCoverage(int x, int y, int size, double radius) {
  // Measures from the pixel's centre to the nearest point of the square shrunk by the radius; that
  // distance minus the radius is how far outside the rounded edge the centre lies. Example: size
  // 32, radius 6.4, pixel (0, 0): centre (0.5, 0.5) clamps to (6.4, 6.4), distance about 8.34,
  // outside 1.94, coverage 0.
  double px = x + 0.5, py = y + 0.5;
  double cx = std::clamp(px, radius, size - radius);
  double cy = std::clamp(py, radius, size - radius);
  double outside = std::hypot(px - cx, py - cy) - radius;
  // Half a pixel either side of the edge is blended, so coverage falls from 1 to 0 across one
  // pixel.
  return std::clamp(0.5 - outside, 0.0, 1.0);
}

// The glyph's coverage per pixel (0..255), drawn white on black with the device's own text
// drawing on a memory bitmap.
std::vector<int> GlyphCoverage(const std::u16string& glyph, int size) {
  std::vector<int> coverage(static_cast<size_t>(size) * size, 0);
  if (glyph.empty()) return coverage;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  RECT all{0, 0, size, size};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  LOGFONTW spec{};
  // A negative height asks for the character height; one UTF-16 unit takes 62% of the icon, more
  // take 45% so they fit. Example: at 32 pixels this gives -19 or -14.
  spec.lfHeight = -static_cast<LONG>(size * (glyph.size() > 1 ? 0.45 : 0.62));
  spec.lfWeight = FW_BOLD;
  HFONT font = CreateFontIndirectW(&spec);
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextW(dc, glyph.c_str(), static_cast<int>(glyph.size()), &all,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      COLORREF c = GetPixel(dc, x, y);
      // White text on black makes the red channel the coverage; a pixel GetPixel cannot read
      // counts as empty.
      coverage[static_cast<size_t>(y) * size + x] = c == CLR_INVALID ? 0 : GetRValue(c);
    }
  // The old font and bitmap go back into the DC before the new ones are deleted, since GDI does
  // not delete an object still selected into a DC.
  SelectObject(dc, old_font);
  SelectObject(dc, old_bitmap);
  DeleteObject(font);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return coverage;
}

}  // namespace

std::vector<uint32_t> DrawGlyphIcon(uint32_t rgb, const std::u16string& glyph, int size) {
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0);
  std::vector<int> text = GlyphCoverage(glyph, size);
  int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  double radius = size / 5.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      size_t at = static_cast<size_t>(y) * size + x;
      double inside = SquareCoverage(x, y, size, radius);
      // Pixels wholly outside the rounded square stay 0, fully transparent.
      if (inside <= 0) continue;
      int t = text[at];  // blend towards white where the glyph is
      // Example: channel 40 stays 40 at t 0, becomes 255 at t 255, and at t 128 becomes 40 + 215 *
      // 128 / 255 = 147.
      auto mix = [t](int channel) { return channel + (255 - channel) * t / 255; };
      // Alpha is the square's coverage rounded to 0..255; the glyph changes only the colour.
      pixels[at] = Argb(static_cast<int>(inside * 255 + 0.5), mix(r), mix(g), mix(b));
    }
  return pixels;
}

std::vector<uint32_t> DrawFolderIcon(int size) {
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0);
  // Turns a fraction of the icon into a rounded pixel position; at 32 pixels left is 2, right 30
  // and tab_right 14.
  auto at = [size](double f) { return static_cast<int>(f * size + 0.5); };
  int left = at(0.06), right = at(0.94), tab_right = at(0.45);
  int tab_top = at(0.16), body_top = at(0.28), bottom = at(0.86);
  const uint32_t edge = Argb(255, 0xB0, 0x80, 0x10), body = Argb(255, 0xF4, 0xC8, 0x40),
                 tab = Argb(255, 0xE0, 0xB0, 0x30);
  for (int y = tab_top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      // Rows above body_top belong to the tab, which runs only from left to tab_right; the rest of
      // those rows stays transparent.
      bool in_tab = y < body_top;
      if (in_tab && x >= tab_right) continue;
      // A one-pixel edge runs round the outline, including the step where the body's top meets the
      // tab's right side.
      bool border = x == left || x == right - 1 || y == bottom - 1 || y == tab_top ||
                    (y == body_top && x >= tab_right) || (in_tab && x == tab_right - 1);
      pixels[static_cast<size_t>(y) * size + x] = border ? edge : (in_tab ? tab : body);
    }
  return pixels;
}

// pixels must hold size * size values, as the Draw functions return.
HICON MakeIcon(const std::vector<uint32_t>& pixels, int size) {
  return gdi::CreateIconFromPixels(size, size, pixels.data());
}

}  // namespace icons
