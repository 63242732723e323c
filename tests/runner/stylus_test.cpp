#include <gtest/gtest.h>

#include "pocketpc/stylus.h"

namespace pocketpc {
namespace {

TEST(Stylus, TellsTapsFromTapAndHolds) {
  struct Case {
    const char* name;
    std::vector<uint64_t> ticks;  // frames while the stylus is down
    uint64_t up_at;
    StylusAct tick_act;  // what the frames gave, in all
    StylusAct up_act;
  };
  const Case cases[] = {
      {"quick tap", {1016, 1032}, 1100, StylusAct::None, StylusAct::Tap},
      {"released just before the hold", {1499}, 1499, StylusAct::None, StylusAct::Tap},
      {"a frame gives the hold", {1200, 1500, 1600}, 2000, StylusAct::Hold, StylusAct::None},
      {"released at the hold with no frame between", {}, 1500, StylusAct::None, StylusAct::Hold},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Stylus stylus;
    stylus.Down({12, 34}, 1000);
    StylusAct ticked = StylusAct::None;
    for (uint64_t now : test.ticks) {
      StylusAct act = stylus.Tick(now);
      if (act != StylusAct::None) {
        EXPECT_EQ(ticked, StylusAct::None) << "the hold is given once";
        ticked = act;
      }
    }
    EXPECT_EQ(ticked, test.tick_act);
    EXPECT_EQ(stylus.Up(test.up_at), test.up_act);
    EXPECT_EQ(stylus.point().x, 12);
    EXPECT_EQ(stylus.point().y, 34);
  }
}

TEST(Stylus, ARaisedStylusDoesNothing) {
  Stylus stylus;
  EXPECT_EQ(stylus.Up(10), StylusAct::None);
  EXPECT_EQ(stylus.Tick(5000), StylusAct::None);
  stylus.Down({1, 1}, 0);
  EXPECT_EQ(stylus.Up(10), StylusAct::Tap);
  EXPECT_EQ(stylus.Up(20), StylusAct::None);
  EXPECT_EQ(stylus.Tick(5000), StylusAct::None);
}

TEST(Stylus, TheRightButtonHoldsAtOnceAndOnlyOnce) {
  Stylus stylus;
  EXPECT_EQ(stylus.DownHeld({7, 8}, 1000), StylusAct::Hold);
  EXPECT_EQ(stylus.HoldDueIn(1000), std::nullopt) << "no second hold to wait for";
  EXPECT_EQ(stylus.Tick(1600), StylusAct::None);
  EXPECT_EQ(stylus.Up(1700), StylusAct::None) << "its release is no tap";
  EXPECT_EQ(stylus.point().x, 7);
  EXPECT_EQ(stylus.point().y, 8);
}

TEST(Stylus, SaysHowLongTheWindowMaySleepBeforeTheHold) {
  Stylus stylus;
  EXPECT_EQ(stylus.HoldDueIn(0), std::nullopt);
  stylus.Down({1, 1}, 1000);
  EXPECT_EQ(stylus.HoldDueIn(1100), std::optional<uint64_t>(400));
  EXPECT_EQ(stylus.HoldDueIn(1700), std::optional<uint64_t>(0)) << "overdue: at once";
  EXPECT_EQ(stylus.Tick(1700), StylusAct::Hold);
  EXPECT_EQ(stylus.HoldDueIn(1800), std::nullopt);
}

}  // namespace
}  // namespace pocketpc
