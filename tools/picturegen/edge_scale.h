// Doubles a picture drawn in a palette, smoothing diagonal edges instead of repeating every
// pixel as a 2 x 2 block (the "scale2x" rule: a corner of the doubled pixel takes the colour of
// its two neighbours on that side when they agree and the opposite ones do not).
#pragma once
#include <string>
#include <vector>

namespace picturegen {

// rows: equal-length rows of palette characters. Returns twice as many rows, each twice as long.
std::vector<std::string> DoubleWithSmoothEdges(const std::vector<std::string>& rows);

}  // namespace picturegen
