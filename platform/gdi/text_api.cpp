// Text: measuring, ExtTextOutW and DrawTextW.
#include <algorithm>
#include <vector>

#include "gdi/api_common.h"
#include "gdi/text_layout.h"
#include "gdi/text_render.h"

using namespace gdi;

namespace {

// Longer texts are refused: their widths could no longer be summed safely.
constexpr size_t kLongestText = 1 << 16;

bool UnderlinedFont(const DeviceContext& dc) {
  const Font* font = Handles().Get<Font>(kernel::ToValue(dc.font));
  return font && font->underline;
}

AdvanceFn AdvanceOf(SizedFont& font) {
  return [&font](char32_t c) { return font.Advance(c); };
}

// The length of a caller's text: count units, or up to the terminator for a negative count.
size_t LengthOf(LPCWSTR text, int count) {
  if (count >= 0) return static_cast<size_t>(count);
  size_t n = 0;
  while (n < kLongestText && text[n]) ++n;
  return n;
}

// A rectangle in target pixels counted from the DC's origin (where text is laid out).
void FillBackground(Canvas& canvas, const Clip& clip, const RECT& scaled) {
  RECT target{canvas.SurfaceX(scaled.left), canvas.SurfaceY(scaled.top),
              canvas.SurfaceX(scaled.right), canvas.SurfaceY(scaled.bottom)};
  FillSolid(canvas.surface, clip, target, ToPixel(canvas.dc.bk_colour));
}

// A length in target pixels as the DC's caller counts it: a scaled DC's text is laid out in
// the doubled font, and a logical unit it reaches into counts whole.
int Unscaled(int v, int scale) {
  return (v + scale - 1) / scale;
}

RECT ScaledRect(const Canvas& canvas, const RECT& r) {
  return RECT{canvas.Scaled(r.left), canvas.Scaled(r.top), canvas.Scaled(r.right),
              canvas.Scaled(r.bottom)};
}

// rect is held far from overflow (Far), so the sums below are safe.
int LineLeft(const RECT& rect, int width, UINT format) {
  if (format & DT_CENTER) return rect.left + (rect.right - rect.left - width) / 2;
  if (format & DT_RIGHT) return rect.right - width;
  return rect.left;
}

// The top of the first line: single lines may sit centred or at the bottom.
int FirstLineTop(const RECT& rect, int line_height, UINT format) {
  if (!(format & DT_SINGLELINE)) return rect.top;
  if (format & DT_VCENTER) return rect.top + (rect.bottom - rect.top - line_height) / 2;
  if (format & DT_BOTTOM) return rect.bottom - line_height;
  return rect.top;
}

// An empty text draws nothing, and its answer is still a line's height. Measured, it is 0 wide
// and, unless it is a single line, 0 high; given a count of 0, the rectangle stays as it was.
int MeasureEmpty(LPRECT rect, int count, UINT format, int line_height) {
  if ((format & DT_CALCRECT) && count != 0) {
    rect->right = rect->left;
    rect->bottom = (format & DT_SINGLELINE) ? Far(int64_t{rect->top} + line_height) : rect->top;
  }
  return line_height;
}

}  // namespace

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    DeviceContext* dc = &RequireObject<DeviceContext>(hdc);
    if (!size || count < 0 || (!text && count > 0) || static_cast<size_t>(count) > kLongestText)
      kernel::Refuse(ERROR_INVALID_PARAMETER);
    SizedFont& font = TheGdi().FontFor(dc->font, dc->scale);
    TextLine line = SingleLine(std::u16string_view(text ? text : u"", count), AdvanceOf(font));
    *size = SIZE{Unscaled(line.width, dc->scale), Unscaled(font.metrics().height, dc->scale)};
    return TRUE;
  });
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const int* dx) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Canvas canvas = OpenCanvas(hdc);
    if ((!text && count > 0) || count > kLongestText) kernel::Refuse(ERROR_INVALID_PARAMETER);
    std::u16string_view string(text ? text : u"", count);
    int scale = canvas.scale();
    SizedFont& font = TheGdi().FontFor(canvas.dc.font, scale);
    std::vector<int> scaled_dx;
    if (dx && scale > 1)
      for (size_t i = 0; i < string.size(); ++i) scaled_dx.push_back(canvas.Scaled(dx[i]));
    TextLine line = SingleLine(string, AdvanceOf(font), scaled_dx.empty() ? dx : scaled_dx.data());
    RECT cell = Far(RECT{x, y, Far(int64_t{x} + Unscaled(line.width, scale)),
                         Far(int64_t{y} + Unscaled(font.metrics().height, scale))});
    if (rect && (options & ETO_OPAQUE))
      FillBackground(canvas, canvas.clip, ScaledRect(canvas, *rect));
    Clip clip = rect && (options & ETO_CLIPPED) ? ClipTo(canvas.clip, canvas.ToSurface(*rect))
                                                : canvas.clip;
    if (canvas.dc.bk_mode == OPAQUE)
      FillBackground(
          canvas, clip,
          RECT{canvas.Scaled(x), canvas.Scaled(y), Far(int64_t{canvas.Scaled(x)} + line.width),
               Far(int64_t{canvas.Scaled(y)} + font.metrics().height)});
    RenderLine(canvas.surface, clip, font, line, canvas.X(x), canvas.Y(y),
               ToPixel(canvas.dc.text_colour), UnderlinedFont(canvas.dc));
    canvas.Record(DrawOp{.op = "ExtTextOut",
                         .rect = cell,
                         .text = std::u16string(string),
                         .colour = canvas.dc.text_colour,
                         .flags = options});
    return TRUE;
  });
}

int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
  return kernel::Guarded<int>(0, [&]() -> int {
    Canvas canvas = OpenCanvas(hdc);
    if (!text || !rect) kernel::Refuse(ERROR_INVALID_PARAMETER);
    if (count > static_cast<int>(kLongestText)) kernel::Refuse(ERROR_INVALID_PARAMETER);
    std::u16string_view string(text, LengthOf(text, count));
    int scale = canvas.scale();
    SizedFont& font = TheGdi().FontFor(canvas.dc.font, scale);
    const FontMetrics& metrics = font.metrics();
    if (string.empty()) return MeasureEmpty(rect, count, format, Unscaled(metrics.height, scale));
    const RECT box = Far(*rect);
    // Lines are laid out in target pixels: a scaled DC's text in its doubled font.
    const RECT scaled_box = ScaledRect(canvas, box);
    LayoutRules rules{format, scaled_box.right - scaled_box.left,
                      8 * std::max(metrics.average_width, 1)};
    std::vector<TextLine> lines = LayOutText(string, rules, AdvanceOf(font));
    int height = static_cast<int>(lines.size()) * metrics.height;
    if (format & DT_CALCRECT) {
      int widest = 0;
      for (const TextLine& line : lines) widest = std::max(widest, line.width);
      rect->right = Far(int64_t{rect->left} + Unscaled(widest, scale));
      rect->bottom = Far(int64_t{rect->top} + Unscaled(height, scale));
      return Unscaled(height, scale);
    }
    Clip clip = format & DT_NOCLIP ? canvas.clip : ClipTo(canvas.clip, canvas.ToSurface(box));
    uint32_t ink = ToPixel(canvas.dc.text_colour);
    bool underline_all = UnderlinedFont(canvas.dc);
    int top = FirstLineTop(scaled_box, metrics.height, format);
    int y = top;
    for (const TextLine& line : lines) {
      int x = LineLeft(scaled_box, line.width, format);
      if (canvas.dc.bk_mode == OPAQUE)
        FillBackground(canvas, clip, RECT{x, y, x + line.width, y + metrics.height});
      RenderLine(canvas.surface, clip, font, line, canvas.SurfaceX(x), canvas.SurfaceY(y), ink,
                 underline_all);
      y = Far(int64_t{y} + metrics.height);
    }
    canvas.Record(DrawOp{.op = "DrawText",
                         .rect = *rect,
                         .text = std::u16string(string),
                         .colour = canvas.dc.text_colour,
                         .flags = format});
    // Placed lower, the result is where the text ends, counted from the rectangle's top.
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
      return Unscaled(y - scaled_box.top, scale);
    return Unscaled(height, scale);
  });
}
