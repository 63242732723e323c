// How large the runner's window may be on the desktop it opens on.
#pragma once

namespace pocketpc {

// The desktop's room for windows (its usable bounds: less task bars and docks).
struct DesktopRoom {
  int width = 0;
  int height = 0;
};

// The largest scale up to `wanted` at which a screen of width x height fits the room, and 1
// when not even that does (the person can still move the window). A room of no size (unknown)
// keeps the scale wanted.
int FittingScale(int wanted, int width, int height, DesktopRoom room);

}  // namespace pocketpc
