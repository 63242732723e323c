#include "kernel/hooks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HookList, AHookRemovedDuringARunDoesNotRunAgain) {
  kernel::HookList<int> hooks;
  std::string ran;
  int second = 0;
  hooks.Add([&](int n) {
    ran += "a" + std::to_string(n);
    hooks.Remove(second);  // the subsystem behind the second hook went away
  });
  second = hooks.Add([&](int) { ran += "b"; });
  hooks.Run(1);
  EXPECT_EQ("a1", ran);
}

TEST(HookList, AHookAddedDuringARunRunsFromTheNextRun) {
  kernel::HookList<> hooks;
  std::string ran;
  bool added = false;
  hooks.Add([&] {
    ran += "a";
    if (!added) hooks.Add([&] { ran += "b"; });
    added = true;
  });
  hooks.Run();
  EXPECT_EQ("a", ran);
  hooks.Run();
  EXPECT_EQ("aab", ran);
}

}  // namespace
