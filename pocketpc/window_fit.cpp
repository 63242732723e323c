#include "pocketpc/window_fit.h"

namespace pocketpc {

int FittingScale(int wanted, int width, int height, DesktopRoom room) {
  if (room.width <= 0 || room.height <= 0) return wanted;
  int scale = wanted;
  while (scale > 1 && (width * scale > room.width || height * scale > room.height)) --scale;
  return scale;
}

}  // namespace pocketpc
