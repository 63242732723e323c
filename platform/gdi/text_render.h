// Putting laid-out text on a surface: glyph coverage blended in the text colour, and the
// underlines of prefixed characters and underlined fonts.
#pragma once
#include "gdi/fonts.h"
#include "gdi/raster.h"
#include "gdi/text_layout.h"

namespace gdi {

// Draws a line whose cell has its top-left corner at (x, y), in surface coordinates.
void RenderLine(Surface& surface, const Clip& clip, SizedFont& font, const TextLine& line, int x,
                int y, uint32_t ink, bool underline_all);

}  // namespace gdi
