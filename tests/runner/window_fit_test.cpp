#include <gtest/gtest.h>

#include "pocketpc/window_fit.h"

namespace pocketpc {
namespace {

TEST(WindowFit, TheScaleIsLoweredUntilTheWindowFitsTheDesktop) {
  struct Case {
    const char* name;
    int wanted, width, height;
    DesktopRoom room;
    int scale;
  };
  const Case cases[] = {
      {"fits as asked", 2, 240, 320, {1920, 1032}, 2},
      {"too tall at 4: 3 fits exactly", 4, 240, 320, {1920, 960}, 3},
      {"a turned screen is limited by its width", 3, 320, 240, {700, 2000}, 2},
      {"nothing fits: 1, the person can move it", 2, 640, 480, {320, 240}, 1},
      {"unknown room keeps the scale", 8, 240, 320, {0, 0}, 8},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(FittingScale(test.wanted, test.width, test.height, test.room), test.scale);
  }
}

}  // namespace
}  // namespace pocketpc
