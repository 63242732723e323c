// Pictures the shell draws itself: a program's icon from the colour and glyph its program file
// names (a rounded square in that colour with the glyph in white), the folder icon, the
// message-box symbols.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

namespace icons {

// size x size pixels 0xAARRGGBB, rows top first, transparent outside the square.
std::vector<uint32_t> DrawGlyphIcon(uint32_t rgb, const std::u16string& glyph, int size);
std::vector<uint32_t> DrawFolderIcon(int size);
// A new icon handle of those pixels; the caller destroys it.
HICON MakeIcon(const std::vector<uint32_t>& pixels, int size);

}  // namespace icons
