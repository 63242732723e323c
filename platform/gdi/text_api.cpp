// Text: measuring, ExtTextOutW and DrawTextW.
#include <algorithm>

#include "gdi/dc.h"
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

void FillBackground(Canvas& canvas, const Clip& clip, const RECT& logical) {
  FillSolid(canvas.surface, clip, canvas.ToSurface(logical), ToPixel(canvas.dc.bk_colour));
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
    SizedFont& font = TheGdi().FontFor(dc->font);
    TextLine line = SingleLine(std::u16string_view(text ? text : u"", count), AdvanceOf(font));
    *size = SIZE{line.width, font.metrics().height};
    return TRUE;
  });
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const int* dx) {
  return kernel::Guarded<BOOL>(FALSE, [&]() -> BOOL {
    Canvas canvas = OpenCanvas(hdc);
    if ((!text && count > 0) || count > kLongestText) kernel::Refuse(ERROR_INVALID_PARAMETER);
    std::u16string_view string(text ? text : u"", count);
    SizedFont& font = TheGdi().FontFor(canvas.dc.font);
    TextLine line = SingleLine(string, AdvanceOf(font), dx);
    RECT cell =
        Far(RECT{x, y, Far(int64_t{x} + line.width), Far(int64_t{y} + font.metrics().height)});
    if (rect && (options & ETO_OPAQUE)) FillBackground(canvas, canvas.clip, *rect);
    Clip clip = rect && (options & ETO_CLIPPED) ? ClipTo(canvas.clip, canvas.ToSurface(*rect))
                                                : canvas.clip;
    if (canvas.dc.bk_mode == OPAQUE) FillBackground(canvas, clip, cell);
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
    SizedFont& font = TheGdi().FontFor(canvas.dc.font);
    const FontMetrics& metrics = font.metrics();
    if (string.empty()) return MeasureEmpty(rect, count, format, metrics.height);
    const RECT box = Far(*rect);
    LayoutRules rules{format, box.right - box.left, 8 * std::max(metrics.average_width, 1)};
    std::vector<TextLine> lines = LayOutText(string, rules, AdvanceOf(font));
    int height = static_cast<int>(lines.size()) * metrics.height;
    if (format & DT_CALCRECT) {
      int widest = 0;
      for (const TextLine& line : lines) widest = std::max(widest, line.width);
      rect->right = Far(int64_t{rect->left} + widest);
      rect->bottom = Far(int64_t{rect->top} + height);
      return height;
    }
    Clip clip = format & DT_NOCLIP ? canvas.clip : ClipTo(canvas.clip, canvas.ToSurface(box));
    uint32_t ink = ToPixel(canvas.dc.text_colour);
    bool underline_all = UnderlinedFont(canvas.dc);
    int top = FirstLineTop(box, metrics.height, format);
    int y = top;
    for (const TextLine& line : lines) {
      int x = LineLeft(box, line.width, format);
      if (canvas.dc.bk_mode == OPAQUE)
        FillBackground(canvas, clip, RECT{x, y, x + line.width, y + metrics.height});
      RenderLine(canvas.surface, clip, font, line, canvas.X(x), canvas.Y(y), ink, underline_all);
      y = Far(int64_t{y} + metrics.height);
    }
    canvas.Record(DrawOp{.op = "DrawText",
                         .rect = *rect,
                         .text = std::u16string(string),
                         .colour = canvas.dc.text_colour,
                         .flags = format});
    // Placed lower, the result is where the text ends, counted from the rectangle's top.
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return y - box.top;
    return height;
  });
}
