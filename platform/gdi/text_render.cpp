#include "gdi/text_render.h"

#include <algorithm>

namespace gdi {

void RenderLine(Surface& surface, const Clip& clip, SizedFont& font, const TextLine& line, int x,
                int y, uint32_t ink, bool underline_all) {
  const FontMetrics& metrics = font.metrics();
  int baseline = y + metrics.ascent;
  int underline_y = std::min(baseline + 1, y + std::max(metrics.height - 1, 0));
  for (const TextCell& cell : line.cells) {
    int pen = x + cell.x;
    if (cell.c != 0) {
      const Glyph& g = font.glyph(cell.c);
      if (!g.coverage.empty())
        BlendCoverage(surface, clip, pen + g.left, baseline - g.top, g.width, g.height,
                      g.coverage.data(), g.width, ink);
    }
    if (cell.underline || underline_all)
      FillSolid(surface, clip, RECT{pen, underline_y, pen + cell.advance, underline_y + 1}, ink);
  }
}

}  // namespace gdi
