#include "edge_scale.h"

namespace picturegen {

std::vector<std::string> DoubleWithSmoothEdges(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size());
  const int width = height == 0 ? 0 : static_cast<int>(rows[0].size());
  // Outside the picture counts as the pixel itself, so edges of the picture are not smoothed.
  auto at = [&](int x, int y, char self) {
    return x < 0 || y < 0 || x >= width || y >= height ? self : rows[y][x];
  };
  std::vector<std::string> out(2 * height, std::string(2 * width, ' '));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const char p = rows[y][x];
      const char up = at(x, y - 1, p), down = at(x, y + 1, p);
      const char left = at(x - 1, y, p), right = at(x + 1, y, p);
      out[2 * y][2 * x] = (left == up && left != down && up != right) ? up : p;
      out[2 * y][2 * x + 1] = (up == right && up != left && right != down) ? right : p;
      out[2 * y + 1][2 * x] = (down == left && down != right && left != up) ? left : p;
      out[2 * y + 1][2 * x + 1] = (right == down && right != up && down != left) ? down : p;
    }
  }
  return out;
}

}  // namespace picturegen
