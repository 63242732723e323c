#include "kernel/handles.h"

#include <gtest/gtest.h>

namespace {

struct Thing : kernel::Object {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::Brush;
  explicit Thing(int* destroyed = nullptr) : Object(kType), destroyed_(destroyed) {}
  ~Thing() override {
    if (destroyed_) ++*destroyed_;
  }
  int* destroyed_;
};

struct Other : kernel::Object {
  static constexpr kernel::ObjectType kType = kernel::ObjectType::Pen;
  Other() : Object(kType) {}
};

TEST(HandleTable, HandlesAreEvenNonZeroAndLeaveBit31Clear) {
  kernel::HandleTable table;
  for (int i = 0; i < 1000; ++i) {
    uint32_t h = table.Add(std::make_unique<Thing>());
    ASSERT_NE(h, 0u);
    ASSERT_EQ(h & 1u, 0u);
    ASSERT_EQ(h >> 31, 0u);
  }
}

TEST(HandleTable, StaleHandleIsRefusedAfterItsSlotIsReused) {
  kernel::HandleTable table;
  int destroyed = 0;
  uint32_t first = table.Add(std::make_unique<Thing>(&destroyed));
  EXPECT_TRUE(table.Remove(first));
  EXPECT_EQ(destroyed, 1);
  uint32_t second = table.Add(std::make_unique<Thing>());
  EXPECT_NE(first, second);
  EXPECT_EQ(table.Find(first), nullptr);
  EXPECT_NE(table.Find(second), nullptr);
  EXPECT_FALSE(table.Remove(first));
}

TEST(HandleTable, WrongTypeAndMadeUpValuesFindNothing) {
  kernel::HandleTable table;
  uint32_t h = table.Add(std::make_unique<Thing>());
  EXPECT_NE(table.Get<Thing>(h), nullptr);
  EXPECT_EQ(table.Get<Other>(h), nullptr);
  for (uint32_t bad : {0u, 1u, h | 1u, h + 2u, 0x80000002u, 0xFFFFFFFEu, 0x7FFFFFFEu}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(table.Get<Thing>(bad), nullptr);
  }
  EXPECT_EQ(table.Count(kernel::ObjectType::Brush), 1u);
}

}  // namespace
